#include "graphics/Color.h"

#include <gtest/gtest.h>

#include <climits>

namespace gfx {
namespace {

struct PercentCase {
  int Percent;
  int Weight;
};

class PercentToWeightTest : public ::testing::TestWithParam<PercentCase> {};

// The weight is the percentage scaled to 0..255: 45 gives 114.75, hence 115, and 35 gives 89.25,
// hence 89.
TEST_P(PercentToWeightTest, RoundsToNearestWithTiesToEven) {
  EXPECT_EQ(PercentToWeight(GetParam().Percent), GetParam().Weight);
}

// Exact ties (n * 2.55 ending in .5) go to the even neighbour: 25.5 -> 26, 76.5 -> 76.
INSTANTIATE_TEST_SUITE_P(Figures, PercentToWeightTest,
                         ::testing::Values(PercentCase{0, 0}, PercentCase{25, 64}, PercentCase{33, 84},
                                           PercentCase{35, 89}, PercentCase{45, 115}, PercentCase{50, 128},
                                           PercentCase{75, 191}, PercentCase{100, 255}, PercentCase{10, 26},
                                           PercentCase{30, 76}, PercentCase{70, 178}, PercentCase{90, 230}));

TEST(MixChannelTest, ShiftsArithmeticallySoTheResultStaysBetweenTheChannels) {
  EXPECT_EQ(MixChannel(127, 255, 191), 159);  // 255 + (-128 * 191 >> 8) = 255 - 96
  EXPECT_EQ(MixChannel(0, 255, 1), 254);      // -255 >> 8 is -1, not 0
  // Full weight does not quite reach the first channel, because the shift divides by 256 and not
  // 255: 255 * 255 >> 8 is 254. The next line shows that equal channels stay unchanged at a weight
  // below the maximum.
  EXPECT_EQ(MixChannel(255, 0, 255), 254);
  EXPECT_EQ(MixChannel(10, 10, 200), 10);
  // Steps of 17 hit both ends of the weight range, since 15 * 17 is 255. The channel pairs include
  // a above, below and equal to b.
  for (int w = 0; w <= 255; w += 17)
    for (int a : {0, 1, 128, 254, 255})
      for (int b : {0, 3, 200, 255}) {
        const int mixed = MixChannel(a, b, w);
        EXPECT_GE(mixed, std::min(a, b));
        EXPECT_LE(mixed, std::max(a, b));
      }
}

TEST(BlendColorTest, GreyOverWhiteAtSeventyFivePercentIsGrey159) {
  // 75 percent is weight 191, so each channel follows the first MixChannel case above.
  EXPECT_EQ(BlendColor(RGB(127, 127, 127), clWhite, 75, StandardSystemColors()), RGB(159, 159, 159));
}

TEST(BlendColorTest, MixesEachChannelSeparatelyAndPacksRedLow) {
  const TSystemColorTable& table = StandardSystemColors();
  // weight 128: b + ((a - b) * 128 >> 8)
  EXPECT_EQ(BlendColor(RGB(200, 0, 100), RGB(0, 100, 100), 50, table), RGB(100, 50, 100));
  EXPECT_EQ(BlendColor(clRed, clBlue, 100, table), RGB(254, 0, 0));  // 255 - 255 * 255 >> 8 floors to 0
  // At weight 0 the second colour comes back exactly, whereas 100 percent falls one short of the
  // first.
  EXPECT_EQ(BlendColor(clRed, clBlue, 0, table), clBlue);
}

TEST(BlendColorTest, ResolvesSystemColoursThroughTheTableGiven) {
  // Button face 0xF0F0F0 over button shadow 0xA0A0A0 at 50: 160 + (80 * 128 >> 8) = 200.
  EXPECT_EQ(BlendColor(clBtnFace, clBtnShadow, 50, StandardSystemColors()), RGB(200, 200, 200));
  // Dark: face 0x35 over shadow 0x1B: 27 + (26 * 128 >> 8) = 40.
  EXPECT_EQ(BlendColor(clBtnFace, clBtnShadow, 50, DarkSystemColors()), RGB(40, 40, 40));
}

TEST(ColorToRGBTest, SystemColoursResolvePlainColoursKeepTheirLow24Bits) {
  const TSystemColorTable& table = StandardSystemColors();
  EXPECT_EQ(ColorToRGB(clBtnFace, table), RGB(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(ColorToRGB(clWindowText, table), clBlack);
  EXPECT_EQ(ColorToRGB(clBtnHighlight, table), clWhite);
  EXPECT_EQ(ColorToRGB(clBtnShadow, table), RGB(0xA0, 0xA0, 0xA0));
  EXPECT_EQ(ColorToRGB(0x00123456, table), 0x00123456u);
  // A top byte that does not mark a system colour is simply dropped.
  EXPECT_EQ(ColorToRGB(0x02123456, table), 0x00123456u);
  // The 0xFF top byte selects the table, and the low part, 0xFE, is an index that has no entry;
  // the answer is black.
  EXPECT_EQ(ColorToRGB(0xFF0000FEu, table), clBlack);  // an index without a colour
}

// The dark table is dark where the light one is light, and keeps text readable on faces.
TEST(ColorToRGBTest, DarkTableTurnsFacesDarkAndTextLight) {
  // The channel weights add up to 10, so the limits below are ten times a grey level: faces must
  // be darker than grey 0x50, text lighter than grey 0xC0.
  const auto luminance = [](TColor c) { return GetRValue(c) * 3 + GetGValue(c) * 6 + GetBValue(c); };
  const TSystemColorTable& dark = DarkSystemColors();
  for (TColor face : {clBtnFace, clWindow, clMenu, clInfoBk}) EXPECT_LT(luminance(ColorToRGB(face, dark)), 10 * 0x50);
  for (TColor text : {clWindowText, clBtnText, clMenuText, clInfoText, clHighlightText})
    EXPECT_GT(luminance(ColorToRGB(text, dark)), 10 * 0xC0);
  EXPECT_EQ(ColorToRGB(0x00123456, dark), 0x00123456u);
}

struct MulDivCase {
  int X, Y, Z;
  int Expected;
};

class MulDivTest : public ::testing::TestWithParam<MulDivCase> {};

// The product needs 64 bits, as INT_MAX * INT_MAX / INT_MAX must return INT_MAX. Halves move away
// from zero whichever operand carries the sign: 3 * 1 / 2 is 2 and -3 * 1 / 2 is -2. The error
// value -1 is also an ordinary result, for instance of -1 * 1 / 2, so callers cannot tell the two
// apart.
TEST_P(MulDivTest, RoundsHalvesAwayFromZeroWithA64BitProduct) {
  const MulDivCase& c = GetParam();
  EXPECT_EQ(MulDiv(c.X, c.Y, c.Z), c.Expected) << c.X << " * " << c.Y << " / " << c.Z;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MulDivTest,
    ::testing::Values(MulDivCase{10, 20, 5, 40}, MulDivCase{1, 1, 2, 1}, MulDivCase{3, 1, 2, 2},
                      MulDivCase{5, 1, 2, 3}, MulDivCase{-1, 1, 2, -1}, MulDivCase{-3, 1, 2, -2},
                      MulDivCase{1, -1, 2, -1}, MulDivCase{1, 1, -2, -1}, MulDivCase{-1, -1, 2, 1},
                      MulDivCase{-1, 1, -2, 1}, MulDivCase{1, 1, 3, 0}, MulDivCase{2, 1, 3, 1},
                      MulDivCase{-2, 1, 3, -1}, MulDivCase{7, 72, 96, 5}, MulDivCase{-12, 72, 96, -9},
                      MulDivCase{8, 96, 72, 11},
                      // the product does not fit in 32 bits, the quotient does
                      MulDivCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, MulDivCase{65536, 65536, 65536, 65536},
                      MulDivCase{INT_MIN, 2, 4, INT_MIN / 2}, MulDivCase{INT_MIN, 1, 1, INT_MIN},
                      MulDivCase{INT_MIN, -1, -1, INT_MIN},
                      // division by zero and results beyond 32 bits give -1
                      MulDivCase{5, 7, 0, -1}, MulDivCase{0, 0, 0, -1}, MulDivCase{INT_MAX, 2, 1, -1},
                      MulDivCase{INT_MIN, -1, 1, -1}, MulDivCase{INT_MIN, INT_MIN, 1, -1},
                      MulDivCase{0, INT_MAX, INT_MIN, 0}));

}  // namespace
}  // namespace gfx

namespace gfx {
namespace {

// The silhouette of a disabled glyph is the first of shadow, grey text and the face-text mix
// that lies between the button face and the button text; the edge is the button highlight.
TEST(DisabledGlyphColorsTest, TheSilhouetteLiesBetweenTheFaceAndTheText) {
  const auto table = [](TColor face, TColor text, TColor shadow, TColor grey) {
    TSystemColorTable t = StandardSystemColors();
    t[COLOR_BTNFACE] = face;
    t[COLOR_BTNTEXT] = text;
    t[COLOR_BTNSHADOW] = shadow;
    t[COLOR_GRAYTEXT] = grey;
    t[COLOR_BTNHIGHLIGHT] = RGB(1, 2, 3);
    return t;
  };
  struct Case {
    const char* What;
    TSystemColorTable Table;
    TColor Silhouette;
  };
  const Case cases[] = {
      {"light: the shadow", StandardSystemColors(), RGB(0xA0, 0xA0, 0xA0)},
      {"dark: the grey text", DarkSystemColors(), RGB(0x91, 0x91, 0x90)},
      {"neither between: the mix", table(RGB(0x20, 0x20, 0x20), RGB(0xE0, 0xE0, 0xE0), clBlack, clWhite),
       RGB(0x80, 0x80, 0x80)},
      // A colour of the same brightness as either end, in either direction, is not between.
      {"the shadow as light as the face is not between",
       table(RGB(0xF0, 0xF0, 0xF0), clBlack, RGB(0xF0, 0xF0, 0xF0), RGB(0x6D, 0x6D, 0x6D)), RGB(0x6D, 0x6D, 0x6D)},
      {"the shadow as dark as the text is not between",
       table(RGB(0xF0, 0xF0, 0xF0), RGB(0x10, 0x10, 0x10), RGB(0x10, 0x10, 0x10), RGB(0x6D, 0x6D, 0x6D)),
       RGB(0x6D, 0x6D, 0x6D)},
      {"on a dark face, the shadow as dark as the face is not between",
       table(RGB(0x20, 0x20, 0x20), RGB(0xE0, 0xE0, 0xE0), RGB(0x20, 0x20, 0x20), RGB(0x91, 0x91, 0x91)),
       RGB(0x91, 0x91, 0x91)},
      {"on a dark face, the shadow as light as the text is not between",
       table(RGB(0x20, 0x20, 0x20), RGB(0xE0, 0xE0, 0xE0), RGB(0xE0, 0xE0, 0xE0), RGB(0x91, 0x91, 0x91)),
       RGB(0x91, 0x91, 0x91)},
      // Brightness weighs the channels: a blue as bright as the grey face is not between.
      {"a shadow of another hue but the face's brightness is not between",
       table(RGB(0x20, 0x20, 0x20), RGB(0xE0, 0xE0, 0xE0), RGB(7, 9, 216), RGB(0x91, 0x91, 0x91)),
       RGB(0x91, 0x91, 0x91)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const TDisabledGlyphColors colors = DisabledGlyphColors(c.Table);
    EXPECT_EQ(colors.Silhouette, c.Silhouette);
    EXPECT_EQ(colors.Edge, c.Table[COLOR_BTNHIGHLIGHT]);
  }
}

}  // namespace
}  // namespace gfx
