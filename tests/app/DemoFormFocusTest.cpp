// Keyboard focus on the demo form and its one shortcut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/Messages.h"
#include "tests/app/DemoFormFixture.h"

namespace glassapp::testing {
namespace {

class DemoFormFocus : public ::testing::Test, public TDemoForm {
 protected:
  DemoFormFocus() { ShowAndActivate(); }

  std::vector<std::string> WalkFocus(int steps, host::TShiftState shift) {
    std::vector<std::string> visited;
    for (int i = 0; i < steps; ++i) {
      Display.Key(Form.Handle(), host::VK_TAB, shift);
      visited.push_back(FocusedName());
    }
    return visited;
  }
};

TEST_F(DemoFormFocus, FirstActivationFocusesTheFirstButton) { EXPECT_EQ(FocusedName(), "luGlassButton1"); }

// Depth-first in tab order through both panels, past the two disabled buttons, and round.
TEST_F(DemoFormFocus, TabWalksTheTabOrderAndWraps) {
  const std::vector<std::string> order = {"luGlassButton3",  "luGlassButton6",  "luGlassButton7", "luGlassButton2",
                                          "luGlassButton20", "luGlassButton8",  "luGlassButton19",
                                          "luGlassButton21", "luGlassButton4",  "luGlassButton9", "luGlassButton5",
                                          "luGlassButton1",  "luGlassButton3"};
  EXPECT_EQ(WalkFocus(static_cast<int>(order.size()), {}), order);
}

TEST_F(DemoFormFocus, ShiftTabWalksBackwardsFromTheFirstToTheLast) {
  EXPECT_EQ(WalkFocus(3, {host::TShiftFlag::ssShift}),
            (std::vector<std::string>{"luGlassButton5", "luGlassButton9", "luGlassButton4"}));
}

TEST_F(DemoFormFocus, DisabledButtonsNeverTakeTheFocus) {
  for (lu::TluGlassButton* disabled : {Form.luGlassButton10, Form.luGlassButton11}) {
    SCOPED_TRACE(disabled->Name());
    EXPECT_FALSE(disabled->CanFocus());
    disabled->SetFocus();
    EXPECT_EQ(FocusedName(), "luGlassButton1");
  }
}

// The shortcut runs the action: its checked state toggles on each run, and the message box
// shows the handler's text, never the action's caption.
TEST_F(DemoFormFocus, CtrlFShowsTheMessageAndTogglesTheAction) {
  constexpr std::uint16_t keyF = 'F';
  Display.Key(Form.Handle(), keyF, {host::TShiftFlag::ssCtrl});
  ASSERT_EQ(Display.Messages().size(), 1u);
  EXPECT_EQ(Display.Messages()[0].Text, kActionMessage);
  EXPECT_TRUE(Form.Action1->Checked());

  Display.Key(Form.Handle(), keyF, {host::TShiftFlag::ssCtrl});
  ASSERT_EQ(Display.Messages().size(), 2u);
  EXPECT_EQ(Display.Messages()[1].Text, "This is a messagge");
  EXPECT_FALSE(Form.Action1->Checked());
  EXPECT_TRUE(Display.Menus().empty());
}

// Only Ctrl+F is the action's shortcut; a letter that no caption marks does nothing, alone
// or with Alt (F alone is "&Funny"'s mnemonic, see DemoFormMnemonicTest.cpp).
TEST_F(DemoFormFocus, LettersThatAreNoShortcutOrMnemonicDoNothing) {
  for (const host::TShiftState shift : {host::TShiftState{}, host::TShiftState{host::TShiftFlag::ssAlt}}) {
    Display.Key(Form.Handle(), 'G', shift);
    Display.Key(Form.Handle(), 'X', shift);
  }
  EXPECT_TRUE(Display.Messages().empty());
  EXPECT_FALSE(Form.Action1->Checked());
  EXPECT_EQ(FocusedName(), "luGlassButton1");
}

}  // namespace
}  // namespace glassapp::testing
