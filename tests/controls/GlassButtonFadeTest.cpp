// Fades between the glass button's looks: a frame at t weighs the pictures of the two looks by
// k = (255 t + T/2) / T, exactly, from the old look at the change to the new one at its end;
// a change during a fade starts from what shows; a desktop without animations, and any
// change but one of state, show at once; at rest nothing runs and nothing paints.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "GlassButtonRenderFixture.h"
#include "controls/glass/LookFade.h"

namespace lu {
namespace testing {
namespace {

// A form with one glossy button at (20, 20), shown and active, the pointer off the button; the
// button is no tab stop, so it shows no focus.
struct TFadeForm : TButtonFixture {
  explicit TFadeForm(int fadeTime, const std::function<void(TluGlassButton&)>& setup = {})
      : TButtonFixture(160, 80) {
    Button->SetParent(Form);
    Button->SetBounds(20, 20, 100, 30);
    Button->SetCaption("Fade");
    Button->SetColor(gfx::RGB(255, 192, 0));
    Button->SetGlossy(true);
    Button->SetGlossyLevel(80);
    if (setup) setup(*Button);
    Button->SetFadeTime(fadeTime);
    Show();
  }
  // What the form's screen shows of the button.
  TImage Shown() const {
    TImage img(Button->Width(), Button->Height());
    const gfx::TPixelRows screen = Form->Screen().Rows();
    for (int y = 0; y < img.H; ++y)
      for (int x = 0; x < img.W; ++x) img.At(x, y) = screen.Row(Button->Top() + y)[Button->Left() + x];
    return img;
  }
  void MoveTo(int x, int y) { Display.MovePointer(Form->Handle(), Button->Left() + x, Button->Top() + y); }
  void MoveOnto() { MoveTo(40, 15); }
  void MoveAway() { Display.MovePointer(Form->Handle(), 2, 2); }
};

TImage Weighed(const TImage& from, const TImage& to, int k) {
  TImage out = from;
  auto mix = [k](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * (255 - k) + b * k + 127) / 255); };
  for (std::size_t i = 0; i < out.Px.size(); ++i)
    out.Px[i] = gfx::TRGB24{mix(from.Px[i].B, to.Px[i].B), mix(from.Px[i].G, to.Px[i].G), mix(from.Px[i].R, to.Px[i].R)};
  return out;
}

TEST(GlassButtonFade, TheWeightRoundsToNearestAndHoldsAtTheEnds) {
  const struct {
    std::uint64_t Elapsed;
    unsigned Duration;
    int K;
  } cases[] = {{0, 200, 0}, {1, 200, 1}, {100, 200, 128}, {199, 200, 254}, {200, 200, 255}, {10'000, 200, 255},
               {1, 3, 85},  {2, 3, 170}, {0, 0, 255},     {1, 1000, 0},    {2, 1000, 1}};
  for (const auto& c : cases) EXPECT_EQ(FadeWeight(c.Elapsed, c.Duration), c.K) << c.Elapsed << " of " << c.Duration;
}

// The changes that fade, each from the picture before it to the picture after it as a button
// without a fade time shows them.
struct TChange {
  const char* Name;
  std::function<void(TluGlassButton&)> Setup;
  std::function<void(TFadeForm&)> Before, Change;
};

const TChange kChanges[] = {
    {"pointer onto the button", {}, [](TFadeForm&) {}, [](TFadeForm& f) { f.MoveOnto(); }},
    {"pointer off the button", {}, [](TFadeForm& f) { f.MoveOnto(); }, [](TFadeForm& f) { f.MoveAway(); }},
    {"press", {}, [](TFadeForm& f) { f.MoveOnto(); },
     [](TFadeForm& f) { f.Display.Press(f.Form->Handle(), host::TMouseButton::mbLeft, 60, 35); }},
    // Not a tab stop when the form opened, so the button took no focus then.
    {"focus", {}, [](TFadeForm&) {},
     [](TFadeForm& f) {
       f.Button->SetTabStop(true);
       f.Button->SetFocus();
       f.App.ProcessMessages();
     }},
    {"press on the drop-down part", [](TluGlassButton& b) { b.SetDuoStyle(true); },
     [](TFadeForm& f) { f.MoveTo(95, 15); },
     [](TFadeForm& f) { f.Display.Press(f.Form->Handle(), host::TMouseButton::mbLeft, 115, 35); }},
};

TEST(GlassButtonFade, EveryFrameWeighsTheTwoLooksAndBothEndsAreExact) {
  for (const TChange& change : kChanges) {
    SCOPED_TRACE(change.Name);
    TFadeForm plain(0, change.Setup);
    change.Before(plain);
    const TImage before = plain.Shown();
    change.Change(plain);
    const TImage after = plain.Shown();
    ASSERT_FALSE(SameImage(before, after)) << "the change shows nothing";

    TFadeForm f(200, change.Setup);
    change.Before(f);
    f.Display.Wait(1000);
    EXPECT_TRUE(SameImage(f.Shown(), before));
    change.Change(f);
    std::uint64_t elapsed = 0;
    for (const std::uint64_t t : {0, 1, 37, 100, 150, 199, 200}) {
      f.Display.Wait(t - elapsed);
      elapsed = t;
      EXPECT_TRUE(SameImage(f.Shown(), Weighed(before, after, FadeWeight(t, 200)))) << "at " << t << " ms";
    }
    EXPECT_TRUE(SameImage(f.Shown(), after));
    EXPECT_EQ(f.Display.RunningTimers(), 0u);
  }
}

TEST(GlassButtonFade, AChangeDuringAFadeStartsFromWhatShows) {
  TFadeForm plain(0);
  const TImage rest = plain.Shown();
  TFadeForm f(200);
  f.MoveOnto();
  f.Display.Wait(100);
  const TImage midway = f.Shown();
  ASSERT_FALSE(SameImage(midway, rest));
  f.Display.LeaveWindow(f.Form->Handle());  // no time passes
  EXPECT_TRUE(SameImage(f.Shown(), midway));
  f.Display.Wait(50);
  EXPECT_TRUE(SameImage(f.Shown(), Weighed(midway, rest, FadeWeight(50, 200))));
  f.Display.Wait(150);
  EXPECT_TRUE(SameImage(f.Shown(), rest));
}

TEST(GlassButtonFade, ADesktopWithoutAnimationsShowsEveryChangeAtOnce) {
  TFadeForm plain(0);
  const TImage rest = plain.Shown();
  plain.MoveOnto();
  const TImage hover = plain.Shown();

  TFadeForm f(200);
  f.Display.SetAnimationsEnabled(false);
  f.MoveOnto();
  EXPECT_TRUE(SameImage(f.Shown(), hover));
  EXPECT_EQ(f.Display.RunningTimers(), 0u);
  // Turned off during a fade, the fade shows its end at once.
  f.Display.SetAnimationsEnabled(true);
  f.MoveAway();
  f.Display.Wait(50);
  ASSERT_FALSE(SameImage(f.Shown(), rest));
  f.Display.SetAnimationsEnabled(false);
  EXPECT_TRUE(SameImage(f.Shown(), rest));
  EXPECT_EQ(f.Display.RunningTimers(), 0u);
}

// What is not a change of state shows at once, and so do changes beneath a fade: its end is
// the new look over the new background.
TEST(GlassButtonFade, OtherChangesShowAtOnceAndAFadeFollowsItsBackground) {
  const struct {
    const char* Name;
    std::function<void(TFadeForm&)> Change;
  } changes[] = {
      {"caption", [](TFadeForm& f) { f.Button->SetCaption("Other"); }},
      {"colour", [](TFadeForm& f) { f.Button->SetColor(gfx::RGB(0, 128, 255)); }},
      {"the form's colour", [](TFadeForm& f) { f.Form->SetColor(gfx::RGB(40, 90, 60)); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.Name);
    TFadeForm plain(0);
    plain.MoveOnto();
    change.Change(plain);
    plain.App.ProcessMessages();
    const TImage expected = plain.Shown();

    TFadeForm settled(200);
    settled.MoveOnto();
    settled.Display.Wait(300);
    change.Change(settled);
    settled.App.ProcessMessages();
    EXPECT_TRUE(SameImage(settled.Shown(), expected));
    EXPECT_EQ(settled.Display.RunningTimers(), 0u);

    TFadeForm fading(200);
    fading.MoveOnto();
    fading.Display.Wait(50);
    change.Change(fading);
    fading.Display.Wait(300);
    EXPECT_TRUE(SameImage(fading.Shown(), expected));
  }
}

TEST(GlassButtonFade, AtRestNoTimerRunsAndNothingPaints) {
  TFadeForm f(200);
  EXPECT_EQ(f.Display.RunningTimers(), 0u);
  f.MoveOnto();
  EXPECT_EQ(f.Display.RunningTimers(), 1u);
  f.Display.Wait(300);
  EXPECT_EQ(f.Display.RunningTimers(), 0u);
  const int paints = f.App.PaintCount(f.Button->Handle());
  const int renders = TluGlassButtonAccess::RenderCount(*f.Button);
  const int presents = f.Display.PresentCount();
  f.Display.Wait(10'000);
  EXPECT_EQ(f.App.PaintCount(f.Button->Handle()), paints);
  EXPECT_EQ(TluGlassButtonAccess::RenderCount(*f.Button), renders);
  EXPECT_EQ(f.Display.PresentCount(), presents);
}

// A frame that would weigh the looks as the last one did paints nothing: a minute's fade
// paints at each of its 255 steps, not at each of its frames.
TEST(GlassButtonFade, ALongFadePaintsOnlyWhenItsPixelsChange) {
  TFadeForm plain(0);
  const TImage rest = plain.Shown();
  plain.MoveOnto();
  const TImage hover = plain.Shown();
  TFadeForm f(60'000);
  f.MoveOnto();
  const int paints = f.App.PaintCount(f.Button->Handle());
  f.Display.Wait(1000);  // k steps to 1, 2, 3 and 4 at 118, 353, 588 and 824 ms
  EXPECT_EQ(f.App.PaintCount(f.Button->Handle()) - paints, 4);
  EXPECT_TRUE(SameImage(f.Shown(), Weighed(rest, hover, 4)));
}

TEST(GlassButtonFade, AFadeTimeOfZeroEndsAFadeAtOnce) {
  TFadeForm plain(0);
  plain.MoveOnto();
  const TImage hover = plain.Shown();
  TFadeForm f(200);
  f.MoveOnto();
  f.Display.Wait(20);
  f.Button->SetFadeTime(0);
  f.App.ProcessMessages();
  EXPECT_TRUE(SameImage(f.Shown(), hover));
}

}  // namespace
}  // namespace testing
}  // namespace lu
