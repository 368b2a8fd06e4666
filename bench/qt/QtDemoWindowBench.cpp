// The demo's window in Qt: repainting the glass widgets' window against repainting its
// stylesheet peer (push buttons and frames styled alike), both on Qt's offscreen platform,
// each as a multiple of the same run's pixel copy (x_floor); the peer's run also carries its
// multiple of the glass window's time when every button renders itself again (x_glass). The
// demo's fourteen buttons alone over a gradient (BM_HostedQtDemo...) stand beside fourteen
// empty QWidgets at the same places (BM_HostedQtEmpty..., the toolkit's floor) and carry their
// multiple of those (x_empty_expose, x_empty_hover). A plain window of 300 glass buttons in
// a grid layout (BM_QtGrid300Glass...) stands beside the same window of 300 QPushButtons
// (BM_QtGrid300Push...) and carries its multiple of that window's: its first frame
// (x_push_first_frame), the pointer moved across every button (x_push_hover) and a repaint
// of the whole window (x_push_repaint). The
// reporters are those of glass_bench (bench/BenchRun.h): --benchmark_format and
// --benchmark_out write the ratios in every format.
//
//   glass_qt_bench [--benchmark_...]    (QT_QPA_PLATFORM defaults to offscreen)
#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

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

// The demo's fourteen buttons alone over a gradient, glass or as many empty QWidgets at the
// same places: the empty window is the toolkit's own cost, the floor of the hosted widgets.
void HostedExpose(benchmark::State& state, bool glass) {
  const std::unique_ptr<QWidget> window = glassbench::BuildHostedButtonsWindow(glass);
  state.counters["widgets"] = static_cast<double>(window->children().size());
  RepaintWindow(state, *window);
}

void BM_HostedQtEmptyExpose(benchmark::State& state) { HostedExpose(state, false); }
void BM_HostedQtDemoExpose(benchmark::State& state) { HostedExpose(state, true); }

// Every button changed (its glossy level one step up or back each iteration), then the
// whole window repainted.
void BM_HostedQtDemoRepaint(benchmark::State& state) {
  const std::unique_ptr<QWidget> window = glassbench::BuildHostedButtonsWindow(true);
  const QList<GlassQt::GlassButton*> buttons = window->findChildren<GlassQt::GlassButton*>();
  std::vector<int> levels;
  for (GlassQt::GlassButton* button : buttons) levels.push_back(button->glossyLevel());
  int step = 0;
  RepaintWindow(state, *window, [&] {
    step ^= 1;
    for (qsizetype i = 0; i < buttons.size(); ++i) buttons[i]->setGlossyLevel(levels[static_cast<std::size_t>(i)] + step);
  });
}

// The pointer enters the second button or leaves it again (one or the other each
// iteration); the posted events run and the button's area of the window is repainted.
void HostedHover(benchmark::State& state, bool glass) {
  const std::unique_ptr<QWidget> window = glassbench::BuildHostedButtonsWindow(glass);
  QList<QWidget*> widgets = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  if (widgets.size() < 2) {
    state.SkipWithError("the window has fewer than two buttons");
    return;
  }
  QWidget& hovered = *widgets[1];
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) {
    state.SkipWithError("the window was not exposed");
    return;
  }
  window->repaint();
  const QPointF middle(hovered.width() / 2.0, hovered.height() / 2.0);
  bool over = false;
  const auto change = [&] {
    over = !over;
    if (over) {
      QEnterEvent enter(middle, hovered.mapTo(window.get(), middle), hovered.mapToGlobal(middle));
      QCoreApplication::sendEvent(&hovered, &enter);
    } else {
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(&hovered, &leave);
    }
    QCoreApplication::processEvents();
    window->repaint(hovered.geometry());
  };
  for (int i = 0; i < WarmUpRepaints; ++i) change();
  const bench::TIterationReport report(state);
  for (auto _ : state) {
    change();
    benchmark::ClobberMemory();
  }
  window->hide();
}

void BM_HostedQtEmptyHover(benchmark::State& state) { HostedHover(state, false); }
void BM_HostedQtDemoHover(benchmark::State& state) { HostedHover(state, true); }

