// The demo's window in Qt: repainting the glass widgets' window against repainting its
// stylesheet peer (push buttons and frames styled alike), both on Qt's offscreen platform,
// each as a multiple of the same run's pixel copy (x_floor); the peer's run also carries its
// multiple of the glass window's time when every button renders itself again (x_glass). The
// reporters are those of glass_bench (bench/BenchRun.h): --benchmark_format and
// --benchmark_out write the ratios in every format.
//
//   glass_qt_bench [--benchmark_...]    (QT_QPA_PLATFORM defaults to offscreen)
#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>

#include "bench/BenchFloor.h"
#include "bench/BenchRun.h"
#include "GlassQt.h"
#include "bench/qt/DemoWindows.h"

namespace {

constexpr int WarmUpRepaints = 50;

void RepaintWindow(benchmark::State& state, QWidget& window, const std::function<void()>& beforeEach = {}) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    state.SkipWithError("the window was not exposed");
    return;
  }
  for (int i = 0; i < WarmUpRepaints; ++i) {
    if (beforeEach) beforeEach();
    window.repaint();
  }
  struct TCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* e) override { if (e->type() == QEvent::Paint) ++Paints; return false; }
  } counter;
  for (QWidget* w : window.findChildren<QWidget*>()) w->installEventFilter(&counter);
  const bench::TIterationReport report(state);
  for (auto _ : state) {
    if (beforeEach) beforeEach();
    window.repaint();
    benchmark::ClobberMemory();
  }
  state.counters["paints"] = benchmark::Counter(counter.Paints, benchmark::Counter::kAvgIterations);
  window.hide();
}

void BM_QtGlassDemoWindowRepaint(benchmark::State& state) {
  const std::unique_ptr<QWidget> window = glassbench::BuildGlassDemoWindow();
  RepaintWindow(state, *window);
}
BENCHMARK(BM_QtGlassDemoWindowRepaint)->Unit(benchmark::kMicrosecond);

// As above, but every button renders itself again first (its glossy level set anew asks for
// that), as after a change of state: the framework's full repaint inside Qt's.
void BM_QtGlassDemoWindowRenderAll(benchmark::State& state) {
  const std::unique_ptr<QWidget> window = glassbench::BuildGlassDemoWindow();
  const QList<GlassQt::GlassButton*> buttons = window->findChildren<GlassQt::GlassButton*>();
  RepaintWindow(state, *window, [&] {
    for (GlassQt::GlassButton* button : buttons) button->setGlossyLevel(button->glossyLevel());
  });
}
BENCHMARK(BM_QtGlassDemoWindowRenderAll)->Unit(benchmark::kMicrosecond);

void BM_QtStylesheetDemoWindowRepaint(benchmark::State& state) {
  const std::unique_ptr<QWidget> window = glassbench::BuildStylesheetDemoWindow();
  RepaintWindow(state, *window);
}
BENCHMARK(BM_QtStylesheetDemoWindowRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return bench::RunWithSameRunRatios(
      argc, argv,
      {{"x_glass", "BM_QtGlassDemoWindowRenderAll", "BM_QtStylesheetDemoWindowRepaint",
        "the stylesheet peer's processor time per iteration / that of BM_QtGlassDemoWindowRenderAll in this run"}});
}
