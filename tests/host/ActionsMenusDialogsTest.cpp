/*
 * Drives a simulated display with key presses, clicks and menu answers, and checks how actions,
 * controls, popup menus and message boxes respond. The fixtures put their components on a shared
 * Form, and the handlers append strings to a log, so one vector comparison checks what ran, how
 * often and in which order. The action tests follow a shortcut or click to OnExecute, and the
 * copying of an action's values into a control. The menu tests need Display.AnswerNextMenu to be
 * called before the menu opens, because the chosen item's handler runs later, when messages are
 * processed.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "FrameworkFixture.h"
#include "host/window/ActnList.h"
#include "host/window/Dialogs.h"
#include "host/window/Menus.h"

namespace host::testing {
namespace {

// Handlers that write what ran into one shared log.
struct TRecorder : TObject {
  std::vector<std::string> Log;
  // May stay null, as in ActionChangeTest; an execution is then logged as plain "execute".
  TCustomAction* Watched = nullptr;
  // Checked is read while the handler runs, so the entry shows whether AutoCheck toggled the
  // action before OnExecute was called. A first run that starts unchecked logs "execute checked",
  // the next one "execute".
  void Executed(TObject*) { Log.push_back(Watched && Watched->Checked() ? "execute checked" : "execute"); }
  void Own(TObject*) { Log.push_back("own click"); }
  // Leaves key unchanged and logs its number, so 'F' appears as "key 70".
  void KeyDown(TObject*, std::uint16_t& key, TShiftState) { Log.push_back("key " + std::to_string(key)); }
};

// Sets up one auto-checking action on Ctrl+F beside a focused control that logs the keys it
// receives. A log entry therefore tells which of the two got the key.
class ActionTest : public ::testing::Test, public TFrameworkFixture {
 protected:
  TRecorder Recorder;
  // Base classes are constructed before members, so Form is ready for these initialisers.
  TActionList* List = TComponent::Create<TActionList>(Form);
  TAction* Action = TComponent::Create<TAction>(Form);
  TProbeControl* Control = TComponent::Create<TProbeControl>(Form);

  void SetUp() override {
    Action->SetActionList(List);
    Action->SetCaption("&Funnier");
    // 16454 is 16384 for Ctrl plus 70 for 'F'; the first test checks that ShortCut builds the same
    // number.
    Action->SetShortCut(16454);
    Action->SetAutoCheck(true);
    Action->OnExecute = TNotifyEvent::Bind(&Recorder, &TRecorder::Executed);
    Recorder.Watched = Action;
    Control->SetParent(Form);
    Control->SetBounds(10, 10, 40, 20);
    Control->OnKeyDown = TKeyEvent::Bind(&Recorder, &TRecorder::KeyDown);
    ShowAndActivate();
    // The tests that expect "key 70" need the focus here. A fatal failure in SetUp also keeps the
    // test body from running.
    ASSERT_TRUE(Control->Focused());
  }
};

TEST_F(ActionTest, CtrlFRunsTheActionOnceBeforeTheFocusedControlSeesIt) {
  EXPECT_EQ(ShortCut('F', TShiftState{TShiftFlag::ssCtrl}), 16454);
  Display.Key(Form->Handle(), 'F', TShiftState{TShiftFlag::ssCtrl});
  // A single entry proves two things: the action ran once, and the control's OnKeyDown did not get
  // the key as well.
  EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"execute checked"}));
  EXPECT_TRUE(Action->Checked());
  Display.Key(Form->Handle(), 'F', TShiftState{TShiftFlag::ssCtrl});
  EXPECT_FALSE(Action->Checked());
  // The second Ctrl+F added its own entry, so the log is emptied before the keys that must miss
  // the shortcut.
  Recorder.Log.clear();
  Display.Key(Form->Handle(), 'F');  // no Ctrl: not the shortcut
  // The modifiers must match exactly: with Shift added the key is no longer the shortcut and goes
  // to the control.
  Display.Key(Form->Handle(), 'F', TShiftState{TShiftFlag::ssCtrl, TShiftFlag::ssShift});
  EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"key 70", "key 70"}));
  EXPECT_FALSE(Action->Checked());
}

// A list freed before its actions lets every one of them go; the actions live on without a
// list, and Ctrl+F then reaches the focused control.
TEST_F(ActionTest, AListFreedBeforeItsActionsLetsThemAllGo) {
  std::vector<TAction*> more;
  for (int i = 0; i < 5; ++i) {
    more.push_back(TComponent::Create<TAction>(Form));
    more.back()->SetActionList(List);
  }
  // Five new actions plus the one from SetUp. Having several matters, since a list that shrinks
  // while it is being walked could skip some of them.
  ASSERT_EQ(List->ActionCount(), 6);
  TComponent::Free(List);
  EXPECT_EQ(Action->ActionList(), nullptr);
  for (TAction* action : more) EXPECT_EQ(action->ActionList(), nullptr);
  Display.Key(Form->Handle(), 'F', TShiftState{TShiftFlag::ssCtrl});
  EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"key 70"}));
}

TEST_F(ActionTest, ADisabledActionLetsTheKeyThrough) {
  // Disabling blocks both the handler and the AutoCheck toggle, and the key is not swallowed: the
  // control still receives it.
  Action->SetEnabled(false);
  Display.Key(Form->Handle(), 'F', TShiftState{TShiftFlag::ssCtrl});
  EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"key 70"}));
  EXPECT_FALSE(Action->Checked());
}

// What the control holds before the action is bound, and whether it is loading.
struct ActionChangeCase {
  std::string Name;
  // Passed to SetLoadingState just before the action is bound.
  bool Loading;
  bool OwnValues;
  // True only when the control is loading and also has values of its own; in the other
  // combinations the action's values win.
  bool ExpectOwn;
};

class ActionChangeTest : public ::testing::TestWithParam<ActionChangeCase>, public TFrameworkFixture {};

TEST_P(ActionChangeTest, CopiesOnlyWhatTheControlLacksWhileLoading) {
  const ActionChangeCase& c = GetParam();
  TRecorder recorder;
  auto* action = TComponent::Create<TAction>(Form);
  // The action's values differ from the control's defaults and from its own values.
  action->SetCaption("Act");
  action->SetHint("action hint");
  action->SetHelpContext(7);
  action->OnExecute = TNotifyEvent::Bind(&recorder, &TRecorder::Executed);
  auto* control = TComponent::Create<TProbeControl>(Form);
  control->SetName("Probe1");
  control->SetParent(Form);
  const TNotifyEvent own = TNotifyEvent::Bind(&recorder, &TRecorder::Own);
  if (c.OwnValues) {
    control->SetCaption("Mine");
    control->SetHint("my hint");
    // The action keeps its default Enabled and Visible in this branch, so false on the control can
    // only be its own value.
    control->SetEnabled(false);
    control->SetVisible(false);
    control->OnClick = own;
    control->SetHelpContext(3);
  } else {
    // Here the control has its defaults, so the action gets the opposite values; otherwise the
    // checks could pass without any copying.
    action->SetEnabled(false);
    action->SetVisible(false);
  }
  // The loading state has to be set before SetAction, because the binding itself decides what is
  // copied.
  control->SetLoadingState(c.Loading);
  control->SetAction(action);
  if (c.ExpectOwn) {
    EXPECT_EQ(control->Caption(), "Mine");
    EXPECT_EQ(control->Hint(), "my hint");
    EXPECT_FALSE(control->Enabled());
    EXPECT_FALSE(control->Visible());
    // Handlers compare equal when they are bound to the same object and method, which lets the
    // test tell whose handler the control holds.
    EXPECT_TRUE(control->OnClick == own);
    EXPECT_EQ(control->HelpContext(), 3);
  } else {
    EXPECT_EQ(control->Caption(), "Act");
    EXPECT_EQ(control->Hint(), "action hint");
    EXPECT_EQ(control->Enabled(), action->Enabled());
    EXPECT_EQ(control->Visible(), action->Visible());
    EXPECT_TRUE(control->OnClick == action->OnExecute);
    EXPECT_EQ(control->HelpContext(), 7);
  }
  control->Loaded();
  // After loading, a change of the action reaches the control whatever it had.
  action->SetCaption("Later");
  EXPECT_EQ(control->Caption(), "Later");
  // In LoadingKeepsOwnValues OnClick was still the control's own handler after SetAction. By now
  // the action's handler has replaced it, though the test changed only the caption.
  EXPECT_TRUE(control->OnClick == action->OnExecute);
}

INSTANTIATE_TEST_SUITE_P(States, ActionChangeTest,
                         ::testing::Values(ActionChangeCase{"LoadingKeepsOwnValues", true, true, true},
                                           ActionChangeCase{"LoadingFillsDefaults", true, false, false},
                                           ActionChangeCase{"NotLoadingCopiesEverything", false, true, false},
                                           ActionChangeCase{"NotLoadingOverDefaults", false, false, false}),
                         [](const ::testing::TestParamInfo<ActionChangeCase>& info) { return info.param.Name; });

// Runs once, outside the parameterised states, so it must not call GetParam. The control is
// loading and has a caption set, yet "Act" replaces it because "Probe1" is also its name.
TEST_F(ActionChangeTest, ACaptionEqualToTheNameCountsAsDefault) {
  auto* action = TComponent::Create<TAction>(Form);
  action->SetCaption("Act");
  auto* control = TComponent::Create<TProbeControl>(Form);
  control->SetName("Probe1");
  control->SetCaption("Probe1");
  control->SetLoadingState(true);
  control->SetAction(action);
  EXPECT_EQ(control->Caption(), "Act");
}

// The base click hook, reached by a real click on the control, with handlers that are bound
// methods or callables: the rule is the same for both.
struct ClickCase {
  std::string Name;
  bool BindAction;
  // Which handler the test puts in the control's OnClick: an empty one, the control's own, or a
  // copy of the action's OnExecute.
  enum { None, Own, ActionsHandler } OnClick;
  std::vector<std::string> Expected;
};

enum class THandlerKind { BoundMethods, Callables };

// Each click case is combined with each handler kind, so six cases give twelve tests.
class ClickHookTest : public ::testing::TestWithParam<std::tuple<ClickCase, THandlerKind>>, public TFrameworkFixture {};

TEST_P(ClickHookTest, PicksOnClickOrTheAction) {
  const auto& [c, kind] = GetParam();
  TRecorder recorder;
  auto* action = TComponent::Create<TAction>(Form);
  action->SetAutoCheck(true);
  recorder.Watched = action;
  TNotifyEvent own;
  if (kind == THandlerKind::BoundMethods) {
    action->OnExecute = TNotifyEvent::Bind(&recorder, &TRecorder::Executed);
    own = TNotifyEvent::Bind(&recorder, &TRecorder::Own);
  } else {
    // The callables forward to the same recorder methods as the bound handlers, so one expected
    // log serves both kinds.
    action->OnExecute = [&recorder](TObject* sender) { recorder.Executed(sender); };
    own = [&recorder](TObject* sender) { recorder.Own(sender); };
  }
  auto* control = TComponent::Create<TProbeControl>(Form);
  control->SetParent(Form);
  control->SetBounds(10, 10, 40, 20);
  // The action is bound before OnClick is assigned. Outside loading, SetAction copies OnExecute
  // into OnClick and would overwrite the handler under test.
  if (c.BindAction) control->SetAction(action);
  // The last choice clears the handler that SetAction has just copied in, so
  // NoOnClickRunsTheAction really starts with an empty OnClick.
  control->OnClick = c.OnClick == ClickCase::Own              ? own
                     : c.OnClick == ClickCase::ActionsHandler ? action->OnExecute
                                                              : TNotifyEvent{};
  ShowAndActivate();
  // The point (20, 20) lies inside the control, which spans 10 to 50 across and 10 to 30 down.
  Display.Click(Form->Handle(), 20, 20);
  EXPECT_EQ(recorder.Log, c.Expected);
}

// NoActionHandlerWithoutAction expects plain "execute": the handler is called directly, with no
// bound action to toggle Checked first.
INSTANTIATE_TEST_SUITE_P(
    Rule, ClickHookTest,
    ::testing::Combine(
        ::testing::Values(
            // OnClick differs from the action's handler: OnClick alone, the action does not run.
            ClickCase{"OwnOnClickWins", true, ClickCase::Own, {"own click"}},
            // OnClick is the action's handler: the action executes (and toggles Checked first).
            ClickCase{"ActionHandlerRunsTheAction", true, ClickCase::ActionsHandler, {"execute checked"}},
            ClickCase{"NoOnClickRunsTheAction", true, ClickCase::None, {"execute checked"}},
            ClickCase{"NoActionRunsOnClick", false, ClickCase::Own, {"own click"}},
            ClickCase{"NoActionHandlerWithoutAction", false, ClickCase::ActionsHandler, {"execute"}},
            ClickCase{"NothingBound", false, ClickCase::None, {}}),
        ::testing::Values(THandlerKind::BoundMethods, THandlerKind::Callables)),
    [](const ::testing::TestParamInfo<std::tuple<ClickCase, THandlerKind>>& info) {
      // The suffix keeps the names unique, since each case name occurs once per handler kind, for
      // example OwnOnClickWins_BoundMethods and OwnOnClickWins_Callables.
      return std::get<0>(info.param).Name +
             (std::get<1>(info.param) == THandlerKind::BoundMethods ? "_BoundMethods" : "_Callables");
    });

// Builds a menu of five items that share one click handler, which logs the caption of the item it
// was called for.
class PopupMenuTest : public ::testing::Test, public TFrameworkFixture {
 protected:
  std::vector<std::string> Log;
  struct TItemHandler : TObject {
    std::vector<std::string>* Log = nullptr;
    // The cast is unchecked, so this handler may be bound to menu items only.
    void Clicked(TObject* sender) { Log->push_back("clicked " + static_cast<TMenuItem*>(sender)->Caption()); }
  } Handler;
  TPopupMenu* Menu = TComponent::Create<TPopupMenu>(Form);

  void SetUp() override {
    Handler.Log = &Log;
    Menu->SetName("pm1");
    for (const char* caption : {"This ", "is", "just", "a", "test"}) {
      auto* item = TComponent::Create<TMenuItem>(Form);
      item->SetCaption(caption);
      item->OnClick = TNotifyEvent::Bind(&Handler, &TItemHandler::Clicked);
      Menu->Add(item);
    }
    ShowAndActivate();
  }
};

TEST_F(PopupMenuTest, ShowsAtTheScreenPointWithTheAlignmentAndRunsTheChoiceAfterItCloses) {
  Menu->SetAlignment(TPopupAlignment::paRight);
  // Hiding "is" shifts the positions: the answer counts the items shown, while Menu->Items counts
  // all of them.
  Menu->Items(1)->SetVisible(false);
  Display.AnswerNextMenu(1);  // the second visible item: "just"
  Log.push_back("before");
  Menu->Popup(120, 240);
  Log.push_back("returned");
  App.ProcessMessages();
  // Popup only queues the choice. The handler runs in ProcessMessages, which is why "returned"
  // comes before "clicked just".
  EXPECT_EQ(Log, (std::vector<std::string>{"before", "returned", "clicked just"}));
  ASSERT_EQ(Display.Menus().size(), 1u);
  const TPopupMenuRequest& shown = Display.Menus()[0].Request;
  EXPECT_EQ(shown.MenuName, "pm1");
  EXPECT_EQ(shown.ScreenPoint, (gfx::TPoint{120, 240}));
  EXPECT_EQ(shown.Alignment, TPopupAlignment::paRight);
  std::vector<std::string> captions;
  for (const TPopupMenuItemView& item : shown.Items) captions.push_back(item.Caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"This ", "just", "a", "test"}));
}

TEST_F(PopupMenuTest, DismissedMenusAndDisabledItemsRunNothing) {
  Menu->Items(0)->SetEnabled(false);
  // An answer of -1 closes the menu without a choice.
  Display.AnswerNextMenu(-1);
  Menu->Popup(0, 0);
  // Picks the disabled first item, which must not run even though the display reports it as
  // chosen.
  Display.AnswerNextMenu(0);
  Menu->Popup(0, 0);
  Menu->Popup(0, 0);  // no answer queued: dismissed
  App.ProcessMessages();
  EXPECT_TRUE(Log.empty());
  // Menus closed without a choice are recorded too, and the disabled item stays in the request,
  // marked as not enabled.
  ASSERT_EQ(Display.Menus().size(), 3u);
  EXPECT_FALSE(Display.Menus()[1].Request.Items[0].Enabled);
}

TEST_F(PopupMenuTest, AMenuOpenedFromAClickRunsItsItemAfterTheClickHasFinished) {
  auto* button = TComponent::Create<TProbeControl>(Form);
  button->SetParent(Form);
  button->SetBounds(30, 40, 50, 20);
  struct TOpener : TObject {
    TPopupMenu* Menu = nullptr;
    TControl* Button = nullptr;
    std::vector<std::string>* Log = nullptr;
    void Clicked(TObject*) {
      // The button's lower left corner, so the menu opens directly below it.
      const gfx::TPoint p = Button->ClientToScreen({0, Button->Height()});
      Menu->Popup(p.X, p.Y);
      Log->push_back("popup returned");
    }
  } opener;
  opener.Menu = Menu;
  opener.Button = button;
  opener.Log = &Log;
  button->OnClick = TNotifyEvent::Bind(&opener, &TOpener::Clicked);
  Display.AnswerNextMenu(4);
  // No ProcessMessages call is needed here: by the time Click returns, the queued menu command has
  // run as well.
  Display.Click(Form->Handle(), 35, 45);
  EXPECT_EQ(Log, (std::vector<std::string>{"popup returned", "clicked test"}));
  ASSERT_EQ(Display.Menus().size(), 1u);
  // The form's client area starts at (10, 20) on the screen.
  EXPECT_EQ(Display.Menus()[0].Request.ScreenPoint, (gfx::TPoint{40, 80}));
}

TEST_F(PopupMenuTest, AnItemDestroyedBeforeItsCommandRunsIsSkipped) {
  Display.AnswerNextMenu(2);
  Menu->Popup(0, 0);
  // The choice is already queued when its item is freed, so the pending command must not reach the
  // dead item. Freeing it also takes it out of the menu, leaving four.
  TComponent::Free(Menu->Items(2));
  App.ProcessMessages();
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(Menu->Count(), 4);
}

class MessageBoxTest : public ::testing::Test, public TFrameworkFixture {};

TEST_F(MessageBoxTest, ShowMessageRecordsTheTextUnderTheApplicationTitle) {
  // Until the program sets one, the title is the program's name.
  const std::string programName = App.Title();
  EXPECT_EQ(programName, "host_tests");
  ShowMessage("first");
  App.SetTitle("Glass demo");
  ShowMessage("This is a messagge");
  ASSERT_EQ(Display.Messages().size(), 2u);
  // The title is recorded when the message is shown, so the later SetTitle does not alter the
  // first entry.
  EXPECT_EQ(Display.Messages()[0].Title, programName);
  EXPECT_EQ(Display.Messages()[0].Text, "first");
  EXPECT_EQ(Display.Messages()[1].Title, "Glass demo");
  EXPECT_EQ(Display.Messages()[1].Text, "This is a messagge");
}

}  // namespace
}  // namespace host::testing
