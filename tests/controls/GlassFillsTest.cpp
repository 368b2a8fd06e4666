#include "controls/glass/GlassFills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BottomUpBitmap.h"

namespace lu {
namespace {

using testing::Black;
using testing::Grey;
using testing::TBottomUpBitmap;
using testing::Toward;
using testing::White;

using TFill = void (*)(const gfx::TPixelRows&, gfx::TRect, gfx::TColor, std::uint8_t, bool);

// Every pixel holds a different value in each channel, so tables and channels that are
// mixed up show.
TBottomUpBitmap Ramp(int w, int h) {
  TBottomUpBitmap bmp(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bmp.At(x, y) = {static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF),
                      static_cast<std::uint8_t>((255 - x * 11 + y * 3) & 0xFF),
                      static_cast<std::uint8_t>((x * 29 + y * 31 + 5) & 0xFF)};
  return bmp;
}

struct TTintCase {
  gfx::TColor Color;
  int Alpha;
  int Channel;
  int Expected;
};

TEST(GlassFills, EvenTintMovesEachChannelByAlphaRoundingDown) {
  const TTintCase cases[] = {
      {gfx::clWhite, 72, 0, 71},    {gfx::clWhite, 72, 255, 255}, {gfx::clBlack, 72, 200, 143},
      {gfx::clBlack, 0, 200, 200},  {gfx::clBlack, 255, 255, 0},  {gfx::clWhite, 255, 0, 254},
      {gfx::clBtnFace, 128, 0, 120},  // a system colour is resolved (button face is grey 240)
  };
  for (const TTintCase& c : cases) {
    for (TFill fill : {TFill{RenderAlphaRows}, TFill{RenderAltAlphaRows}}) {
      TBottomUpBitmap bmp(3, 2, Grey(c.Channel));
      fill(bmp.Rows(), gfx::Rect(0, 0, 3, 2), c.Color, static_cast<std::uint8_t>(c.Alpha), false);
      EXPECT_EQ(bmp.At(1, 1), Grey(c.Expected)) << "colour " << c.Color << " alpha " << c.Alpha;
    }
  }
}

TEST(GlassFills, EvenTintUsesTheMatchingChannelOfTheColour) {
  TBottomUpBitmap bmp = Ramp(9, 4);
  TBottomUpBitmap expected = bmp;
  const gfx::TColor color = gfx::RGB(10, 200, 90);
  RenderAlphaRows(bmp.Rows(), gfx::Rect(2, 1, 8, 3), color, 100, false);
  for (int y = 1; y < 3; ++y)
    for (int x = 2; x < 8; ++x) {
      gfx::TRGB24& p = expected.At(x, y);
      p = {static_cast<std::uint8_t>(Toward(p.B, 90, 100)), static_cast<std::uint8_t>(Toward(p.G, 200, 100)),
           static_cast<std::uint8_t>(Toward(p.R, 10, 100))};
    }
  EXPECT_TRUE(bmp == expected);
}

struct TBandCase {
  int Alpha;
  int Height;
  std::vector<int> Weights;  // of the band rows, top to bottom
};

// The default fill puts the colour into the band rows with the band weight; the rows below
// use the even tint. Starting from black under white, a row's value is floor(255 * w / 256).
TEST(GlassFills, GlossBandWeightsFallFromTheTopRow) {
  const TBandCase cases[] = {
      // Rectangle rows 1..23 of a 25-pixel button.
      {72, 23, {176, 167, 158, 149, 140, 131, 122, 113, 104, 95, 86}},
      // Alpha above the top weight: the step is negative and the weight grows.
      {196, 20, {176, 178, 180, 182, 184, 186, 188, 190, 192, 194}},
      // The step truncates toward zero: -14 / 10 is -1, not -2.
      {190, 20, {176, 177, 178, 179, 180, 181, 182, 183, 184, 185}},
      {0, 23, {176, 160, 144, 128, 112, 96, 80, 64, 48, 32, 16}},
      {72, 3, {176}},
      {72, 1, {}},
  };
  for (const TBandCase& c : cases) {
    TBottomUpBitmap bmp(5, c.Height + 2, Black);
    RenderAlphaRows(bmp.Rows(), gfx::Rect(1, 1, 4, 1 + c.Height), gfx::clWhite,
                    static_cast<std::uint8_t>(c.Alpha), true);
    for (int k = 0; k < c.Height; ++k) {
      const int weight = k < static_cast<int>(c.Weights.size()) ? c.Weights[static_cast<std::size_t>(k)] : c.Alpha;
      EXPECT_EQ(bmp.At(2, 1 + k), Grey(255 * weight / 256)) << "alpha " << c.Alpha << " row " << k;
    }
    // Outside the rectangle nothing changes.
    for (int y = 0; y < bmp.Height(); ++y) {
      EXPECT_EQ(bmp.At(0, y), Black);
      EXPECT_EQ(bmp.At(4, y), Black);
    }
    EXPECT_EQ(bmp.At(2, 0), Black);
    EXPECT_EQ(bmp.At(2, c.Height + 1), Black);
  }
}

TEST(GlassFills, AlternativeFillLightensTheEvenTintTowardsWhiteInTheBand) {
  // Height 6: three band rows with step (176 - 72) / 3 = 34.
  const int weights[] = {176, 142, 108};
  TBottomUpBitmap bmp(4, 6, Grey(200));
  RenderAltAlphaRows(bmp.Rows(), gfx::Rect(0, 0, 4, 6), gfx::clBlack, 72, true);
  const int tinted = 143;  // 200 towards black by 72/256
  for (int k = 0; k < 6; ++k) {
    const int expected = k < 3 ? Toward(tinted, 255, weights[k]) : tinted;
    EXPECT_EQ(bmp.At(3, k), Grey(expected)) << "row " << k;
  }
  EXPECT_EQ(bmp.At(0, 0), Grey(220));
}

TEST(GlassFills, AlphaZeroWithoutGlossLeavesTheRectangle) {
  TBottomUpBitmap bmp = Ramp(6, 5);
  const TBottomUpBitmap before = bmp;
  RenderAlphaRows(bmp.Rows(), gfx::Rect(0, 0, 6, 5), gfx::clRed, 0, false);
  EXPECT_TRUE(bmp == before);
}

TEST(GlassFills, EmptyOrInvertedRectanglesChangeNothing) {
  for (const gfx::TRect rect : {gfx::Rect(2, 2, 2, 4), gfx::Rect(3, 3, 1, 1), gfx::Rect(0, 4, 6, 2)}) {
    for (TFill fill : {TFill{RenderAlphaRows}, TFill{RenderAltAlphaRows}}) {
      TBottomUpBitmap bmp = Ramp(6, 5);
      const TBottomUpBitmap before = bmp;
      fill(bmp.Rows(), rect, gfx::clRed, 90, true);
      EXPECT_TRUE(bmp == before);
    }
  }
}

// A rectangle reaching past the bitmap fills exactly the part inside, with the band weights
// it has when drawn whole: the same fill on a larger bitmap, seen through a window, matches.
TEST(GlassFills, ClippedRectangleKeepsItsBandWeights) {
  constexpr int left = 3, top = 5;  // the window's origin in the large bitmap
  const gfx::TRect whole = gfx::Rect(1, 2, 20, 26);
  for (TFill fill : {TFill{RenderAlphaRows}, TFill{RenderAltAlphaRows}}) {
    TBottomUpBitmap large = Ramp(24, 30);
    TBottomUpBitmap window(10, 12);
    for (int y = 0; y < window.Height(); ++y)
      for (int x = 0; x < window.Width(); ++x) window.At(x, y) = large.At(x + left, y + top);

    fill(large.Rows(), whole, gfx::RGB(30, 160, 220), 60, true);
    fill(window.Rows(), gfx::Offset(whole, -left, -top), gfx::RGB(30, 160, 220), 60, true);

    for (int y = 0; y < window.Height(); ++y)
      for (int x = 0; x < window.Width(); ++x)
        ASSERT_EQ(window.At(x, y), large.At(x + left, y + top)) << x << "," << y;
    EXPECT_TRUE(window.GuardsIntact());
  }
}

TEST(GlassFills, RectangleFarOutsideTheBitmapIsHarmless) {
  TBottomUpBitmap bmp = Ramp(4, 4);
  const TBottomUpBitmap before = bmp;
  RenderAlphaRows(bmp.Rows(), gfx::Rect(-1000000, -2000000000, -5, 2000000000), gfx::clRed, 90, true);
  RenderAltAlphaRows(bmp.Rows(), gfx::Rect(10, 10, 2000000000, 2000000000), gfx::clRed, 90, true);
  EXPECT_TRUE(bmp == before);
}

// Focus light written as the tent-times-ramp it is: column weight a = round(level * k / m)
// capped at 255, row weight t = round(a * j / L), both rounded half up.
TBottomUpBitmap ExpectedFocusLight(TBottomUpBitmap bmp, int level, gfx::TRGB24 color, int lightHeight) {
  const int w = bmp.Width();
  const int h = bmp.Height();
  const int light = std::min(lightHeight, h);
  if (light < 2) return bmp;
  const int m = (w + 1) / 2;
  for (int x = 0; x < w; ++x) {
    const int k = std::min(x, w - 1 - x);
    const int a = std::min(255, (2 * level * k + m) / (2 * m));
    for (int y = h - light; y < h - 1; ++y) {
      const int j = y - (h - light);
      const int keep = 255 - (2 * a * j + light) / (2 * light);
      gfx::TRGB24& p = bmp.At(x, y);
      p = {static_cast<std::uint8_t>(Toward(color.B, p.B, keep)),
           static_cast<std::uint8_t>(Toward(color.G, p.G, keep)),
           static_cast<std::uint8_t>(Toward(color.R, p.R, keep))};
    }
  }
  return bmp;
}

TEST(GlassFocusLight, NamedPixelsOfAButtonSizedBitmap) {
  TBottomUpBitmap bmp(75, 25, White);
  DrawFocusLightRows(bmp.Rows(), 255, gfx::clBlack, 25);
  // Centre column 37: a = 248; row 23: t = 228, v = 27, and it is treated once.
  EXPECT_EQ(bmp.At(37, 23), Grey(255 * 27 / 256));
  // Column 0 and the top row of the band: v = 255, one step towards the colour.
  EXPECT_EQ(bmp.At(0, 23), Grey(254));
  EXPECT_EQ(bmp.At(74, 23), Grey(254));
  EXPECT_EQ(bmp.At(37, 0), Grey(254));
  // The last row is never touched.
  EXPECT_EQ(bmp.At(37, 24), White);
}

struct TFocusCase {
  int Width, Height, Level, LightHeight;
};

TEST(GlassFocusLight, MatchesTheTentTimesRamp) {
  const TFocusCase cases[] = {
      {75, 25, 255, 25}, {75, 25, 255, 100}, {76, 30, 255, 12}, {6, 9, 255, 9},
      {1, 5, 255, 5},    {9, 4, 600, 3},     {40, 20, 90, 20},  {2, 3, 255, 2},
      {1101, 6, 255, 6}, {1100, 4, 255, 4},  // half widths past one block of 256 columns
  };
  const gfx::TColor color = gfx::RGB(240, 120, 10);
  for (const TFocusCase& c : cases) {
    TBottomUpBitmap bmp = Ramp(c.Width, c.Height);
    const TBottomUpBitmap expected =
        ExpectedFocusLight(bmp, c.Level, testing::Rgb(240, 120, 10), c.LightHeight);
    DrawFocusLightRows(bmp.Rows(), static_cast<std::uint16_t>(c.Level), color, c.LightHeight);
    EXPECT_TRUE(bmp == expected) << c.Width << "x" << c.Height << " light " << c.LightHeight;
  }
}

TEST(GlassFocusLight, HeightCutToTheBitmapAndTooLowDrawsNothing) {
  TBottomUpBitmap cut = Ramp(30, 10);
  TBottomUpBitmap full = cut;
  DrawFocusLightRows(cut.Rows(), 255, gfx::clNavy, 1000);
  DrawFocusLightRows(full.Rows(), 255, gfx::clNavy, 10);
  EXPECT_TRUE(cut == full);

  for (int lightHeight : {1, 0, -5}) {
    TBottomUpBitmap bmp = Ramp(30, 10);
    const TBottomUpBitmap before = bmp;
    DrawFocusLightRows(bmp.Rows(), 255, gfx::clNavy, lightHeight);
    EXPECT_TRUE(bmp == before) << lightHeight;
  }
}

}  // namespace
}  // namespace lu
