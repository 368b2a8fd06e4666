// Fades on the demo window: one frame of a glass button's fade, from the display's timer to the
// presented pixels (the blend of the two kept looks, no render of the look), and the window
// at rest with a FadeTime on every glass button, which does no work at all (paints counts the
// button paints per iteration: none).
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "app/MainForm.h"
#include "backends/headless/HeadlessDisplay.h"
#include "bench/BenchFloor.h"
#include "controls/glassbutton/luGlassButton.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace {

// The demo form shown and active, its glass buttons (or only the one named) given a FadeTime.
struct TFadingDemoForm {
  explicit TFadingDemoForm(int fadeTime, std::string_view only = {}) {
    for (int i = 0; i < form.ComponentCount(); ++i)
      if (auto* button = dynamic_cast<lu::TluGlassButton*>(form.Components(i));
          button != nullptr && (only.empty() || button->Name() == only)) {
        button->SetFadeTime(fadeTime);
        Buttons.push_back(button);
      }
    form.Show();
    app.ProcessMessages();
    display.Activate(form.Handle());
  }
  // The pointer onto the middle of the button.
  void PointAt(const host::TWinControl& button) {
    const gfx::TPoint origin = app.ClientOffsetInForm(&button);
    display.MovePointer(form.Handle(), origin.X + button.Width() / 2, origin.Y + button.Height() / 2);
  }
  int ButtonPaints() {
    int paints = 0;
    for (lu::TluGlassButton* button : Buttons) paints += app.PaintCount(button->Handle());
    return paints;
  }

  host::THeadlessDisplay display;
  host::TApplication app{display};
  host::TClassRegistry registry;
  glassapp::TForm1& form = glassapp::BuildMainForm(app, registry);
  std::vector<lu::TluGlassButton*> Buttons;
};

// "&Funny" (luGlassButton2, 119 x 30 on the outer panel) fading between its rest and hover
// looks over 255 ms, whose every millisecond weighs them anew: each iteration is the display's
// next millisecond, one frame. When a fade has ended the pointer moves on, untimed, which
// starts the next one.
void BM_FadeFrameDemoButton(benchmark::State& state) {
  constexpr int FadeTime = 255;
  TFadingDemoForm shown(FadeTime, "luGlassButton2");
  auto* button = dynamic_cast<host::TWinControl*>(shown.form.FindComponent("luGlassButton2"));
  if (button == nullptr) {
    state.SkipWithError("the demo form has no luGlassButton2");
    return;
  }
  const gfx::TPoint origin = shown.app.ClientOffsetInForm(button);
  bool over = false;
  const auto startFade = [&] {
    over = !over;
    shown.display.MovePointer(shown.form.Handle(), origin.X + button->Width() / 2,
                              origin.Y + (over ? button->Height() / 2 : button->Height() + 8));
  };
  startFade();
  for (int frame = 0; frame < FadeTime; ++frame) shown.display.Wait(1);
  startFade();
  int frames = 0, restarts = 0;
  const int paintsBefore = shown.ButtonPaints();
  {
    const bench::TIterationReport report(state);
    for (auto _ : state) {
      if (++frames > FadeTime) {
        state.PauseTiming();
        startFade();
        frames = 1;
        ++restarts;
        state.ResumeTiming();
      }
      shown.display.Wait(1);
      benchmark::ClobberMemory();
    }
  }
  // A move paints once too.
  state.counters["paints"] =
      benchmark::Counter(shown.ButtonPaints() - paintsBefore - restarts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FadeFrameDemoButton);

// Every glass button with a FadeTime of 200, the pointer resting on one after its fade ended:
// a frame's time passes and nothing runs.
void BM_IdleDemoWindowWithFadeTime(benchmark::State& state) {
  TFadingDemoForm shown(200);
  auto* button = dynamic_cast<host::TWinControl*>(shown.form.FindComponent("luGlassButton2"));
  if (button == nullptr) {
    state.SkipWithError("the demo form has no luGlassButton2");
    return;
  }
  shown.PointAt(*button);
  shown.display.Wait(1000);
  const int paintsBefore = shown.ButtonPaints();
  {
    const bench::TIterationReport report(state);
    for (auto _ : state) {
      shown.display.Wait(16);
      benchmark::ClobberMemory();
    }
  }
  state.counters["paints"] = benchmark::Counter(shown.ButtonPaints() - paintsBefore, benchmark::Counter::kAvgIterations);
  state.counters["timers"] = static_cast<double>(shown.display.RunningTimers());
}
BENCHMARK(BM_IdleDemoWindowWithFadeTime);

}  // namespace
