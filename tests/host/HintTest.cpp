// Hints: their short and long parts, ShowHint taken from the parent, and the application's
// tooltip — when it shows, what it shows and what takes it away — on the script's clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "host/window/Accessibility.h"
#include "host/window/ActnList.h"
#include "host/window/Hints.h"

namespace host::testing {
namespace {

// The first bar splits the hint, so a later bar stays in the long part: "a|b|c" gives "a" and
// "b|c". Without a bar both parts are the whole text. A bar with nothing on one side leaves that
// part empty instead of borrowing the other, which is why "|Only a long part" brings up no tooltip
// further down.
TEST(HintParts, ShortBeforeTheBarLongAfterItBothWithoutOne) {
  struct TCase {
    const char* Hint;
    const char* Short;
    const char* Long;
  };
  const TCase cases[] = {
      {"Save|Saves the file", "Save", "Saves the file"},
      {"Save", "Save", "Save"},
      {"|Only long", "", "Only long"},
      {"Only short|", "Only short", ""},
      {"a|b|c", "a", "b|c"},
      {"", "", ""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(GetShortHint(c.Hint), c.Short) << c.Hint;
    EXPECT_EQ(GetLongHint(c.Hint), c.Long) << c.Hint;
  }
}

// Records App->Hint() at the moment OnHint fires, so Seen holds one entry for each event, in
// order. App has to be set before the event can fire, because OnHint reads through it.
struct THintLog : TObject {
  std::vector<std::string> Seen;
  TApplication* App = nullptr;
  void OnHint(TObject*) { Seen.push_back(App->Hint()); }
};

// A shown form with hints on. Open covers (10,10) to (70,40), Save (10,50) to (70,80), and Inner
// lies in Panel, which starts 100 to the right; a point such as (5,140) is bare form. The tests
// move a scripted pointer and advance the display's clock rather than sleeping.
class HintTest : public ::testing::Test, public TFrameworkFixture {
 protected:
  HintTest() {
    Panel = TComponent::Create<TCustomControl>(Form);
    Panel->ControlStyle().Include(TControlStyleFlag::csAcceptsControls);
    Panel->SetParent(Form);
    Panel->SetBounds(100, 0, 100, 100);
    Open = AddProbe(Form, 10, 10, "Open|Opens a file");
    Save = AddProbe(Form, 10, 50, "Save|Saves the file");
    Inner = AddProbe(Panel, 10, 10, "");
    // Set on the form alone: the controls below it have no ShowHint of their own yet and take it
    // from here.
    Form->SetShowHint(true);
    Log.App = &App;
    App.OnHint = TNotifyEvent::Bind(&Log, &THintLog::OnHint);
    ShowAndActivate();
  }

  TProbeControl* AddProbe(TWinControl* parent, int left, int top, const char* hint) {
    auto* probe = TComponent::Create<TProbeControl>(Form);
    probe->SetParent(parent);
    probe->SetBounds(left, top, 60, 30);
    probe->SetHint(hint);
    return probe;
  }
  // Moves onto a point of a control (client coordinates of the control).
  void MoveOnto(const TControl& control, int x = 5, int y = 5) {
    const gfx::TRect r = BoundsInForm(control);
    Display.MovePointer(Form->Handle(), r.Left + x, r.Top + y);
  }
  // An expected "(none)" means no tooltip at all, which an empty string could not tell from a
  // tooltip with empty text.
  std::string Shown() const { return Display.ShownHint() ? Display.ShownHint()->Text : std::string("(none)"); }

  TCustomControl* Panel = nullptr;
  TProbeControl* Open = nullptr;
  TProbeControl* Save = nullptr;
  TProbeControl* Inner = nullptr;
  THintLog Log;
};

// Both pauses are tested one unit to either side of their edge. The second count starts when the
// tooltip appears, not when the pointer arrived.
TEST_F(HintTest, ShowsTheShortPartAfterTheHintPauseForTheHidePause) {
  MoveOnto(*Open);
  EXPECT_EQ(Shown(), "(none)");
  Display.Wait(DefaultHintPause - 1);
  EXPECT_EQ(Shown(), "(none)");
  Display.Wait(1);
  ASSERT_EQ(Shown(), "Open");
  EXPECT_EQ(Display.ShownHint()->ControlArea, gfx::Bounds(10, 10, 60, 30));
  EXPECT_EQ(Display.ShownHint()->Pointer, (gfx::TPoint{15, 15}));
  Display.Wait(DefaultHintHidePause - 1);
  EXPECT_EQ(Shown(), "Open");
  Display.Wait(1);
  EXPECT_EQ(Shown(), "(none)");
  // Resting on longer brings it back only after the pointer has been elsewhere.
  Display.Wait(10 * DefaultHintPause);
  EXPECT_EQ(Shown(), "(none)");
}

TEST_F(HintTest, MovingInsideTheControlKeepsTheTooltipAndItsTimes) {
  MoveOnto(*Open);
  Display.Wait(DefaultHintPause);
  ASSERT_EQ(Shown(), "Open");
  // A hide followed by a new show would leave the same text, so the number of recorded hint events
  // is compared as well.
  const std::size_t events = Display.Hints().size();
  MoveOnto(*Open, 20, 20);  // the script lets a second pass
  EXPECT_EQ(Shown(), "Open");
  EXPECT_EQ(Display.Hints().size(), events) << "no hide and show again";
}

struct TTakeAway {
  const char* What;
  std::function<void(HintTest&, THeadlessDisplay&, TForm&)> Act;
};

// Each case starts with Open's tooltip on show; the press cases use (15,15), the point where the
// pointer already rests.
class HintTakenAway : public HintTest, public ::testing::WithParamInterface<TTakeAway> {};

// A press, a key or the pointer leaving the window hides the tooltip; after a press or a key
// it does not come back on the same control.
TEST_P(HintTakenAway, HidesTheTooltipAndKeepsItAway) {
  MoveOnto(*Open);
  Display.Wait(DefaultHintPause);
  ASSERT_EQ(Shown(), "Open");
  GetParam().Act(*this, Display, *Form);
  EXPECT_EQ(Shown(), "(none)") << GetParam().What;
  Display.Wait(DefaultHintPause);
  EXPECT_EQ(Shown(), "(none)") << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HintTakenAway,
    ::testing::Values(TTakeAway{"press", [](HintTest&, THeadlessDisplay& d,
                                            TForm& f) { d.Press(f.Handle(), TMouseButton::mbLeft, 15, 15); }},
                      TTakeAway{"right press", [](HintTest&, THeadlessDisplay& d,
                                                  TForm& f) { d.Press(f.Handle(), TMouseButton::mbRight, 15, 15); }},
                      TTakeAway{"key", [](HintTest&, THeadlessDisplay& d, TForm& f) { d.KeyDown(f.Handle(), 'A'); }},
                      TTakeAway{"leaving the window",
                                [](HintTest&, THeadlessDisplay& d, TForm& f) { d.LeaveWindow(f.Handle()); }},
                      TTakeAway{"the form hiding", [](HintTest&, THeadlessDisplay&, TForm& f) { f.Hide(); }}),
    [](const ::testing::TestParamInfo<TTakeAway>& info) {
      // GoogleTest takes only letters, digits and underscores in a parameter's name, so "right
      // press" becomes "right_press".
      std::string name = info.param.What;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(HintTest, AfterAPressTheHintComesBackOnceThePointerWasElsewhere) {
  MoveOnto(*Open);
  Display.Wait(DefaultHintPause);
  Display.Click(Form->Handle(), 15, 15);
  // Another point of the same control does not count as having been elsewhere; moving to Save
  // does.
  MoveOnto(*Open, 30, 20);
  Display.Wait(DefaultHintPause);
  EXPECT_EQ(Shown(), "(none)") << "still the same control";
  MoveOnto(*Save);
  Display.Wait(DefaultHintPause);
  EXPECT_EQ(Shown(), "Save");
  MoveOnto(*Open);  // straight from a shown tooltip: the short pause
  EXPECT_EQ(Shown(), "(none)");
  Display.Wait(DefaultHintShortPause);
  EXPECT_EQ(Shown(), "Open");
}

TEST_F(HintTest, AControlWithoutAHintShowsItsParentsOver) {
  Panel->SetHint("Tools|The tool panel");
  MoveOnto(*Inner);
  Display.Wait(DefaultHintPause);
  ASSERT_EQ(Shown(), "Tools");
  EXPECT_EQ(Display.ShownHint()->ControlArea, BoundsInForm(*Panel));
  EXPECT_EQ(App.HintControl(), Panel);
  // Its own hint wins, and its own ShowHint decides.
  Inner->SetHint("Inner");
  // Panel still has a hint and ShowHint on, but it does not step in: once Inner has its own text,
  // Inner's ShowHint alone decides.
  Inner->SetShowHint(false);
  MoveOnto(*Inner, 20, 20);
  Display.Wait(DefaultHintPause);
  EXPECT_EQ(Shown(), "(none)");
}

TEST_F(HintTest, DisabledControlsShowTheirHintsToo) {
  Save->SetEnabled(false);
  MoveOnto(*Save);
  Display.Wait(DefaultHintPause);
  EXPECT_EQ(Shown(), "Save");
}

TEST_F(HintTest, NothingShowsWithoutShowHintOrAShortPartOrWithTheApplicationsShowHintOff) {
  Open->SetShowHint(false);
  Save->SetHint("|Only a long part");
  for (TControl* control : {static_cast<TControl*>(Open), static_cast<TControl*>(Save)}) {
    MoveOnto(*control);
    Display.Wait(DefaultHintPause);
    EXPECT_EQ(Shown(), "(none)");
  }
  Open->SetShowHint(true);
  App.SetShowHint(false);
  MoveOnto(*Open);
  Display.Wait(DefaultHintPause);
  EXPECT_EQ(Shown(), "(none)");
  App.SetShowHint(true);
  // A different point from the last one, so that the pointer really moves after hints are back on.
  MoveOnto(*Open, 10, 10);
  Display.Wait(DefaultHintPause);
  EXPECT_EQ(Shown(), "Open");
  // No wait follows, so the tooltip has to go without the clock advancing.
  App.SetShowHint(false);
  EXPECT_EQ(Shown(), "(none)") << "turning hints off hides the one showing";
}

TEST_F(HintTest, TheApplicationsPausesAreTheOnesUsed) {
  App.SetHintPause(100);
  App.SetHintHidePause(0);
  MoveOnto(*Open);
  Display.Wait(99);
  EXPECT_EQ(Shown(), "(none)");
  Display.Wait(1);
  EXPECT_EQ(Shown(), "Open");
  Display.Wait(100 * DefaultHintHidePause);
  EXPECT_EQ(Shown(), "Open") << "no hide pause: it stays while the pointer does";
}

// OnHint reports changes of the long part: the second move inside Open adds no entry, and both the
// bare form and leaving the window add an empty one. Open's ShowHint is off and its text is still
// reported.
TEST_F(HintTest, OnHintFollowsTheLongPartUnderThePointerWhateverShowHintSays) {
  Open->SetShowHint(false);
  MoveOnto(*Open);
  MoveOnto(*Open, 20, 20);
  MoveOnto(*Save);
  Display.MovePointer(Form->Handle(), 5, 140);  // the bare form
  MoveOnto(*Save);
  Display.LeaveWindow(Form->Handle());
  EXPECT_EQ(Log.Seen, (std::vector<std::string>{"Opens a file", "Saves the file", "", "Saves the file", ""}));
}

TEST_F(HintTest, TheTooltipGoesWithItsControl) {
  MoveOnto(*Open);
  Display.Wait(DefaultHintPause);
  ASSERT_EQ(Shown(), "Open");
  TComponent::Free(Open);
  EXPECT_EQ(Shown(), "(none)");
  EXPECT_EQ(App.HintControl(), nullptr);
  // Runs past the time at which the tooltip would have been hidden, with its control already
  // freed.
  Display.Wait(DefaultHintHidePause);
}

TEST_F(HintTest, AHiddenControlDoesNotShowAHintThatWasPending) {
  MoveOnto(*Open);
  Open->SetVisible(false);
  Display.Wait(DefaultHintPause);
  EXPECT_EQ(Shown(), "(none)");
}

TEST_F(HintTest, AnActionsHintReachesItsControls) {
  auto* action = TComponent::Create<TAction>(Form);
  Open->SetHint("");
  Open->SetAction(action);
  // The hint changes after the action is linked, so the new text has to travel from the action to
  // the control.
  action->SetHint("Run|Runs the action");
  EXPECT_EQ(Open->Hint(), "Run|Runs the action");
  MoveOnto(*Open);
  Display.Wait(DefaultHintPause);
  EXPECT_EQ(Shown(), "Run");
}

TEST_F(HintTest, ShowHintFollowsTheParentUntilSetOnTheControl) {
  EXPECT_TRUE(Inner->ParentShowHint());
  EXPECT_TRUE(Inner->ShowHint()) << "taken from the form through the panel";
  Panel->SetShowHint(false);
  EXPECT_FALSE(Inner->ShowHint());
  EXPECT_FALSE(Panel->ParentShowHint());
  Inner->SetShowHint(true);
  EXPECT_FALSE(Inner->ParentShowHint());
  // Panel's value is already false; the point is that Inner, now with its own value, stays true.
  Panel->SetShowHint(false);
  EXPECT_TRUE(Inner->ShowHint()) << "no longer follows";
  // Following again takes the parent's present value at once, here Panel's false.
  Inner->SetParentShowHint(true);
  EXPECT_FALSE(Inner->ShowHint()) << "follows again";
  // A new parent hands on its value.
  Inner->SetParent(Form);
  EXPECT_TRUE(Inner->ShowHint());
}

}  // namespace
}  // namespace host::testing
