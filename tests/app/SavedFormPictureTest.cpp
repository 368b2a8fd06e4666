// Seeded random render scripts on the demo — property changes of its buttons, panels, form
// and action, moves and resizes of its buttons, resizes of the form — after which the screen
// must equal, byte for byte, a fresh render of the form stored at the end and read back into
// an application of its own. A value that a save keeps but that reloads otherwise, or a
// picture that depends on how the form got to its state, shows here.
//
// A failure prints the seed, the script and the first differing pixel. To replay one seed:
// --gtest_filter='SavedFormPicture*' with GLASS_SAVED_PICTURE_SEED=<seed>; the script also
// runs in formrender (`formrender --script S --out a.png --save a.form`, then
// `formrender --form a.form --out b.png`; there the reloaded form keeps its own focus, which
// the test gives the script's).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/MainForm.h"
#include "backends/headless/HeadlessDisplay.h"
#include "controls/glassbutton/luGlassButton.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "host/streaming/FormStore.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"
#include "tests/app/ScreenSnapshot.h"
#include "tools/formrender/Script.h"
#include "tools/formrender/ScriptRunner.h"

namespace glassapp::testing {
namespace {

// An application on a headless display, as formrender makes one, with a form in it.
struct TShownForm {
  host::THeadlessDisplay Display;
  host::TApplication App{Display};
  host::TClassRegistry Registry;
  host::TCustomForm* Form = nullptr;

