// Mouse input on glass buttons through the headless display: hover, press, release,
// drags between the parts, other buttons and double clicks.
#include <algorithm>
#include <memory>

#include "GlassButtonInputFixture.h"

namespace lu::testing {
namespace {

// Sends real pointer input to a button that starts without the focus and checks the logged events,
// the snapshots taken inside them and the state left afterwards. The constructor shows the window
// before it makes the log, so tests start with an empty list. Snapshots and later state are
// compared apart because the button changes some fields before a handler runs and others after it.
// Points given to Display directly are form coordinates, and 200, 100 lies outside both buttons.
class GlassButtonMouseTest : public GlassButtonInputTest {
 protected:
  GlassButtonMouseTest() {
    // Holds the focus at activation, so that taking the focus is visible.
    Other = AddButton(Form, 300, 200);
    // Puts this button at the head of the tab order, so that activation focuses it and not the
    // button under test.
    Other->SetTabOrder(0);
    Button = AddButton(Form, 20, 200);
    ShowAndActivate();
    Log = std::make_unique<TButtonEventLog>(App, *Button);
  }

  TProbedGlassButton* Other = nullptr;
  TProbedGlassButton* Button = nullptr;
  std::unique_ptr<TButtonEventLog> Log;
};

TEST_F(GlassButtonMouseTest, HoverFollowsThePartUnderThePointerAndLeaveRestoresIdle) {
  ASSERT_TRUE(HasFocus(*Other));
  MoveTo(*Button, 10, 10);
  EXPECT_EQ(Log->Names(), Names{"enter"});
  const TButtonSnapshot enter = Log->At("enter");
  // OnMouseEnter fires before the part under the pointer is worked out, so the snapshot has -1
  // while the button has 0 once the move is finished. The repaint has already been asked for by
  // then.
  EXPECT_EQ(enter.BtnIdx, -1);
  EXPECT_TRUE(enter.RepaintRequested);
  EXPECT_EQ(Access::BtnIdx(*Button), 0);
  EXPECT_TRUE(Access::InBtn(*Button));
  EXPECT_FALSE(Access::ButtonDown(*Button));
  EXPECT_EQ(Log->DirectRendersSinceMark(), 0);
  EXPECT_EQ(Log->PaintCyclesSinceMark(), 1);

  Log->Mark();
  MoveTo(*Button, 30, 12);
  EXPECT_EQ(Log->PaintCyclesSinceMark(), 0) << "same part: no repaint";

  // With a width of 72, x = 60 lies past 52 and so in the drop-down part, whereas 10 and 30 share
  // the main part. Crossing that border costs one repaint.
  MoveTo(*Button, 60, 12);
  EXPECT_EQ(Access::BtnIdx(*Button), 1);
  EXPECT_EQ(Log->PaintCyclesSinceMark(), 1);

  Log->Mark();
  Display.MovePointer(Form->Handle(), 200, 100);
  EXPECT_EQ(Log->Names(), Names{"leave"});
  // Leaving works in the opposite order to entering: the part is reset before the handler runs.
  EXPECT_EQ(Log->At("leave").BtnIdx, -1);
  EXPECT_TRUE(Log->At("leave").RepaintRequested);
  EXPECT_EQ(Log->DirectRendersSinceMark(), 0);
  EXPECT_FALSE(HasFocus(*Button)) << "hovering takes no focus";
}

TEST_F(GlassButtonMouseTest, ClickOnTheMainPartRendersThePressAndRequestsTheRelease) {
  // A complete click first, which leaves MClick set; otherwise the test could not see that the
  // next press clears it before OnMouseDown.
  ClickOn(*Button, 10, 10);
  Log->Mark();
  Press(*Button, 10, 10);
  EXPECT_EQ(Log->Names(), Names{"mousedown"});
  const TButtonSnapshot down = Log->At("mousedown");
  EXPECT_FALSE(down.MClick) << "the press forgets the earlier click before OnMouseDown";
  // The pressed state is set and drawn after OnMouseDown returns, so the handler still sees the
  // button up although the mouse is already captured.
  EXPECT_FALSE(down.ButtonDown);
  EXPECT_TRUE(down.Captured);
  EXPECT_TRUE(Access::ButtonDown(*Button));
  EXPECT_EQ(Access::BtnIdx(*Button), 0);
  EXPECT_EQ(Log->DirectRendersSinceMark(), 1);
  EXPECT_TRUE(HasFocus(*Button));

  Log->Mark();
  Release(*Button, 10, 10);
  EXPECT_EQ(Log->Names(), (Names{"click", "mouseup"}));
  const TButtonSnapshot click = Log->At("click");
  EXPECT_TRUE(click.MClick);
  EXPECT_TRUE(click.ButtonDown) << "the host clicks before the mouse-up hook resets";
  EXPECT_EQ(click.BtnIdx, 0);
  const TButtonSnapshot up = Log->At("mouseup");
  EXPECT_FALSE(up.ButtonDown);
  EXPECT_EQ(up.BtnIdx, -1);
  EXPECT_FALSE(up.Popup);
  EXPECT_TRUE(up.RepaintRequested);
  // The press is drawn directly, but the release just requests a repaint: no direct render, then
  // one paint cycle by the time the release call returns.
  EXPECT_EQ(up.DirectRenders, 0);
  EXPECT_EQ(Log->DirectRendersSinceMark(), 0);
  EXPECT_EQ(Log->PaintCyclesSinceMark(), 1);
  EXPECT_TRUE(Display.Menus().empty());
}

TEST_F(GlassButtonMouseTest, PressReleasedOutsideFiresNothingAndRestoresIdle) {
  // With a menu attached, a release that wrongly opened it would be noticed.
  Button->SetDropDownMenu(AddMenu());
  MoveTo(*Button, 10, 10);
  Press(*Button, 10, 10);
  Log->Mark();
  Display.MovePointer(Form->Handle(), 200, 100);
  EXPECT_TRUE(Log->Entries.empty()) << "no leave while the button holds the mouse";
  EXPECT_TRUE(Access::ButtonDown(*Button)) << "the pressed look stays outside";
  EXPECT_EQ(Access::BtnIdx(*Button), 0);
  // InBtn follows the pointer even during the capture, while the pressed part and ButtonDown stay
  // as the press left them.
  EXPECT_FALSE(Access::InBtn(*Button));
  EXPECT_EQ(Log->PaintCyclesSinceMark(), 0);

  Display.Release(Form->Handle(), host::TMouseButton::mbLeft, 200, 100);
  // The leave held back during the capture is delivered once the release is done, hence after
  // "mouseup".
  EXPECT_EQ(Log->Names(), (Names{"mouseup", "leave"}));
  EXPECT_FALSE(Access::ButtonDown(*Button));
  EXPECT_EQ(Access::BtnIdx(*Button), -1);
  EXPECT_TRUE(Display.Menus().empty());
}

// The other way round: a press that began beside the button, dragged onto it and released
// there, is the form's: the button shows no pressed look, gets no press and clicks nothing.
TEST_F(GlassButtonMouseTest, PressFromOutsideReleasedOverTheButtonFiresNothing) {
  Display.MovePointer(Form->Handle(), 200, 100);
  Display.Press(Form->Handle(), host::TMouseButton::mbLeft, 200, 100);
  Log->Mark();
  MoveTo(*Button, 10, 10);
  EXPECT_FALSE(Access::ButtonDown(*Button));
  EXPECT_EQ(Log->DirectRendersSinceMark(), 0) << "no pressed look rendered";
  Release(*Button, 10, 10);
  const Names names = Log->Names();
  // Counts the two forbidden events and does not compare the whole list, so hover events or a
  // mouse-up are neither required nor ruled out.
  EXPECT_EQ(std::count(names.begin(), names.end(), "click"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "mousedown"), 0);
  EXPECT_FALSE(Access::ButtonDown(*Button));
  EXPECT_FALSE(HasFocus(*Button));
}

TEST_F(GlassButtonMouseTest, DuoButtonClicksOnlyFromTheMainPartAndOpensOnlyWithinTheDropDownPart) {
  // The pressed part alone decides about a click, so a drag from main to drop-down still clicks.
  // The menu needs both ends in the drop-down part, so the opposite drag does nothing.
  struct Case {
    const char* Name;
    int PressX, ReleaseX;
    int PressedPart;
    bool Clicks, Opens;
  };
  // 72 pixels wide: x > 52 is the drop-down part.
  const Case cases[] = {
      {"main part", 10, 10, 0, true, false},
      {"drop-down part", 62, 62, 1, false, true},
      {"drop-down dragged to main", 62, 10, 1, false, false},
      {"main dragged to drop-down", 10, 62, 0, true, false},
      {"boundary Width - 20 is main", 52, 52, 0, true, false},
      {"boundary Width - 19 is drop-down", 53, 53, 1, false, true},
  };
  Button->SetDuoStyle(true);
  Button->SetDropDownMenu(AddMenu());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The display keeps a record of opened menus; without clearing it, a menu from an earlier case
    // would count in this one.
    Display.ClearRecords();
    MoveTo(*Button, c.PressX, 10);
    Press(*Button, c.PressX, 10);
    EXPECT_EQ(Access::BtnIdx(*Button), c.PressedPart);
    // The y differs from the press, so the pointer really moves even where both x values are
    // equal.
    MoveTo(*Button, c.ReleaseX, 12);
    EXPECT_EQ(Access::BtnIdx(*Button), c.PressedPart) << "moves keep the pressed part";
    Log->Mark();
    Release(*Button, c.ReleaseX, 12);
    const Names names = Log->Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "click"), c.Clicks ? 1 : 0);
    EXPECT_EQ(Display.Menus().size(), c.Opens ? 1u : 0u);
    // Takes the pointer off the button, so the next case starts without a hovered part.
    Display.MovePointer(Form->Handle(), 200, 100);
  }
}

