// The demo's window in Qt: repainting the glass widgets' window against repainting its
// stylesheet peer (push buttons and frames styled alike), both on Qt's offscreen platform,
// each as a multiple of the same run's pixel copy (x_floor); the peer's run also carries its
// multiple of the glass window's time when every button renders itself again (x_glass).
//
//   glass_qt_bench [--benchmark_...]    (QT_QPA_PLATFORM defaults to offscreen)
#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>

#include "bench/BenchFloor.h"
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

// Sets every run against the copy measured first in the same run, and the stylesheet peer
// against the glass window whose buttons all render again.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> reported = runs;
    for (Run& run : reported) {
      const std::string name = run.benchmark_name();
      const double time = run.GetAdjustedRealTime() * Scale(run.time_unit);
      Times_[name] = time;
      const auto copy = Times_.find(Base(name, "BM_CopyWindowPixels"));
      if (copy != Times_.end() && name.rfind("BM_CopyWindowPixels", 0) != 0)
        run.counters["x_floor"] = time / copy->second;
      if (name.rfind("BM_QtStylesheetDemoWindowRepaint", 0) == 0) {
        const auto glass = Times_.find(Base(name, "BM_QtGlassDemoWindowRenderAll"));
        if (glass != Times_.end()) run.counters["x_glass"] = time / glass->second;
      }
    }
    ConsoleReporter::ReportRuns(reported);
  }

 private:
  static double Scale(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1.0;
    }
  }
  // The run of another benchmark that matches this one's aggregate ("_mean", "_median").
  static std::string Base(const std::string& name, const std::string& other) {
    const std::size_t underscore = name.rfind('_');
    const std::string suffix = underscore != std::string::npos && name.find('/') == std::string::npos &&
                                       (name.ends_with("_mean") || name.ends_with("_median") || name.ends_with("_stddev") ||
                                        name.ends_with("_cv"))
                                   ? name.substr(underscore)
                                   : std::string();
    return other + suffix;
  }
  std::map<std::string, double> Times_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
