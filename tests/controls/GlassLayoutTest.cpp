/*
 * Feeds button sizes, glyph settings and arrow zones to CalcGlassLayout and compares the glyph
 * position, caption rectangle and arrow position it writes into a TGlassLayout. GlyphButton builds
 * an input, WithZone and WithImage change a copy of it, and the table test runs one row at a time.
 * Separate tests cover a button with no glyph and offsets at the limit of int.
 */
#include "controls/glassbutton/GlassLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>

namespace lu {

using enum TGlyphPos;

namespace {

// Leaves Arrow and DuoStyle at their defaults. Rows without WithZone count on both being off:
// TopNoSpacing expects the caption to end at 69 - 4 = 65.
TGlassLayoutInput GlyphButton(int w, int h, TGlyphPos pos, int offset, int spacing) {
  TGlassLayoutInput in;
  in.Width = w;
  in.Height = h;
  in.HasGlyph = true;
  in.ImageWidth = 16;
  in.ImageHeight = 16;
  in.GlyphPos = pos;
  in.ImageOffset = offset;
  in.ImageSpacing = spacing;
  return in;
}

// Rows fill this by position. The arrow position is expected in every row, with or without an
// arrow zone.
struct TLayoutCase {
  const char* Name;
  TGlassLayoutInput Input;
  int GlyphX, GlyphY;
  gfx::TRect TextRect;
  int ArrowX, ArrowY;
};

TGlassLayoutInput WithZone(TGlassLayoutInput in, bool arrow, bool duo) {
  in.Arrow = arrow;
  in.DuoStyle = duo;
  return in;
}

TGlassLayoutInput WithImage(TGlassLayoutInput in, int iw, int ih) {
  in.ImageWidth = iw;
  in.ImageHeight = ih;
  return in;
}

class GlassLayoutTable : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(GlassLayoutTable, PlacesGlyphTextAndArrow) {
  const TLayoutCase& c = GetParam();
  TGlassLayout layout;
  CalcGlassLayout(c.Input, layout);
  EXPECT_EQ(layout.GlyphX, c.GlyphX);
  EXPECT_EQ(layout.GlyphY, c.GlyphY);
  EXPECT_EQ(layout.TextRect, c.TextRect);
  EXPECT_EQ(layout.ArrowX, c.ArrowX);
  EXPECT_EQ(layout.ArrowY, c.ArrowY);
}

// The arrow stands at Width - 15 and Height / 2 - 4, halved first: height 31 gives 15 - 4 = 11.
// The zone is 18 wide. In RightDuo the glyph x is 119 - 18 - 6 - 16 = 79, and the caption ends one
// spacing before it, at 75. In BottomOddWidthDuo (55 - 16) / 2 is 19, less 9 is 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlassLayoutTable,
    ::testing::Values(
        TLayoutCase{"TopNoSpacing", GlyphButton(69, 38, gpTop, 4, 0), 26, 4, {4, 20, 65, 38}, 54, 15},
        TLayoutCase{"LeftWideOffset", GlyphButton(121, 38, gpLeft, 8, 4), 8, 11, {28, 0, 113, 38}, 106, 15},
        TLayoutCase{"RightDuo", WithZone(GlyphButton(119, 30, gpRight, 6, 4), false, true), 79, 7,
                    {6, 0, 75, 30}, 104, 11},
        TLayoutCase{"BottomNoSpacing", GlyphButton(54, 42, gpBottom, 4, 0), 19, 22, {4, 0, 50, 22}, 39, 17},
        // The arrow zone moves a centred glyph half its width to the left, after halving.
        TLayoutCase{"TopArrow", WithZone(GlyphButton(69, 38, gpTop, 4, 0), true, false), 17, 4,
                    {4, 20, 47, 38}, 54, 15},
        TLayoutCase{"BottomOddWidthDuo", WithZone(GlyphButton(55, 42, gpBottom, 4, 2), false, true), 10, 22,
                    {4, 0, 33, 20}, 40, 17},
        // Non-square images: the stacking direction takes the extent along it, the other
        // direction centres with the extent across it.
        TLayoutCase{"TopTallImage", WithImage(GlyphButton(60, 50, gpTop, 3, 2), 20, 12), 20, 3,
                    {3, 17, 57, 50}, 45, 21},
        TLayoutCase{"BottomTallImage", WithImage(GlyphButton(60, 50, gpBottom, 3, 2), 20, 12), 20, 35,
                    {3, 0, 57, 33}, 45, 21},
        TLayoutCase{"LeftWideImage", WithImage(GlyphButton(80, 31, gpLeft, 5, 3), 24, 10), 5, 10,
                    {32, 0, 75, 31}, 65, 11},
        TLayoutCase{"RightWideImage", WithImage(GlyphButton(80, 31, gpRight, 5, 3), 24, 10), 51, 10,
                    {5, 0, 48, 31}, 65, 11},
        // A glyph larger than the button starts at the edge instead of before it.
        TLayoutCase{"TopGlyphWiderThanButton", WithZone(GlyphButton(10, 40, gpTop, 4, 4), true, false), 0, 4,
                    {4, 24, -12, 40}, -5, 16},
        TLayoutCase{"RightGlyphTallerThanButton", GlyphButton(40, 9, gpRight, 4, 4), 20, 0, {4, 0, 16, 9}, 25, 0},
        // Nothing is clamped: a large offset inverts the caption rectangle.
        TLayoutCase{"LeftHugeOffset", GlyphButton(30, 20, gpLeft, 40, 4), 40, 2, {60, 0, -10, 20}, 15, 6},
        // A low button puts the arrow above the top edge.
        TLayoutCase{"LowButton", GlyphButton(30, 5, gpLeft, 1, 1), 1, 0, {18, 0, 29, 5}, 15, -2}),
    [](const ::testing::TestParamInfo<TLayoutCase>& info) { return std::string(info.param.Name); });

TEST(GlassLayout, WithoutGlyphTheCaptionTakesAllButTheArrowZone) {
  for (TGlyphPos pos : {gpTop, gpBottom, gpLeft, gpRight}) {
    for (const auto& [arrow, duo, right] : {std::tuple{false, false, 72}, std::tuple{true, false, 54},
                                            std::tuple{false, true, 54}}) {
      TGlassLayoutInput in = WithZone(GlyphButton(72, 30, pos, 4, 4), arrow, duo);
      // Image size, offset and spacing stay set, so a caption that starts at 0, 0 shows they are
      // ignored without a glyph.
      in.HasGlyph = false;
      TGlassLayout layout;
      layout.GlyphX = -77;
      layout.GlyphY = 1234;
      CalcGlassLayout(in, layout);
      EXPECT_EQ(layout.TextRect, gfx::Rect(0, 0, right, 30));
      // 57 is 72 - 15 for all three zone settings: the zone narrows the caption but does not move
      // the arrow.
      EXPECT_EQ(layout.ArrowX, 57);
      EXPECT_EQ(layout.ArrowY, 11);
      // The glyph position is left as it was.
      EXPECT_EQ(layout.GlyphX, -77);
      EXPECT_EQ(layout.GlyphY, 1234);
    }
  }
}

TEST(GlassLayout, ExtremeValuesSaturateInsteadOfOverflowing) {
  TGlassLayoutInput in = GlyphButton(100, 100, gpRight, 0, 0);
  // On the right the glyph x is 100 - offset - 16, which passes the int maximum here and must stop
  // there. Taking the spacing off that would pass it again for the caption's right edge. The left
  // edge is the offset itself.
  in.ImageOffset = std::numeric_limits<int>::min();
  in.ImageSpacing = std::numeric_limits<int>::min();
  TGlassLayout layout;
  CalcGlassLayout(in, layout);
  EXPECT_EQ(layout.GlyphX, std::numeric_limits<int>::max());
  EXPECT_EQ(layout.TextRect.Left, std::numeric_limits<int>::min());
  EXPECT_EQ(layout.TextRect.Right, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace lu
