#include "controls/vistapanel/VistaGradients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "BottomUpBitmap.h"

namespace lu {
namespace {

using test::Grey;
using test::Rgb;
using test::TBottomUpBitmap;
using test::Toward;
using test::TruncDiv;
using test::White;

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
  std::vector<gfx::TRGB24> (*Gradient)(gfx::TColor, gfx::TColor, int);
  gfx::TColor C1, C2;
  int Height;
  std::vector<TRowCase> Rows;
};

TEST(VistaGradients, SteppedGradientRows) {
  const TGradientCase cases[] = {
      // Overshoot 35; trunc, not floor, in the upper half (row 49 is 194, not 193).
      {"vista construction colours", VistaProfile, Color1, Color2, 100,
       {{0, Grey(255)}, {49, Grey(194)}, {50, Grey(113)}, {99, Grey(190)}}},
      // Red of c2 exceeds red of c1: the lower half starts from c2 itself.
      {"vista grey to white", VistaProfile, GreyColor(128), gfx::clWhite, 60,
       {{0, Grey(128)}, {29, Grey(250)}, {30, White}, {45, White}, {59, White}}},
      // Red alone decides: green would otherwise overshoot below zero.
      {"vista red test", VistaProfile, gfx::RGB(10, 200, 100), gfx::RGB(20, 100, 100), 8,
       {{3, Rgb(17, 125, 100)}, {4, Rgb(20, 100, 100)}, {7, Rgb(20, 100, 100)}}},
      // Equal reds do not fire it: the overshoot (100, 85, 0) is used.
      {"vista equal reds", VistaProfile, gfx::RGB(100, 50, 200), gfx::RGB(100, 60, 20), 4,
       {{1, Rgb(100, 55, 110)}, {2, Rgb(100, 73, 10)}, {3, Rgb(100, 67, 15)}}},
      // The overshoot is clamped per channel: red to 0, green to 255.
      {"vista clamped overshoot", VistaProfile, gfx::clRed, gfx::RGB(0, 200, 0), 10,
       {{4, Rgb(51, 160, 0)}, {5, Rgb(0, 228, 0)}, {9, Rgb(0, 206, 0)}}},
      {"glass white to silver", GlassGradientColumn, Color1, Color2, 100,
       {{0, Grey(255)}, {49, Grey(194)}, {50, Grey(171)}, {99, Grey(191)}}},
      // The overshoot truncates 15 * 10 / 9 as a whole: 16.
      {"glass small step", GlassGradientColumn, GreyColor(0), GreyColor(10), 4,
       {{0, Grey(0)}, {1, Grey(5)}, {2, Grey(13)}, {3, Grey(12)}}},
      {"glass grey to white has no red test", GlassGradientColumn, GreyColor(128), gfx::clWhite, 4,
       {{2, Grey(255)}, {3, Grey(255)}}},
      {"single row", VistaProfile, Color1, Color2, 1, {{0, Grey(35)}}},
      // A system colour is resolved first (button face is grey 240).
      {"system colour", GlassGradientColumn, gfx::clBtnFace, gfx::clBtnFace, 3, {{0, Grey(240)}, {2, Grey(240)}}},
  };
  for (const TGradientCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<gfx::TRGB24> rows = c.Gradient(c.C1, c.C2, c.Height);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.Height));
    for (const TRowCase& r : c.Rows) EXPECT_EQ(rows[static_cast<std::size_t>(r.Row)], r.Expected) << "row " << r.Row;
  }
  EXPECT_TRUE(VistaProfile(Color1, Color2, 0).empty());
  EXPECT_TRUE(GlassGradientColumn(Color1, Color2, -3).empty());
}

TEST(VistaGradients, ColumnColours) {
  EXPECT_EQ(VistaColumnColor(Color3, Color4, 0, 10), Rgb(255, 255, 0));
  EXPECT_EQ(VistaColumnColor(Color3, Color4, 9, 10), Rgb(26, 141, 115));
  // Centre column of five with the mirrored gradient: x = 2 of 3.
  EXPECT_EQ(VistaColumnColor(Color3, Color4, 2, 3),
            Rgb(255 + TruncDiv(-255 * 2, 3), 255 + TruncDiv(-127 * 2, 3), TruncDiv(128 * 2, 3)));
  EXPECT_THROW(VistaColumnColor(Color3, Color4, 0, 0), std::invalid_argument);
}

