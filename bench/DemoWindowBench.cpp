// The demo window: a full repaint (every window invalidated, then one paint cycle, as after the
// window is uncovered or resized) at scale 1 and 2 (the pixels grow with the square of the
// scale), and the form scaling itself from 96 to 192 pixels per inch and back, as when it
// moves between monitors.
#include <benchmark/benchmark.h>

#include "app/MainForm.h"
#include "backends/headless/HeadlessDisplay.h"
#include "bench/BenchFloor.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace {

constexpr int WarmUpRepaints = 100;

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
BENCHMARK(BM_RepaintDemoWindow);
BENCHMARK_CAPTURE(RepaintDemoWindow, scale_2, 2)->Unit(benchmark::kMillisecond);

void BM_ScaleDemoFormThereAndBack(benchmark::State& state) {
  TShownDemoForm shown(96);
  for (auto _ : state) {
    shown.display.ChangePixelsPerInch(shown.form.Handle(), 192);
    shown.display.ChangePixelsPerInch(shown.form.Handle(), 96);
  }
}
BENCHMARK(BM_ScaleDemoFormThereAndBack)->Unit(benchmark::kMillisecond);

}  // namespace
