// One paint of a 425 x 194 vista panel in each style, opaque and at the demo's opacity 196,
// into an off-screen bitmap through its paint entry.
#include <benchmark/benchmark.h>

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
  host::TBitmap Target{PanelWidth, PanelHeight};

  TPanelScene(lu::TvgStyle style, std::uint8_t opacity) {
    Form->SetBounds(0, 0, bench::WindowWidth, bench::WindowHeight);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 0, PanelWidth, PanelHeight);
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
    Panel->SetFrames(lu::TFrameOptions{lu::frBottom});
    Form->Show();
    App.ProcessMessages();
  }
};

void BM_PaintPanel(benchmark::State& state) {
  TPanelScene scene(static_cast<lu::TvgStyle>(state.range(0)), static_cast<std::uint8_t>(state.range(1)));
  const auto dc = reinterpret_cast<host::WPARAM>(scene.Target.Handle());
  for (auto _ : state) {
    scene.Panel->Perform(host::WM_PAINT, dc, 0);
    benchmark::ClobberMemory();
  }
  bench::ReportAgainstFloor(state);
}
BENCHMARK(BM_PaintPanel)
    ->ArgNames({"style", "opacity"})
    ->ArgsProduct({{static_cast<int>(lu::vgVista), static_cast<int>(lu::vgGlass), static_cast<int>(lu::vgSimple),
                    static_cast<int>(lu::vgImage), static_cast<int>(lu::vgAlpha)},
                   {255, 196}});

}  // namespace