TEST_F(GlassButtonMouseTest, RightAndMiddleButtonsNeverPressOrClick) {
  Button->SetDropDownMenu(AddMenu());
  for (host::TMouseButton mouseButton : {host::TMouseButton::mbRight, host::TMouseButton::mbMiddle}) {
    SCOPED_TRACE(static_cast<int>(mouseButton));
    MoveTo(*Button, 10, 10);
    // Placed after the move, so the hover's "enter" and repaint are left out and the zero counts
    // refer to the button press and release.
    Log->Mark();
    Press(*Button, 10, 10, mouseButton);
    EXPECT_FALSE(Access::ButtonDown(*Button));
    EXPECT_EQ(Access::BtnIdx(*Button), 0) << "the hover part stays";
    Release(*Button, 10, 10, mouseButton);
    EXPECT_EQ(Log->Names(), (Names{"mousedown", "mouseup"}));
    EXPECT_EQ(Log->DirectRendersSinceMark(), 0);
    EXPECT_EQ(Log->PaintCyclesSinceMark(), 0);
    EXPECT_FALSE(HasFocus(*Button));
    EXPECT_TRUE(Display.Menus().empty());
    Display.MovePointer(Form->Handle(), 200, 100);
  }
}

TEST_F(GlassButtonMouseTest, DoubleClickClicksOnBothReleases) {
  MoveTo(*Button, 10, 10);
  Log->Mark();
  DoubleClickOn(*Button, 10, 10);
  // The second press brings OnDblClick before its own OnMouseDown, and its release clicks again; a
  // handler that must run once per double click cannot rely on OnClick.
  EXPECT_EQ(Log->Names(),
            (Names{"mousedown", "click", "mouseup", "dblclick", "mousedown double", "click", "mouseup"}));
  EXPECT_EQ(Access::ClickStyle(*Button), TClickStyle::csLeft);
}

