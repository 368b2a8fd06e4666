// Keyboard input and focus on glass buttons through the headless display: Enter, the
// arrow keys, keys that do nothing, focus movement in the parent's tab order and TabStop.
#include <memory>

#include "GlassButtonInputFixture.h"

namespace lu::testing {
namespace {

// Drives one button with keys sent to the form and compares the logged events, the button's state
// and its render counts with what each key should cause. SetUpButton has to run first in the tests
// that use it: it creates Button and Log, checks the focus and leaves the log empty. Tests about
// focus movement build their own controls instead. Key presses and releases are mostly sent
// separately, with a mark between them, so that each half is judged alone.
class GlassButtonKeysTest : public GlassButtonInputTest {
 protected:
  // The styles are set before the window is shown and the log is made after it, so activation
  // leaves no entries. The menu comes after the log because its handlers are bound to it.
  void SetUpButton(bool duo, bool withMenu, bool withArrow = false) {
    Button = AddButton(Form, 20, 200);
    Button->SetDuoStyle(duo);
    Button->SetArrow(withArrow);
    ShowAndActivate();
    Log = std::make_unique<TButtonEventLog>(App, *Button);
    if (withMenu) Button->SetDropDownMenu(AddMenu(Log.get()));
    ASSERT_TRUE(HasFocus(*Button));
    // Showing and focusing the button, or giving it a menu, may leave a repaint pending. Running
    // it now keeps it out of the paint count that starts at the mark.
    App.ProcessMessages();
    Log->Mark();
  }

