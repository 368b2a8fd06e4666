// The glass button's drop-down menu through the headless display: what opens it, where it
// opens, the events and renders around it, and ShowPopup.
#include <functional>
#include <memory>

#include "GlassButtonInputFixture.h"

namespace lu::testing {
namespace {

// A two-part button with a menu, 72 × 30 at 20, 200 on the form, as the demo's "Sample".
class GlassButtonDropDownTest : public GlassButtonInputTest {
 protected:
  // The order matters. The log is made after the form is shown, so it starts without the events of
  // showing it, and before the menu, which is given the log to report to. Holder is there to have
  // the focus while Button has none.
  GlassButtonDropDownTest() {
    Holder = AddButton(Form, 300, 200);
    Button = AddButton(Form, 20, 200);
    Button->SetDuoStyle(true);
    ShowAndActivate();
    Log = std::make_unique<TButtonEventLog>(App, *Button);
    Menu = AddMenu(Log.get());
    Button->SetDropDownMenu(Menu);
  }

  TProbedGlassButton* Holder = nullptr;
  TProbedGlassButton* Button = nullptr;
  // Held by pointer because the log needs Button, which exists only once the constructor's body
  // has run that far.
  std::unique_ptr<TButtonEventLog> Log;
  host::TPopupMenu* Menu = nullptr;
};

TEST_F(GlassButtonDropDownTest, ClickInTheDropDownPartOpensTheMenuAfterTheReleaseIsDone) {
  // At 62 of 72 pixels the point lies in the drop-down part on the right; 10, used in other tests,
  // lies in the main part.
  MoveTo(*Button, 62, 10);
  Press(*Button, 62, 10);
  Log->Mark();
  // The answer must be ready before the release, because the menu opens and the chosen item runs
  // inside that call, with no ProcessMessages between.
  Display.AnswerNextMenu(2);
  Release(*Button, 62, 10);
  EXPECT_EQ(Log->Names(), (Names{"mouseup", "beforepopup", "popup", "menu", "item"}));
  // A snapshot holds the button's state at the moment of the named event, so steps within the one
  // Release call can be told apart afterwards.
  const TButtonSnapshot before = Log->At("beforepopup");
  EXPECT_FALSE(before.Captured) << "the capture is released before the menu opens";
  EXPECT_FALSE(before.Popup);
  EXPECT_EQ(before.BtnIdx, -1) << "the mouse-up reset ran first";
  EXPECT_EQ(before.DirectRenders, 0);
  const TButtonSnapshot popup = Log->At("popup");
  EXPECT_TRUE(popup.Popup);
  EXPECT_EQ(popup.DirectRenders, 1) << "rendered between OnBeforePopup and OnPopup";
  const TButtonSnapshot item = Log->At("item");
  EXPECT_EQ(item.BtnIdx, -1) << "the chosen item runs after the menu has closed";
  EXPECT_TRUE(item.RepaintRequested);
  EXPECT_TRUE(item.Popup);

  ASSERT_EQ(Display.Menus().size(), 1u);
  const host::TPopupMenuRequest& shown = Display.Menus()[0].Request;
  EXPECT_EQ(shown.MenuName, "pm1");
  // The form's client area starts at 206, 154 on the screen. With the button at 20, 200 and 30
  // high, the corner is at 226, 384.
  EXPECT_EQ(shown.ScreenPoint, (gfx::TPoint{206 + 20, 154 + 200 + 30})) << "the button's bottom-left corner";
  EXPECT_EQ(shown.Alignment, host::TPopupAlignment::paLeft);
  ASSERT_EQ(shown.Items.size(), 5u);
  EXPECT_EQ(shown.Items[0].Caption, "This ");
  EXPECT_EQ(Log->DirectRendersSinceMark(), 1);
  EXPECT_FALSE(Access::ButtonDown(*Button));
  EXPECT_EQ(Access::BtnIdx(*Button), -1);
  EXPECT_TRUE(Access::Popup(*Button)) << "until the next input";
}

TEST_F(GlassButtonDropDownTest, DownArrowReleaseOpensTheMenuItsPressDoesNot) {
  Button->SetFocus();
  Display.KeyDown(Form->Handle(), host::VK_DOWN);
  EXPECT_TRUE(Display.Menus().empty());
  // The press already makes the drop-down part the active one, as the pointer does there; just the
  // opening waits for the release.
  EXPECT_EQ(Access::BtnIdx(*Button), 1);
  Display.KeyUp(Form->Handle(), host::VK_DOWN);
  EXPECT_EQ(Display.Menus().size(), 1u);
}

// A key highlights the first enabled item of the menu it opens, as the desktop's menu buttons
// do; the pointer, ShowPopup and a reader's press open it with none.
TEST_F(GlassButtonDropDownTest, AKeyOpensTheMenuWithItsFirstEnabledItemHighlighted) {
  struct Case {
    const char* What;
    bool Duo;
    bool FirstItemDisabled;
    std::function<void()> Open;
    // The index of the item expected to be highlighted, or -1 for none. The expected SelectFirst
    // follows from it, as true for 0 and above.
    int Highlighted;
  };
  const Case cases[] = {
      // First: ShowPopup opens nothing while the look of a shown menu lasts.
      {"ShowPopup", true, false, [this] { Button->ShowPopup(); }, -1},
      {"Down", true, false, [this] { Display.Key(Form->Handle(), host::VK_DOWN); }, 0},
      {"Alt+Down", true, false, [this] { Display.Key(Form->Handle(), host::VK_DOWN, {host::TShiftFlag::ssAlt}); }, 0},
      {"Down, first item disabled", true, true, [this] { Display.Key(Form->Handle(), host::VK_DOWN); }, 1},
      {"Return on a one-part button", false, false, [this] { Display.Key(Form->Handle(), host::VK_RETURN); }, 0},
      {"the mnemonic of a one-part button", false, false,
       [this] { Display.Key(Form->Handle(), 'M', {host::TShiftFlag::ssAlt}); }, 0},
      {"a click on the arrow part", true, false, [this] { ClickOn(*Button, 62, 10); }, -1},
      {"a click on a one-part button", false, false, [this] { ClickOn(*Button, 20, 10); }, -1},
      {"a reader's press", true, false, [this] { ASSERT_TRUE(Button->RequestAccessibleAction("press")); }, -1},
  };
  // Gives the button the mnemonic M that one of the cases types.
  Button->SetCaption("&Menu");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Button->SetDuoStyle(c.Duo);
    // Set in each pass, so the case with a disabled first item does not carry over into the ones
    // after it.
    Menu->Items(0)->SetEnabled(!c.FirstItemDisabled);
    Button->SetFocus();
    Display.ClearRecords();
    c.Open();
    // Needed for ShowPopup and the reader's press, which only post a message. The keys and clicks
    // have opened their menu by then.
    App.ProcessMessages();
    ASSERT_EQ(Display.Menus().size(), 1u);
    EXPECT_EQ(Display.Menus()[0].Request.SelectFirst, c.Highlighted >= 0);
    EXPECT_EQ(Display.Menus()[0].Highlighted, c.Highlighted);
  }
}

TEST_F(GlassButtonDropDownTest, MenuAnchorFollowsTheAlignmentPlusTheOffset) {
  struct Case {
    host::TPopupAlignment Alignment;
    int Offset;
    // The button's left edge is at 226 on the screen and it is 72 wide. Centred with offset 10
    // gives 226 + 36 + 10 = 272, right-aligned gives 298, and left-aligned with offset -5 gives
    // 221.
    int ScreenX;
  };
  const Case cases[] = {
      {host::TPopupAlignment::paLeft, 0, 226},
      {host::TPopupAlignment::paCenter, 10, 226 + 46},
      {host::TPopupAlignment::paRight, 0, 226 + 72},
      {host::TPopupAlignment::paLeft, -5, 221},
  };
  Button->SetFocus();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Alignment));
    Display.ClearRecords();
    Button->SetDropDownAlignment(c.Alignment);
    Button->SetPopupOffset(c.Offset);
    Display.Key(Form->Handle(), host::VK_DOWN);
    ASSERT_EQ(Display.Menus().size(), 1u);
    const host::TPopupMenuRequest& shown = Display.Menus()[0].Request;
    EXPECT_EQ(shown.ScreenPoint, (gfx::TPoint{c.ScreenX, 384}));
    EXPECT_EQ(shown.Alignment, c.Alignment);
  }
}

