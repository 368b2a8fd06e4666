// One paint of a 425 x 194 vista panel in each style, opaque and at the demo's opacity 196,
// into an off-screen bitmap through its paint entry; and the same paint from 100 x 100 to
// 1600 x 1200 pixels, in nanoseconds per pixel (ns_per_px), to show how the cost scales.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "backends/headless/HeadlessDisplay.h"
#include "bench/BenchFloor.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "host/drawing/Bitmap.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace {

constexpr int PanelWidth = 425;
constexpr int PanelHeight = 194;

// A form with the panel under test on it and a 200 x 132 picture for vgImage.
struct TPanelScene {
  host::THeadlessDisplay Display;
  host::TApplication App{Display};
  host::TForm* Form = App.CreateForm<host::TForm>();
  lu::TluVistaPanel* Panel = host::TComponent::Create<lu::TluVistaPanel>(Form);
  host::TBitmap Target;

  TPanelScene(lu::TvgStyle style, std::uint8_t opacity, int width = PanelWidth, int height = PanelHeight)
      : Target(width, height) {
    Form->SetBounds(0, 0, std::max(width, bench::WindowWidth), std::max(height, bench::WindowHeight));
    Panel->SetParent(Form);
    Panel->SetBounds(0, 0, width, height);
    host::TBitmap tile(200, 132);
    const gfx::TPixelRows rows = tile.Rows();
    for (int y = 0; y < rows.Height; ++y)
      for (int x = 0; x < rows.Width; ++x)
        rows.Row(y)[x] = gfx::TRGB24{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y * 2),
                                     static_cast<std::uint8_t>(x + y)};
    host::TPicture picture;
    picture.SetGraphic(&tile);
    Panel->SetPicture(picture);
    Panel->SetStyle(style);
    Panel->SetOpacity(opacity);
    Panel->SetFrames(lu::TFrameOptions{lu::TFrameOption::frBottom});
    Form->Show();
    App.ProcessMessages();
  }
};

void BM_PaintPanel(benchmark::State& state) {
  TPanelScene scene(static_cast<lu::TvgStyle>(state.range(0)), static_cast<std::uint8_t>(state.range(1)));
  const auto dc = reinterpret_cast<host::WPARAM>(scene.Target.Handle());
  scene.Panel->Perform(host::WM_PAINT, dc, 0);  // a first paint sets up what later ones reuse
  const bench::TIterationReport report(state);
  for (auto _ : state) {
    scene.Panel->Perform(host::WM_PAINT, dc, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintPanel)
    ->ArgNames({"style", "opacity"})
    ->ArgsProduct({{static_cast<int>(lu::TvgStyle::vgVista), static_cast<int>(lu::TvgStyle::vgGlass),
                    static_cast<int>(lu::TvgStyle::vgSimple), static_cast<int>(lu::TvgStyle::vgImage),
                    static_cast<int>(lu::TvgStyle::vgAlpha)},
                   {255, 196}});

void BM_PaintPanelScaling(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(2)), height = static_cast<int>(state.range(3));
  TPanelScene scene(static_cast<lu::TvgStyle>(state.range(0)), static_cast<std::uint8_t>(state.range(1)), width,
                    height);
  const auto dc = reinterpret_cast<host::WPARAM>(scene.Target.Handle());
  scene.Panel->Perform(host::WM_PAINT, dc, 0);
  bench::ReportNanosecondsPerPixel(state, static_cast<double>(width) * height);
  const bench::TIterationReport report(state);
  for (auto _ : state) {
    scene.Panel->Perform(host::WM_PAINT, dc, 0);
    benchmark::ClobberMemory();
  }
}

void PanelSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"style", "opacity", "w", "h"});
  constexpr int sizes[][2] = {{100, 100}, {200, 200}, {400, 400}, {800, 800}, {1600, 1200}};
  for (int style = static_cast<int>(lu::TvgStyle::vgVista); style <= static_cast<int>(lu::TvgStyle::vgAlpha); ++style)
    for (int opacity : {255, 196})
      for (const auto& size : sizes) b->Args({style, opacity, size[0], size[1]});
}
BENCHMARK(BM_PaintPanelScaling)->Apply(PanelSizes);

}  // namespace