TEST_F(GlassButtonMouseTest, DoubleClickExecutesABoundActionTwice) {
  auto* action = host::TComponent::Create<host::TAction>(Form);
  action->OnExecute = host::TNotifyEvent::Bind(Log.get(), &TButtonEventLog::Executed);
  Button->SetAction(action);
  MoveTo(*Button, 10, 10);
  Log->Mark();
  DoubleClickOn(*Button, 10, 10);
  EXPECT_EQ(Log->Names(),
            (Names{"mousedown", "execute", "mouseup", "dblclick", "mousedown double", "execute", "mouseup"}));
}

TEST_F(GlassButtonMouseTest, ClickStyleRecordsOnlyTheOriginsThatSetIt) {
  // The focus starts on Other, and Enter goes to the focused control.
  Button->SetFocus();
  Display.Key(Form->Handle(), host::VK_RETURN);
  EXPECT_EQ(Access::ClickStyle(*Button), TClickStyle::csEnter);
  ClickOn(*Button, 10, 10);
  // A single mouse click leaves the field alone, so it still names the earlier Enter. It tells the
  // origin of the last click that recorded one, not of the last click.
  EXPECT_EQ(Access::ClickStyle(*Button), TClickStyle::csEnter) << "the host's click records nothing";
  DoubleClickOn(*Button, 10, 10);
  EXPECT_EQ(Access::ClickStyle(*Button), TClickStyle::csLeft) << "the second release clicks as csLeft";
}

TEST_F(GlassButtonMouseTest, ClickingAButtonBoundToAnActionTogglesItsCheckedState) {
  auto* action = host::TComponent::Create<host::TAction>(Form);
  // The counterpart of the Enter test: a mouse click runs the action itself, so AutoCheck flips
  // Checked in addition to the handler being called.
  action->SetAutoCheck(true);
  action->OnExecute = host::TNotifyEvent::Bind(Log.get(), &TButtonEventLog::Executed);
  Button->SetAction(action);
  ClickOn(*Button, 10, 10);
  EXPECT_EQ(Log->Names(), (Names{"enter", "mousedown", "execute", "mouseup"}));
  EXPECT_TRUE(action->Checked());
}

}  // namespace
}  // namespace lu::testing
