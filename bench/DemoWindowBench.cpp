// The demo window: an expose (every pixel wanted again with nothing changed, as after the
// window was uncovered: each window copies what it kept), a full repaint (every window's pixels
// changed, then one paint cycle, as after a theme change) at scale 1 and 2 (the pixels grow with
// the square of the scale), a hover change of one button, and the form scaling itself from 96
// to 192 pixels per inch and back, as when it moves between monitors.
#include <benchmark/benchmark.h>

#include "app/MainForm.h"
#include "backends/headless/HeadlessDisplay.h"
#include "bench/BenchFloor.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace {

constexpr int WarmUpRepaints = 100;
constexpr int WarmUpHoverChanges = 2000;

// The demo form shown and activated on a headless screen of the given resolution.
struct TShownDemoForm {
  explicit TShownDemoForm(int pixelsPerInch) {
    display.SetPixelsPerInch(pixelsPerInch);
    form.Show();
    app.ProcessMessages();
    display.Activate(form.Handle());
  }
  host::THeadlessDisplay display;
  host::TApplication app{display};
  host::TClassRegistry registry;
  glassapp::TForm1& form = glassapp::BuildMainForm(app, registry);
};

void Repaint(TShownDemoForm& shown) {
  shown.form.InvalidateControls();
  shown.app.PaintPending();
}

void RepaintDemoWindow(benchmark::State& state, int scale) {
  TShownDemoForm shown(96 * scale);
  // Repaints that set up what later ones reuse, the display's record of presented areas too.
  for (int i = 0; i < WarmUpRepaints; ++i) Repaint(shown);
  state.counters["pixels"] = static_cast<double>(shown.form.ClientWidth()) * shown.form.ClientHeight();
  const bench::TIterationReport report(state);
  for (auto _ : state) {
    Repaint(shown);
    benchmark::ClobberMemory();
  }
}

void BM_RepaintDemoWindow(benchmark::State& state) { RepaintDemoWindow(state, 1); }

void BM_ExposeDemoWindow(benchmark::State& state) {
  TShownDemoForm shown(96);
  const auto expose = [&] {
    shown.form.ExposeWindow();
    shown.app.PaintPending();
  };
  for (int i = 0; i < WarmUpRepaints; ++i) expose();
  state.counters["kept_bytes"] = static_cast<double>(shown.app.KeptPixelBytes());
  const bench::TIterationReport report(state);
  for (auto _ : state) {
    expose();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ExposeDemoWindow);
BENCHMARK(BM_RepaintDemoWindow);
BENCHMARK_CAPTURE(RepaintDemoWindow, scale_2, 2)->Unit(benchmark::kMillisecond);

// A hover change of one button, from the event to the presented pixels: the pointer moves
// onto the demo's "&Funny" button or off it again (one or the other each iteration), and the
// messages and paints it causes run, as the desktop's main loop runs them.
void BM_HoverDemoButton(benchmark::State& state) {
  TShownDemoForm shown(96);
  auto* button = dynamic_cast<host::TWinControl*>(shown.form.FindComponent("luGlassButton2"));
  if (button == nullptr) {
    state.SkipWithError("the demo form has no luGlassButton2");
    return;
  }
  const gfx::TPoint origin = shown.app.ClientOffsetInForm(button);
  const gfx::TPoint on{origin.X + button->Width() / 2, origin.Y + button->Height() / 2};
  const gfx::TPoint off{origin.X + button->Width() / 2, origin.Y + button->Height() + 8};
  bool over = false;
  const auto change = [&] {
    over = !over;
    const gfx::TPoint at = over ? on : off;
    shown.display.MovePointer(shown.form.Handle(), at.X, at.Y);
    shown.app.ProcessMessages();
    shown.app.PaintPending();
  };
  // A change presents only a few rectangles: enough of them for the display's record of
  // presented areas to have been joined and grown to its lasting size.
  for (int i = 0; i < WarmUpHoverChanges; ++i) change();
  const bench::TIterationReport report(state);
  for (auto _ : state) {
    change();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HoverDemoButton);

void BM_ScaleDemoFormThereAndBack(benchmark::State& state) {
  TShownDemoForm shown(96);
  for (auto _ : state) {
    shown.display.ChangePixelsPerInch(shown.form.Handle(), 192);
    shown.display.ChangePixelsPerInch(shown.form.Handle(), 96);
  }
}
BENCHMARK(BM_ScaleDemoFormThereAndBack)->Unit(benchmark::kMillisecond);

}  // namespace
