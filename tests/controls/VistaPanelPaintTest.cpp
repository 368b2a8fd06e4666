/*
 * Checks the pixels a vista panel paints, in each style, with translucency, frame lines, clipping
 * and failing pictures. Expected colours come from small reference functions or from tables of
 * worked values, and are compared with either the form's screen or a bitmap the panel was told to
 * paint into. Screen tests give the panel a parent and must run ShowForm, then ProcessMessages
 * after later changes; bitmap tests can use a panel without a parent. A translucent panel first
 * captures what its parent shows, so nested panels also exercise the parent's painting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "VistaPanelFixture.h"
#include "host/gdi/SystemColors.h"

namespace lu {

using enum TvgStyle;
using enum TFrameOption;

namespace {

using testing::At;
using testing::Fill;
using testing::Grey;
using testing::PicturePixel;
using testing::Rgb;
using testing::Toward;
using testing::VistaPanelFixture;
using testing::White;

// Put into bitmaps before a paint, so that a pixel the panel left alone can be told from one it
// painted.
constexpr gfx::TRGB24 Marker = Rgb(1, 2, 3);

// Channel by channel: parent moved towards over by weight/256.
gfx::TRGB24 Blend(gfx::TRGB24 parent, gfx::TRGB24 over, int weight) {
  // The weight is out of 256, so even 255 stops short of the target: 0 moved towards 255 gives 255
  // * 255 / 256 = 254.
  return Rgb(Toward(parent.R, over.R, weight), Toward(parent.G, over.G, weight), Toward(parent.B, over.B, weight));
}

// Row y of a vertical linear gradient over height rows, interpolated in 16-bit channels.
int GradientChannel(int from, int to, int y, int height) {
  // The division is by height, not height - 1, so the last row does not reach the end colour. From
  // 128 to 255 over 60 rows, row 59 is (32768 + 32512 * 59 / 60) / 256 = 252.
  const int from16 = from * 256, to16 = to * 256;
  return (from16 + (to16 - from16) * y / height) / 256;
}

gfx::TRGB24 GradientRow(gfx::TRGB24 top, gfx::TRGB24 bottom, int y, int height) {
  return Rgb(GradientChannel(top.R, bottom.R, y, height), GradientChannel(top.G, bottom.G, y, height),
             GradientChannel(top.B, bottom.B, y, height));
}

// Expectations are kept as pixels while the setters take a TColor; this lets one constant serve
// both.
gfx::TColor ColorOf(gfx::TRGB24 p) { return gfx::RGB(p.R, p.G, p.B); }

class VistaPanelPaint : public VistaPanelFixture {
 protected:
  // A picture panel whose client pixel (x, y) is PicturePixel(x mod 200, y mod 132).
  TluVistaPanel* AddPicturePanel(host::TWinControl* parent, gfx::TRect bounds) {
    TluVistaPanel* panel = AddPanel(parent, bounds);
    panel->SetStyle(vgImage);
    panel->SetPicture(testing::MakeTestPicture(200, 132));
    return panel;
  }

  // Created with the form but never given a parent, so it does not appear on the form's screen and
  // is painted through PaintInto.
  TluVistaPanel* AddOrphanPanel(int width, int height) {
    auto* panel = host::TComponent::Create<TluVistaPanel>(Form);
    panel->SetBounds(0, 0, width, height);
    return panel;
  }
};

TEST_F(VistaPanelPaint, ImageStyleTilesThePictureFromTheClientOrigin) {
  // The size is no multiple of the picture: 425 = 200 + 200 + 25 columns and 194 = 132 + 62 rows,
  // so both axes end in a cut tile.
  AddPicturePanel(Form, gfx::Bounds(3, 4, 425, 194));
  ShowForm();
  for (int y = 0; y < 194; ++y)
    for (int x = 0; x < 425; ++x) ASSERT_EQ(ScreenPixel(3 + x, 4 + y), PicturePixel(x % 200, y % 132)) << x << "," << y;
  // The first pixels to the right of the panel and below it keep the form's white.
  EXPECT_EQ(ScreenPixel(3 + 425, 4), White);
  EXPECT_EQ(ScreenPixel(3, 4 + 194), White);
}

TEST_F(VistaPanelPaint, TranslucentGradientBlendsOverThePictureBeneath) {
  TluVistaPanel* outer = AddPicturePanel(Form, gfx::Bounds(0, 0, 425, 194));
  TluVistaPanel* inner = AddPanel(outer, gfx::Bounds(12, 7, 400, 60));
  inner->SetStyle(vgSimple);
  inner->SetColor1(gfx::RGB(128, 128, 128));
  inner->SetColor2(gfx::clWhite);
  inner->SetOpacity(196);
  inner->SetFrames({frBottom});
  inner->SetColorFrame(gfx::clGray);
  ShowForm();
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 400; ++x) {
      // Row 59 is the frame line, which is painted in full colour despite the opacity of 196.
      // Elsewhere the inner pixel (x, y) lies over outer pixel (12 + x, 7 + y). Only x needs the
      // modulo, because 7 + 59 = 66 stays below the picture's 132 rows.
      const gfx::TRGB24 expected =
          y == 59 ? Grey(128) : Blend(PicturePixel((12 + x) % 200, 7 + y), GradientRow(Grey(128), White, y, 60), 196);
      ASSERT_EQ(ScreenPixel(12 + x, 7 + y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(ScreenPixel(412, 7), PicturePixel(412 % 200, 7));
}

TEST_F(VistaPanelPaint, MovedTranslucentPanelPicksUpTheParentAtItsNewPlace) {
  TluVistaPanel* outer = AddPicturePanel(Form, gfx::Bounds(0, 0, 300, 150));
  TluVistaPanel* tint = AddPanel(outer, gfx::Bounds(10, 10, 50, 40));
  tint->SetStyle(vgAlpha);
  tint->SetColor1(gfx::RGB(0, 0, 255));
  tint->SetOpacity(100);
  ShowForm();
  // The new place overlaps the old one. A capture kept from before the move would show the picture
  // shifted by (30, 15).
  tint->SetBounds(40, 25, 50, 40);
  App.ProcessMessages();
  const gfx::TRGB24 tintColour = Rgb(0, 0, 255);
  EXPECT_EQ(ScreenPixel(40, 25), Blend(PicturePixel(40, 25), tintColour, 100));
  // The last pixel of the moved panel: 40 + 49 = 89 and 25 + 39 = 64.
  EXPECT_EQ(ScreenPixel(89, 64), Blend(PicturePixel(89, 64), tintColour, 100));
  // The place it left shows the picture again.
  EXPECT_EQ(ScreenPixel(10, 10), PicturePixel(10, 10));
}

TEST_F(VistaPanelPaint, OpacityZeroShowsTheParentWithTheFrameLines) {
  const TvgStyle styles[] = {vgVista, vgGlass, vgSimple, vgImage, vgAlpha};
  TluVistaPanel* outer = AddPicturePanel(Form, gfx::Bounds(0, 0, 300, 150));
  TluVistaPanel* inner = AddPanel(outer, gfx::Bounds(30, 20, 40, 25));
  inner->SetPicture(testing::MakeTestPicture(7, 5));
  inner->SetColor1(gfx::clBlack);
  // At weight 0 the blend leaves the parent as it is. With Color1 black, a style that still mixed
  // some of it in would darken the picture.
  inner->SetOpacity(0);
  inner->SetFrames({frLeft, frTop, frRight, frBottom});
  inner->SetColorFrame(gfx::clRed);
  ShowForm();
  for (TvgStyle style : styles) {
    SCOPED_TRACE("style " + std::to_string(static_cast<int>(style)));
    inner->SetStyle(style);
    App.ProcessMessages();
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 40; ++x) {
        // The outline of the 40 x 25 panel. The frame does not follow the opacity, so it stays
        // pure red at opacity 0.
        const bool edge = x == 0 || y == 0 || x == 39 || y == 24;
        ASSERT_EQ(ScreenPixel(30 + x, 20 + y), edge ? Rgb(255, 0, 0) : PicturePixel(30 + x, 20 + y)) << x << "," << y;
      }
    }
  }
}

struct TOrphanCase {
  const char* Name;
  TvgStyle Style;
  std::uint8_t Opacity;
  // A function instead of one colour, because the gradient case differs from row to row.
  std::function<gfx::TRGB24(int x, int y)> Expected;  // on a 20 x 10 client
};

TEST_F(VistaPanelPaint, WithoutAParentThePanelBlendsOverWhite) {
  const gfx::TRGB24 top = Rgb(10, 100, 200), bottom = Rgb(250, 20, 60);
  const TOrphanCase cases[] = {
      {"translucent gradient", vgSimple, 196,
       [&](int, int y) { return Blend(White, GradientRow(top, bottom, y, 10), 196); }},
      {"tint", vgAlpha, 196, [&](int, int) { return Blend(White, top, 196); }},
      // The tint keeps its strength series up to full opacity.
      {"tint at full opacity", vgAlpha, 255, [&](int, int) { return Blend(White, top, 255); }},
      // Without a picture the picture style shows white, opaque or not.
      {"empty picture, opaque", vgImage, 255, [](int, int) { return White; }},
      {"empty picture, translucent", vgImage, 120, [](int, int) { return White; }},
  };
  // One panel serves all the cases: the colours stay, and each case sets both style and opacity,
  // so no setting carries over from the case before.
  TluVistaPanel* panel = AddOrphanPanel(20, 10);
  panel->SetColor1(ColorOf(top));
  panel->SetColor2(ColorOf(bottom));
  for (const TOrphanCase& c : cases) {
    SCOPED_TRACE(c.Name);
    panel->SetStyle(c.Style);
    panel->SetOpacity(c.Opacity);
    host::TBitmap bitmap(20, 10);
    Fill(bitmap, Marker);
    testing::PaintInto(*panel, bitmap);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) ASSERT_EQ(At(bitmap, x, y), c.Expected(x, y)) << x << "," << y;
  }
}

struct TGradientPixel {
  const char* Name;
  TvgStyle Style;
  int Width, Height;
  bool Center;
  int X, Y;
  gfx::TRGB24 Expected;
};

TEST_F(VistaPanelPaint, GradientStylesWithTheConstructionColours) {
  // Row 0 at the left edge averages white with yellow (255, 255, 0) to (255, 255, 127). In row 49
  // the upper gradient is 255 - 63 * 49 / 50 = 194, and averaged with yellow that gives (224, 224,
  // 97). Centred at width 5, the columns use steps 0, 1, 2, 1, 0 of 3, so column 1 has red (255 +
  // 170) / 2 = 212.
  const TGradientPixel cases[] = {
      {"vista left edge", vgVista, 10, 100, false, 0, 0, Rgb(255, 255, 127)},
      {"vista right edge", vgVista, 10, 100, false, 9, 0, Rgb(140, 198, 185)},
      {"vista last upper row", vgVista, 10, 100, false, 0, 49, Rgb(224, 224, 97)},
      {"vista first lower row", vgVista, 10, 100, false, 0, 50, Rgb(184, 184, 56)},
      {"centred edge", vgVista, 5, 100, true, 0, 0, Rgb(255, 255, 127)},
      {"centred second column", vgVista, 5, 100, true, 1, 0, Rgb(212, 234, 148)},
      {"centred centre column", vgVista, 5, 100, true, 2, 0, Rgb(170, 213, 170)},
      {"centred mirror of column 1", vgVista, 5, 100, true, 3, 0, Rgb(212, 234, 148)},
      {"centred mirror of column 0", vgVista, 5, 100, true, 4, 0, Rgb(255, 255, 127)},
      {"centred single column", vgVista, 1, 100, true, 0, 0, Rgb(255, 255, 127)},
      {"glass top row", vgGlass, 3, 101, false, 0, 0, Grey(255)},
      {"glass row 49", vgGlass, 3, 101, false, 1, 49, Grey(194)},
      {"glass row 50", vgGlass, 3, 101, false, 2, 50, Grey(171)},
      {"glass bottom row", vgGlass, 3, 101, false, 2, 100, Grey(191)},
  };
  for (const TGradientPixel& c : cases) {
    SCOPED_TRACE(c.Name);
    TluVistaPanel* panel = AddOrphanPanel(c.Width, c.Height);
    panel->SetStyle(c.Style);
    panel->SetCenter(c.Center);
    host::TBitmap bitmap(c.Width, c.Height);
    testing::PaintInto(*panel, bitmap);
    EXPECT_EQ(At(bitmap, c.X, c.Y), c.Expected);
  }
}

// Channel of the vista image at (x, y) of a w x h client, written out from the colours' channels
// a1 .. a4: the floor average of the row's stepped gradient and the column's gradient, the
// mirrored column found as the nearer edge's distance. redRises is c2's red exceeding c1's.
int VistaChannel(int a1, int a2, int a3, int a4, bool redRises, int x, int y, int w, int h, bool center) {
  // For a single row half is 0, so y < half is false and the division by half below is never
  // reached.
  const int half = h / 2;
  // From 255 to 192 this is 255 - 220 = 35. If red rises, it is a2 itself, which makes the lower
  // half one flat colour.
  const int overshoot = redRises ? a2 : std::clamp(a1 + testing::TruncDiv(7 * (a2 - a1), 2), 0, 255);
  // The lower half divides by the full height, so it begins well on its way to a2: in row 50 of
  // 100 it is 35 + 157 * 50 / 100 = 113.
  const int p = y < half ? a1 + testing::TruncDiv((a2 - a1) * y, half) : overshoot + testing::TruncDiv((a2 - overshoot) * y, h);
  // Centred, the gradient spans half the width rounded up: 3 steps for width 5, with one middle
  // column, and 32 for width 64, where columns 31 and 32 are equal.
  const int wn = center ? (w + 1) / 2 : w;
  const int column = center ? std::min(x, w - 1 - x) : x;
  const int q = a3 + testing::TruncDiv((a4 - a3) * column, wn);
  // Both terms lie between 0 and 255, so the integer division rounds down.
  return (p + q) / 2;
}

struct TVistaColours {
  gfx::TRGB24 C1, C2, C3, C4;
};

gfx::TRGB24 VistaPixel(const TVistaColours& c, int x, int y, int w, int h, bool center) {
  // Red alone decides for all three channels, and equal reds do not count as rising.
  const bool redRises = c.C2.R > c.C1.R;
  return Rgb(VistaChannel(c.C1.R, c.C2.R, c.C3.R, c.C4.R, redRises, x, y, w, h, center),
             VistaChannel(c.C1.G, c.C2.G, c.C3.G, c.C4.G, redRises, x, y, w, h, center),
             VistaChannel(c.C1.B, c.C2.B, c.C3.B, c.C4.B, redRises, x, y, w, h, center));
}

// Every pixel of a vgVista paint equals the two-axis gradient image, centred or not, for
// odd and even sizes, single rows and columns, and colours whose channels run both ways.
TEST_F(VistaPanelPaint, VistaStylePaintsTheWholeGradientImage) {
  struct TSize {
    int Width, Height;
  };
  const TVistaColours colourSets[] = {
      {White, Rgb(192, 192, 192), Rgb(255, 255, 0), Rgb(0, 128, 128)},  // the construction colours
      {Rgb(0x80, 0x40, 0x20), Rgb(0x10, 0xC0, 0xF0), Rgb(0x80, 0xFF, 0x10), Rgb(0x20, 0x00, 0x80)},
      {Rgb(30, 200, 90), Rgb(180, 20, 250), Rgb(255, 0, 77), Rgb(3, 250, 128)},  // c2's red exceeds c1's
  };
  // Covers wide and tall, odd and even sizes. 3 x 1 has no upper half at all, and in 1 x 3 the
  // centred and plain gradients coincide.
  const TSize sizes[] = {{37, 23}, {64, 40}, {3, 2}, {10, 100}, {5, 4}, {6, 9}, {1, 3}, {3, 1}};
  for (const TVistaColours& colours : colourSets) {
    for (const TSize size : sizes) {
      for (const bool centre : {false, true}) {
        SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height) + (centre ? " centred" : "") +
                     ", colour 1 red " + std::to_string(colours.C1.R));
        TluVistaPanel* panel = AddOrphanPanel(size.Width, size.Height);
        panel->SetStyle(vgVista);
        panel->SetCenter(centre);
        panel->SetColor1(ColorOf(colours.C1));
        panel->SetColor2(ColorOf(colours.C2));
        panel->SetColor3(ColorOf(colours.C3));
        panel->SetColor4(ColorOf(colours.C4));
        host::TBitmap painted(size.Width, size.Height);
        testing::PaintInto(*panel, painted);
        for (int y = 0; y < size.Height; ++y)
          for (int x = 0; x < size.Width; ++x)
            ASSERT_EQ(At(painted, x, y), VistaPixel(colours, x, y, size.Width, size.Height, centre)) << x << "," << y;
      }
    }
  }
}

struct TUniformBlendCase {
  std::uint8_t Opacity;
  gfx::TColor StyleColour;
  // Expected is the grey for a blended pixel; at full opacity only the tint uses it.
  int Parent, Expected;  // grey levels
};

// Over a parent of one grey, every translucent style (each blends on its own path) and the
// tint move the parent towards the style's colour by opacity/256, rounding down; system
// colours are resolved first. At full opacity only the tint still blends.
TEST_F(VistaPanelPaint, TranslucentStylesMoveTheParentTowardsTheStyleRoundingDown) {
  // Rounding applies to the result, not to the step: black over 100 at 196 gives 100 - 76.56 =
  // 23.44, so 23, where cutting the step to 76 would give 24. Likewise 128 over 255 gives 157 and
  // not 158.
  const TUniformBlendCase cases[] = {
      {196, gfx::RGB(128, 128, 128), 255, 157}, {196, gfx::RGB(128, 128, 128), 0, 98},
      {196, gfx::clWhite, 0, 195},               {196, gfx::clBlack, 100, 23},
      {128, gfx::clBtnFace, 0, 120},             {255, gfx::clWhite, 0, 254},
  };
  const TvgStyle styles[] = {vgVista, vgGlass, vgSimple, vgImage, vgAlpha};
  TluVistaPanel* parent = AddPanel(Form, gfx::Bounds(0, 0, 60, 40));
  // With both of its colours equal, the simple gradient is one flat grey, and the parent keeps its
  // opacity of 255.
  parent->SetStyle(vgSimple);
  TluVistaPanel* panel = AddPanel(parent, gfx::Bounds(7, 5, 20, 10));
  ShowForm();
  for (const TUniformBlendCase& c : cases) {
    parent->SetColor1(gfx::RGB(c.Parent, c.Parent, c.Parent));
    parent->SetColor2(gfx::RGB(c.Parent, c.Parent, c.Parent));
    // Four equal colours reduce each gradient to that colour, overshoot included, so one expected
    // value fits the gradient styles.
    panel->SetColor1(c.StyleColour);
    panel->SetColor2(c.StyleColour);
    panel->SetColor3(c.StyleColour);
    panel->SetColor4(c.StyleColour);
    // The picture style ignores the colours, so it gets a tile of the same colour, already
    // resolved from a system colour to plain RGB.
    host::TBitmap tile(3, 2);
    Fill(tile, gfx::PixelOf(host::ColorToRGB(c.StyleColour)));
    host::TPicture picture;
    picture.SetGraphic(&tile);
    panel->SetPicture(picture);
    panel->SetOpacity(c.Opacity);
    for (const TvgStyle style : styles) {
      SCOPED_TRACE("style " + std::to_string(static_cast<int>(style)) + ", opacity " + std::to_string(c.Opacity) +
                   ", parent grey " + std::to_string(c.Parent));
      panel->SetStyle(style);
      App.ProcessMessages();
      // At opacity 255 the other styles show the exact colour, while the tint still blends: white
      // over black gives 254.
      const gfx::TRGB24 expected =
          c.Opacity == 255 && style != vgAlpha ? gfx::PixelOf(host::ColorToRGB(c.StyleColour)) : Grey(c.Expected);
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(ScreenPixel(7 + x, 5 + y), expected) << x << "," << y;
    }
  }
}

// The tint moves each channel of every parent pixel towards Color1 on its own.
TEST_F(VistaPanelPaint, TintMovesEachChannelOfThePictureBeneathTowardsColor1) {
  TluVistaPanel* outer = AddPicturePanel(Form, gfx::Bounds(0, 0, 300, 150));
  TluVistaPanel* tint = AddPanel(outer, gfx::Bounds(20, 9, 64, 40));
  tint->SetStyle(vgAlpha);
  // Mixed targets make some channels rise and others fall, even within one pixel, so using one
  // channel's direction or amount for another would show.
  tint->SetColor1(gfx::RGB(128, 10, 240));
  tint->SetOpacity(196);
  ShowForm();
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(ScreenPixel(20 + x, 9 + y), Blend(PicturePixel(20 + x, 9 + y), Rgb(128, 10, 240), 196)) << x << "," << y;
}

// A run of frame pixels: from (X, Y), Length pixels to the right or downwards.
struct TRun {
  int X, Y, Length;
  // True runs down from (X, Y), false runs to the right.
  bool Down;
};

struct TFrameCase {
  const char* Name;
  TFrameOptions Frames;
  int Width, Height;
  // The runs may overlap, as left and top do at (0, 0); marking a pixel twice changes nothing.
  std::vector<TRun> Lines;
};

TEST_F(VistaPanelPaint, FrameLinesPaintExactlyTheirPixels) {
  // Left, top and right stop one pixel early, and the bottom line runs the full width. Together
  // they still close: right covers (5, 0), which top leaves out, and bottom covers both lower
  // corners. At 1 x 1 only bottom has any length, and in a single row without bottom the last
  // pixel stays unframed.
  const TFrameCase cases[] = {
      {"left stops short of the bottom", {frLeft}, 6, 4, {{0, 0, 3, true}}},
      {"top stops short of the right", {frTop}, 6, 4, {{0, 0, 5, false}}},
      {"right stops short of the bottom", {frRight}, 6, 4, {{5, 0, 3, true}}},
      {"bottom reaches the corner", {frBottom}, 6, 4, {{0, 3, 6, false}}},
      {"all four close the outline", {frLeft, frTop, frRight, frBottom}, 6, 4,
       {{0, 0, 3, true}, {0, 0, 5, false}, {5, 0, 3, true}, {0, 3, 6, false}}},
      {"single pixel", {frLeft, frTop, frRight, frBottom}, 1, 1, {{0, 0, 1, false}}},
      {"single row", {frLeft, frTop, frRight}, 5, 1, {{0, 0, 4, false}}},
  };
  for (const TFrameCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TluVistaPanel* panel = AddOrphanPanel(c.Width, c.Height);
    panel->SetStyle(vgSimple);
    // Color1 is white from construction, so the simple gradient becomes plain white and each pixel
    // is either frame or white.
    panel->SetColor2(gfx::clWhite);
    panel->SetFrames(c.Frames);
    panel->SetColorFrame(gfx::clBlack);
    // Indexed by row first, then column, and false until a run marks the pixel.
    std::vector<std::vector<bool>> framed(static_cast<std::size_t>(c.Height),
                                          std::vector<bool>(static_cast<std::size_t>(c.Width)));
    for (const TRun& run : c.Lines) {
      for (int i = 0; i < run.Length; ++i) {
        const auto x = static_cast<std::size_t>(run.Down ? run.X : run.X + i);
        const auto y = static_cast<std::size_t>(run.Down ? run.Y + i : run.Y);
        framed[y][x] = true;
      }
    }
    host::TBitmap bitmap(c.Width, c.Height);
    Fill(bitmap, Marker);
    testing::PaintInto(*panel, bitmap);
    for (int y = 0; y < c.Height; ++y)
      for (int x = 0; x < c.Width; ++x) {
        const bool onFrame = framed[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        EXPECT_EQ(At(bitmap, x, y), onFrame ? testing::Black : White) << x << "," << y;
      }
  }
}

TEST_F(VistaPanelPaint, AClientAreaWithoutPixelsDrawsNothing) {
  // Empty in both directions, in width only and in height only; a single nonzero side must not let
  // a line through.
  const gfx::TRect sizes[] = {gfx::Bounds(0, 0, 0, 0), gfx::Bounds(0, 0, 0, 6), gfx::Bounds(0, 0, 6, 0)};
  const TvgStyle styles[] = {vgVista, vgGlass, vgSimple, vgImage, vgAlpha};
  // With a parent present, the translucent cases have something to capture, so that path also
  // meets an empty size.
  TluVistaPanel* outer = AddPicturePanel(Form, gfx::Bounds(0, 0, 100, 100));
  for (const gfx::TRect& size : sizes) {
    for (TvgStyle style : styles) {
      for (std::uint8_t opacity : {std::uint8_t{255}, std::uint8_t{128}}) {
        SCOPED_TRACE(std::to_string(size.Width()) + " x " + std::to_string(size.Height()) + ", style " +
                     std::to_string(static_cast<int>(style)) + ", opacity " + std::to_string(opacity));
        TluVistaPanel* panel = AddPanel(outer, size);
        panel->SetStyle(style);
        panel->SetOpacity(opacity);
        panel->SetFrames({frLeft, frTop, frRight, frBottom});
        // As large as the longest side used above, so a stray frame line or tile would land inside
        // the bitmap and be seen.
        host::TBitmap bitmap(6, 6);
        Fill(bitmap, Marker);
        testing::PaintInto(*panel, bitmap);
        for (int y = 0; y < 6; ++y)
          for (int x = 0; x < 6; ++x) ASSERT_EQ(At(bitmap, x, y), Marker) << x << "," << y;
        // Takes the panel off the outer one before the next combination, so panels do not pile up
        // there.
        host::TComponent::Free(panel);
      }
    }
  }
}

struct TClippedCase {
  TvgStyle Style;
  std::uint8_t Opacity;
};

TEST_F(VistaPanelPaint, ClippedPaintsEqualTheFullPaintInsideTheClip) {
  const TClippedCase cases[] = {
      {vgVista, 255}, {vgVista, 150}, {vgGlass, 255}, {vgGlass, 150}, {vgSimple, 255},
      {vgSimple, 150}, {vgImage, 255}, {vgImage, 150}, {vgAlpha, 255}, {vgAlpha, 150},
  };
  constexpr int W = 47, H = 31;
  // In order: the whole client, an inner part, the bottom right corner, one column, one row, a
  // clip starting before the origin, one running past the far corner, and one wholly outside,
  // which must leave the bitmap untouched.
  const gfx::TRect clips[] = {
      gfx::Rect(0, 0, W, H),          gfx::Rect(3, 2, 17, 9),     gfx::Rect(W - 5, H - 4, W, H),
      gfx::Rect(10, 0, 11, H),        gfx::Rect(0, 5, W, 6),      gfx::Rect(-10, -10, 5, 4),
      gfx::Rect(40, 20, W + 20, H + 9), gfx::Rect(W + 3, 2, W + 9, 8),
  };
  TluVistaPanel* outer = AddPicturePanel(Form, gfx::Bounds(0, 0, 300, 150));
  // A translucent panel between the picture and the tested one, so a capture has to go through a
  // parent that itself captures its own parent.
  TluVistaPanel* middle = AddPanel(outer, gfx::Bounds(20, 15, 200, 100));
  middle->SetStyle(vgSimple);
  middle->SetColor1(gfx::RGB(30, 60, 90));
  middle->SetOpacity(170);
  TluVistaPanel* panel = AddPanel(middle, gfx::Bounds(9, 6, W, H));
  panel->SetColor1(gfx::RGB(200, 40, 90));
  panel->SetColor2(gfx::RGB(20, 220, 140));
  panel->SetCenter(true);
  panel->SetPicture(testing::MakeTestPicture(13, 11));
  panel->SetFrames({frLeft, frTop, frRight, frBottom});
  ShowForm();
  for (const TClippedCase& c : cases) {
    panel->SetStyle(c.Style);
    panel->SetOpacity(c.Opacity);
    host::TBitmap full(W, H);
    // The unclipped paint with the same settings is the reference, so this test compares two
    // paints and does not check the colours themselves.
    testing::PaintInto(*panel, full);
    for (const gfx::TRect& clip : clips) {
      SCOPED_TRACE("style " + std::to_string(static_cast<int>(c.Style)) + ", opacity " + std::to_string(c.Opacity) +
                   ", clip " + std::to_string(clip.Left) + "," + std::to_string(clip.Top) + " - " +
                   std::to_string(clip.Right) + "," + std::to_string(clip.Bottom));
      host::TBitmap clipped(W, H);
      Fill(clipped, Marker);
      testing::PaintClippedInto(*panel, clipped, clip);
      // A gradient or tiling that started at the clip's corner instead of the client origin would
      // differ inside; painting past the clip would replace the marker outside.
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
          ASSERT_EQ(At(clipped, x, y), gfx::PtInRect(clip, {x, y}) ? At(full, x, y) : Marker) << x << "," << y;
    }
  }
}

TEST_F(VistaPanelPaint, CaptureBeyondTheParentsEdgeKeepsTheBitmapsPixels) {
  TluVistaPanel* outer = AddPicturePanel(Form, gfx::Bounds(5, 5, 100, 50));
  TluVistaPanel* inner = AddPanel(outer, gfx::Bounds(80, 30, 40, 40));
  ShowForm();
  host::TBitmap bitmap(40, 40);
  Fill(bitmap, Marker);
  const host::HDC dc = bitmap.Handle();
  const int level = dc->SaveLevel();
  // Calls the capture directly, without a paint around it, so only the parent's pixels can reach
  // the bitmap.
  TluVistaPanelAccess::DrawParentImage(*inner, bitmap.Canvas());
  // The inner panel starts at (80, 30) in a parent of 100 x 50, so only 100 - 80 = 20 columns and
  // 50 - 30 = 20 rows lie over it. The rest must not be cleared.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(At(bitmap, x, y), x < 20 && y < 20 ? PicturePixel(80 + x, 30 + y) : Marker) << x << "," << y;

  // Origin and clip are as before: drawing at (0, 0) lands on the top-left pixel again.
  gfx::TPoint origin{-1, -1};
  host::GetViewportOrgEx(dc, &origin);
  // The point starts as (-1, -1), so a call that failed to fill it in could not pass for a
  // restored origin.
  EXPECT_EQ(origin, (gfx::TPoint{0, 0}));
  gfx::TRect box;
  host::GetClipBox(dc, &box);
  EXPECT_EQ(box, gfx::Rect(0, 0, 40, 40));
  // Each saved context state has been restored; a leftover level would build up with each capture.
  EXPECT_EQ(dc->SaveLevel(), level);
}

TEST_F(VistaPanelPaint, CaptureOnTheFormShowsTheFormsColour) {
  Form->SetColor(gfx::RGB(12, 34, 56));
  TluVistaPanel* panel = AddPanel(Form, gfx::Bounds(20, 200, 30, 20));
  ShowForm();
  host::TBitmap bitmap(30, 20);
  TluVistaPanelAccess::DrawParentImage(*panel, bitmap.Canvas());
  EXPECT_EQ(At(bitmap, 0, 0), Rgb(12, 34, 56));
  // The opposite corner, (29, 19) of 30 x 20, shows that the form's colour covers the whole
  // bitmap.
  EXPECT_EQ(At(bitmap, 29, 19), Rgb(12, 34, 56));

  TluVistaPanel* orphan = AddOrphanPanel(30, 20);
  Fill(bitmap, Marker);
  TluVistaPanelAccess::DrawParentImage(*orphan, bitmap.Canvas());
  // With no parent the capture draws nothing. The white that a panel without a parent blends over
  // therefore does not come from this call.
  EXPECT_EQ(At(bitmap, 0, 0), Marker);
}

// A graphic whose drawing fails, as a broken image would.
class TFailingGraphic : public host::TGraphic {
 public:
  // A size above zero gives the panel something to tile, so the paint gets as far as Draw.
  int Width() const override { return 4; }
  int Height() const override { return 4; }
  void Draw(host::TCanvas&, const gfx::TRect&) const override { throw std::runtime_error("cannot draw"); }
  // The panel keeps its own copy of a picture, so the copy has to fail in the same way.
  std::unique_ptr<host::TGraphic> Clone() const override { return std::make_unique<TFailingGraphic>(); }
  std::string_view ClassName() const override { return "TFailingGraphic"; }
  void LoadFromBytes(std::span<const std::uint8_t>) override {}
  std::vector<std::uint8_t> SaveToBytes() const override { return {}; }
};

TEST_F(VistaPanelPaint, AFailingPaintReleasesCanvasesAndContextStates) {
  TluVistaPanel* outer = AddPanel(Form, gfx::Bounds(0, 0, 100, 80));
  TluVistaPanel* inner = AddPanel(outer, gfx::Bounds(10, 10, 40, 30));
  inner->SetStyle(vgSimple);
  // Below 255, so the simple style has to capture its parent instead of painting over it.
  inner->SetOpacity(128);
  // Must come before the failing picture is set: the form's own paint would otherwise throw here,
  // outside the EXPECT_THROW.
  ShowForm();
  const TFailingGraphic failing;
  host::TPicture picture;
  picture.SetGraphic(&failing);
  outer->SetStyle(vgImage);
  outer->SetPicture(picture);

  // The inner panel's capture makes the outer one paint, which fails inside the capture.
  host::TBitmap bitmap(40, 30);
  const host::HDC dc = bitmap.Handle();
  // The exception leaves the outer panel's Draw and passes through the outer paint, the capture
  // and the inner paint, and each of them has to undo its changes on the way out.
  EXPECT_THROW(testing::PaintInto(*inner, bitmap), std::runtime_error);
  // Both panels were in the middle of painting when the exception came, so both canvases must be
  // unlocked and hold no handle.
  for (TluVistaPanel* panel : {outer, inner}) {
    EXPECT_EQ(panel->Canvas().LockCount(), 0);
    EXPECT_EQ(panel->Canvas().CurrentHandle(), nullptr);
  }
  // Compared with zero because the bitmap's context is new and nothing in the test itself saved a
  // state on it.
  EXPECT_EQ(dc->SaveLevel(), 0);
  gfx::TPoint origin{-1, -1};
  host::GetViewportOrgEx(dc, &origin);
  // The capture has the parent paint in its own coordinates, which needs a shifted origin; left in
  // place, the shift would displace later drawing.
  EXPECT_EQ(origin, (gfx::TPoint{0, 0}));
}

}  // namespace
}  // namespace lu
