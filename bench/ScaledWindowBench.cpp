// The demo window on screens of more pixels per inch: a full repaint at scale 1 and 2 (the
// pixels grow with the square of the scale), and the form scaling itself from 96 to 192
// pixels per inch and back, as when it moves between monitors.
#include <benchmark/benchmark.h>

#include "app/MainForm.h"
#include "backends/headless/HeadlessDisplay.h"
#include "bench/BenchFloor.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace {

void BM_RepaintScaledDemoWindow(benchmark::State& state) {
  host::THeadlessDisplay display;
  display.SetPixelsPerInch(96 * static_cast<int>(state.range(0)));
  host::TApplication app(display);
  host::TClassRegistry registry;
  glassapp::TForm1& form = glassapp::BuildMainForm(app, registry);
  form.Show();
  app.ProcessMessages();
  display.Activate(form);
  // Repaints that set up what later ones reuse, the display's record of presented areas too.
  for (int i = 0; i < 100; ++i) {
    form.InvalidateControls();
    app.PaintPending();
  }
  state.counters["pixels"] = static_cast<double>(form.ClientWidth()) * form.ClientHeight();
  const bench::TIterationReport report(state);
  for (auto _ : state) {
    form.InvalidateControls();
    app.PaintPending();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RepaintScaledDemoWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ScaleDemoFormThereAndBack(benchmark::State& state) {
  host::THeadlessDisplay display;
  host::TApplication app(display);
  host::TClassRegistry registry;
  glassapp::TForm1& form = glassapp::BuildMainForm(app, registry);
  form.Show();
  app.ProcessMessages();
  display.Activate(form);
  for (auto _ : state) {
    display.ChangePixelsPerInch(form, 192);
    display.ChangePixelsPerInch(form, 96);
  }
}
BENCHMARK(BM_ScaleDemoFormThereAndBack)->Unit(benchmark::kMillisecond);

}  // namespace