TEST_F(GlassButtonDropDownTest, CenteredMenuUsesTheHalvedWidthRoundedDown) {
  Button->SetWidth(73);
  Button->SetDropDownAlignment(host::TPopupAlignment::paCenter);
  Button->ShowPopup();
  App.ProcessMessages();
  ASSERT_EQ(Display.Menus().size(), 1u);
  // Half of 73 is 36 in whole pixels, so the anchor is at 262. Widening the button leaves its left
  // edge at 226.
  EXPECT_EQ(Display.Menus()[0].Request.ScreenPoint.X, 226 + 36);
}

// Re-entrant input while the menu is open: a pointer leave keeps the look.
class TLeaveWhileMenuOpen : public host::TObject {
 public:
  TLeaveWhileMenuOpen(host::THeadlessDisplay& display, host::TForm& form, TButtonEventLog& log)
      : Display_(display), Form_(form), Log_(log) {}
  // Runs as the menu's OnPopup, while the button still counts its menu as shown. The leave is
  // delivered within LeaveWindow, which is why the log has "leave" before "menu".
  void Opened(host::TObject*) {
    Display_.LeaveWindow(Form_.Handle());
    // This handler takes the place of the menu's OnPopup handler, so it has to record "menu"
    // itself.
    Log_.Record("menu");
  }

