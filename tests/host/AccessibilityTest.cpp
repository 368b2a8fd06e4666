// How controls describe themselves to readers, what they report when they change, and
// actions a reader asks for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "host/window/Accessibility.h"

namespace host::testing {
namespace {

using S = TAccessibleState;

// Builds the tree the tests share: the fixture's Form holds Panel, and Panel holds the probes
// First and Second. The members are public because the state cases below arrange them from free
// lambdas that receive the fixture by reference.
class AccessibilityTest : public ::testing::Test, public TFrameworkFixture {
 public:
  AccessibilityTest() {
    Form->SetName("Form");
    Panel = TComponent::Create<TCustomControl>(Form);
    Panel->SetName("Panel");
    Panel->ControlStyle().Include(TControlStyleFlag::csAcceptsControls);
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 120, 100);
    First = AddProbe(Panel, "First", 5, 5);
    Second = AddProbe(Panel, "Second", 5, 40);
  }

  // The form owns the probe whatever its parent is, so ownership and the parent chain are separate
  // here. The size is fixed at 40 by 20, which the bounds tests count on.
  TProbeControl* AddProbe(TWinControl* parent, const char* name, int left, int top) {
    auto* probe = TComponent::Create<TProbeControl>(Form);
    probe->SetName(name);
    probe->SetParent(parent);
    probe->SetBounds(left, top, 40, 20);
    return probe;
  }

  // The changes reported from here on, as "Name Change".
  void StartRecording() {
    Display.RecordAccessibleChanges(true);
    Display.ClearRecords();
  }
  // The table is indexed by the numeric value of the change, so its order must match the
  // enumeration; a value added in the middle there has to be added at the same place here.
  std::vector<std::string> Reported() const {
    static const char* const names[] = {"Children", "Name",   "Description", "Role",     "States",
                                        "Actions",  "Bounds", "Focus",       "Destroyed"};
    std::vector<std::string> out;
    for (const auto& e : Display.AccessibleEvents())
      out.push_back(e.Control + " " + names[static_cast<int>(e.Change)]);
    return out;
  }
  // For tests where other changes may be reported as well and the order does not matter; the
  // others compare the full list.
  bool WasReported(const std::string& entry) const {
    const std::vector<std::string> all = Reported();
    return std::find(all.begin(), all.end(), entry) != all.end();
  }