// A window of 300 buttons: made, shown and painted the first time (the window's making and
// its end are not timed).
constexpr int GridButtons = 300;

void GridFirstFrame(benchmark::State& state, bool glass) {
  const bench::TIterationReport report(state);
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<QWidget> window = glassbench::BuildButtonGridWindow(glass, GridButtons);
    state.ResumeTiming();
    window->show();
    QCoreApplication::processEvents();
    window->repaint();
    benchmark::ClobberMemory();
    state.PauseTiming();
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

// The pointer moves from the middle of each button to the next, across all of them, Qt's
// hover handling and the window's pending paints running after each move.
void GridHover(benchmark::State& state, bool glass) {
  const std::unique_ptr<QWidget> window = glassbench::BuildButtonGridWindow(glass, GridButtons);
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) {
    state.SkipWithError("the window was not exposed");
    return;
  }
  window->repaint();
  std::vector<QPoint> middles;
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    middles.push_back(button->mapTo(window.get(), button->rect().center()));
  const auto sweep = [&] {
    for (const QPoint& at : middles) {
      QTest::mouseMove(window.get(), at);
      QCoreApplication::processEvents();
    }
  };
  sweep();
  const bench::TIterationReport report(state);
  for (auto _ : state) {
    sweep();
    benchmark::ClobberMemory();
  }
  state.counters["moves"] = static_cast<double>(middles.size());
  window->hide();
}

void GridRepaint(benchmark::State& state, bool glass) {
  const std::unique_ptr<QWidget> window = glassbench::BuildButtonGridWindow(glass, GridButtons);
  RepaintWindow(state, *window);
}

void BM_QtGrid300PushFirstFrame(benchmark::State& state) { GridFirstFrame(state, false); }
void BM_QtGrid300GlassFirstFrame(benchmark::State& state) { GridFirstFrame(state, true); }
void BM_QtGrid300PushHover(benchmark::State& state) { GridHover(state, false); }
void BM_QtGrid300GlassHover(benchmark::State& state) { GridHover(state, true); }
void BM_QtGrid300PushRepaint(benchmark::State& state) { GridRepaint(state, false); }
void BM_QtGrid300GlassRepaint(benchmark::State& state) { GridRepaint(state, true); }

// The push buttons' window first: the glass window's runs carry their ratio to it.
BENCHMARK(BM_QtGrid300PushFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtGrid300GlassFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtGrid300PushHover)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtGrid300GlassHover)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtGrid300PushRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtGrid300GlassRepaint)->Unit(benchmark::kMicrosecond);

// The empty window first: the glass window's runs carry their ratio to it.
BENCHMARK(BM_HostedQtEmptyExpose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostedQtEmptyHover)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostedQtDemoExpose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostedQtDemoRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostedQtDemoHover)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return bench::RunWithSameRunRatios(
      argc, argv,
      {{"x_glass", "BM_QtGlassDemoWindowRenderAll", "BM_QtStylesheetDemoWindowRepaint",
        "the stylesheet peer's processor time per iteration / that of BM_QtGlassDemoWindowRenderAll in this run"},
       {"x_empty_expose", "BM_HostedQtEmptyExpose", "BM_HostedQtDemoExpose",
        "the glass window's processor time per iteration / that of BM_HostedQtEmptyExpose in this run"},
       {"x_empty_hover", "BM_HostedQtEmptyHover", "BM_HostedQtDemoHover",
        "the glass window's processor time per iteration / that of BM_HostedQtEmptyHover in this run"},
       {"x_push_first_frame", "BM_QtGrid300PushFirstFrame", "BM_QtGrid300GlassFirstFrame",
        "the glass buttons' window's processor time per iteration / that of the push buttons' in this run"},
       {"x_push_hover", "BM_QtGrid300PushHover", "BM_QtGrid300GlassHover",
        "the glass buttons' window's processor time per iteration / that of the push buttons' in this run"},
       {"x_push_repaint", "BM_QtGrid300PushRepaint", "BM_QtGrid300GlassRepaint",
        "the glass buttons' window's processor time per iteration / that of the push buttons' in this run"}});
}
