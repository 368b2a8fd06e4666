// The glass button as readers see it: role, name, states that follow its look, and the
// "click" and "press" actions, compared with what the mouse does.
#include <functional>
#include <string>

#include "GlassButtonInputFixture.h"

namespace lu::testing {
namespace {

using host::TAccessibleRole;
using host::TAccessibleState;
using host::TAccessibleStates;

// Holds two buttons on a shown, active form and keeps the focus on Other, so a focused Button is
// the result of what a test did. AddMenu is made public because the parameter cases further down
// call it from lambdas, which are not members of the fixture.
class GlassButtonAccessibleTest : public GlassButtonInputTest {
 public:
  using GlassButtonInputTest::AddMenu;
  GlassButtonAccessibleTest() {
    Other = AddButton(Form, 300, 200);
    Button = AddButton(Form, 20, 200);
    Button->SetCaption("&Funny");
    ShowAndActivate();
    // Comes last, once the form is shown and active. If Button had the focus here, the exact state
    // set in the first test would gain Focused and fail.
    Other->SetFocus();
  }

  // Describes the button anew on each call and keeps the order of the actions, so the comparisons
  // check both the names and their order.
  std::vector<std::string> ActionNames() const {
    std::vector<std::string> names;
    for (const host::TAccessibleAction& a : Button->Describe().Actions) names.push_back(a.Name);
    return names;
  }
  bool Has(TAccessibleState state) const { return Button->Describe().States.Contains(state); }

