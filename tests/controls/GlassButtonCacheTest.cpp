// What the button keeps between renders (the blurred halo masks, the laid-out caption) must
// follow every change: after each change a button shows exactly what a new button set up
// the same way shows when it renders without any kept text.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "GlassButtonRenderFixture.h"
#include "host/drawing/ImgList.h"
#include "host/gdi/TextEngine.h"

namespace lu::testing {
namespace {

// A 16 x 16 image whose opaque square of the given colour starts at `at`.
std::vector<std::uint8_t> SquareImage(int at, std::uint8_t red, std::uint8_t blue) {
  std::vector<std::uint8_t> rgba(16 * 16 * 4, 0);
  for (int y = at; y < at + 8; ++y)
    for (int x = at; x < at + 8; ++x) {
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * 16 + x) * 4)];
      p[0] = red, p[2] = blue, p[3] = 255;
    }
  return rgba;
}

// A white form with a glowing button that has a glyph, an accelerated caption and a
// drop-down arrow.
struct TCachedButton : TButtonFixture {
  host::TImageList* Images = host::TComponent::Create<host::TImageList>(Form);

  TCachedButton() : TButtonFixture(180, 80, gfx::clWhite) {
    Images->AddStrip(16, 16, SquareImage(2, 255, 0));
    Images->AddStrip(16, 16, SquareImage(6, 0, 255));
    Button->SetParent(Form);
    Button->SetBounds(5, 5, 119, 30);
    Button->SetCaption("&Funny");
    Button->Font().SetColor(gfx::clBlack);
    Button->SetImages(Images);
    Button->SetImageIndex(0);
    Button->SetGlyphPos(TGlyphPos::gpLeft);
    Button->SetShadowStyle(TShadowStyle::ssGlow);
    Button->SetColorShadow(gfx::RGB(255, 200, 0));
    Button->SetArrow(true);
  }
  TImage PaintAndRender() {
    Show();
    Button->Invalidate();
    App.ProcessMessages();
    return Render();
  }
};

// Renders with the text cache keeping nothing, then gives it back its usual limits.
TImage RenderUncached(TCachedButton& f) {
  host::SetTextCacheLimits(0, 0);
  const TImage image = f.PaintAndRender();
  host::SetTextCacheLimits(host::DefaultTextCacheEntries, host::DefaultTextCacheBytes);
  return image;
}

struct TChangeCase {
  const char* Name;
  std::function<void(TCachedButton&)> Change;
  friend void PrintTo(const TChangeCase& c, std::ostream* out) { *out << c.Name; }
};

class GlassButtonCacheTest : public ::testing::TestWithParam<TChangeCase> {};

TEST_P(GlassButtonCacheTest, AChangedButtonShowsWhatANewOneShows) {
  TCachedButton changed;
  changed.PaintAndRender();
  changed.PaintAndRender();  // a second render from what the first one kept
  GetParam().Change(changed);
  const TImage after = changed.PaintAndRender();

  TCachedButton fresh;
  GetParam().Change(fresh);
  EXPECT_TRUE(SameImage(after, RenderUncached(fresh)));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GlassButtonCacheTest,
    ::testing::Values(
        TChangeCase{"Nothing", [](TCachedButton&) {}},
        TChangeCase{"Caption", [](TCachedButton& f) { f.Button->SetCaption("Other &words"); }},
        TChangeCase{"FontSize", [](TCachedButton& f) { f.Button->Font().SetHeight(-15); }},
        TChangeCase{"FontStyle",
                    [](TCachedButton& f) { f.Button->Font().SetStyle(host::TFontStyles{host::TFontStyle::fsBold}); }},
        TChangeCase{"FontColour", [](TCachedButton& f) { f.Button->Font().SetColor(gfx::clRed); }},
        TChangeCase{"Size", [](TCachedButton& f) { f.Button->SetBounds(5, 5, 140, 36); }},
        TChangeCase{"ShadowColour", [](TCachedButton& f) { f.Button->SetColorShadow(gfx::clBlue); }},
        TChangeCase{"ShadowStyle", [](TCachedButton& f) { f.Button->SetShadowStyle(TShadowStyle::ssDrop); }},
        TChangeCase{"Alignment", [](TCachedButton& f) { f.Button->SetTextAlign(TTextAlign::taRight); }},
        TChangeCase{"GlyphIndex", [](TCachedButton& f) { f.Button->SetImageIndex(1); }},
        TChangeCase{"GlyphPicture",
                    [](TCachedButton& f) {
                      f.Images->Clear();
                      f.Images->AddStrip(16, 16, SquareImage(5, 0, 255));
                    }},
        TChangeCase{"NoArrow", [](TCachedButton& f) { f.Button->SetArrow(false); }},
        TChangeCase{"SplitButton", [](TCachedButton& f) { f.Button->SetDuoStyle(true); }},
        TChangeCase{"Pressed",
                    [](TCachedButton& f) {
                      TluGlassButtonAccess::BtnIdx(*f.Button) = 0;
                      TluGlassButtonAccess::ButtonDown(*f.Button) = true;
                    }},
        TChangeCase{"Disabled", [](TCachedButton& f) { f.Button->SetEnabled(false); }}),
    [](const ::testing::TestParamInfo<TChangeCase>& info) { return std::string(info.param.Name); });

// A split button's arrow halo is kept apart from the content's: pressing the arrow part
// moves it, and the render still equals a new button's.
TEST(GlassButtonCache, SplitButtonArrowHaloFollowsThePress) {
  TCachedButton changed;
  changed.Button->SetDuoStyle(true);
  changed.PaintAndRender();
  TluGlassButtonAccess::BtnIdx(*changed.Button) = 1;
  TluGlassButtonAccess::ButtonDown(*changed.Button) = true;
  const TImage after = changed.PaintAndRender();

  TCachedButton fresh;
  fresh.Button->SetDuoStyle(true);
  TluGlassButtonAccess::BtnIdx(*fresh.Button) = 1;
  TluGlassButtonAccess::ButtonDown(*fresh.Button) = true;
  EXPECT_TRUE(SameImage(after, RenderUncached(fresh)));
}

}  // namespace
}  // namespace lu::testing
