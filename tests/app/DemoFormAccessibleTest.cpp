// The demo as readers see it: its control tree with roles, names and states, the hints a few
// of its buttons carry, and how those are stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/streaming/ClassInfo.h"
#include "host/streaming/FormStore.h"
#include "host/streaming/PropertyInfo.h"
#include "host/window/Accessibility.h"
#include "host/window/Hints.h"
#include "tests/app/DemoFormFixture.h"

namespace glassapp::testing {
namespace {

using host::TAccessibleRole;
using host::TAccessibleState;

// The fixture puts a shown and activated demo form in front of each test, and the tests look at it
// from three sides: the accessible descriptions that Outline walks, the hint the display shows
// once the pointer rests, and the registry's published properties with the stored text. Googletest
// builds a new fixture for each test, so focus and pointer position do not carry over. The
// expected captions, hints and order come from the demo's description, so a change there has to be
// followed here.
class DemoFormAccessible : public ::testing::Test, public TDemoForm {
 protected:
  // The TDemoForm base is complete before this body runs, so the form can already be shown here.
  DemoFormAccessible() { ShowAndActivate(); }

  // One line a control, indented by depth: role, name, and the states that tell buttons apart.
  static void Outline(const host::TControl& control, int depth, std::vector<std::string>& out) {
    // Indexed by the numeric value of the role, so the order must match TAccessibleRole, and a new
    // role needs its word here before a control reports it.
    static const char* const roles[] = {"unknown", "client", "panel", "push button", "toggle button"};
    const host::TAccessibleDescription d = control.Describe();
    // Two spaces a level: a button at depth 2 starts with four.
    std::string line = std::string(2 * static_cast<std::size_t>(depth), ' ') + roles[static_cast<int>(d.Role)];
    if (!d.Name.empty()) line += " '" + d.Name + "'";
    // Enabled is the one state told by its absence, so ordinary buttons get no word for it. The
    // order of these tests fixes the order of the words, as in "disabled tooltip".
    if (!d.States.Contains(TAccessibleState::Enabled)) line += " disabled";
    if (d.States.Contains(TAccessibleState::Checked)) line += " checked";
    if (d.States.Contains(TAccessibleState::HasPopup)) line += " popup";
    if (d.States.Contains(TAccessibleState::HasTooltip)) line += " tooltip";
    if (d.States.Contains(TAccessibleState::Focused)) line += " focused";
    out.push_back(line);
    // A control's own line is already stored, so parents come before their children and siblings
    // keep the order of AccessibleChildren.
    for (const host::TControl* child : host::AccessibleChildren(control)) Outline(*child, depth + 1, out);
  }

  // Takes a point in the form's client coordinates. "(none)" stands for no hint at all, which
  // keeps it apart from a hint with empty text.
  std::string TooltipAt(gfx::TPoint p) {
    Display.MovePointer(Form.Handle(), p.X, p.Y);
    Display.Wait(host::DefaultHintPause);
    const auto& shown = Display.ShownHint();
    // Copied before the pointer leaves, because shown may refer to state of the display that
    // leaving changes.
    std::string text = shown ? shown->Text : std::string("(none)");
    // Each call ends with the pointer outside, so one test can probe several spots in a row.
    Display.LeaveWindow(Form.Handle());
    return text;
  }
};

TEST_F(DemoFormAccessible, TheTreeIsTheFormsControlsWithRolesNamesAndStates) {
  std::vector<std::string> outline;
  Outline(Form, 0, outline);
  EXPECT_EQ(outline, (std::vector<std::string>{
                         "client",
                         "  panel",
                         "    push button 'Click me... not' focused",
                         "    push button 'Out of ideas...' tooltip",
                         "    push button 'Left Caption' tooltip",
                         "    push button 'Still Center'",
                         "    push button 'Disabled' disabled tooltip",
                         "    push button 'Disabled' disabled",
                         "    toggle button 'Funny' checked",
                         "    panel",
                         "      push button 'Tools'",
                         "      push button 'Tools'",
                         "      push button 'Left'",
                         "      push button 'Right'",
                         "  push button 'Simple'",
                         "  push button 'Color' tooltip",
                         "  push button 'Sample' popup",
                     }));
  // The long part of the hint, after the '|', serves as the description; the tooltip shows the
  // part before it.
  EXPECT_EQ(Form.luGlassButton3->Describe().Description, "A glossy button without a click handler");
}

// The hinted buttons show their short part; the spots the desktop tests rest the pointer on
// (luGlassButton1, luGlassButton2, luGlassButton5 and the bare panel) show nothing.
TEST_F(DemoFormAccessible, HintedButtonsShowTheirShortHintAndNothingElseDoes) {
  EXPECT_EQ(TooltipAt(CentreInForm(*Form.luGlassButton3)), "Nothing happens");
  EXPECT_EQ(TooltipAt(CentreInForm(*Form.luGlassButton6)), "Glyph on the left");
  EXPECT_EQ(TooltipAt(CentreInForm(*Form.luGlassButton10)), "Disabled for now");
  EXPECT_EQ(TooltipAt(CentreInForm(*Form.luGlassButton9)), "Orange face");
  for (const host::TControl* quiet : {static_cast<const host::TControl*>(Form.luGlassButton1),
                                      static_cast<const host::TControl*>(Form.luGlassButton2),
                                      static_cast<const host::TControl*>(Form.luGlassButton5)})
    EXPECT_EQ(TooltipAt(CentreInForm(*quiet)), "(none)") << quiet->Name();
  EXPECT_EQ(TooltipAt({415, 185}), "(none)");
}

TEST_F(DemoFormAccessible, TheButtonPublishesHintAfterHeightAndStoresShowHintOnlyWhenItsOwn) {
  const host::TClassInfo* info = Registry.Find("TluGlassButton");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> names;
  for (const host::TPropertyInfo* p : info->PublishedProperties()) names.push_back(p->Name());
  const auto height = std::find(names.begin(), names.end(), "Height");
  ASSERT_NE(height, names.end());
  // Stops the test before the end iterator would be dereferenced below.
  ASSERT_NE(height + 1, names.end());
  EXPECT_EQ(*(height + 1), "Hint");
  EXPECT_EQ(*(height + 2), "ImageIndex");

  const std::string stored = host::StoreFormText(Registry, Form);
  EXPECT_NE(stored.find("Hint = 'Nothing happens|A glossy button without a click handler'"), std::string::npos);
  std::size_t showHints = 0;
  for (std::size_t at = stored.find("ShowHint = True"); at != std::string::npos;
       at = stored.find("ShowHint = True", at + 1))
    ++showHints;
  // Matches the four buttons marked "tooltip" in the outline.
  EXPECT_EQ(showHints, 4u);
  EXPECT_EQ(stored.find("ShowHint = False"), std::string::npos) << "the others follow their parents";
}

}  // namespace
}  // namespace glassapp::testing