// The vista image written out pixel by pixel, with the mirrored column found as the nearer
// edge's distance.
TBottomUpBitmap ExpectedVista(int w, int h, gfx::TRGB24 c1, gfx::TRGB24 c2, gfx::TRGB24 c3, gfx::TRGB24 c4,
                              bool center) {
  TBottomUpBitmap bmp(w, h);
  const auto channel = [&](int a1, int a2, int a3, int a4, int x, int y) {
    const int half = h / 2;
    int overshoot = std::clamp(a1 + TruncDiv(7 * (a2 - a1), 2), 0, 255);
    if (c2.R > c1.R) overshoot = a2;
    const int p = y < half ? a1 + TruncDiv((a2 - a1) * y, half) : overshoot + TruncDiv((a2 - overshoot) * y, h);
    const int wn = center ? (w + 1) / 2 : w;
    const int column = center ? std::min(x, w - 1 - x) : x;
    const int q = a3 + TruncDiv((a4 - a3) * column, wn);
    return static_cast<std::uint8_t>((p + q) / 2);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bmp.At(x, y) = {channel(c1.B, c2.B, c3.B, c4.B, x, y), channel(c1.G, c2.G, c3.G, c4.G, x, y),
                      channel(c1.R, c2.R, c3.R, c4.R, x, y)};
  return bmp;
}

TEST(VistaGradients, FullImageNamedPixels) {
  TBottomUpBitmap bmp(10, 100);
  DrawVistaGradientRows(bmp.Rows(), Color1, Color2, Color3, Color4, false, gfx::Rect(0, 0, 10, 100));
  EXPECT_EQ(bmp.At(0, 0), Rgb(255, 255, 127));
  EXPECT_EQ(bmp.At(9, 0), Rgb(140, 198, 185));
}

struct TImageCase {
  int Width, Height;
  bool Center;
};

TEST(VistaGradients, FullImageMatchesRowAndColumnAverage) {
  const TImageCase cases[] = {{10, 100, false}, {5, 7, true}, {6, 9, true}, {1, 3, true},
                              {37, 21, false},  {37, 21, true}, {3, 1, false}};
  const gfx::TRGB24 c1 = Rgb(30, 200, 90), c2 = Rgb(180, 20, 250), c3 = Rgb(255, 0, 77), c4 = Rgb(3, 250, 128);
  for (const TImageCase& c : cases) {
    TBottomUpBitmap bmp(c.Width, c.Height);
    DrawVistaGradientRows(bmp.Rows(), gfx::RGB(30, 200, 90), gfx::RGB(180, 20, 250), gfx::RGB(255, 0, 77),
                          gfx::RGB(3, 250, 128), c.Center, gfx::Rect(0, 0, c.Width, c.Height));
    EXPECT_TRUE(bmp == ExpectedVista(c.Width, c.Height, c1, c2, c3, c4, c.Center))
        << c.Width << "x" << c.Height << (c.Center ? " centred" : "");
  }
}

TEST(VistaGradients, CenterMirrorsColumnsOfAFiveWideImage) {
  TBottomUpBitmap bmp(5, 4);
  DrawVistaGradientRows(bmp.Rows(), Color1, Color2, Color3, Color4, true, gfx::Rect(0, 0, 5, 4));
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(bmp.At(4, y), bmp.At(0, y));
    EXPECT_EQ(bmp.At(3, y), bmp.At(1, y));
    EXPECT_NE(bmp.At(2, y), bmp.At(1, y));
  }
  // Row 0 has the profile colour white: the average with C3 at the edges.
  EXPECT_EQ(bmp.At(0, 0), Rgb(255, 255, 127));
}

