// The deepest description the reader accepts goes through everything a form lives through:
// read, shown, painted through a chain of translucent panels that each capture the one
// beneath, clicked and tabbed, stored, read back and destroyed, all on the normal stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "host/streaming/FormParser.h"
#include "host/streaming/FormReader.h"
#include "host/streaming/FormStore.h"
#include "tests/app/DemoFormFixture.h"
#include "tests/controls/GlassButtonStateAccess.h"

namespace glassapp::testing {
namespace {

constexpr int kPanels = host::MaxFormNesting - 2;  // the form and the button take a level each

// A form holding half-transparent panels nested in one another and a glass button in the
// innermost one.
std::string DeepForm(int panels) {
  std::string text = "object Deep: TForm\n  ClientWidth = 200\n  ClientHeight = 120\n";
  for (int i = 0; i < panels; ++i)
    text += "object Panel" + std::to_string(i) +
            ": TluVistaPanel\n  Width = 150\n  Height = 90\n  Opacity = 128\n  Style = vgGlass\n";
  text += "object Button: TluGlassButton\n  Left = 5\n  Top = 5\n  Width = 60\n  Height = 24\n"
          "  Caption = 'Deep'\n  TabStop = True\n  ShadowStyle = ssDrop\nend\n";
  for (int i = 0; i < panels; ++i) text += "end\n";
  return text + "end\n";
}

// The first line where two texts differ, for a readable failure; empty when they agree.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t line = 1, start = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i])
      return "line " + std::to_string(line) + ": '" + a.substr(start, a.find('\n', start) - start) + "' against '" +
             b.substr(start, b.find('\n', start) - start) + "'";
    if (a[i] == '\n') {
      ++line;
      start = i + 1;
    }
  }
  return a.size() == b.size() ? "" : "one text is longer, from line " + std::to_string(line);
}

TEST(DeepNesting, TheDeepestAcceptedFormLivesAndDiesWithoutRunningOutOfStack) {
  TDemoApp app;
  host::TComponent* root = host::CreateFormFromText(app.Registry, DeepForm(kPanels), app.App, "deep.form");
  auto& form = dynamic_cast<host::TCustomForm&>(*root);
  app.App.RegisterForm(&form);
  auto* button = dynamic_cast<lu::TluGlassButton*>(form.FindComponent("Button"));
  ASSERT_NE(button, nullptr);

  form.Show();
  app.App.ProcessMessages();
  app.Display.Activate(form.Handle());
  const gfx::TPoint at = form.ScreenToClient(button->ClientToScreen({30, 12}));
  app.Display.MovePointer(form.Handle(), at.X, at.Y);
  app.Display.Press(form.Handle(), host::TMouseButton::mbLeft, at.X, at.Y);
  EXPECT_EQ(lu::TluGlassButtonStateAccess::BtnIdx(*button), 0);
  app.Display.Release(form.Handle(), host::TMouseButton::mbLeft, at.X, at.Y);
  app.Display.Key(form.Handle(), host::VK_TAB);
  EXPECT_TRUE(button->Focused());
  // The button's face shows the panels' glass beneath it, not the form's plain colour.
  EXPECT_NE(form.Screen().Rows().Row(at.Y)[at.X - 20], form.Screen().Rows().Row(115)[195]);

  const std::string stored = host::StoreFormText(app.Registry, form);
  const host::TFormObject parsed = host::ParseForm(stored, "stored.form");
  auto again = std::make_unique<host::TForm>(nullptr);
  host::ReadForm(app.Registry, parsed, *again, "stored.form");
  EXPECT_EQ(FirstDifference(host::StoreFormText(app.Registry, *again), stored), "");
  again.reset();
  host::TComponent::Free(&form);
  EXPECT_EQ(app.App.MainForm(), nullptr);
}

// One level more is refused before anything is built.
TEST(DeepNesting, OneLevelMoreIsRefusedBeforeAnythingIsBuilt) {
  TDemoApp app;
  const int components = app.App.ComponentCount();
  try {
    host::CreateFormFromText(app.Registry, DeepForm(kPanels + 1), app.App, "deeper.form");
    FAIL() << "accepted";
  } catch (const host::EFormError& e) {
    EXPECT_EQ(e.Line(), 4 + 5 * (kPanels + 1));
    EXPECT_EQ(e.Message(), "expected objects nested at most 256 levels deep, found one at level 257");
  }
  EXPECT_EQ(app.App.ComponentCount(), components);
}

}  // namespace
}  // namespace glassapp::testing