  TProbedGlassButton* Other = nullptr;
  TProbedGlassButton* Button = nullptr;
};

TEST_F(GlassButtonAccessibleTest, APushButtonNamedByItsCaptionWithAClickAction) {
  const host::TAccessibleDescription d = Button->Describe();
  EXPECT_EQ(d.Role, TAccessibleRole::PushButton);
  // The "&" only marks the mnemonic and is left out of the name: "&Funny" reads as "Funny".
  EXPECT_EQ(d.Name, "Funny");
  // Comparing the whole bit set also catches states that should be absent, such as Focused,
  // Pressed or HasPopup; separate Contains checks would miss an extra one.
  EXPECT_EQ(d.States.Bits(), (TAccessibleStates{TAccessibleState::Enabled, TAccessibleState::Visible,
                                                TAccessibleState::Showing, TAccessibleState::Focusable})
                                 .Bits());
  EXPECT_EQ(ActionNames(), (std::vector<std::string>{"click"}));
}

TEST_F(GlassButtonAccessibleTest, DownMakesAToggleButtonThatIsCheckedAndPressedUnlessItHasAnArrow) {
  // Recording has to be on before SetDown, as the change of role is looked for in the recorded
  // events.
  Display.RecordAccessibleChanges(true);
  Button->SetDown(true);
  EXPECT_EQ(Button->Describe().Role, TAccessibleRole::ToggleButton);
  EXPECT_TRUE(Has(TAccessibleState::Checked));
  EXPECT_TRUE(Has(TAccessibleState::Pressed));
  // The role change may come among other reports, so the loop accepts it at any position but
  // insists on this button's id.
  bool roleReported = false;
  for (const auto& e : Display.AccessibleEvents())
    roleReported = roleReported || (e.Id == App.Link().IdOf(*Button) && e.Change == host::TAccessibleChange::Role);
  EXPECT_TRUE(roleReported);
  // An arrow makes Down ineffective: the look, and so the description, is a push button's.
  Button->SetArrow(true);
  EXPECT_EQ(Button->Describe().Role, TAccessibleRole::PushButton);
  EXPECT_FALSE(Has(TAccessibleState::Checked));
  EXPECT_FALSE(Has(TAccessibleState::Pressed));
}

TEST_F(GlassButtonAccessibleTest, AMenuAddsHasPopupAndAPressAction) {
  host::TPopupMenu* menu = AddMenu();
  for (bool duo : {false, true}) {
    Button->SetDuoStyle(duo);
    Button->SetDropDownMenu(menu);
    EXPECT_TRUE(Has(TAccessibleState::HasPopup)) << duo;
    EXPECT_EQ(ActionNames(), (std::vector<std::string>{"click", "press"})) << duo;
    EXPECT_EQ(Button->Describe().Role, TAccessibleRole::PushButton) << "one button, its menu part an action";
  }
  // The menu is freed without being unassigned first. The button must drop its reference by
  // itself, or the next Describe would still offer the popup and "press".
  host::TComponent::Free(menu);
  EXPECT_FALSE(Has(TAccessibleState::HasPopup));
  EXPECT_EQ(ActionNames(), (std::vector<std::string>{"click"}));
}

TEST_F(GlassButtonAccessibleTest, PressedFollowsTheMouseAndTheKeysAndIsReported) {
  Display.RecordAccessibleChanges(true);
  MoveTo(*Button, 10, 10);
  Press(*Button, 10, 10);
  EXPECT_TRUE(Has(TAccessibleState::Pressed));
  EXPECT_TRUE(Has(TAccessibleState::Focused)) << "the press took the focus";
  Release(*Button, 10, 10);
  EXPECT_FALSE(Has(TAccessibleState::Pressed));
  // The key goes to the form, not to the button, and reaches Button because the mouse press above
  // moved the focus there. Return holds the button down until the key comes up.
  Display.KeyDown(Form->Handle(), host::VK_RETURN);
  EXPECT_TRUE(Has(TAccessibleState::Pressed));
  Display.KeyUp(Form->Handle(), host::VK_RETURN);
  EXPECT_FALSE(Has(TAccessibleState::Pressed));
  int stateReports = 0;
  for (const auto& e : Display.AccessibleEvents())
    if (e.Id == App.Link().IdOf(*Button) && e.Change == host::TAccessibleChange::States) ++stateReports;
  // The four changes are mouse down, mouse up, key down and key up. The bound is a minimum, since
  // other state changes, such as the focus, may be reported as well.
  EXPECT_GE(stateReports, 4) << "one after each press and release at least";
}

// What a click leaves behind, for comparing the mouse with the reader's "click".
struct TClickOutcome {
  int Clicks = 0;
  int Executions = 0;
  std::size_t Menus = 0;
  bool Focused = false;
  // The defaulted comparison takes in each field, so a field added here is compared at once.
  // PrintTo names its fields by hand and has to be extended with it.
  friend bool operator==(const TClickOutcome&, const TClickOutcome&) = default;
};

// GoogleTest finds this by argument-dependent lookup and prints the counts in a failure message
// instead of raw bytes.
void PrintTo(const TClickOutcome& o, std::ostream* out) {
  *out << "clicks " << o.Clicks << ", executions " << o.Executions << ", menus " << o.Menus << ", focused "
       << o.Focused;
}

// Counts OnClick and the action's OnExecute apart, so an outcome tells which of the two ran and
// not merely that something did.
struct TClickCounter : host::TObject {
  int Clicks = 0;
  int Executions = 0;
  void Clicked(host::TObject*) { ++Clicks; }
  void Executed(host::TObject*) { ++Executions; }
};

struct TClickCase {
  const char* What;
  // Takes the base fixture because GlassButtonClickAction is declared only after this struct. A
  // case that needs Counter casts down to it.
  std::function<void(GlassButtonAccessibleTest&)> Arrange;
};

// Adds the parameter through WithParamInterface, since the base is already a test fixture;
// TestWithParam would bring in a second ::testing::Test.
class GlassButtonClickAction : public GlassButtonAccessibleTest, public ::testing::WithParamInterface<TClickCase> {
 public:
  TClickCounter Counter;

