// A full repaint of the demo window: every window invalidated, then one paint cycle, as after
// the window is uncovered or resized.
#include <benchmark/benchmark.h>

#include "app/MainForm.h"
#include "backends/headless/HeadlessDisplay.h"
#include "bench/BenchFloor.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace {

constexpr int WarmUpRepaints = 100;

void InvalidateTree(host::TApplication& app, host::TWinControl& control) {
  app.InvalidateRect(control.Handle(), nullptr, true);
  for (int i = 0; i < control.ControlCount(); ++i)
    if (auto* child = dynamic_cast<host::TWinControl*>(control.Controls(i))) InvalidateTree(app, *child);
}

void BM_RepaintDemoWindow(benchmark::State& state) {
  host::THeadlessDisplay display;
  host::TApplication app(display);
  host::TClassRegistry registry;
  glassapp::TForm1& form = glassapp::BuildMainForm(app, registry);
  form.Show();
  app.ProcessMessages();
  display.Activate(form);
  // Repaints that set up what later ones reuse, the display's record of presented areas too.
  for (int i = 0; i < WarmUpRepaints; ++i) {
    InvalidateTree(app, form);
    app.PaintPending();
  }
  const bench::TIterationReport report(state);
  for (auto _ : state) {
    InvalidateTree(app, form);
    app.PaintPending();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RepaintDemoWindow);

}  // namespace
