// Load and first paint as forms grow: a description read into a form, shown and painted
// once, then freed, for many sibling buttons and for deeply nested panels. The counter
// ns_per_control is the time of one load and paint divided by the number of controls; it
// should stay nearly flat as the count grows tenfold.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "app/MainForm.h"
#include "bench/BenchFloor.h"
#include "backends/headless/HeadlessDisplay.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "host/streaming/FormParser.h"
#include "host/streaming/FormReader.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace {

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 12;

// count buttons in a square grid, `gap` pixels apart, each with the values a designer
// stores (place, size, caption, tab order).
std::string SiblingButtons(int count, int gap) {
  const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
  const int rows = (count + columns - 1) / columns;
  std::string text = "object Grid: TForm\n  ClientWidth = " + std::to_string(columns * (kButtonWidth + gap) + gap) +
                     "\n  ClientHeight = " + std::to_string(rows * (kButtonHeight + gap) + gap) + "\n";
  for (int i = 0; i < count; ++i) {
    text += "  object Button" + std::to_string(i) + ": TluGlassButton\n";
    text += "    Left = " + std::to_string(gap + (i % columns) * (kButtonWidth + gap)) + "\n";
    text += "    Top = " + std::to_string(gap + (i / columns) * (kButtonHeight + gap)) + "\n";
    text += "    Width = " + std::to_string(kButtonWidth) + "\n    Height = " + std::to_string(kButtonHeight) + "\n";
    text += "    Caption = 'B'\n    TabOrder = " + std::to_string(i) + "\n  end\n";
  }
  return text + "end\n";
}

// count panels each inside the one before, one pixel lower and shorter, so that each shows
// its top row.
std::string NestedPanels(int count) {
  std::string text = "object Deep: TForm\n  ClientWidth = 300\n  ClientHeight = " + std::to_string(count + 100) + "\n";
  for (int i = 0; i < count; ++i)
    text += "object Panel" + std::to_string(i) + ": TluVistaPanel\n  Top = 1\n  Width = 300\n  Height = " +
            std::to_string(count + 100 - 1 - i) + "\n  Style = vgSimple\n";
  for (int i = 0; i < count; ++i) text += "end\n";
  return text + "end\n";
}

void ReportPerControl(benchmark::State& state, int controls) {
  state.counters["ns_per_control"] =
      benchmark::Counter(controls * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void LoadAndPaint(benchmark::State& state, const std::string& text, int controls) {
  host::TClassRegistry registry;
  glassapp::RegisterDemoClasses(registry);
  for (auto _ : state) {
    host::THeadlessDisplay display;
    host::TApplication app(display);
    host::TComponent* root = host::CreateFormFromText(registry, text, app, "bench.form");
    auto& form = dynamic_cast<host::TCustomForm&>(*root);
    app.RegisterForm(&form);
    form.Show();
    app.ProcessMessages();
    benchmark::DoNotOptimize(form.Screen().Rows().Top);
    host::TComponent::Free(&form);
  }
  ReportPerControl(state, controls);
}

// Buttons side by side with no gap between them.
void BM_LoadAndPaintSiblingButtons(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  LoadAndPaint(state, SiblingButtons(count, 0), count);
}
BENCHMARK(BM_LoadAndPaintSiblingButtons)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The same with two pixels between neighbours: the form's own clip region then has a hole
// for every button, and building it costs with the region's size.
void BM_LoadAndPaintSpacedSiblingButtons(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  LoadAndPaint(state, SiblingButtons(count, 2), count);
}
BENCHMARK(BM_LoadAndPaintSpacedSiblingButtons)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A steady repaint of a shown form of count sibling buttons, two pixels apart (every window
// invalidated, then one paint cycle): its time per control and its heap allocations, which
// stay at zero whatever the count.
void BM_RepaintSiblingButtons(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  host::TClassRegistry registry;
  glassapp::RegisterDemoClasses(registry);
  host::THeadlessDisplay display;
  host::TApplication app(display);
  host::TComponent* root = host::CreateFormFromText(registry, SiblingButtons(count, 2), app, "bench.form");
  auto& form = dynamic_cast<host::TCustomForm&>(*root);
  app.RegisterForm(&form);
  form.Show();
  app.ProcessMessages();
  const auto repaint = [&] {
    form.InvalidateControls();
    app.PaintPending();
  };
  for (int i = 0; i < 20; ++i) repaint();  // sets up what later repaints reuse
  ReportPerControl(state, count);
  const bench::TIterationReport report(state);
  for (auto _ : state) {
    repaint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RepaintSiblingButtons)->Arg(64)->Arg(1'000)->Unit(benchmark::kMicrosecond);

// Nested through the reader, up to the deepest it accepts.
void BM_LoadAndPaintNestedPanels(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  LoadAndPaint(state, NestedPanels(count), count);
}
BENCHMARK(BM_LoadAndPaintNestedPanels)->Arg(25)->Arg(host::MaxFormNesting - 1)->Unit(benchmark::kMillisecond);

// Deeper than any description may nest, built in code: the window tree itself copes.
void BM_BuildAndPaintNestedPanels(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    host::THeadlessDisplay display;
    host::TApplication app(display);
    auto* form = app.CreateForm<host::TForm>();
    form->SetClientSize(300, count + 100);
    host::TWinControl* parent = form;
    for (int i = 0; i < count; ++i) {
      auto* panel = host::TComponent::Create<lu::TluVistaPanel>(form);
      panel->SetParent(parent);
      panel->SetBounds(0, 1, 300, count + 100 - 1 - i);
      panel->SetStyle(lu::TvgStyle::vgSimple);
      parent = panel;
    }
    form->Show();
    app.ProcessMessages();
    benchmark::DoNotOptimize(form->Screen().Rows().Top);
    host::TComponent::Free(form);
  }
  ReportPerControl(state, count);
}
BENCHMARK(BM_BuildAndPaintNestedPanels)->Arg(100)->Arg(1'000)->Unit(benchmark::kMillisecond);

}  // namespace