  TClickOutcome Outcome() const {
    return TClickOutcome{Counter.Clicks, Counter.Executions, Display.Menus().size(), Button->Focused()};
  }
  // Resets everything Outcome reads: both counters, the recorded menus and, by way of Other, the
  // focus. Without it the reader's click would be added to the mouse's results.
  void Reset() {
    Counter.Clicks = Counter.Executions = 0;
    Display.ClearRecords();
    Other->SetFocus();
  }
};

// The reader's "click" does what a click on the button's main part does, with the pointer
// nowhere near it.
TEST_P(GlassButtonClickAction, DoesWhatAMouseClickOnTheMainPartDoes) {
  Button->OnClick = host::TNotifyEvent::Bind(&Counter, &TClickCounter::Clicked);
  // Runs after OnClick is bound, so that a case can replace or clear the handler.
  GetParam().Arrange(*this);
  Reset();
  MoveTo(*Button, 10, 10);
  ClickOn(*Button, 10, 10);
  const TClickOutcome byMouse = Outcome();
  // Guards the comparison at the end: if the mouse click ran nothing, a "click" action that ran
  // nothing would match it too.
  ASSERT_TRUE(byMouse.Clicks + byMouse.Executions > 0) << "the mouse click did something";

  // Takes the pointer off Button before the records are cleared, so the action can't profit from a
  // hover left by the mouse click.
  MoveTo(*Other, 10, 10);
  Reset();
  ASSERT_TRUE(Button->RequestAccessibleAction("click"));
  // An accepted request is only queued. The default outcome has zero counts and no focus, so even
  // the focus must not move before ProcessMessages.
  EXPECT_EQ(Outcome(), TClickOutcome{}) << "nothing runs before the queue does";
  App.ProcessMessages();
  EXPECT_EQ(Outcome(), byMouse);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GlassButtonClickAction,
    ::testing::Values(
        TClickCase{"plain", [](GlassButtonAccessibleTest&) {}},
        TClickCase{"not a tab stop", [](GlassButtonAccessibleTest& t) { t.Button->SetTabStop(false); }},
        TClickCase{"bound to an action",
                   [](GlassButtonAccessibleTest& t) {
                     // The cast holds because this suite is instantiated for
                     // GlassButtonClickAction alone.
                     auto& self = static_cast<GlassButtonClickAction&>(t);
                     auto* action = host::TComponent::Create<host::TAction>(t.Form);
                     action->OnExecute = host::TNotifyEvent::Bind(&self.Counter, &TClickCounter::Executed);
                     // With no OnClick of its own, the button can only show its click through the
                     // action's Executions count.
                     t.Button->OnClick = {};
                     t.Button->SetAction(action);
                     // Set after the action, so the button ends up with the same caption as in the
                     // other cases whatever SetAction does to it.
                     t.Button->SetCaption("&Funny");
                   }},
        TClickCase{"one part with a menu", [](GlassButtonAccessibleTest& t) { t.Button->SetDropDownMenu(t.AddMenu()); }},
        TClickCase{"two parts with a menu",
                   [](GlassButtonAccessibleTest& t) {
                     t.Button->SetDuoStyle(true);
                     t.Button->SetDropDownMenu(t.AddMenu());
                   }}),
    [](const ::testing::TestParamInfo<TClickCase>& info) { return TestNameOf(info.param.What); });

TEST_F(GlassButtonAccessibleTest, PressOpensTheMenuUnderTheButtonAsShowPopupDoes) {
  for (bool duo : {false, true}) {
    Button->SetDuoStyle(duo);
    Button->SetDropDownMenu(AddMenu());
    // Clears the menu of the pass before, so that a size of 1 counts only the one opened in this
    // pass.
    Display.ClearRecords();
    ASSERT_TRUE(Button->RequestAccessibleAction("press"));
    App.ProcessMessages();
    ASSERT_EQ(Display.Menus().size(), 1u) << duo;
    // The client point (0, Height) is the button's bottom-left corner, where a left-aligned menu
    // with no offset opens.
    EXPECT_EQ(Display.Menus()[0].Request.ScreenPoint, Button->ClientToScreen({0, Button->Height()})) << duo;
  }
}

TEST_F(GlassButtonAccessibleTest, ADisabledButtonTakesNoAction) {
  Button->SetDropDownMenu(AddMenu());
  Button->SetEnabled(false);
  // A refusal is known at once from the return value, so the queue need not run.
  EXPECT_FALSE(Button->RequestAccessibleAction("click"));
  EXPECT_FALSE(Button->RequestAccessibleAction("press"));
  EXPECT_FALSE(Button->Describe().States.Contains(TAccessibleState::Enabled));
  EXPECT_TRUE(Button->Describe().States.Contains(TAccessibleState::Focusable));
  // Enabled again before the menu goes, which leaves the missing menu as the sole reason for the
  // last refusal.
  Button->SetEnabled(true);
  Button->SetDropDownMenu(nullptr);
  EXPECT_FALSE(Button->RequestAccessibleAction("press")) << "no menu, no press";
}

}  // namespace
}  // namespace lu::testing