 private:
  host::THeadlessDisplay& Display_;
  host::TForm& Form_;
  TButtonEventLog& Log_;
};

TEST_F(GlassButtonDropDownTest, PointerLeaveWhileTheMenuIsShownKeepsTheLook) {
  TLeaveWhileMenuOpen leaver(Display, *Form, *Log);
  Menu->OnPopup = host::TNotifyEvent::Bind(&leaver, &TLeaveWhileMenuOpen::Opened);
  MoveTo(*Button, 10, 10);
  Button->SetFocus();
  Display.KeyDown(Form->Handle(), host::VK_DOWN);
  // Marked after the key press, so the list compared below holds just what the release sets off.
  Log->Mark();
  Display.KeyUp(Form->Handle(), host::VK_DOWN);
  EXPECT_EQ(Log->Names(), (Names{"keyup", "beforepopup", "popup", "leave", "menu"}));
  const TButtonSnapshot leave = Log->At("leave");
  EXPECT_EQ(leave.BtnIdx, 1) << "the drop-down part stays active";
  EXPECT_FALSE(leave.RepaintRequested);

  // After the menu, until the next input, a leave still keeps the look.
  MoveTo(*Button, 10, 10);
  Log->Mark();
  Display.MovePointer(Form->Handle(), 200, 100);
  EXPECT_EQ(Log->Names(), Names{"leave"});
  EXPECT_TRUE(Log->At("leave").RepaintRequested) << "the move onto the button reset FPopup";
}

TEST_F(GlassButtonDropDownTest, LeaveRightAfterTheMenuRequestsNoRepaint) {
  MoveTo(*Button, 62, 10);
  ClickOn(*Button, 62, 10);
  ASSERT_EQ(Display.Menus().size(), 1u);
  ASSERT_TRUE(Access::Popup(*Button));
  Log->Mark();
  // The point 200, 100 is outside the button, which covers 20 to 92 across and 200 to 230 down. No
  // other input came since the menu, so the popup flag is still set and the leave changes nothing
  // on the screen.
  Display.MovePointer(Form->Handle(), 200, 100);
  EXPECT_EQ(Log->Names(), Names{"leave"});
  EXPECT_FALSE(Log->At("leave").RepaintRequested);
  EXPECT_EQ(Log->PaintCyclesSinceMark(), 0);
}

TEST_F(GlassButtonDropDownTest, PlainButtonWithAMenuClicksThenOpens) {
  Button->SetDuoStyle(false);
  ClickOn(*Button, 62, 10);
  // Without two parts, the point that belonged to the drop-down part counts as a plain click.
  // OnClick runs before the mouse-up event, and the menu opens after both.
  EXPECT_EQ(Log->Names(), (Names{"enter", "mousedown", "click", "mouseup", "beforepopup", "popup", "menu"}));
}

