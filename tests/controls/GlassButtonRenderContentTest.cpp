// Caption and glyph on real renders: placement inside the caption rectangle, alignment,
// colours, the accelerator underline, the press shift and the glyph's halo.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "GlassButtonRenderFixture.h"
#include "host/drawing/ImgList.h"

namespace lu::testing {
namespace {

// Renders a glass button on a white headless form and judges the resulting bitmap by which pixels
// differ from white. Most tests build a fixture, set properties, call PaintAndRender and then
// compare an ink box or single pixels with the layout read through TluGlassButtonAccess. The
// layout getters read the renderer's cache, so they are called after a render. Form and backdrop
// stay white because a white pixel is what counts as "nothing drawn here".
constexpr int W = 119;
constexpr int H = 30;

// Starts inside out, so the first pixel found sets all four sides through min and max. Right stays
// -1 only while nothing has been found, which is what Empty tests.
struct TInkBox {
  int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1;  // inclusive
  bool Empty() const { return Right < 0; }
};

// Pixels differing from the background inside the area (frame and ring excluded).
TInkBox InkBox(const TImage& img, gfx::TRGB24 background, int inset = 3) {
  // The default inset of 3 skips columns and rows 0 to 2 on each side, where frame, ring and
  // pressed edge are drawn. Tests of a button at rest pass 0, so a stray frame pixel would count
  // as ink and fail them.
  TInkBox box;
  for (int y = inset; y < img.H - inset; ++y)
    for (int x = inset; x < img.W - inset; ++x)
      if (img.At(x, y) != background) {
        box.Left = std::min(box.Left, x), box.Right = std::max(box.Right, x);
        box.Top = std::min(box.Top, y), box.Bottom = std::max(box.Bottom, y);
      }
  return box;
}

struct TCaptionFixture : TButtonFixture {
  // The white form shows through a flat button at rest, which lets the tests use White as the
  // background. The form is larger than the 119 x 30 button placed at (5, 5).
  TCaptionFixture() : TButtonFixture(160, 60, gfx::clWhite) {
    Button->SetParent(Form);
    Button->SetBounds(5, 5, W, H);
    Button->Font().SetColor(gfx::clBlack);
  }
  // A paint copies the font into the bitmap's canvas; then renders go direct.
  TImage PaintAndRender() {
    // The window has to be shown before Invalidate can lead to a paint in ProcessMessages. Render
    // then calls the paint routine directly and copies the bitmap out.
    Show();
    Button->Invalidate();
    App.ProcessMessages();
    return Render();
  }
};

struct TAlignCase {
  const char* Name;
  TTextAlign Align;
};

class GlassButtonCaptionAlign : public ::testing::TestWithParam<TAlignCase> {};

TEST_P(GlassButtonCaptionAlign, InkLiesInTheCaptionRectangle) {
  TCaptionFixture f;
  f.Button->SetCaption("Funny");
  f.Button->SetTextAlign(GetParam().Align);
  const TImage img = f.PaintAndRender();
  // Right and Bottom of this rectangle are exclusive while the ink box is inclusive, hence the
  // strict comparison on the right and the "- 1" in the gaps.
  const gfx::TRect text = TluGlassButtonAccess::TextRect(*f.Button);
  const TInkBox ink = InkBox(img, White, 0);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.Left, text.Left);
  EXPECT_LT(ink.Right, text.Right);
  // Compares the free rows above and below the ink. A top gap of 6 and a bottom gap of 3 differ by
  // 3 and pass; the slack of 4 leaves room for glyph shapes that do not fill the line evenly.
  EXPECT_LE(std::abs((ink.Top - text.Top) - (text.Bottom - 1 - ink.Bottom)), 4) << "centred vertically";
  const int leftGap = ink.Left - text.Left, rightGap = text.Right - 1 - ink.Right;
  switch (GetParam().Align) {
    case TTextAlign::taLeft: EXPECT_LE(leftGap, 2); break;
    case TTextAlign::taRight: EXPECT_LE(rightGap, 2); break;
    case TTextAlign::taCenter: EXPECT_LE(std::abs(leftGap - rightGap), 2); break;
  }
}

INSTANTIATE_TEST_SUITE_P(Aligns, GlassButtonCaptionAlign,
                         ::testing::Values(TAlignCase{"Left", TTextAlign::taLeft},
                                           TAlignCase{"Center", TTextAlign::taCenter},
                                           TAlignCase{"Right", TTextAlign::taRight}),
                         [](const ::testing::TestParamInfo<TAlignCase>& info) { return std::string(info.param.Name); });

TEST(GlassButtonCaption, TooLongStaysInsideItsRectangle) {
  TCaptionFixture f;
  f.Button->SetCaption("A caption far too long for a button of this width");
  f.Button->SetArrow(true);
  const TImage img = f.PaintAndRender();
  const gfx::TRect text = TluGlassButtonAccess::TextRect(*f.Button);
  // The arrow is content too; leave its zone out.
  TImage captionArea = img;
  for (int y = 0; y < H; ++y)
    for (int x = text.Right; x < W; ++x) captionArea.At(x, y) = White;
  const TInkBox ink = InkBox(captionArea, White, 0);
  ASSERT_FALSE(ink.Empty());
  EXPECT_LT(ink.Right, text.Right);
}

struct TColourCase {
  const char* Name;
  bool Enabled;
  gfx::TRGB24 Expected;
};

class GlassButtonCaptionColour : public ::testing::TestWithParam<TColourCase> {};

TEST_P(GlassButtonCaptionColour, FontColourOrDisabledColour) {
  TCaptionFixture f;
  f.Button->SetCaption("Funny");
  // Both colours are set in both cases, so only the enabled state decides which one shows.
  f.Button->Font().SetColor(gfx::clBlue);
  f.Button->SetColorDisabled(gfx::clRed);
  f.Button->SetEnabled(GetParam().Enabled);
  const TImage img = f.PaintAndRender();
  const gfx::TRGB24 colour = GetParam().Expected;
  // Green works for both cases because blue and red each have G = 0 while white has 255. The final
  // check below 128 therefore needs at least one pixel about half covered.
  int strongest = 255;  // the lowest green: the most covered pixel
  for (const gfx::TRGB24& p : img.Px) {
    strongest = std::min<int>(strongest, p.G);
    // Partly covered pixels lie between the colour and the white behind.
    if (p == White) continue;
    // The channel that the colour shares with white stays at 255 and the other two fall together,
    // as in (128, 128, 255) for half-covered blue. Coverage that differed by channel would break
    // the equality.
    const bool betweenColourAndWhite = colour.R == 255 ? p.R == 255 && p.G == p.B : p.B == 255 && p.G == p.R;
    ASSERT_TRUE(betweenColourAndWhite) << ::testing::PrintToString(p);
  }
  EXPECT_LT(strongest, 128) << "the stems are drawn in the colour";
}

INSTANTIATE_TEST_SUITE_P(States, GlassButtonCaptionColour,
                         ::testing::Values(TColourCase{"Enabled", true, Rgb(0, 0, 255)},
                                           TColourCase{"Disabled", false, Rgb(255, 0, 0)}),
                         [](const ::testing::TestParamInfo<TColourCase>& info) { return std::string(info.param.Name); });

TEST(GlassButtonCaption, AcceleratorIsUnderlinedUnderItsLetter) {
  TCaptionFixture plain;
  plain.Button->SetCaption("Funny");
  // Left alignment in both fixtures puts the letters at the same place, so the difference of the
  // two renders is the underline alone.
  plain.Button->SetTextAlign(TTextAlign::taLeft);
  const TImage without = plain.PaintAndRender();
  TCaptionFixture marked;
  marked.Button->SetCaption("&Funny");
  marked.Button->SetTextAlign(TTextAlign::taLeft);
  const TImage with = marked.PaintAndRender();

  const TInkBox word = InkBox(without, White, 0);
  TInkBox underline;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (with.At(x, y) != without.At(x, y)) {
        underline.Left = std::min(underline.Left, x), underline.Right = std::max(underline.Right, x);
        underline.Top = std::min(underline.Top, y), underline.Bottom = std::max(underline.Bottom, y);
      }
  ASSERT_FALSE(underline.Empty());
  // The bounds are inclusive, so a difference of 2 allows a line up to three rows high.
  EXPECT_LE(underline.Bottom - underline.Top, 2) << "a thin line";
  // With a word from column 10 to 40 the limit is 10 + 30 / 3 = 20, so the line must end before
  // column 20.
  EXPECT_LT(underline.Right, word.Left + (word.Right - word.Left) / 3) << "under the first letter";
}

TEST(GlassButtonCaption, PressMovesItOnePixel) {
  TCaptionFixture f;
  f.Button->SetCaption("Funny");
  // A white pressed fill keeps the background equal to White, so InkBox still finds only the
  // caption.
  f.Button->SetColorDown(gfx::clWhite);
  f.PaintAndRender();
  // The hot part has to be set before the press, because setting ButtonDown presses whichever part
  // is hot at that moment.
  TluGlassButtonAccess::BtnIdx(*f.Button) = 0;
  const TImage hot = f.Render();
  TluGlassButtonAccess::ButtonDown(*f.Button) = true;
  const TImage pressed = f.Render();
  const TInkBox a = InkBox(hot, White), b = InkBox(pressed, White);
  ASSERT_FALSE(a.Empty());
  EXPECT_EQ(b.Left, a.Left + 1);
  EXPECT_EQ(b.Top, a.Top + 1);
  EXPECT_EQ(b.Right, a.Right + 1);
  EXPECT_EQ(b.Bottom, a.Bottom + 1);
}

// A 16 x 16 image list whose one image is an opaque red square of 10 pixels at (3, 3).
struct TGlyphFixture : TCaptionFixture {
  // This initializer runs after the base constructor, so Form already exists here.
  host::TImageList* Images = host::TComponent::Create<host::TImageList>(Form);
  TGlyphFixture() {
    // Zeroed bytes leave the surroundings fully transparent; only the square gets red and alpha
    // 255. Its first pixel (3, 3) lies at byte (3 * 16 + 3) * 4 = 204.
    std::vector<std::uint8_t> rgba(16 * 16 * 4, 0);
    for (int y = 3; y < 13; ++y)
      for (int x = 3; x < 13; ++x) {
        std::uint8_t* p = &rgba[static_cast<std::size_t>((y * 16 + x) * 4)];
        p[0] = 255, p[3] = 255;
      }
    Images->AddStrip(16, 16, rgba);
    Button->SetImages(Images);
    Button->SetImageIndex(0);
    Button->SetColorShadow(gfx::clBlack);
  }
};

TEST(GlassButtonGlyph, DrawnAtItsPlace) {
  TGlyphFixture f;
  const TImage img = f.PaintAndRender();
  const int gx = TluGlassButtonAccess::GlyphX(*f.Button), gy = TluGlassButtonAccess::GlyphY(*f.Button);
  // The 16-pixel glyph is centred in 30 rows, (30 - 16) / 2 = 7. The square's offsets 3 to 12 then
  // give columns 7 to 16 and rows 10 to 19.
  EXPECT_EQ(gx, 4);
  EXPECT_EQ(gy, 7);
  const TInkBox red = InkBox(img, White, 0);
  EXPECT_EQ(red.Left, gx + 3);
  EXPECT_EQ(red.Top, gy + 3);
  EXPECT_EQ(red.Right, gx + 12);
  EXPECT_EQ(red.Bottom, gy + 12);
  EXPECT_EQ(img.At(gx + 7, gy + 7), Rgb(255, 0, 0));
}

TEST(GlassButtonGlyph, DisabledShowsNoColour) {
  TGlyphFixture f;
  f.Button->SetEnabled(false);
  const TImage img = f.PaintAndRender();
  // A red pixel would have R = 255 and G = 0. The ink check that follows keeps a blank render from
  // passing.
  for (const gfx::TRGB24& p : img.Px) ASSERT_EQ(p.R, p.G) << "grey silhouette only";
  EXPECT_FALSE(InkBox(img, White, 0).Empty());
}

struct THaloCase {
  const char* Name;
  TShadowStyle Shadow;
  int Shift;
};

class GlassButtonGlyphHalo : public ::testing::TestWithParam<THaloCase> {};

// The halo follows the glyph's silhouette: the pixel beside the square's left edge and the one
// beside its right edge darken alike for a glow, the right one more for a drop shadow.
TEST_P(GlassButtonGlyphHalo, FollowsTheSilhouette) {
  TGlyphFixture f;
  f.Button->SetShadowStyle(GetParam().Shadow);
  const TImage img = f.PaintAndRender();
  const int gx = TluGlassButtonAccess::GlyphX(*f.Button), gy = TluGlassButtonAccess::GlyphY(*f.Button);
  // The square covers gx + 3 to gx + 12, so these are its direct neighbours, read in a row well
  // inside its height. The shadow is black, so a lower green means a stronger halo.
  const int leftOfSquare = img.At(gx + 2, gy + 8).G;
  const int rightOfSquare = img.At(gx + 13, gy + 8).G;
  // 254 is what the blank part of the halo mask alone leaves on white, so anything lower comes
  // from the glyph's shape.
  EXPECT_LT(leftOfSquare, 254);
  if (GetParam().Shift == 0)
    EXPECT_EQ(leftOfSquare, rightOfSquare);
  else
    EXPECT_LT(rightOfSquare, leftOfSquare);
}

INSTANTIATE_TEST_SUITE_P(Styles, GlassButtonGlyphHalo,
                         ::testing::Values(THaloCase{"Glow", TShadowStyle::ssGlow, 0},
                                           THaloCase{"Drop", TShadowStyle::ssDrop, 1}),
                         [](const ::testing::TestParamInfo<THaloCase>& info) { return std::string(info.param.Name); });

TEST(GlassButtonGlyph, IndexBeyondTheListDrawsNoGlyphAndNoHalo) {
  TGlyphFixture f;
  f.Button->SetImageIndex(5);
  f.Button->SetShadowStyle(TShadowStyle::ssGlow);
  const TImage img = f.PaintAndRender();
  // Without a glyph the halo mask stays white, yet it still takes one step off each pixel it
  // covers. The mask is 117 x 28, two less than the button both ways, so the last two columns and
  // rows stay pure white.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) ASSERT_EQ(img.At(x, y), (x < W - 2 && y < H - 2) ? Grey(254) : White) << x << ", " << y;
  EXPECT_EQ(TluGlassButtonAccess::TextRect(*f.Button).Left, 4 + 16 + 4) << "the glyph keeps its space";
}

}  // namespace
}  // namespace lu::testing
