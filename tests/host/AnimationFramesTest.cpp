// Animation frames: a window that asks gets CM_ANIMATIONFRAME once, one display frame later;
// one display timer serves every window and runs only while some window waits; a window that
// went gets nothing; a desktop that switches animations off or on hands the frames out at
// once; the clock and the setting are the display's.
#include <gtest/gtest.h>

#include <vector>

#include "FrameworkFixture.h"

namespace host::testing {
namespace {

// Logs the frames it gets, by name, and asks for `more` further ones.
class TAnimatedControl : public TCustomControl {
 public:
  TAnimatedControl(TComponent* owner, std::vector<std::string>& log) : TCustomControl(owner), Log_(log) {}
  int More = 0;
  void WndProc(TMessage& m) override {
    if (m.Msg == CM_ANIMATIONFRAME) {
      Log_.push_back(Name() + "@" + std::to_string(Services()->NowMs()));
      if (More-- > 0) Services()->RequestAnimationFrame(Handle());
      return;
    }
    TCustomControl::WndProc(m);
  }

 private:
  std::vector<std::string>& Log_;
};

struct TFramesFixture : TFrameworkFixture {
  std::vector<std::string> Log;
  TAnimatedControl* Add(const std::string& name) {
    auto* control = TComponent::Create<TAnimatedControl>(Form, Log);
    control->SetName(name);
    control->SetParent(Form);
    control->SetBounds(0, 0, 10, 10);
    return control;
  }
  std::string At(std::uint64_t ms) const { return "@" + std::to_string(Display.NowMs() + ms); }
};

TEST(AnimationFrames, OneTimerServesEveryWaitingWindowAndStopsWhenNoneWaits) {
  TFramesFixture f;
  TAnimatedControl* a = f.Add("A");
  TAnimatedControl* b = f.Add("B");
  f.ShowAndActivate();
  const std::uint64_t start = f.Display.NowMs();
  EXPECT_EQ(f.Display.RunningTimers(), 0u);
  a->More = 2;
  f.App.RequestAnimationFrame(a->Handle());
  f.App.RequestAnimationFrame(b->Handle());
  f.App.RequestAnimationFrame(a->Handle());  // asked twice: one frame
  EXPECT_EQ(f.Display.RunningTimers(), 1u);
  f.Display.Wait(10);
  const auto at = [&](std::uint64_t ms) { return "@" + std::to_string(start + ms); };
  EXPECT_EQ(f.Log, (std::vector<std::string>{"A" + at(1), "B" + at(1), "A" + at(2), "A" + at(3)}));
  EXPECT_EQ(f.Display.RunningTimers(), 0u);
}

TEST(AnimationFrames, AWindowThatWentGetsNoFrame) {
  TFramesFixture f;
  TAnimatedControl* a = f.Add("A");
  f.Add("B");
  f.ShowAndActivate();
  f.App.RequestAnimationFrame(a->Handle());
  f.App.RequestAnimationFrame(dynamic_cast<TWinControl*>(f.Form->FindComponent("B"))->Handle());
  TComponent::Free(a);
  f.Display.Wait(5);
  ASSERT_EQ(f.Log.size(), 1u);
  EXPECT_EQ(f.Log[0].substr(0, 2), "B@");
}

TEST(AnimationFrames, ADesktopSwitchingAnimationsHandsTheFramesOutAtOnce) {
  TFramesFixture f;
  TAnimatedControl* a = f.Add("A");
  f.ShowAndActivate();
  EXPECT_TRUE(f.App.AnimationsEnabled());
  f.App.RequestAnimationFrame(a->Handle());
  const std::string now = f.At(0);
  f.Display.SetAnimationsEnabled(false);
  EXPECT_FALSE(f.App.AnimationsEnabled());
  EXPECT_EQ(f.Log, (std::vector<std::string>{"A" + now}));
  EXPECT_EQ(f.Display.RunningTimers(), 0u);
  f.Display.SetAnimationsEnabled(false);  // no change, nothing delivered
  f.Display.SetAnimationsEnabled(true);
  EXPECT_EQ(f.Log.size(), 1u);
}

}  // namespace
}  // namespace host::testing
