#include "controls/vistapanel/VistaGradients.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "BottomUpBitmap.h"

namespace lu {
namespace {

using testing::Grey;
using testing::Rgb;
using testing::TruncDiv;
using testing::White;

constexpr gfx::TColor GreyColor(int v) { return gfx::RGB(v, v, v); }

// The panel's construction colours.
constexpr gfx::TColor Color1 = gfx::clWhite;
constexpr gfx::TColor Color2 = gfx::clSilver;
constexpr gfx::TColor Color3 = gfx::clYellow;
constexpr gfx::TColor Color4 = gfx::clTeal;

struct TRowCase {
  int Row;
  gfx::TRGB24 Expected;
};

struct TGradientCase {
  const char* Name;
  void (*Fill)(std::vector<gfx::TRGB24>&, gfx::TColor, gfx::TColor, int);
  gfx::TColor C1, C2;
  int Height;
  std::vector<TRowCase> Rows;
};

TEST(VistaGradients, SteppedGradientRows) {
  const TGradientCase cases[] = {
      // Overshoot 35; trunc, not floor, in the upper half (row 49 is 194, not 193).
      {"vista construction colours", FillVistaProfile, Color1, Color2, 100,
       {{0, Grey(255)}, {49, Grey(194)}, {50, Grey(113)}, {99, Grey(190)}}},
      // Red of c2 exceeds red of c1: the lower half starts from c2 itself.
      {"vista grey to white", FillVistaProfile, GreyColor(128), gfx::clWhite, 60,
       {{0, Grey(128)}, {29, Grey(250)}, {30, White}, {45, White}, {59, White}}},
      // Red alone decides: green would otherwise overshoot below zero.
      {"vista red test", FillVistaProfile, gfx::RGB(10, 200, 100), gfx::RGB(20, 100, 100), 8,
       {{3, Rgb(17, 125, 100)}, {4, Rgb(20, 100, 100)}, {7, Rgb(20, 100, 100)}}},
      // Equal reds do not fire it: the overshoot (100, 85, 0) is used.
      {"vista equal reds", FillVistaProfile, gfx::RGB(100, 50, 200), gfx::RGB(100, 60, 20), 4,
       {{1, Rgb(100, 55, 110)}, {2, Rgb(100, 73, 10)}, {3, Rgb(100, 67, 15)}}},
      // The overshoot is clamped per channel: red to 0, green to 255.
      {"vista clamped overshoot", FillVistaProfile, gfx::clRed, gfx::RGB(0, 200, 0), 10,
       {{4, Rgb(51, 160, 0)}, {5, Rgb(0, 228, 0)}, {9, Rgb(0, 206, 0)}}},
      {"glass white to silver", FillGlassGradientColumn, Color1, Color2, 100,
       {{0, Grey(255)}, {49, Grey(194)}, {50, Grey(171)}, {99, Grey(191)}}},
      // The overshoot truncates 15 * 10 / 9 as a whole: 16.
      {"glass small step", FillGlassGradientColumn, GreyColor(0), GreyColor(10), 4,
       {{0, Grey(0)}, {1, Grey(5)}, {2, Grey(13)}, {3, Grey(12)}}},
      {"glass grey to white has no red test", FillGlassGradientColumn, GreyColor(128), gfx::clWhite, 4,
       {{2, Grey(255)}, {3, Grey(255)}}},
      {"single row", FillVistaProfile, Color1, Color2, 1, {{0, Grey(35)}}},
      // A system colour is resolved first (button face is grey 240).
      {"system colour", FillGlassGradientColumn, gfx::clBtnFace, gfx::clBtnFace, 3, {{0, Grey(240)}, {2, Grey(240)}}},
  };
  for (const TGradientCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The panel refills one vector for either style: it starts out holding other rows.
    std::vector<gfx::TRGB24> rows(7, Rgb(1, 2, 3));
    c.Fill(rows, c.C1, c.C2, c.Height);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.Height));
    for (const TRowCase& r : c.Rows) EXPECT_EQ(rows[static_cast<std::size_t>(r.Row)], r.Expected) << "row " << r.Row;
  }
}

TEST(VistaGradients, NoRowsLeaveAnEmptyColumn) {
  for (const auto fill : {FillVistaProfile, FillGlassGradientColumn})
    for (const int rows : {0, -3}) {
      std::vector<gfx::TRGB24> column(4, White);
      fill(column, Color1, Color2, rows);
      EXPECT_TRUE(column.empty()) << rows << " rows";
    }
}

TEST(VistaGradients, ColumnColours) {
  EXPECT_EQ(VistaColumnColor(Color3, Color4, 0, 10), Rgb(255, 255, 0));
  EXPECT_EQ(VistaColumnColor(Color3, Color4, 9, 10), Rgb(26, 141, 115));
  // Centre column of five with the mirrored gradient: x = 2 of 3.
  EXPECT_EQ(VistaColumnColor(Color3, Color4, 2, 3),
            Rgb(255 + TruncDiv(-255 * 2, 3), 255 + TruncDiv(-127 * 2, 3), TruncDiv(128 * 2, 3)));
  EXPECT_THROW(VistaColumnColor(Color3, Color4, 0, 0), std::invalid_argument);
}

}  // namespace
}  // namespace lu