  TShownForm() { RegisterDemoClasses(Registry); }
  void Show() {
    Form->Show();
    App.ProcessMessages();
    Display.Activate(Form->Handle());
    App.ProcessMessages();
  }
  std::string FocusedName() {
    const host::TWinControl* focused = App.FindControl(App.Focus());
    return focused != nullptr ? focused->Name() : std::string();
  }
};

int Between(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
bool Coin(std::mt19937& random) { return Between(random, 0, 1) == 1; }

template <std::size_t N>
std::string_view OneOf(std::mt19937& random, const std::array<std::string_view, N>& words) {
  return words[static_cast<std::size_t>(Between(random, 0, static_cast<int>(N) - 1))];
}

std::string AnyColor(std::mt19937& random) {
  static constexpr std::array<std::string_view, 6> named = {"clBtnFace", "clWindow", "clHighlight",
                                                            "clWhite",   "clNavy",   "clSilver"};
  if (Between(random, 0, 2) == 0) return std::string(OneOf(random, named));
  char text[16];
  std::snprintf(text, sizeof text, "$00%02X%02X%02X", Between(random, 0, 255), Between(random, 0, 255),
                Between(random, 0, 255));
  return text;
}

std::string Flag(std::mt19937& random) { return Coin(random) ? "True" : "False"; }

// The demo's controls that the script changes, by name.
struct TTargets {
  struct TButton {
    std::string Name;
    bool Linked;  // follows an action
    int ParentWidth, ParentHeight;
  };
  std::vector<TButton> Buttons;
  std::vector<std::string> Panels;
  std::string Form;

  void Collect(const host::TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
      const host::TControl* child = parent.Controls(i);
      if (dynamic_cast<const lu::TluGlassButton*>(child))
        Buttons.push_back({child->Name(), child->Action() != nullptr, parent.ClientWidth(), parent.ClientHeight()});
      if (dynamic_cast<const lu::TluVistaPanel*>(child)) Panels.push_back(child->Name());
      if (const host::TWinControl* win = child->AsWinControl()) Collect(*win);
    }
  }
};

// One script line of a button change: NAME.Property = value.
std::string ButtonChange(const TTargets::TButton& b, std::mt19937& random) {
  static constexpr std::array<std::string_view, 6> colors = {"Color",      "ColorDown",   "ColorFocused",
                                                             "ColorFrame", "ColorShadow", "ColorDisabled"};
  static constexpr std::array<std::string_view, 11> flags = {"Glossy", "Flat",      "FlatDown",     "DuoStyle",
                                                             "Arrow",  "Down",      "AltRender",    "AltFocus",
                                                             "Enabled", "Visible", "SingleBorder"};
  // An action-linked button given an empty caption or no image takes the action's on loading.
  static constexpr std::array<std::string_view, 5> captions = {"'Go'", "'&Open'", "'A much longer caption'", "'x'",
                                                               "''"};
  const std::string set = "set " + b.Name + ".";
  switch (Between(random, 0, 11)) {
    case 0: return set + std::string(OneOf(random, colors)) + " = " + AnyColor(random);
    case 1: return set + std::string(OneOf(random, flags)) + " = " + Flag(random);
    case 2: {
      const auto caption = captions[static_cast<std::size_t>(Between(random, 0, b.Linked ? 3 : 4))];
      return set + "Caption = " + std::string(caption);
    }
    case 3: return set + "GlossyLevel = " + std::to_string(Between(random, 0, 100));
    case 4: return set + "ShadowStyle = " + std::string(OneOf(random, std::array<std::string_view, 3>{
                                                "ssNone", "ssGlow", "ssDrop"}));
    case 5: return set + "GlyphPos = " + std::string(OneOf(random, std::array<std::string_view, 4>{
                                             "gpTop", "gpBottom", "gpLeft", "gpRight"}));
    case 6: return set + "ImageIndex = " + std::to_string(Between(random, b.Linked ? 0 : -1, 4));
    case 7: return set + "LightHeight = " + std::to_string(Between(random, 0, 40));
    case 8: {
      const int which = Between(random, 0, 2);
      if (which == 0) return set + "Font.Height = " + std::to_string(-Between(random, 9, 16));
      if (which == 1) return set + "Font.Color = " + AnyColor(random);
      return set + "Font.Style = " + (Coin(random) ? "[fsBold]" : "[]");
    }
    // Moves and resizes reach past the parent's edges.
    case 9: return set + "Left = " + std::to_string(Between(random, -30, b.ParentWidth - 10));
    case 10: return set + "Top = " + std::to_string(Between(random, -20, b.ParentHeight - 8));
    default:
      return set + (Coin(random) ? "Width = " + std::to_string(Between(random, 20, 160))
                                 : "Height = " + std::to_string(Between(random, 15, 50)));
  }
}

std::string PanelChange(const std::string& name, std::mt19937& random) {
  const std::string set = "set " + name + ".";
  switch (Between(random, 0, 4)) {
    case 0: return set + "Color" + std::to_string(Between(random, 1, 4)) + " = " + AnyColor(random);
    case 1: return set + "Opacity = " + std::to_string(Coin(random) ? 255 : Between(random, 0, 254));
    case 2: return set + "Style = " + std::string(OneOf(random, std::array<std::string_view, 5>{
                                          "vgVista", "vgGlass", "vgSimple", "vgImage", "vgAlpha"}));
    case 3: return set + "Frames = " + (Coin(random) ? "[frTop, frBottom]" : "[]");
    default: return set + "Height = " + std::to_string(Between(random, 20, 200));
  }
}

// A property the linked button shares with its action, given a value of the button's own.
std::string LinkedButtonChange(const TTargets::TButton& b, std::mt19937& random) {
  const std::string set = "set " + b.Name + ".";
  switch (Between(random, 0, 3)) {
    case 0: return set + "Caption = " + std::string(Coin(random) ? "'Own'" : "'&Run'");
    case 1: return set + "ImageIndex = " + std::to_string(Between(random, 0, 4));
    case 2: return set + "Enabled = " + Flag(random);
    default: return set + "Visible = " + Flag(random);
  }
}

std::string ActionLine(std::mt19937& random) {
  switch (Between(random, 0, 3)) {
    case 0: return "set Action1.Caption = " + std::string(Coin(random) ? "'&Run'" : "''");
    case 1: return "set Action1.Enabled = " + Flag(random);
    case 2: return "set Action1.Visible = " + Flag(random);
    default: return "set Action1.ImageIndex = " + std::to_string(Between(random, -1, 4));
  }
}

template <class T>
const T& Pick(std::mt19937& random, const std::vector<T>& items) {
  return items[static_cast<std::size_t>(Between(random, 0, static_cast<int>(items.size()) - 1))];
}

std::string RandomScript(const TTargets& targets, std::mt19937& random, int lines) {
  std::vector<TTargets::TButton> linked;
  for (const TTargets::TButton& b : targets.Buttons)
    if (b.Linked) linked.push_back(b);
  std::string script;
  for (int i = 0; i < lines; ++i) {
    const int kind = Between(random, 0, 11);
    std::string line;
    if (kind <= 4)
      line = ButtonChange(Pick(random, targets.Buttons), random);
    else if (kind <= 7 && !linked.empty())
      line = LinkedButtonChange(Pick(random, linked), random);
    else if (kind <= 8)
      line = ActionLine(random);
    else if (kind == 9)
      line = PanelChange(Pick(random, targets.Panels), random);
    else if (kind == 10)
      line = "resize " + std::to_string(Between(random, 150, 500)) + " " + std::to_string(Between(random, 120, 300));
    else
      line = "set " + targets.Form + ".Color = " + AnyColor(random);
    script += line + "\n";
  }
  return script;
}

// Runs a random script on the demo, stores the form, reads it into a new application and
// compares the two screens; the failure report, or an empty string.
std::string RunSeed(std::uint32_t seed) {
  std::mt19937 random(seed);
  TShownForm scripted;
  scripted.Form = &LoadForm1(scripted.App, scripted.Registry);
  TTargets targets;
  targets.Form = scripted.Form->Name();
  targets.Collect(*scripted.Form);
  const std::string script = RandomScript(targets, random, Between(random, 4, 14));
  scripted.Show();
  const std::string where = "seed " + std::to_string(seed) + " (GLASS_SAVED_PICTURE_SEED=" + std::to_string(seed) + ")";
  std::ostringstream reports;
  try {
    formrender::TScriptRunner(scripted.Display, *scripted.Form, scripted.Registry, reports)
        .Run(formrender::ParseScript(script));
  } catch (const std::exception& e) {
    return where + ": the script fails: " + e.what() + "\nscript:\n" + script;
  }
  scripted.App.ProcessMessages();
  const TSnapshot after = Snapshot(*scripted.Form);
  const std::string stored = host::StoreFormText(scripted.Registry, *scripted.Form);

  TShownForm reloaded;
  reloaded.Form = &LoadFormText(reloaded.App, reloaded.Registry, stored, "saved.form");
  reloaded.Show();
  // The focus is no part of the description: the reloaded form gets the script's.
  if (const std::string focused = scripted.FocusedName(); focused != reloaded.FocusedName())
    if (auto* control = dynamic_cast<host::TWinControl*>(reloaded.Form->FindComponent(focused));
        control != nullptr && control->CanFocus()) {
      control->SetFocus();
      reloaded.App.ProcessMessages();
    }
  const std::string difference = FirstDifference(after, Snapshot(*reloaded.Form), "after the script", "reloaded");
  if (difference.empty()) return {};
  // Tells a screen the script's repaints left stale from a stored form that reloads otherwise.
  RepaintFromNothing(scripted.App, *scripted.Form);
  const std::string stale = FirstDifference(after, Snapshot(*scripted.Form), "after the script", "from nothing");
  return where + ": " + difference + "\n" +
         (stale.empty() ? "" : "the screen after the script differs from its own repaint from nothing too: " + stale + "\n") +
         "script:\n" + script;
}

// Fixed seeds, so that every run makes the same scripts; a failure prints its seed.
constexpr std::uint32_t kFirstSeed = 20270101u;
constexpr int kScripts = 48;

TEST(SavedFormPicture, RandomScriptsLeaveTheScreenAReloadOfTheStoredFormShows) {
  std::vector<std::uint32_t> seeds;
  if (const char* asked = std::getenv("GLASS_SAVED_PICTURE_SEED"))
    seeds = {static_cast<std::uint32_t>(std::strtoul(asked, nullptr, 10))};
  else
    for (int i = 0; i < kScripts; ++i) seeds.push_back(kFirstSeed + static_cast<std::uint32_t>(i));
  for (const std::uint32_t seed : seeds) {
    const std::string failure = RunSeed(seed);
    EXPECT_TRUE(failure.empty()) << failure;
  }
}

}  // namespace
}  // namespace glassapp::testing