// Drawing only an area writes there exactly what the full image has and nothing elsewhere.
TEST(VistaGradients, AreaWritesOnlyItsPixels) {
  TBottomUpBitmap full(23, 17);
  DrawVistaGradientRows(full.Rows(), Color1, Color2, Color3, Color4, true, gfx::Rect(0, 0, 23, 17));
  for (const gfx::TRect area : {gfx::Rect(3, 2, 15, 11), gfx::Rect(14, -5, 40, 6), gfx::Rect(-9, 12, 2, 30),
                                gfx::Rect(5, 5, 5, 9), gfx::Rect(30, 30, 40, 40)}) {
    TBottomUpBitmap part(23, 17, Rgb(1, 2, 3));
    DrawVistaGradientRows(part.Rows(), Color1, Color2, Color3, Color4, true, area);
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 23; ++x) {
        const bool inside = gfx::PtInRect(area, gfx::Point(x, y));
        ASSERT_EQ(part.At(x, y), inside ? full.At(x, y) : Rgb(1, 2, 3)) << x << "," << y;
      }
    EXPECT_TRUE(part.GuardsIntact());
  }
}

struct TBlendCase {
  int Opacity, Style, Parent, Expected;
};

TEST(VistaBlend, StyleOverParentRoundsDown) {
  const TBlendCase cases[] = {
      {196, 128, 255, 157}, {196, 255, 0, 195}, {196, 0, 100, 23}, {0, 0, 200, 200}, {255, 255, 0, 254},
  };
  for (const TBlendCase& c : cases) {
    TBottomUpBitmap parent(3, 2, Grey(c.Parent));
    TBottomUpBitmap style(3, 2, Grey(c.Style));
    BlendOverParentRows(parent.Rows(), style.Rows(), static_cast<std::uint8_t>(c.Opacity), gfx::Rect(0, 0, 3, 2));
    EXPECT_EQ(parent.At(2, 1), Grey(c.Expected)) << c.Opacity << ": " << c.Style << " over " << c.Parent;
  }
}

TEST(VistaBlend, OnlyInsideTheAreaAndBothBitmaps) {
  TBottomUpBitmap parent(8, 6, Grey(0));
  TBottomUpBitmap style(5, 9, Rgb(255, 128, 2));  // narrower and taller than the parent
  BlendOverParentRows(parent.Rows(), style.Rows(), 128, gfx::Rect(1, -3, 20, 4));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool blended = x >= 1 && x < 5 && y < 4;
      EXPECT_EQ(parent.At(x, y), blended ? Rgb(127, 64, 1) : Grey(0)) << x << "," << y;
    }
  EXPECT_TRUE(parent.GuardsIntact());
}

TEST(VistaTint, TablesMoveEachChannelTowardsTheColour) {
  TBottomUpBitmap parent(16, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) parent.At(x, y) = Rgb(x * 17, 255 - x * 17, y * 80);
  TBottomUpBitmap expected = parent;
  const gfx::TRect area = gfx::Rect(2, 1, 14, 10);
  TintRows(parent.Rows(), gfx::RGB(128, 10, 240), 196, area);
  for (int y = 1; y < 4; ++y)
    for (int x = 2; x < 14; ++x) {
      gfx::TRGB24& p = expected.At(x, y);
      p = Rgb(Toward(p.R, 128, 196), Toward(p.G, 10, 196), Toward(p.B, 240, 196));
    }
  EXPECT_TRUE(parent == expected);
  EXPECT_TRUE(parent.GuardsIntact());
}

TEST(VistaTint, NamedValuesAndSystemColour) {
  TBottomUpBitmap parent(2, 1);
  parent.At(1, 0) = Grey(0);
  TintRows(parent.Rows(), GreyColor(128), 196, gfx::Rect(0, 0, 2, 1));
  EXPECT_EQ(parent.At(0, 0), Grey(157));
  EXPECT_EQ(parent.At(1, 0), Grey(98));

  TBottomUpBitmap face(1, 1, Grey(0));
  TintRows(face.Rows(), gfx::clBtnFace, 128, gfx::Rect(0, 0, 1, 1));
  EXPECT_EQ(face.At(0, 0), Grey(120));

  TBottomUpBitmap untouched(3, 3);
  TintRows(untouched.Rows(), gfx::clBlack, 0, gfx::Rect(0, 0, 3, 3));
  EXPECT_EQ(untouched.At(1, 1), White);
}

}  // namespace
}  // namespace lu
