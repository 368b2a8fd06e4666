// One render of a demo-sized glass button in each state, the halo blur on a button-sized
// mask, and the idle render at sizes from 60 x 20 to 600 x 200; every figure is also given as
// a multiple of the floor (x_floor), with the heap allocations of one render.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDisplay.h"
#include "bench/BenchFloor.h"
#include "controls/glass/GlassBlur.h"
#include "controls/glassbutton/luGlassButton.h"
#include "host/drawing/ImgList.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace lu {

// Reaches the press and pointer state that input would set.
struct TluGlassButtonAccess {
  static void SetPointer(TluGlassButton& b, int btnIdx, bool buttonDown) {
    const TButtonPart part = btnIdx < 0 ? TButtonPart::None : btnIdx == 0 ? TButtonPart::Main : TButtonPart::DropDown;
    b.Part_.MakeHot(part);
    if (buttonDown)
      b.Part_.Press(part);
    else
      b.Part_.LetGo();
  }
  static void Render(TluGlassButton& b) { b.PaintButton(); }
};

namespace {

// A shown headless form with a button like the demo's: 119 x 30, glossy at level 75, a
// 16 x 16 glyph from an image list and the caption "&Funny".
struct TDemoButton {
  host::THeadlessDisplay Display;
  host::TApplication App{Display};
  host::TForm* Form = App.CreateForm<host::TForm>();
  host::TImageList* Images = host::TComponent::Create<host::TImageList>(Form);
  TluGlassButton* Button = host::TComponent::Create<TluGlassButton>(Form);

  explicit TDemoButton(int width = 119, int height = 30) {
    Form->SetBounds(0, 0, std::max(bench::WindowWidth, width + 40), std::max(bench::WindowHeight, height + 170));
    std::vector<std::uint8_t> glyph(16 * 16 * 4);
    for (int i = 0; i < 16 * 16; ++i) {
      const auto at = static_cast<std::size_t>(i) * 4;
      glyph[at] = static_cast<std::uint8_t>(i);
      glyph[at + 1] = static_cast<std::uint8_t>(255 - i);
      glyph[at + 2] = 0x80;
      glyph[at + 3] = (i % 16 > 2 && i % 16 < 13) ? 255 : 0;
    }
    Images->AddStrip(16, 16, glyph);
    Button->SetParent(Form);
    Button->SetBounds(20, 150, width, height);
    Button->SetCaption("&Funny");
    Button->SetGlossy(true);
    Button->SetGlossyLevel(75);
    Button->SetImages(Images);
    Button->SetImageIndex(0);
    Form->Show();
    App.ProcessMessages();  // the first paint hands the font to the button's bitmap
  }
};

enum class TBenchState { IdleFlat, Idle, Hot, Pressed, ToggledDown, Designing };

void BM_PaintButton(benchmark::State& state) {
  const auto which = static_cast<TBenchState>(state.range(0));
  TDemoButton demo;
  TluGlassButton& b = *demo.Button;
  b.SetFlat(which == TBenchState::IdleFlat);
  b.SetDown(which == TBenchState::ToggledDown);
  b.SetDesigning(which == TBenchState::Designing);
  demo.App.ProcessMessages();
  const bool pointed = which == TBenchState::Hot || which == TBenchState::Pressed;
  TluGlassButtonAccess::SetPointer(b, pointed ? 0 : -1, which == TBenchState::Pressed);
  TluGlassButtonAccess::Render(b);  // a first render sets up what later ones reuse
  const bench::TIterationReport report(state);
  for (auto _ : state) TluGlassButtonAccess::Render(b);
}
BENCHMARK(BM_PaintButton)
    ->ArgName("state")
    ->Arg(static_cast<int>(TBenchState::IdleFlat))
    ->Arg(static_cast<int>(TBenchState::Idle))
    ->Arg(static_cast<int>(TBenchState::Hot))
    ->Arg(static_cast<int>(TBenchState::Pressed))
    ->Arg(static_cast<int>(TBenchState::ToggledDown))
    ->Arg(static_cast<int>(TBenchState::Designing));

// A caption far longer than the button: the render shapes only what can show, so its cost
// stays near a short caption's however long the text (6, 10^4 and 10^6 characters).
void BM_PaintButtonLongCaption(benchmark::State& state) {
  TDemoButton demo;
  TluGlassButton& b = *demo.Button;
  std::string caption;
  for (std::int64_t i = 0; i < state.range(0); ++i) caption += static_cast<char>('a' + i % 26);
  b.SetCaption(caption);
  demo.App.ProcessMessages();
  TluGlassButtonAccess::Render(b);
  const bench::TIterationReport report(state);
  for (auto _ : state) TluGlassButtonAccess::Render(b);
}
BENCHMARK(BM_PaintButtonLongCaption)->ArgName("characters")->Arg(6)->Arg(10'000)->Arg(1'000'000);

// The halo blur as the button runs it: one channel of a 117 x 28 mask (the demo button less
// its frame), radius 1, three passes along the rows and four along the columns.
void BM_BlurButtonMask(benchmark::State& state) {
  std::vector<std::uint8_t> mask(117 * 28, 0xFF);
  for (std::size_t i = 0; i < mask.size(); i += 7) mask[i] = 0;
  gfx::TBoxBlurScratch scratch;
  BlurGreyBytes(mask, 117, 28, 1, 3, scratch);
  const bench::TIterationReport report(state);
  for (auto _ : state) {
    BlurGreyBytes(mask, 117, 28, 1, 3, scratch);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BlurButtonMask);

// The general three-channel blur of a bitmap of the same size, with its working space kept.
void BM_BlurBitmapRgb(benchmark::State& state) {
  host::TBitmap mask(117, 28);
  TBlurRowsScratch scratch;
  BlurRows(mask.Rows(), 1, 3, scratch);
  const bench::TIterationReport report(state);
  for (auto _ : state) {
    BlurRows(mask.Rows(), 1, 3, scratch);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BlurBitmapRgb);

// The idle button from 60 x 20 to 600 x 200 pixels, in nanoseconds per pixel (ns_per_px).
void BM_PaintButtonScaling(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  TDemoButton demo(width, height);
  TluGlassButton& b = *demo.Button;
  TluGlassButtonAccess::SetPointer(b, -1, false);
  TluGlassButtonAccess::Render(b);
  bench::ReportNanosecondsPerPixel(state, static_cast<double>(width) * height);
  const bench::TIterationReport report(state);
  for (auto _ : state) TluGlassButtonAccess::Render(b);
}
BENCHMARK(BM_PaintButtonScaling)
    ->ArgNames({"w", "h"})
    ->Args({60, 20})
    ->Args({119, 30})
    ->Args({240, 80})
    ->Args({600, 200});

}  // namespace
}  // namespace lu
