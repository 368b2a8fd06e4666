// The pressable part's transitions, one table of (state before, transition, answer, state
// after), and a glass button whose part a host toolkit drives instead of its input hooks.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "GlassButtonInputFixture.h"
#include "controls/glass/PressablePart.h"

namespace lu::testing {
namespace {

using enum TButtonPart;

// A copy of what the part reports, so one comparison covers it all. The defaults are the idle
// state, and table rows rely on them by leaving off trailing fields: {Main} means hot, nothing
// else set, and enabled. A disabled row has to spell out all seven.
struct TPartState {
  TButtonPart Hot = None;
  bool Held = false;
  bool Down = false;
  bool MenuShown = false;
  bool PointerInside = false;
  bool Clicked = false;
  bool Enabled = true;
  bool operator==(const TPartState&) const = default;
};

// The values are matched to the fields by position, and all after Hot are bool, so a swapped pair
// would still compile.
TPartState StateOf(const TPressablePart& p) {
  return {p.Hot(), p.Held(), p.Down(), p.MenuShown(), p.PointerInside(), p.ClickedSincePress(), p.Enabled()};
}

const char* NameOf(TButtonPart part) { return part == None ? "None" : part == Main ? "Main" : "DropDown"; }

// gtest finds this by argument-dependent lookup when it prints a failed comparison, so it has to
// stay in the namespace of TPartState. Flags are printed only when they differ from their default.
void PrintTo(const TPartState& s, std::ostream* os) {
  *os << "{Hot " << NameOf(s.Hot) << (s.Held ? ", held" : "") << (s.Down ? ", down" : "")
      << (s.MenuShown ? ", menu shown" : "") << (s.PointerInside ? ", inside" : "") << (s.Clicked ? ", clicked" : "")
      << (s.Enabled ? "" : ", disabled") << "}";
}

// What a transition answers: nothing, whether it changed something, or a part.
using TAnswer = std::variant<std::monostate, bool, TButtonPart>;
using TStep = std::function<TAnswer(TPressablePart&)>;

// Builds a step instead of making the move. The captures are copies, as the step runs after this
// returns, and the written return type turns the bool into a TAnswer.
TStep Moved(TButtonPart under, bool primaryDown = false) {
  return [=](TPressablePart& p) -> TAnswer { return p.PointerMoved(under, primaryDown); };
}
// Press gives no result to pass on, so the empty braces make the monostate answer, which the
// tables call Nothing.
TStep Pressed(TButtonPart part) {
  return [=](TPressablePart& p) -> TAnswer {
    p.Press(part);
    return {};
  };
}
TStep Hot(TButtonPart part) {
  return [=](TPressablePart& p) -> TAnswer {
    p.MakeHot(part);
    return {};
  };
}
TStep Down(bool down) {
  return [=](TPressablePart& p) -> TAnswer { return p.SetDown(down); };
}
TStep Enabled(bool enabled) {
  return [=](TPressablePart& p) -> TAnswer { return p.SetEnabled(enabled); };
}
// Turns a transition with no arguments and no result into a plain function that fits TStep, one
// for each member function named as template argument.
template <void (TPressablePart::*Transition)()>
TAnswer Run(TPressablePart& p) {
  (p.*Transition)();
  return {};
}
// This answers with the part that was pressed, None if there was none; the three after it answer
// whether the look changed.
TAnswer Released(TPressablePart& p) { return p.Release(); }
TAnswer LetGo(TPressablePart& p) { return p.LetGo(); }
TAnswer Left(TPressablePart& p) { return p.PointerLeft(); }
TAnswer Cancelled(TPressablePart& p) { return p.Cancel(); }
// Objects at namespace scope in one file are initialised from top to bottom. The lists and tables
// below copy these steps, so the steps must stay above them.
const TStep Entered = Run<&TPressablePart::PointerEntered>;
const TStep ButtonDown = Run<&TPressablePart::PointerButtonDown>;
const TStep Clicked = Run<&TPressablePart::NoteClick>;
const TStep MenuShowing = Run<&TPressablePart::MenuShowing>;
const TStep MenuClosed = Run<&TPressablePart::MenuClosed>;
const TStep ForgetMenu = Run<&TPressablePart::ForgetMenu>;

// Starting states, as the input that reaches them.
using TSteps = std::vector<TStep>;
const TSteps Idle{};
const TSteps HoverMain{Moved(Main)};
// The order follows the pointer: the move sets PointerInside, the button down forgets an earlier
// click, and the press then holds the part.
const TSteps PressedMain{Moved(Main), ButtonDown, Pressed(Main)};
const TSteps PressedDropDown{Moved(DropDown), ButtonDown, Pressed(DropDown)};
// With no move first, PointerInside stays false, which sets a key press apart from a pointer
// press.
const TSteps KeyPressedMain{Pressed(Main)};
// The release comes before MenuShowing because a release forgets the shown menu. What remains at
// the end is no hot part, MenuShown set and the pointer inside.
const TSteps MenuShownAndClosed{Moved(DropDown), Pressed(DropDown), Released, MenuShowing, MenuClosed};
const TSteps Disabled{Enabled(false)};

// Takes the first list by value, so the shared starting lists stay as they are. Then(PressedMain,
// {Clicked, Released}) gives five steps: the three of the press, then the two.
TSteps Then(TSteps steps, const TSteps& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

struct TTransitionCase {
  const char* Name;
  TSteps Before;
  TStep Transition;
  // Variants compare which alternative is held before its value, so a step that answers false
  // matches No but not Nothing.
  TAnswer Answer;
  TPartState After;
};

const TAnswer Nothing{};
const TAnswer Yes{true};
const TAnswer No{false};

// Fields of TPartState: Hot, Held, Down, MenuShown, PointerInside, Clicked, Enabled.
const TTransitionCase TransitionCases[] = {
    // The pointer over the control.
    {"a move over a part makes it hot", Idle, Moved(Main), Yes, {Main, false, false, false, true}},
    {"a move onto the other part moves the hover", HoverMain, Moved(DropDown), Yes, {DropDown, false, false, false, true}},
    {"a move within the hot part changes nothing", HoverMain, Moved(Main), No, {Main, false, false, false, true}},
    {"a move outside with no press leaves the hot part", HoverMain, Moved(None), No, {Main}},
    {"a move with the primary button down presses the part beneath", HoverMain, Moved(Main, true), No,
     {Main, true, false, false, true}},
    {"a held press stays on its part as the pointer crosses to the other",
     PressedMain, Moved(DropDown, true), No, {Main, true, false, false, true}},
    {"a held press stays as the pointer goes outside", PressedMain, Moved(None, true), No, {Main, true}},
    {"entering forgets the press and the shown menu, not Down",
     {Down(true), Moved(DropDown), Pressed(DropDown), MenuShowing}, Entered, Nothing, {None, false, true, false, true}},
    {"leaving ends the hover; the pointer counts as inside until a move says otherwise", HoverMain, Left, Yes,
     {None, false, false, false, true}},
    {"leaving ends a held press", PressedMain, Left, Yes, {None, false, false, false, true}},
    {"leaving after the menu has shown keeps the look", Then(PressedDropDown, {MenuShowing}), Left, No,
     {DropDown, true, false, true, true}},

    // Pointer presses and releases.
    {"a press holds the part and forgets the shown menu", MenuShownAndClosed, Pressed(DropDown), Nothing,
     {DropDown, true, false, false, true}},
    {"a release ends the press and names the part pressed", PressedDropDown, Released, TAnswer{DropDown},
     {None, false, false, false, true}},
    {"a release after a drag names the part pressed, not the one beneath",
     Then(PressedDropDown, {Moved(Main, true)}), Released, TAnswer{DropDown}, {None, false, false, false, true}},
    {"a release with nothing pressed names no part", Idle, Released, TAnswer{None}, {}},
    {"a release forgets the shown menu", Then(PressedDropDown, {MenuShowing}), Released, TAnswer{DropDown},
     {None, false, false, false, true}},
    {"the press's click is remembered", PressedMain, Clicked, Nothing, {Main, true, false, false, true, true}},
    {"the next button down forgets the click", Then(PressedMain, {Clicked, Released}), ButtonDown, Nothing,
     {None, false, false, false, true}},

    // Keys.
    {"a key press holds the part with the pointer elsewhere", Idle, Pressed(Main), Nothing, {Main, true}},
    {"letting go of a key press keeps its part hot", KeyPressedMain, LetGo, Yes, {Main}},
    {"letting go with nothing held forgets only the shown menu", MenuShownAndClosed, LetGo, No,
     {None, false, false, false, true}},
    {"the menu's part shows hot without a press", Idle, Hot(DropDown), Nothing, {DropDown}},
    {"making a part hot keeps a held press", KeyPressedMain, Hot(DropDown), Nothing, {DropDown, true}},

    // The drop-down menu.
    {"the menu showing keeps the press's look", PressedDropDown, MenuShowing, Nothing,
     {DropDown, true, false, true, true}},
    {"the menu closing ends the press, its shown look stays", Then(PressedDropDown, {MenuShowing}), MenuClosed,
     Nothing, {None, false, false, true, true}},
    {"forgetting the menu", MenuShownAndClosed, ForgetMenu, Nothing, {None, false, false, false, true}},

    // What a toolkit's own button state reports.
    {"a cancel ends a held press with no part hot", PressedMain, Cancelled, Yes, {None, false, false, false, true}},
    {"a cancel ends the hover", HoverMain, Cancelled, Yes, {None, false, false, false, true}},
    {"a cancel of nothing changes nothing", Idle, Cancelled, No, {}},
    {"a cancel keeps Down and the shown menu", Then({Down(true)}, Then(PressedDropDown, {MenuShowing})), Cancelled,
     Yes, {None, false, true, true, true}},
    {"Down shows for good", Idle, Down(true), Yes, {None, false, true}},
    {"Down set again changes nothing", {Down(true)}, Down(true), No, {None, false, true}},
    {"Down goes", {Down(true)}, Down(false), Yes, {}},
    {"a press and its release leave Down as it is", Then({Down(true)}, PressedMain), Released, TAnswer{Main},
     {None, false, true, false, true}},
    {"disabling ends a held press", PressedMain, Enabled(false), Yes, {None, false, false, false, true, false, false}},
    {"disabling a hot part ends the hover", HoverMain, Enabled(false), Yes,
     {None, false, false, false, true, false, false}},
    {"disabling an idle part changes no look", Idle, Enabled(false), No, {None, false, false, false, false, false, false}},
    {"disabling keeps Down", {Down(true)}, Enabled(false), No, {None, false, true, false, false, false, false}},
    {"while disabled a move makes nothing hot", Disabled, Moved(Main), No,
     {None, false, false, false, true, false, false}},
    {"while disabled a move with the button down presses nothing", Disabled, Moved(Main, true), No,
     {None, false, false, false, true, false, false}},
    {"while disabled a press presses nothing", Disabled, Pressed(Main), Nothing,
     {None, false, false, false, false, false, false}},
    {"while disabled no part shows hot", Disabled, Hot(DropDown), Nothing, {None, false, false, false, false, false, false}},
    {"enabling shows nothing until the next move", Then(HoverMain, {Enabled(false), Moved(Main)}), Enabled(true), No,
     {None, false, false, false, true}},
    {"enabled again, a move makes the part hot", Then(Disabled, {Enabled(true)}), Moved(Main), Yes,
     {Main, false, false, false, true}},
};

class PressablePartTransitionTest : public ::testing::TestWithParam<TTransitionCase> {};

TEST_P(PressablePartTransitionTest, LeadsToItsState) {
  const TTransitionCase& c = GetParam();
  TPressablePart part;
  // The answers of the leading steps are dropped; only the transition under test has its answer
  // checked.
  for (const TStep& step : c.Before) step(part);
  EXPECT_EQ(c.Transition(part), c.Answer);
  EXPECT_EQ(StateOf(part), c.After);
}

// The names in the table are sentences, and gtest takes only letters, digits and underscores in a
// parameter name, so they pass through TestNameOf. The results must also differ from one another.
INSTANTIATE_TEST_SUITE_P(Cases, PressablePartTransitionTest, ::testing::ValuesIn(TransitionCases),
                         [](const auto& info) { return TestNameOf(info.param.Name); });

struct TOwedClickCase {
  const char* Name;
  TSteps Steps;
  bool Owed;
};

// A release owes its click only when the host has not clicked for a press held inside.
const TOwedClickCase OwedClickCases[] = {
    {"a press held inside with no click yet", PressedMain, true},
    {"the second press of a double click, its click not run", Then(PressedMain, {Clicked, ButtonDown}), true},
    {"a press whose click ran", Then(PressedMain, {Clicked}), false},
    {"a press held with the pointer outside", Then(PressedMain, {Moved(None, true)}), false},
    {"hover with no press", HoverMain, false},
    {"a key press with the pointer never inside", KeyPressedMain, false},
};

class PressablePartOwedClickTest : public ::testing::TestWithParam<TOwedClickCase> {};

// ReleaseOwesClick is asked before Release, since Release ends the press the answer depends on. In
// the double click row Clicked sets the flag, ButtonDown clears it and the part stays held, so a
// click is owed again.
TEST_P(PressablePartOwedClickTest, OnlyAHeldUnclickedPressInsideOwesItsClick) {
  const TOwedClickCase& c = GetParam();
  TPressablePart part;
  for (const TStep& step : c.Steps) step(part);
  EXPECT_EQ(part.ReleaseOwesClick(), c.Owed);
}

INSTANTIATE_TEST_SUITE_P(Cases, PressablePartOwedClickTest, ::testing::ValuesIn(OwedClickCases),
                         [](const auto& info) { return TestNameOf(info.param.Name); });

// A glass button whose part a toolkit's button state drives paints what its own input paints,
// and repaints only when the look changed.
class DrivenGlassButtonTest : public GlassButtonInputTest {
 protected:
  DrivenGlassButtonTest() {
    Button = AddButton(Form, 20, 200);
    Button->SetDuoStyle(true);
    ShowAndActivate();
    // Lets pending painting finish, so later checks of the update region and PaintCycles see only
    // what a test causes.
    App.ProcessMessages();
  }
  // Returns a copy, because a later paint changes the bitmap. Rows are fetched one at a time, so
  // the result does not depend on how they lie in memory, and only Width pixels of each are taken.
  std::vector<gfx::TRGB24> Pixels() const {
    host::TBitmap& bitmap = Access::Bitmap(*Button);
    std::vector<gfx::TRGB24> pixels;
    const gfx::TPixelRows rows = bitmap.Rows();
    for (int y = 0; y < bitmap.Height(); ++y) pixels.insert(pixels.end(), rows.Row(y), rows.Row(y) + bitmap.Width());
    return pixels;
  }
  void Drive(const TStep& step) {
    Button->DrivePressable([&](TPressablePart& part) { step(part); });
  }

  TProbedGlassButton* Button = nullptr;
};

TEST_F(DrivenGlassButtonTest, ADrivenPressPaintsWhatAMousePressPaints) {
  MoveTo(*Button, 60, 10);
  Press(*Button, 60, 10);
  const std::vector<gfx::TRGB24> pressedByMouse = Pixels();
  Release(*Button, 60, 10);
  Display.MovePointer(Form->Handle(), 200, 100);
  App.ProcessMessages();
  // Without this the last comparison could pass on a picture the mouse press left behind.
  ASSERT_NE(Pixels(), pressedByMouse);

  const int paints = Button->PaintCycles;
  Drive(Pressed(DropDown));
  // Checked before the messages run, because a driven press only marks the button for repainting;
  // the paint comes with ProcessMessages.
  EXPECT_TRUE(App.HasUpdateRegion(Button->Handle()));
  App.ProcessMessages();
  EXPECT_EQ(Button->PaintCycles, paints + 1);
  EXPECT_EQ(Pixels(), pressedByMouse);
}

TEST_F(DrivenGlassButtonTest, OnlyAChangedLookRepaints) {
  struct Step {
    const char* Name;
    TStep Drive;
    bool Repaints;
  };
  // The steps run on one button in this order, each from the look the last one left. Setting Down
  // while Main is held changes the look, the release then ends the press but leaves Down, and the
  // cancel after it finds nothing hot or held.
  const Step steps[] = {
      {"a press", Pressed(Main), true},
      {"the same press again", Pressed(Main), false},
      {"the click noted", Clicked, false},
      {"checked", Down(true), true},
      {"the release", Released, true},
      {"a cancel of nothing", Cancelled, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Name);
    Drive(step.Drive);
    EXPECT_EQ(App.HasUpdateRegion(Button->Handle()), step.Repaints);
    // Paints and so empties the update region; otherwise a step that repaints would make the next
    // one seem to.
    App.ProcessMessages();
  }
  // Neither the release nor the cancel clears Down, so it is still set from the fourth step.
  EXPECT_TRUE(Button->Down()) << "a toolkit's checked state is the button's Down";
}

}  // namespace
}  // namespace lu::testing