  // The form owns the button; this is a plain pointer to it.
  TProbedGlassButton* Button = nullptr;
  std::unique_ptr<TButtonEventLog> Log;
};

TEST_F(GlassButtonKeysTest, EnterPressRendersThePressedMainPart) {
  SetUpButton(/*duo=*/true, /*withMenu=*/true);
  // At x = 60 the pointer is over the drop-down part, so the hover part is 1 before the key. Enter
  // must therefore change it to 0, not merely leave it there.
  MoveTo(*Button, 60, 10);
  Log->Mark();
  Display.KeyDown(Form->Handle(), host::VK_RETURN);
  EXPECT_EQ(Log->Names(), Names{"keydown"});
  EXPECT_TRUE(Access::ButtonDown(*Button));
  EXPECT_EQ(Access::BtnIdx(*Button), 0) << "Enter presses the main part even of a duo button";
  // One direct render and no paint cycle: the pressed look is drawn during the key press itself
  // and does not wait for a repaint.
  EXPECT_EQ(Log->DirectRendersSinceMark(), 1);
  EXPECT_EQ(Log->PaintCyclesSinceMark(), 0);
}

// The first three flags set the button up and the last two state what releasing Enter must do.
// Both results may be false, but no case has both true.
struct EnterCase {
  const char* Name;
  bool Duo, WithMenu, WithClick;
  bool Opens, Clicks;
};

// Uses WithParamInterface because the base fixture already derives from ::testing::Test;
// TestWithParam would add a second one.
class GlassButtonEnterTest : public GlassButtonKeysTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(GlassButtonEnterTest, EnterReleaseClicksOrOpensTheMenu) {
  const EnterCase& c = GetParam();
  SetUpButton(c.Duo, c.WithMenu);
  // SetUpButton builds the log, which binds OnClick, so the handler can be removed only after that
  // call.
  if (!c.WithClick) Button->OnClick = {};
  Display.KeyDown(Form->Handle(), host::VK_RETURN);
  Log->Mark();
  Display.KeyUp(Form->Handle(), host::VK_RETURN);
  EXPECT_EQ(Display.Menus().size(), c.Opens ? 1u : 0u);
  const Names names = Log->Names();
  // "keyup" is entry 0, so a click can only be entry 1. The size check comes first because the
  // list holds a single name when nothing follows the release.
  EXPECT_EQ(names.size() > 1 && names[1] == "click", c.Clicks);
  EXPECT_FALSE(Access::ButtonDown(*Button));
  if (c.Opens) {
    EXPECT_EQ(names, (Names{"keyup", "beforepopup", "popup", "menu"}));
    EXPECT_EQ(Log->At("beforepopup").DirectRenders, 0) << "the release itself renders nothing";
    // What follows describes a release that opens no menu, where the button itself draws its idle
    // look; the menu cases end here.
    return;
  }
  EXPECT_EQ(Access::BtnIdx(*Button), -1);
  EXPECT_EQ(Log->DirectRendersSinceMark(), 1) << "the idle look is rendered at once";
  // Expected in the cases without a handler too, so recording Enter as the origin does not depend
  // on OnClick being set.
  EXPECT_EQ(Access::ClickStyle(*Button), TClickStyle::csEnter);
  // With Enter the button is already idle and drawn when OnClick runs. A mouse click is the other
  // way round: its handler still sees the button down.
  if (c.Clicks) {
    const TButtonSnapshot click = Log->At("click");
    EXPECT_EQ(click.DirectRenders, 1) << "rendered before OnClick";
    EXPECT_EQ(click.BtnIdx, -1);
    EXPECT_FALSE(click.ButtonDown);
  }
}

// A menu takes the place of the click on a plain button. On a duo button Enter stands for the main
// part, so the menu stays closed and OnClick runs if there is one.
INSTANTIATE_TEST_SUITE_P(Cases, GlassButtonEnterTest,
                         ::testing::Values(EnterCase{"plain", false, false, true, false, true},
                                           EnterCase{"plain without OnClick", false, false, false, false, false},
                                           EnterCase{"plain with menu", false, true, true, true, false},
                                           EnterCase{"duo with menu", true, true, true, false, true},
                                           EnterCase{"duo without menu", true, false, true, false, true},
                                           EnterCase{"duo with menu, no OnClick", true, true, false, false, false}),
                         [](const auto& info) { return TestNameOf(info.param.Name); });

// After SetAction the log shows "execute" where "click" stood before. AutoCheck is the probe: had
// the action executed itself, Checked would have flipped, as it does for a mouse click on a button
// bound to such an action.
TEST_F(GlassButtonKeysTest, EnterCallsTheActionsHandlerWithoutExecutingTheAction) {
  SetUpButton(false, false);
  auto* action = host::TComponent::Create<host::TAction>(Form);
  action->SetAutoCheck(true);
  action->OnExecute = host::TNotifyEvent::Bind(Log.get(), &TButtonEventLog::Executed);
  Button->SetAction(action);
  Log->Mark();
  Display.Key(Form->Handle(), host::VK_RETURN);
  EXPECT_EQ(Log->Names(), (Names{"keydown", "keyup", "execute"}));
  EXPECT_FALSE(action->Checked()) << "the action's own execute steps do not run";
}

// PressedPart counts only where Presses is true; otherwise the test expects -1 whatever the field
// holds.
struct DownCase {
  const char* Name;
  bool Duo, WithMenu, WithArrow;
  bool Presses;
  int PressedPart;
  bool Opens;
};

class GlassButtonDownArrowTest : public GlassButtonKeysTest, public ::testing::WithParamInterface<DownCase> {};

// Checks the press and the release separately. The press may change the look but must not open a
// menu; the release always ends the pressed state and opens the menu if there is one.
TEST_P(GlassButtonDownArrowTest, DownArrowPressesTheDropDownPartAndItsReleaseOpensTheMenu) {
  const DownCase& c = GetParam();
  SetUpButton(c.Duo, c.WithMenu, c.WithArrow);
  Display.KeyDown(Form->Handle(), host::VK_DOWN);
  EXPECT_TRUE(HasFocus(*Button)) << "the button keeps the arrow key";
  EXPECT_EQ(Access::ButtonDown(*Button), c.Presses);
  EXPECT_EQ(Access::BtnIdx(*Button), c.Presses ? c.PressedPart : -1);
  EXPECT_EQ(Log->DirectRendersSinceMark(), c.Presses ? 1 : 0);
  EXPECT_TRUE(Display.Menus().empty()) << "the press opens nothing";
  Log->Mark();
  Display.KeyUp(Form->Handle(), host::VK_DOWN);
  EXPECT_FALSE(Access::ButtonDown(*Button));
  EXPECT_EQ(Display.Menus().size(), c.Opens ? 1u : 0u);
  if (c.Opens) {
    EXPECT_EQ(Log->Names(), (Names{"keyup", "beforepopup", "popup", "menu"}));
    // The part is visible only while the events run: in the duo case the snapshot holds 1, while
    // the button is back at -1 once the key call returns. Popup, in contrast, is still set then.
    EXPECT_EQ(Log->At("beforepopup").BtnIdx, c.PressedPart) << "the release marks the part for the menu";
    EXPECT_EQ(Access::BtnIdx(*Button), -1);
    EXPECT_TRUE(Access::Popup(*Button));
  } else {
    EXPECT_EQ(Log->Names(), Names{"keyup"});
    // An arrow without a menu is pressed by the key too, but its release draws nothing directly,
    // unlike the release of Enter.
    EXPECT_EQ(Log->DirectRendersSinceMark(), 0);
  }
}

// An arrow or a menu is enough for the key to press the button, and only a menu makes the release
// open something. The pressed part is 1 on the duo button and 0 on plain ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlassButtonDownArrowTest,
    ::testing::Values(DownCase{"arrow without menu", false, false, true, true, 0, false},
                      DownCase{"duo with menu", true, true, false, true, 1, true},
                      DownCase{"plain with menu", false, true, false, true, 0, true},
                      DownCase{"neither arrow nor menu", false, false, false, false, -1, false},
                      DownCase{"duo with neither", true, false, false, false, -1, false}),
    [](const auto& info) { return TestNameOf(info.param.Name); });

TEST_F(GlassButtonKeysTest, UpSpaceAndEscapeDoNothing) {
  // The button gets both a menu and an arrow, so a key wrongly treated like Down or Enter would
  // show up as a press or an open menu.
  SetUpButton(false, true, true);
  for (std::uint16_t key : {host::VK_UP, host::VK_SPACE, host::VK_ESCAPE}) {
    SCOPED_TRACE(key);
    Log->Mark();
    Display.Key(Form->Handle(), key);
    EXPECT_EQ(Log->Names(), (Names{"keydown", "keyup"})) << "the key reaches the button and no click follows";
    EXPECT_TRUE(HasFocus(*Button));
    EXPECT_FALSE(Access::ButtonDown(*Button));
    EXPECT_EQ(Log->DirectRendersSinceMark(), 0);
    EXPECT_EQ(Log->PaintCyclesSinceMark(), 0);
    EXPECT_TRUE(Display.Menus().empty());
  }
}

TEST_F(GlassButtonKeysTest, TabMovesTheFocusInTheWindowsOrder) {
  SetUpButton(false, false);
  // Created after Button, so it follows it in the tab order and Shift+Tab has to lead back.
  auto* next = AddButton(Form, 100, 200);
  Display.Key(Form->Handle(), host::VK_TAB);
  EXPECT_TRUE(HasFocus(*next));
  EXPECT_EQ(Log->Names(), Names{}) << "the form takes Tab";
  Display.Key(Form->Handle(), host::VK_TAB, host::TShiftState{host::TShiftFlag::ssShift});
  EXPECT_TRUE(HasFocus(*Button));
}

// The arrows walk the focused button's parent's depth-first tab order and wrap inside it:
//   form: first, panel[ b1, inner[ c1, disabled, no tab stop, c2, hidden ], b2 ], last
TEST_F(GlassButtonKeysTest, LeftAndRightMoveTheFocusThroughTheParentsNestedOrderAndWrap) {
  auto* first = AddButton(Form, 0, 0);
  auto* panel = AddContainer(Form, 0, 40, 400, 120);
  auto* b1 = AddButton(panel, 0, 0);
  auto* inner = AddContainer(panel, 0, 40, 400, 40);
  auto* c1 = AddButton(inner, 0, 0);
  // This button and the next stand between c1 and c2 in the order, so a walk that failed to skip
  // them would stop on one of them instead of reaching c2.
  AddButton(inner, 80, 0)->SetEnabled(false);
  AddButton(inner, 160, 0)->SetTabStop(false);
  auto* c2 = AddButton(inner, 240, 0);
  AddButton(inner, 320, 0)->SetVisible(false);
  auto* b2 = AddButton(panel, 0, 90);
  auto* last = AddButton(Form, 0, 200);
  ShowAndActivate();

  struct Step {
    const char* Name;
    host::TWinControl* From;
    std::uint16_t Key;
    host::TWinControl* Expected;
  };
  // The parent of the focused control sets the limits. Right from b1 may enter inner, since inner
  // lies within panel, but Right from c2 wraps to c1 and does not go on to b2, because c2's parent
  // is inner.
  const Step steps[] = {
      {"into the nested container", b1, host::VK_RIGHT, c1},
      {"skipping disabled and non-tab-stop", c1, host::VK_RIGHT, c2},
      {"skipping hidden, wrapping in the container", c2, host::VK_RIGHT, c1},
      {"wrapping backwards in the container", c1, host::VK_LEFT, c2},
      {"wrapping in the outer container", b2, host::VK_RIGHT, b1},
      {"wrapping backwards in the outer container", b1, host::VK_LEFT, b2},
      {"backwards into the nested container", b2, host::VK_LEFT, c2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Name);
    // Every step sets its own starting focus, so a failed step does not upset the ones after it.
    step.From->SetFocus();
    Display.Key(Form->Handle(), step.Key);
    EXPECT_TRUE(HasFocus(*step.Expected));
    EXPECT_FALSE(HasFocus(*first) || HasFocus(*last)) << "the focus stays inside the parent";
  }
}

TEST_F(GlassButtonKeysTest, ArrowsKeepTheFocusWhenNoOtherControlOfTheParentCanTakeIt) {
  auto* panel = AddContainer(Form, 0, 0, 300, 60);
  auto* alone = AddButton(panel, 0, 0);
  auto* noTabStop = AddButton(panel, 100, 0);
  // Neither neighbour is a candidate: this one is no tab stop, and the button added next belongs
  // to the form, not to the panel. The walk finds nothing but its starting point.
  noTabStop->SetTabStop(false);
  AddButton(Form, 0, 100);
  ShowAndActivate();
  alone->SetFocus();
  for (std::uint16_t key : {host::VK_RIGHT, host::VK_LEFT}) {
    Display.Key(Form->Handle(), key);
    EXPECT_TRUE(HasFocus(*alone));
  }
}

TEST_F(GlassButtonKeysTest, WithoutTabStopAClickTakesNoFocusAndFocusChangesRequestNoRepaint) {
  // Created first, so that it has the focus at activation. SetUpButton cannot be used here, as it
  // demands that Button has the focus.
  auto* holder = AddButton(Form, 200, 200);
  Button = AddButton(Form, 20, 200);
  Button->SetTabStop(false);
  ShowAndActivate();
  Log = std::make_unique<TButtonEventLog>(App, *Button);
  ASSERT_TRUE(HasFocus(*holder));
  ClickOn(*Button, 10, 10);
  EXPECT_TRUE(HasFocus(*holder));
  EXPECT_EQ(Log->Names(), (Names{"enter", "mousedown", "click", "mouseup"}));

  // The same focus changes run with and without TabStop, and the expected repaint request is
  // simply the flag. SetFocus works in both rounds; TabStop decides whether the change asks for a
  // repaint.
  for (bool tabStop : {false, true}) {
    SCOPED_TRACE(tabStop);
    Button->SetTabStop(tabStop);
    // Empties the update region, so that whatever is found after SetFocus comes from the focus
    // change. The later calls do the same before the next change.
    App.ProcessMessages();
    Button->SetFocus();
    ASSERT_TRUE(HasFocus(*Button));
    EXPECT_EQ(App.HasUpdateRegion(Button->Handle()), tabStop) << "gaining the focus";
    App.ProcessMessages();
    holder->SetFocus();
    EXPECT_EQ(App.HasUpdateRegion(Button->Handle()), tabStop) << "losing the focus";
    App.ProcessMessages();
  }
}

}  // namespace
}  // namespace lu::testing