  TCustomControl* Panel = nullptr;
  TProbeControl* First = nullptr;
  TProbeControl* Second = nullptr;
};

// Arrange runs on a freshly built fixture whose form is not shown yet, so a case decides itself
// whether its changes come before or after showing.
struct TStateCase {
  const char* What;
  std::function<void(AccessibilityTest&)> Arrange;
  TAccessibleStates Expected;  // of First
};

class AccessibleStates : public AccessibilityTest, public ::testing::WithParamInterface<TStateCase> {};

// As the desktop toolkit describes its own widgets: disabled stays focusable, hidden is
// neither visible nor showing, and visible inside something hidden is not showing.
TEST_P(AccessibleStates, FollowTheControlAndItsParents) {
  const TStateCase& c = GetParam();
  c.Arrange(*this);
  // Comparing the bits of the whole set catches a state too many as well as one missing.
  EXPECT_EQ(First->Describe().States.Bits(), c.Expected.Bits()) << c.What;
}

const TAccessibleStates Normal{S::Enabled, S::Visible, S::Showing, S::Focusable};

INSTANTIATE_TEST_SUITE_P(
    Cases, AccessibleStates,
    ::testing::Values(
        TStateCase{"on a shown form", [](AccessibilityTest& t) { t.ShowAndActivate(); }, Normal + TAccessibleStates{S::Focused}},
        TStateCase{"another control focused",
                   [](AccessibilityTest& t) {
                     t.ShowAndActivate();
                     // Showing the form gives First the focus, as the case before this one
                     // expects. Moving it on leaves First in the normal state without Focused.
                     t.Second->SetFocus();
                   },
                   Normal},
        TStateCase{"disabled",
                   [](AccessibilityTest& t) {
                     // Disabled before the form is shown, so First does not receive the focus in
                     // the first place.
                     t.First->SetEnabled(false);
                     t.ShowAndActivate();
                   },
                   TAccessibleStates{S::Visible, S::Showing, S::Focusable}},
        TStateCase{"inside a disabled parent",
                   [](AccessibilityTest& t) {
                     // First's own flag is untouched, yet Enabled must disappear: the state takes
                     // the parents into account.
                     t.Panel->SetEnabled(false);
                     t.ShowAndActivate();
                   },
                   TAccessibleStates{S::Visible, S::Showing, S::Focusable}},
        TStateCase{"hidden",
                   [](AccessibilityTest& t) {
                     t.ShowAndActivate();
                     // Moves the focus to the form itself before hiding, so the result does not
                     // depend on where the focus goes when its holder disappears.
                     t.App.SetFocus(t.Form->Handle());
                     t.First->SetVisible(false);
                   },
                   TAccessibleStates{S::Enabled, S::Focusable}},
        TStateCase{"inside a hidden parent",
                   [](AccessibilityTest& t) {
                     t.ShowAndActivate();
                     t.App.SetFocus(t.Form->Handle());
                     // Visible follows the control's own flag and stays, while Showing needs the
                     // whole chain of parents and goes.
                     t.Panel->SetVisible(false);
                   },
                   TAccessibleStates{S::Enabled, S::Visible, S::Focusable}},
        TStateCase{"on a form not shown yet", [](AccessibilityTest&) {},
                   TAccessibleStates{S::Enabled, S::Visible, S::Focusable}},
        TStateCase{"not a tab stop",
                   [](AccessibilityTest& t) {
                     // Focusable follows the tab stop. Second takes the focus before the form is
                     // shown, so First does not show Focused either.
                     t.First->SetTabStop(false);
                     t.Second->SetFocus();
                     t.ShowAndActivate();
                   },
                   TAccessibleStates{S::Enabled, S::Visible, S::Showing}},
        TStateCase{"with a hint it shows",
                   [](AccessibilityTest& t) {
                     t.ShowAndActivate();
                     t.Second->SetFocus();
                     // The part before the bar is the short hint and the part after it the long
                     // one. The tooltip state needs a short hint and ShowHint together, as the
                     // next two cases show by leaving out one of them.
                     t.First->SetHint("Save|Saves the file");
                     t.First->SetShowHint(true);
                   },
                   Normal + TAccessibleStates{S::HasTooltip}},
        TStateCase{"with a hint but ShowHint off",
                   [](AccessibilityTest& t) {
                     t.ShowAndActivate();
                     t.Second->SetFocus();
                     t.First->SetHint("Save");
                   },
                   Normal},
        TStateCase{"with only a long hint, nothing to show",
                   [](AccessibilityTest& t) {
                     t.ShowAndActivate();
                     t.Second->SetFocus();
                     t.First->SetHint("|Saves the file");
                     t.First->SetShowHint(true);
                   },
                   Normal}),
    [](const ::testing::TestParamInfo<TStateCase>& info) {
      // The test framework accepts only letters, digits and underscores in these names, so "on a
      // shown form" becomes "on_a_shown_form". Two descriptions must not become equal this way,
      // because names have to be unique.
      std::string name = info.param.What;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(AccessibleNames, CaptionsLoseTheirAcceleratorMarks) {
  // A single mark is dropped, a doubled one stands for a literal character, and one at the end
  // vanishes. In "&&&x" the first two give "&" and the third marks the x, leaving "&x".
  const std::pair<const char*, const char*> cases[] = {
      {"&Funny", "Funny"}, {"Save &As", "Save As"}, {"A&&B", "A&B"}, {"End&", "End"}, {"", ""}, {"&&&x", "&x"}};
  for (const auto& [caption, name] : cases) EXPECT_EQ(CaptionWithoutAccelerators(caption), name) << caption;
}

TEST_F(AccessibilityTest, NameComesFromTheCaptionAndDescriptionFromTheLongHint) {
  First->SetCaption("&Open");
  First->SetHint("Open|Opens a file");
  const TAccessibleDescription d = First->Describe();
  EXPECT_EQ(d.Name, "Open");
  EXPECT_EQ(d.Description, "Opens a file");
  // Without a bar the whole hint serves as the description. The earlier d is a snapshot and does
  // not change with it.
  First->SetHint("Opens a file");
  EXPECT_EQ(First->Describe().Description, "Opens a file");
  EXPECT_TRUE(d.Actions.empty()) << "a generic control offers no action";
}

TEST_F(AccessibilityTest, ContainersArePanelsOthersUnknownAndTheFormIsAnUnnamedClient) {
  EXPECT_EQ(Panel->Describe().Role, TAccessibleRole::Panel);
  EXPECT_EQ(First->Describe().Role, TAccessibleRole::Unknown);
  Form->SetCaption("Form1");
  const TAccessibleDescription form = Form->Describe();
  EXPECT_EQ(form.Role, TAccessibleRole::Client);
  EXPECT_EQ(form.Name, "") << "the window around it carries the caption";
  EXPECT_FALSE(form.States.Contains(S::Focusable));
}

TEST_F(AccessibilityTest, ChildrenAreTheControlsBeneathInStackingOrder) {
  // Only direct children are listed: the probes belong to Panel and do not appear under the form.
  EXPECT_EQ(AccessibleChildren(*Form), (std::vector<TControl*>{Panel}));
  EXPECT_EQ(AccessibleChildren(*Panel), (std::vector<TControl*>{First, Second}));
  EXPECT_TRUE(AccessibleChildren(*First).empty());
}

TEST_F(AccessibilityTest, BoundsAreInTheFormsClientCoordinatesThroughBorders) {
  // A parent with a client edge moves its children by its border.
  struct TEdged : TCustomControl {
    using TCustomControl::TCustomControl;
    // The base class fills in the parameters first; adding the style before that call could see it
    // overwritten.
    void CreateParams(TCreateParams& params) override {
      TCustomControl::CreateParams(params);
      params.ExStyle |= WS_EX_CLIENTEDGE;
    }
  };
  auto* edged = TComponent::Create<TEdged>(Form);
  edged->ControlStyle().Include(TControlStyleFlag::csAcceptsControls);
  edged->SetParent(Panel);
  edged->SetBounds(50, 30, 60, 60);
  TProbeControl* inner = AddProbe(edged, "Inner", 4, 6);
  ShowAndActivate();
  // Asserted first, because the expected position below has this border of 2 written into it.
  ASSERT_EQ(edged->BorderWidth(), 2);
  // Adds up the way from the form to the control: left is 10 for Panel, 50 for the edged control,
  // 2 for its border and 4 for the probe, 66 in all; top is 48 in the same way.
  EXPECT_EQ(BoundsInForm(*inner), gfx::Bounds(10 + 50 + 2 + 4, 10 + 30 + 2 + 6, 40, 20));
  EXPECT_EQ(inner->Describe().Bounds, BoundsInForm(*inner));
  // The form is the origin of its own coordinates, so its place on the screen does not enter.
  EXPECT_EQ(BoundsInForm(*Form), gfx::Bounds(0, 0, 200, 150));
}

TEST_F(AccessibilityTest, EachChangeIsReportedForTheControlItConcerns) {
  // Shown before recording starts, so the changes caused by showing do not mix with those under
  // test.
  ShowAndActivate();
  StartRecording();
  First->SetCaption("New");
  First->SetHint("Tip");
  // Disabling the focused control moves the focus on: both report it.
  First->SetEnabled(false);
  First->SetVisible(false);
  First->SetLeft(7);
  Second->SetTabStop(false);
  // The full list is compared, so the order and the number of reports count, not just their
  // presence.
  EXPECT_EQ(Reported(), (std::vector<std::string>{"First Name", "First Description", "First States",
                                                  "First Focus", "Second Focus", "First States",
                                                  "First States", "First Bounds", "Second States"}));
  // Unchanged values report nothing.
  StartRecording();
  First->SetCaption("New");
  First->SetHint("Tip");
  First->SetVisible(false);
  EXPECT_TRUE(Reported().empty());
}

TEST_F(AccessibilityTest, ReparentingReportsBothParentsAndFocusBothControls) {
  ShowAndActivate();
  ASSERT_TRUE(First->Focused());
  StartRecording();
  // Second does not have the focus, so moving it concerns the two parents alone, the old one
  // reported before the new one.
  Second->SetParent(Form);
  EXPECT_EQ(Reported(), (std::vector<std::string>{"Panel Children", "Form Children"}));
  StartRecording();
  // First still holds the focus, and Tab passes it on to Second, now directly on the form. The one
  // that loses it and the one that gains it must both report.
  Display.Key(Form->Handle(), VK_TAB);
  EXPECT_TRUE(WasReported("First Focus"));
  EXPECT_TRUE(WasReported("Second Focus"));
}

TEST_F(AccessibilityTest, AFreedControlReportsItsGoingBeforeItLeavesItsParent) {
  ShowAndActivate();
  StartRecording();
  TComponent::Free(First);
  // The control reports its own end first, while it still has its name, and the parent's list of
  // children changes after that.
  EXPECT_EQ(Reported(), (std::vector<std::string>{"First Destroyed", "Panel Children"}));
}

TEST_F(AccessibilityTest, AParentOnItsWayOutReportsNothingButItsGoing) {
  ShowAndActivate();
  StartRecording();
  // The panel frees its children first, last first; the panel, half gone, reports no child
  // changes of its own.
  TComponent::Free(Panel);
  // Form survives and is the one parent left to report changed children.
  EXPECT_EQ(Reported(), (std::vector<std::string>{"Second Destroyed", "First Destroyed", "Panel Destroyed",
                                                  "Form Children"}));
}

// A control with one action that logs when it runs.
class TActionProbe : public TProbeControl {
 public:
  using TProbeControl::TProbeControl;
  // Extends the base description, so name, role and states stay those of an ordinary probe. The
  // action listed here is what makes a request for "click" acceptable.
  TAccessibleDescription Describe() const override {
    TAccessibleDescription d = TProbeControl::Describe();
    d.Actions.push_back({"click", "Clicks it"});
    return d;
  }
  // Logs whatever name arrives without checking it, so an action let through by mistake would show
  // up in the log.
  bool DoAccessibleAction(std::string_view action) override {
    Log.push_back("action " + std::string(action));
    return true;
  }
};

class AccessibleActionTest : public AccessibilityTest {
 protected:
  // The base fixture has already built the form and Panel. The probe stands at x = 140, clear of
  // Panel, which ends at 130. The log is cleared last, because showing the form may already have
  // written to it.
  AccessibleActionTest() {
    Probe = TComponent::Create<TActionProbe>(Form);
    Probe->SetParent(Form);
    Probe->SetBounds(140, 10, 40, 20);
    ShowAndActivate();
    Probe->Log.clear();
  }
  TActionProbe* Probe = nullptr;
};

TEST_F(AccessibleActionTest, RunsFromTheQueueNotWhileTheReaderWaits) {
  EXPECT_TRUE(Probe->RequestAccessibleAction("click"));
  EXPECT_TRUE(Probe->Log.empty()) << "the request only queues the action";
  // The action runs here, when the queue is worked off; until then the caller has an accepted
  // request and no effect.
  App.ProcessMessages();
  EXPECT_EQ(Probe->Log, (std::vector<std::string>{"action click"}));
}

TEST_F(AccessibleActionTest, RefusesUnlistedActionsAndControlsThatTakeNoInput) {
  EXPECT_FALSE(Probe->RequestAccessibleAction("press"));
  EXPECT_FALSE(First->RequestAccessibleAction("click")) << "a generic control lists no action";
  Probe->SetEnabled(false);
  EXPECT_FALSE(Probe->RequestAccessibleAction("click"));
  // Enabled again before hiding, so the next refusal can come from the visibility alone.
  Probe->SetEnabled(true);
  Probe->SetVisible(false);
  EXPECT_FALSE(Probe->RequestAccessibleAction("click"));
  // A refused request must not have been queued either; working off the queue would bring a
  // leftover to light.
  App.ProcessMessages();
  EXPECT_TRUE(Probe->Log.empty());
}

TEST_F(AccessibleActionTest, AQueuedActionIsDroppedWhenTheControlCannotTakeItAnyMore) {
  ASSERT_TRUE(Probe->RequestAccessibleAction("click"));
  // The request was accepted while the probe was enabled, so the control's condition has to be
  // tested a second time when the action is due.
  Probe->SetEnabled(false);
  App.ProcessMessages();
  EXPECT_TRUE(Probe->Log.empty());
  Probe->SetEnabled(true);
  // The first request was used up when the queue was processed, so a new one is needed for the
  // case of a freed control.
  ASSERT_TRUE(Probe->RequestAccessibleAction("click"));
  TComponent::Free(Probe);
  // The freed control's request is forgotten, not run, nor handed to a control made since.
  auto* successor = TComponent::Create<TProbeControl>(Form);
  successor->SetParent(Form);
  successor->SetBounds(10, 10, 40, 20);
  // The successor may have been given the address or handle of the freed probe, which is when a
  // request left in the queue would reach the wrong control.
  App.ProcessMessages();
  EXPECT_FALSE(App.HasPendingMessages());
  EXPECT_TRUE(successor->Log.empty());
}

}  // namespace
}  // namespace host::testing