TEST_F(GlassButtonDropDownTest, ShowPopupWithoutAMenuOnlyTakesTheFocus) {
  Button->SetDropDownMenu(nullptr);
  // Makes sure the focus is elsewhere at first, so that finding it on Button afterwards proves
  // ShowPopup moved it.
  ASSERT_TRUE(HasFocus(*Holder));
  Log->Mark();
  Button->ShowPopup();
  EXPECT_TRUE(HasFocus(*Button));
  EXPECT_EQ(Log->DirectRendersSinceMark(), 0);
  App.ProcessMessages();
  EXPECT_TRUE(Log->Entries.empty());
  EXPECT_TRUE(Display.Menus().empty());
  EXPECT_EQ(Access::BtnIdx(*Button), -1);
  EXPECT_FALSE(Access::ButtonDown(*Button));
}

TEST_F(GlassButtonDropDownTest, ShowPopupRendersThePressAndOpensAfterwards) {
  Log->Mark();
  Button->ShowPopup();
  EXPECT_TRUE(HasFocus(*Button));
  // The pressed look is drawn directly within the call, and the press state is already reset when
  // it returns. The pending update region then brings the released look back with the next paint.
  EXPECT_EQ(Log->DirectRendersSinceMark(), 1);
  EXPECT_TRUE(Display.Menus().empty()) << "the menu waits for the posted message";
  EXPECT_EQ(Access::BtnIdx(*Button), -1);
  EXPECT_FALSE(Access::ButtonDown(*Button));
  EXPECT_TRUE(App.HasUpdateRegion(Button->Handle()));
  App.ProcessMessages();
  EXPECT_EQ(Display.Menus().size(), 1u);
  EXPECT_EQ(Log->Names(), (Names{"beforepopup", "popup", "menu"}));

  // Right after a menu, before any input, ShowPopup does not post again.
  Button->ShowPopup();
  App.ProcessMessages();
  EXPECT_EQ(Display.Menus().size(), 1u);
  // The call before posted nothing, but the look left by the first menu has ended by now. This one
  // therefore posts again, and the count goes from 1 to 2.
  Button->ShowPopup();
  App.ProcessMessages();
  EXPECT_EQ(Display.Menus().size(), 2u);
}

// Handlers that take the menu away before it opens.
class TMenuRemover : public host::TObject {
 public:
  explicit TMenuRemover(TluGlassButton& button) : Button_(button) {}
  void Unassign(host::TObject*) { Button_.SetDropDownMenu(nullptr); }
  // Unlike Unassign, this never tells the button: the menu is destroyed while the button still
  // refers to it, and the button has to clear DropDownMenu on its own.
  void Destroy(host::TObject*) { host::TComponent::Free(Button_.DropDownMenu()); }

 private:
  TluGlassButton& Button_;
};

TEST_F(GlassButtonDropDownTest, MenuTakenAwayBeforeItOpensShowsNothing) {
  TMenuRemover remover(*Button);
  // Both handlers run in OnBeforePopup, after the button has decided to open its menu. It must
  // look at DropDownMenu again afterwards; a pointer kept from before would show a detached menu
  // or reach a freed one.
  for (auto handler : {&TMenuRemover::Unassign, &TMenuRemover::Destroy}) {
    // Each pass needs a new menu, since the handler of the pass before left the button without
    // one.
    Button->SetDropDownMenu(AddMenu());
    Button->OnBeforePopup = host::TNotifyEvent::Bind(&remover, handler);
    Display.ClearRecords();
    Button->SetFocus();
    Display.Key(Form->Handle(), host::VK_DOWN);
    EXPECT_TRUE(Display.Menus().empty());
    EXPECT_EQ(Button->DropDownMenu(), nullptr);
    // The press has to be undone even though no menu was shown, or the drop-down part would stay
    // active and down.
    EXPECT_EQ(Access::BtnIdx(*Button), -1);
    EXPECT_FALSE(Access::ButtonDown(*Button));
  }
}

}  // namespace
}  // namespace lu::testing
