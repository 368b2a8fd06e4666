// The demo form built from its embedded description holds every stored value, and the
// constructor's values wherever nothing is stored.
#include <gtest/gtest.h>

#include "app/Resources.h"
#include "tests/app/DemoFormExpectations.h"
#include "tests/app/DemoFormFixture.h"

namespace glassapp::testing {
namespace {

// Checks the form as loading leaves it: the fixture loads a new one for each test, and nothing
// here shows or activates it. Expectation helpers compare the window, panels, child order,
// non-visual components and buttons, while the tests written out here cover field binding,
// ownership and what the action gives its button.
class DemoFormValues : public ::testing::Test, public TDemoForm {};

TEST_F(DemoFormValues, MainWindow) { ExpectMainWindow(Form); }

TEST_F(DemoFormValues, Panels) { ExpectPanels(Form); }

TEST_F(DemoFormValues, ChildrenInStreamOrder) { ExpectChildOrder(Form); }

TEST_F(DemoFormValues, ImageListActionAndMenu) { ExpectNonVisualComponents(Form); }

TEST_F(DemoFormValues, EveryComponentIsBoundToItsFieldAndOwnedByTheForm) {
  // Each component is paired with its name by hand, so one added to the form needs an entry here.
  const std::vector<std::pair<std::string, const host::TComponent*>> fields = {
      {"ImageList1", Form.ImageList1},           {"luVistaPanel4", Form.luVistaPanel4},
      {"luGlassButton1", Form.luGlassButton1},   {"luGlassButton3", Form.luGlassButton3},
      {"luGlassButton6", Form.luGlassButton6},   {"luGlassButton7", Form.luGlassButton7},
      {"luGlassButton10", Form.luGlassButton10}, {"luGlassButton11", Form.luGlassButton11},
      {"luGlassButton4", Form.luGlassButton4},   {"luGlassButton9", Form.luGlassButton9},
      {"luGlassButton5", Form.luGlassButton5},   {"luVistaPanel5", Form.luVistaPanel5},
      {"luGlassButton20", Form.luGlassButton20}, {"luGlassButton8", Form.luGlassButton8},
      {"luGlassButton19", Form.luGlassButton19}, {"luGlassButton21", Form.luGlassButton21},
      {"ActionList1", Form.ActionList1},         {"Action1", Form.Action1},
      {"luGlassButton2", Form.luGlassButton2},   {"pm1", Form.pm1},
      {"his1", Form.his1},                       {"is1", Form.is1},
      {"just1", Form.just1},                     {"a1", Form.a1},
      {"test1", Form.test1}};
  for (const auto& [name, field] : fields) {
    SCOPED_TRACE(name);
    // Stops the test at an unbound field, since the next lines dereference it.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Name(), name);
    EXPECT_EQ(field->Owner(), &Form);
  }
  // The names differ, so 25 entries are 25 components; an equal count shows that the form owns no
  // others.
  EXPECT_EQ(Form.ComponentCount(), static_cast<int>(fields.size()));
  EXPECT_EQ(App.MainForm(), &Form);
  // A component still flagged as loading would mean that its load was never finished.
  for (int i = 0; i < Form.ComponentCount(); ++i)
    EXPECT_FALSE(Form.Components(i)->ComponentState().Contains(host::TComponentStateFlag::csLoading))
        << Form.Components(i)->Name();
}

// Bound while loading, the action fills in only what the button does not have: the caption
// stays, the click event becomes the action's handler and the image index follows the action.
TEST_F(DemoFormValues, ActionBoundWhileLoadingKeepsTheButtonsCaption) {
  const lu::TluGlassButton& button = *Form.luGlassButton2;
  EXPECT_EQ(button.Action(), Form.Action1);
  EXPECT_EQ(button.Caption(), "&Funny");
  // The handler is expected on this very form instance, not just on some TForm1.
  EXPECT_EQ(button.OnClick, host::TNotifyEvent::Bind(&Form, &TForm1::Action1Execute));
  EXPECT_EQ(button.ImageIndex(), 2);
  EXPECT_TRUE(button.Enabled());
  EXPECT_TRUE(button.Visible());
}

// Each row runs as its own test with its own form, so one failing button does not hide the others.
class DemoFormButtons : public DemoFormValues, public ::testing::WithParamInterface<TButtonRow> {};

TEST_P(DemoFormButtons, HoldStoredAndConstructorValues) { ExpectButton(Form, GetParam()); }

// The row's name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(OfTheForm, DemoFormButtons, ::testing::ValuesIn(ButtonRows()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DemoFormDescription, IsEmbeddedAsText) {
  const std::string_view text = resources::Unit1FormText();
  // The newline is part of the match, so a description embedded with CRLF line ends fails here.
  EXPECT_TRUE(text.starts_with("object Form1: TForm1\n"));
  EXPECT_TRUE(text.ends_with("end\n"));
}

}  // namespace
}  // namespace glassapp::testing
