/*
 * Draws through the device contexts of small in-memory bitmaps, then reads the pixels back with
 * ScanLine, GetPixel or Snapshot and compares them with worked-out values. Origin and clip are
 * state held by the context, so the order of calls matters: logical coordinates are shifted by the
 * origin in force, and a clip stays where it was put when the origin moves later. The blit,
 * stretch and gradient tests compute the expected colour pixel by pixel, often from PatternPixel.
 * The far-coordinate tests run a table of drawing callbacks against one window and check that the
 * rest of the bitmap keeps its pixels.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "PixelTestSupport.h"
#include "host/drawing/Bitmap.h"
#include "host/gdi/DeviceContext.h"

namespace host::testing {
namespace {

// Turns a stored pixel into a TColor, so that a scan line entry can be compared with constants
// such as gfx::clWhite.
gfx::TColor Colour(const gfx::TRGB24& p) { return gfx::RGB(p.R, p.G, p.B); }

// Saves are numbered from 1, and restoring a level also removes it, which is why SaveLevel is 0 at
// the end.
TEST(SaveRestoreTest, DrawingAtTheOriginAfterARestoreLandsTopLeftAgain) {
  TBitmap bitmap(20, 20);
  HDC dc = bitmap.Handle();
  const int level = SaveDC(dc);
  EXPECT_EQ(level, 1);
  gfx::TPoint before;
  GetViewportOrgEx(dc, &before);
  SetViewportOrgEx(dc, before.X - 5, before.Y - 7, nullptr);  // as a parent capture does
  // The rectangle is logical: with the origin at (-5, -7) it covers device columns 0 to 2 and rows
  // 0 to 1.
  IntersectClipRect(dc, 5, 7, 8, 9);
  EXPECT_EQ(SetPixel(dc, 5, 7, gfx::clRed), gfx::clRed);
  // Logical (10, 10) is device (5, 3), well inside the 20 x 20 bitmap, so only the clip can refuse
  // it.
  EXPECT_EQ(SetPixel(dc, 10, 10, gfx::clRed), CLR_INVALID);  // clipped
  EXPECT_EQ(bitmap.ScanLine(0)[0], Rgb(255, 0, 0));
  ASSERT_TRUE(RestoreDC(dc, level));
  EXPECT_EQ(dc->SaveLevel(), 0);
  SetPixel(dc, 0, 0, gfx::clBlue);
  SetPixel(dc, 19, 19, gfx::clBlue);  // the clip has gone too
  EXPECT_EQ(bitmap.ScanLine(0)[0], Rgb(0, 0, 255));
  EXPECT_EQ(bitmap.ScanLine(19)[19], Rgb(0, 0, 255));
  gfx::TPoint after;
  GetViewportOrgEx(dc, &after);
  EXPECT_EQ(after, before);
}

// A positive argument names a level and a negative one counts back from the newest. Either way the
// chosen level and those above it are dropped.
TEST(SaveRestoreTest, NestedLevelsRestoreByNumberOrRelatively) {
  TBitmap bitmap(4, 4);
  HDC dc = bitmap.Handle();
  auto origin = [dc] {
    gfx::TPoint p;
    GetViewportOrgEx(dc, &p);
    return p.X;
  };
  // Level k holds origin k - 1.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(SaveDC(dc), k);
    SetViewportOrgEx(dc, k, 0, nullptr);
  }
  EXPECT_TRUE(RestoreDC(dc, -1));  // the last save
  EXPECT_EQ(origin(), 3);
  EXPECT_EQ(dc->SaveLevel(), 3);
  // Level 3 is the newest here, so -2 picks level 2, which holds origin 1, and leaves only level
  // 1.
  EXPECT_TRUE(RestoreDC(dc, -2));  // two saves back: level 2
  EXPECT_EQ(origin(), 1);
  EXPECT_EQ(dc->SaveLevel(), 1);
  // Dropped numbers are used again: with one level left the next save is 2, not 5.
  EXPECT_EQ(SaveDC(dc), 2);
  SetViewportOrgEx(dc, 9, 0, nullptr);
  // Goes straight to level 1 past level 2, so the origin 9 set above is lost along with the later
  // save.
  EXPECT_TRUE(RestoreDC(dc, 1));
  EXPECT_EQ(origin(), 0);
  EXPECT_EQ(dc->SaveLevel(), 0);
}

// With one save only 1 and -1 are valid. A failed restore must leave both the origin and the saved
// level alone.
TEST(SaveRestoreTest, LevelsThatDoNotExistFailAndChangeNothing) {
  TBitmap bitmap(4, 4);
  HDC dc = bitmap.Handle();
  SaveDC(dc);
  SetViewportOrgEx(dc, 2, 2, nullptr);
  // INT_MIN is listed because it has no positive int counterpart: code that simply negates a
  // relative level would overflow.
  for (int level : {0, 2, 5, -2, INT_MIN, INT_MAX}) EXPECT_FALSE(RestoreDC(dc, level)) << level;
  gfx::TPoint p;
  GetViewportOrgEx(dc, &p);
  EXPECT_EQ(p, (gfx::TPoint{2, 2}));
  EXPECT_EQ(dc->SaveLevel(), 1);
  EXPECT_FALSE(RestoreDC(nullptr, 1));
}

// A context can be built with a clip of its own. Restoring has to return to that region, not to
// the whole surface.
TEST(SaveRestoreTest, RestoreKeepsTheContextsOwnClip) {
  TSurface surface(10, 10, true);
  TDeviceContext paint(&surface, gfx::TRegion(gfx::Rect(2, 2, 6, 6)));
  const int level = SaveDC(&paint);
  IntersectClipRect(&paint, 0, 0, 3, 3);
  RestoreDC(&paint, level);
  // Pixel (1, 1) lies in the surface and in the dropped 3 x 3 rectangle but outside the context's
  // own clip. Pixel (5, 5) below is the reverse case, showing that the temporary narrowing has
  // gone.
  EXPECT_EQ(SetPixel(&paint, 1, 1, gfx::clBlack), CLR_INVALID);
  EXPECT_EQ(SetPixel(&paint, 5, 5, gfx::clBlack), gfx::clBlack);
  gfx::TRect box;
  EXPECT_EQ(GetClipBox(&paint, &box), SIMPLEREGION);
  EXPECT_EQ(box, gfx::Rect(2, 2, 6, 6));
}

// GetClipBox answers in logical coordinates, so the same device region reads differently once the
// origin changes.
TEST(ClipTest, ClipIsFixedInDeviceSpaceWhenTheOriginMovesLater) {
  TBitmap bitmap(12, 12);
  HDC dc = bitmap.Handle();
  SetViewportOrgEx(dc, 5, 5, nullptr);
  EXPECT_EQ(IntersectClipRect(dc, 0, 0, 2, 2), SIMPLEREGION);
  gfx::TRect box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box, gfx::Rect(0, 0, 2, 2));
  SetViewportOrgEx(dc, 0, 0, nullptr);
  GetClipBox(dc, &box);
  // The region was set as logical (0, 0)-(2, 2) under origin (5, 5), which is device (5, 5)-(7,
  // 7). With the origin back at zero both systems agree.
  EXPECT_EQ(box, gfx::Rect(5, 5, 7, 7));
  EXPECT_EQ(SetPixel(dc, 0, 0, gfx::clBlack), CLR_INVALID);
  EXPECT_EQ(SetPixel(dc, 6, 6, gfx::clBlack), gfx::clBlack);
  // The new rectangle starts at 8 and the clip ends at 7, so nothing is left. An empty clip
  // refuses all drawing and does not mean unclipped.
  EXPECT_EQ(IntersectClipRect(dc, 8, 8, 20, 20), NULLREGION);
  EXPECT_EQ(SetPixel(dc, 6, 6, gfx::clBlack), CLR_INVALID);
}

TEST(ClipTest, ExcludeClipRectCutsAHole) {
  TBitmap bitmap(6, 6);
  HDC dc = bitmap.Handle();
  // A square with a hole cannot be described by one rectangle, hence COMPLEXREGION.
  EXPECT_EQ(ExcludeClipRect(dc, 2, 2, 4, 4), COMPLEXREGION);
  FillRect(dc, gfx::Rect(0, 0, 6, 6), gfx::clBlack);
  EXPECT_EQ(bitmap.ScanLine(2)[2], WhitePixel);
  EXPECT_EQ(bitmap.ScanLine(1)[2], BlackPixel);
  // Right and bottom edges are exclusive: the hole covers 2 and 3, so (4, 4) is painted.
  EXPECT_EQ(bitmap.ScanLine(4)[4], BlackPixel);
}

TEST(GetPixelTest, GivesInvalidOutsideTheClipAndTheSurface) {
  TBitmap bitmap(6, 6);
  HDC dc = bitmap.Handle();
  bitmap.ScanLine(3)[4] = Rgb(1, 2, 3);
  EXPECT_EQ(GetPixel(dc, 4, 3), gfx::RGB(1, 2, 3));
  SetViewportOrgEx(dc, 1, 1, nullptr);
  // Origin (1, 1) turns logical (3, 2) into device (4, 3), the pixel written above.
  EXPECT_EQ(GetPixel(dc, 3, 2), gfx::RGB(1, 2, 3));
  IntersectClipRect(dc, 0, 0, 2, 2);
  EXPECT_EQ(GetPixel(dc, 3, 2), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, 1, 1), gfx::clWhite);
  // This is device (0, 0), a real pixel of the bitmap, but the clip starts at device (1, 1).
  EXPECT_EQ(GetPixel(dc, -1, -1), CLR_INVALID);
  // Adding the origin to INT_MAX does not fit an int. The answer must still be invalid, not the
  // colour of some wrapped position.
  EXPECT_EQ(GetPixel(dc, INT_MAX, INT_MIN), CLR_INVALID);
  EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}

// Black source pixels become the destination's text colour and white ones its background colour,
// and only then is the AND applied.
TEST(BitBltTest, SrcAndWithAMonochromeSourceMapsThroughTextAndBackgroundColour) {
  TBitmap source(3, 1);
  source.ScanLine(0)[0] = BlackPixel;
  source.ScanLine(0)[1] = Rgb(200, 200, 200);  // not white: black on a two-level bitmap
  // Switching to monochrome rewrites the stored pixels: the light grey becomes black, and the
  // untouched third pixel stays white.
  source.SetMonochrome(true);
  EXPECT_EQ(source.ScanLine(0)[1], BlackPixel);

  TBitmap mask(3, 1);
  for (int x = 0; x < 3; ++x) mask.ScanLine(0)[x] = Rgb(0xF0, 0x0F, 0xFF);
  HDC dc = mask.Handle();
  SetTextColor(dc, gfx::RGB(0x3C, 0xFF, 0x00));
  SetBkColor(dc, gfx::RGB(0xFF, 0x00, 0x0F));
  ASSERT_TRUE(BitBlt(dc, 0, 0, 3, 1, source.Handle(), 0, 0, SRCAND));
  // Text colour applied: F0 & 3C = 30, 0F & FF = 0F, FF & 00 = 00. The white pixel at index 2 uses
  // the background instead: F0 & FF = F0, 0F & 00 = 00, FF & 0F = 0F.
  EXPECT_EQ(mask.ScanLine(0)[0], Rgb(0x30, 0x0F, 0x00));
  EXPECT_EQ(mask.ScanLine(0)[1], Rgb(0x30, 0x0F, 0x00));
  EXPECT_EQ(mask.ScanLine(0)[2], Rgb(0xF0, 0x00, 0x0F));

  // The way a glyph silhouette goes into a blur mask: black text, white background.
  TBitmap blurMask(3, 1);
  // A colour that is neither black nor white shows that AND with a white background leaves the
  // destination exactly as it was.
  blurMask.ScanLine(0)[2] = Rgb(9, 99, 199);
  SetTextColor(blurMask.Handle(), gfx::clBlack);
  SetBkColor(blurMask.Handle(), gfx::clWhite);
  BitBlt(blurMask.Handle(), 0, 0, 3, 1, source.Handle(), 0, 0, SRCAND);
  EXPECT_EQ(blurMask.ScanLine(0)[0], BlackPixel);
  EXPECT_EQ(blurMask.ScanLine(0)[1], BlackPixel);
  EXPECT_EQ(blurMask.ScanLine(0)[2], Rgb(9, 99, 199));
}

TEST(BitBltTest, SrcCopyAndSrcAndOfColourSources) {
  TBitmap source(2, 2);
  FillPattern(source);
  TBitmap copy(2, 2);
  BitBlt(copy.Handle(), 0, 0, 2, 2, source.Handle(), 0, 0, SRCCOPY);
  EXPECT_EQ(Snapshot(copy), Snapshot(source));
  TBitmap anded(2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) anded.ScanLine(y)[x] = Rgb(0x0F, 0xF0, 0x3C);
  BitBlt(anded.Handle(), 0, 0, 2, 2, source.Handle(), 0, 0, SRCAND);
  const gfx::TRGB24 s = PatternPixel(1, 1);
  // TRGB24 is initialised in the order blue, green, red, so the masks appear here in the reverse
  // of the Rgb call above.
  EXPECT_EQ(anded.ScanLine(1)[1], (gfx::TRGB24{static_cast<std::uint8_t>(s.B & 0x3C),
                                               static_cast<std::uint8_t>(s.G & 0xF0),
                                               static_cast<std::uint8_t>(s.R & 0x0F)}));
}

// Each context applies its own origin to its own coordinates, and a source pixel that does not
// exist leaves its target pixel unpainted.
TEST(BitBltTest, HonoursBothOriginsAndSkipsSourcePixelsOutsideTheSource) {
  TBitmap source(4, 4);
  FillPattern(source);
  TBitmap dest(6, 6);
  SetViewportOrgEx(dest.Handle(), 1, 2, nullptr);
  SetViewportOrgEx(source.Handle(), -1, 0, nullptr);
  // Logical source (2, 1) is device (1, 1); the block reaches beyond the source's right edge.
  BitBlt(dest.Handle(), 0, 0, 4, 2, source.Handle(), 2, 1, SRCCOPY);
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(dest.ScanLine(2)[1 + x], PatternPixel(1 + x, 1));
    EXPECT_EQ(dest.ScanLine(3)[1 + x], PatternPixel(1 + x, 2));
  }
  // Source columns 1 to 4 are asked for and column 4 does not exist, so the last target column
  // keeps its white.
  EXPECT_EQ(dest.ScanLine(2)[4], WhitePixel);
  EXPECT_EQ(dest.ScanLine(1)[1], WhitePixel);
}

// How far the destination block lies from the source block. Shifts of at most 2 keep the 4 x 3
// block overlapping itself and inside the 8 x 7 bitmap, so no clipping hides a mistake.
struct ShiftCase {
  int Dx, Dy;
};

class OverlappingBlitTest : public ::testing::TestWithParam<ShiftCase> {};

// A block moved within one bitmap arrives as it was before the move, whichever way the
// source and destination rows overlap.
TEST_P(OverlappingBlitTest, MovesTheBlockAsItWasBefore) {
  const auto [dx, dy] = GetParam();
  TBitmap bitmap(8, 7);
  FillPattern(bitmap);
  BitBlt(bitmap.Handle(), 2 + dx, 2 + dy, 4, 3, bitmap.Handle(), 2, 2, SRCCOPY);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 8; ++x) {
      // Pixels outside the destination keep the pattern, including source pixels the block has
      // left. For shift (1, 0), pixel (3, 2) expects pattern (2, 2), while (4, 2) needs the old
      // (3, 2), which a plain left-to-right copy would already have overwritten.
      const bool moved = x >= 2 + dx && x < 6 + dx && y >= 2 + dy && y < 5 + dy;
      const gfx::TRGB24 expected = moved ? PatternPixel(x - dx, y - dy) : PatternPixel(x, y);
      EXPECT_EQ(bitmap.ScanLine(y)[x], expected) << "at " << x << "," << y;
    }
}

// Both signs on each axis and on the diagonals, so that no single fixed copying order can pass all
// the cases.
INSTANTIATE_TEST_SUITE_P(Directions, OverlappingBlitTest,
                         ::testing::Values(ShiftCase{0, 1}, ShiftCase{0, -1}, ShiftCase{1, 0}, ShiftCase{-1, 0},
                                           ShiftCase{1, 1}, ShiftCase{-1, -1}, ShiftCase{2, -1},
                                           ShiftCase{-2, 2}));

TEST(StretchBltTest, SamplesTheNearestSourceRowAndColumn) {
  TBitmap source(3, 2);
  FillPattern(source);
  TBitmap up(6, 4);
  ASSERT_TRUE(StretchBlt(up.Handle(), 0, 0, 6, 4, source.Handle(), 0, 0, 3, 2, SRCCOPY));
  // At exactly twice the size, each source pixel covers a 2 x 2 block.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(up.ScanLine(y)[x], PatternPixel(x / 2, y / 2)) << x << "," << y;

  TBitmap wide(8, 1);
  FillPattern(wide);
  TBitmap down(3, 1);
  StretchBlt(down.Handle(), 0, 0, 3, 1, wide.Handle(), 0, 0, 8, 1, SRCCOPY);
  // Centres of the three target columns fall on source columns 1.33, 4 and 6.67.
  EXPECT_EQ(down.ScanLine(0)[0], PatternPixel(1, 0));
  EXPECT_EQ(down.ScanLine(0)[1], PatternPixel(4, 0));
  EXPECT_EQ(down.ScanLine(0)[2], PatternPixel(6, 0));
  // A negative target width is refused; it does not mirror the image.
  EXPECT_FALSE(StretchBlt(down.Handle(), 0, 0, -3, 1, wide.Handle(), 0, 0, 8, 1, SRCCOPY));
}

TEST(StretchBltTest, StretchingWithinOneBitmapReadsTheOriginalPixels) {
  TBitmap bitmap(4, 4);
  FillPattern(bitmap);
  // The 2 x 2 source lies inside the 4 x 4 target. Writing in place would lose data: target (1, 0)
  // takes source (0, 0), but target (2, 0) still needs the old (1, 0).
  StretchBlt(bitmap.Handle(), 0, 0, 4, 4, bitmap.Handle(), 0, 0, 2, 2, SRCCOPY);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(bitmap.ScanLine(y)[x], PatternPixel(x / 2, y / 2)) << x << "," << y;
}

// A one-column source stretched across a clip with a hole, with SRCCOPY and SRCAND: every
// target pixel inside the clip is the source row nearest to its centre (combined with what
// was there for SRCAND), every other pixel keeps its colour.
TEST(StretchBltTest, AStretchedColumnMatchesNearestRowSamplingThroughAClipWithAHole) {
  TBitmap column(1, 5);
  FillPattern(column);
  for (const std::uint32_t rop : {SRCCOPY, SRCAND}) {
    // A new target for each operation, because SRCAND depends on what was there before and the
    // clip would carry over too.
    TBitmap target(9, 12);
    FillPattern(target);
    const std::vector<gfx::TRGB24> before = Snapshot(target);
    HDC dc = target.Handle();
    ExcludeClipRect(dc, 3, 4, 6, 7);
    ASSERT_TRUE(StretchBlt(dc, 1, 1, 7, 10, column.Handle(), 0, 0, 1, 5, rop));
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 9; ++x) {
        gfx::TRGB24 expected = before[static_cast<std::size_t>(y * 9 + x)];
        const bool inside = x >= 1 && x < 8 && y >= 1 && y < 11 && !(x >= 3 && x < 6 && y >= 4 && y < 7);
        if (inside) {
          // Centre of target row y - 1 out of 10, scaled to 5 source rows in integers. For y = 4
          // this is 7 * 5 / 20 = 1, and for the last row, y = 10, it is 19 * 5 / 20 = 4, so the
          // index stays in range.
          const gfx::TRGB24 s = PatternPixel(0, (2 * (y - 1) + 1) * 5 / 20);
          if (rop == SRCAND)
            expected = gfx::TRGB24{static_cast<std::uint8_t>(expected.B & s.B), static_cast<std::uint8_t>(expected.G & s.G),
                                   static_cast<std::uint8_t>(expected.R & s.R)};
          else
            expected = s;
        }
        EXPECT_EQ(target.ScanLine(y)[x], expected) << x << "," << y << " rop " << rop;
      }
  }
}

TEST(GradientFillTest, VerticalFillPaintsUniformRowsFromTopColourTowardsBottomColour) {
  TBitmap bitmap(5, 6);
  // Channels are 16 bits wide with the visible value in the high byte. The second vertex is
  // exclusive, so columns 1 to 3 and rows 1 to 4 are painted.
  const TRIVERTEX vertices[2] = {{1, 1, 0x0000, 0x8000, 0xFF00, 0}, {4, 5, 0x8000, 0x0000, 0xFF00, 0}};
  const GRADIENT_RECT rect{0, 1};
  ASSERT_TRUE(GradientFill(bitmap.Handle(), vertices, 2, &rect, 1, GRADIENT_FILL_RECT_V));
  // Row i of four: 0x8000 * i / 4, in the high byte.
  const int steps[4] = {0, 32, 64, 96};
  for (int i = 0; i < 4; ++i) {
    // Green falls as red rises: the second row has red 32 and green 96. The bottom colour itself
    // is not reached, since the last row is only three quarters of the way.
    for (int x = 1; x < 4; ++x) EXPECT_EQ(bitmap.ScanLine(1 + i)[x], Rgb(steps[i], 128 - steps[i], 255)) << i;
    EXPECT_EQ(bitmap.ScanLine(1 + i)[0], WhitePixel);
    EXPECT_EQ(bitmap.ScanLine(1 + i)[4], WhitePixel);
  }
  EXPECT_EQ(bitmap.ScanLine(0)[2], WhitePixel);
  EXPECT_EQ(bitmap.ScanLine(5)[2], WhitePixel);
  // Far vertices: the bitmap's rows lie half way between them.
  const TRIVERTEX far[2] = {{0, INT_MIN, 0x0000, 0, 0, 0}, {5, INT_MAX, 0xFF00, 0, 0, 0}};
  GradientFill(bitmap.Handle(), far, 2, &rect, 1, GRADIENT_FILL_RECT_V);
  // The vertices are further apart than an int can hold. Half of 0xFF00 is 0x7F80, whose high byte
  // is 127.
  EXPECT_EQ(bitmap.ScanLine(0)[0], Rgb(127, 0, 0));
  // The members are indexes into the vertex array; with two vertices, index 2 is out of range and
  // the call must fail.
  const GRADIENT_RECT bad{0, 2};
  EXPECT_FALSE(GradientFill(bitmap.Handle(), vertices, 2, &bad, 1, GRADIENT_FILL_RECT_V));
}

// Each primitive is given coordinates far outside a 10 x 10 window of a larger bitmap
// (origin and clip put the window at device (10, 5)); nothing outside the window changes.
struct FarCase {
  // Also serves as the test's name suffix, so it has to be unique and made of identifier
  // characters.
  std::string Name;
  std::function<void(HDC window, HDC source)> Draw;
};

class FarCoordinatesTest : public ::testing::TestWithParam<FarCase> {};

TEST_P(FarCoordinatesTest, ChangeNothingOutsideTheSurfaceWindow) {
  TBitmap bitmap(30, 20);
  FillPattern(bitmap);
  const std::vector<gfx::TRGB24> before = Snapshot(bitmap);
  TBitmap source(4, 4);
  HDC dc = bitmap.Handle();
  // The origin comes first because the clip rectangle is logical; in the other order the window
  // would sit at device (0, 0).
  SetViewportOrgEx(dc, 10, 5, nullptr);
  IntersectClipRect(dc, 0, 0, 10, 10);
  SelectPen(dc, TPenDesc{gfx::clBlack, 1, TPenStyle::psSolid});
  GetParam().Draw(dc, source.Handle());
  const std::vector<gfx::TRGB24> after = Snapshot(bitmap);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      // Pixels inside the window are free to change: this test is only about drawing that escapes
      // it.
      if (x >= 10 && x < 20 && y >= 5 && y < 15) continue;
      // ASSERT stops at the first stray pixel, where EXPECT could report up to 500 of them.
      ASSERT_EQ(after[static_cast<std::size_t>(y * 30 + x)], before[static_cast<std::size_t>(y * 30 + x)])
          << "at " << x << "," << y;
    }
}

// Its width and height are 2^32 - 1, so computing right minus left in int would overflow.
const gfx::TRect Everything{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

INSTANTIATE_TEST_SUITE_P(
    Primitives, FarCoordinatesTest,
    ::testing::Values(
        FarCase{"FillEverything", [](HDC dc, HDC) { FillRect(dc, Everything, gfx::clRed); }},
        FarCase{"FillInverted", [](HDC dc, HDC) { FillRect(dc, gfx::Rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN), 0); }},
        FarCase{"FillEmpty", [](HDC dc, HDC) { FillRect(dc, gfx::Rect(-5, 3, -5, 8), 0); }},
        FarCase{"FillFarRight", [](HDC dc, HDC) { FillRect(dc, gfx::Rect(INT_MAX - 1, 0, INT_MAX, 5), 0); }},
        FarCase{"FillNegative", [](HDC dc, HDC) { FillRect(dc, gfx::Rect(-30, -30, -1, -1), 0); }},
        FarCase{"Pixels",
                [](HDC dc, HDC) {
                  // -1 and 10 are the nearest values outside the window. The extremes overflow or
                  // fall far away once the origin is added.
                  for (int v : {INT_MIN, INT_MIN + 1, -11, -1, 10, 11, INT_MAX - 1, INT_MAX}) {
                    SetPixel(dc, v, 0, 0);
                    SetPixel(dc, 0, v, 0);
                    SetPixel(dc, v, v, 0);
                  }
                }},
        FarCase{"Lines",
                [](HDC dc, HDC) {
                  // Every pairing of endpoints, 1296 lines in all: level, upright, slanted, of
                  // zero length, and crossing or missing the window.
                  const int far[] = {INT_MIN, -100, 0, 5, 100, INT_MAX};
                  for (int x0 : far)
                    for (int y0 : far)
                      for (int x1 : far)
                        for (int y1 : far) {
                          MoveToEx(dc, x0, y0, nullptr);
                          LineTo(dc, x1, y1);
                        }
                }},
        FarCase{"Polyline",
                [](HDC dc, HDC) {
                  const gfx::TPoint points[] = {{INT_MIN, 3}, {INT_MAX, 3}, {4, INT_MIN}, {4, INT_MAX}, {-9, -9}};
                  Polyline(dc, points, 5);
                }},
        FarCase{"BlitHuge", [](HDC dc, HDC src) { BitBlt(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX, src, 0, 0, SRCCOPY); }},
        FarCase{"BlitFarSource",
                [](HDC dc, HDC src) {
                  BitBlt(dc, -2, -2, 20, 20, src, INT_MIN, INT_MAX, SRCCOPY);
                  BitBlt(dc, -2, -2, 20, 20, src, INT_MAX, INT_MIN, SRCAND);
                  BitBlt(dc, INT_MAX - 3, 0, INT_MAX, 20, src, INT_MIN, 0, SRCCOPY);
                }},
        FarCase{"BlitFromItself",
                [](HDC dc, HDC) {
                  BitBlt(dc, -3, -3, 16, 16, dc, 2, 2, SRCCOPY);
                  // Logical (-10, -5) is device (0, 0), so the source block starts outside the
                  // window while the target is exactly the window.
                  BitBlt(dc, 0, 0, 10, 10, dc, -10, -5, SRCCOPY);
                }},
        FarCase{"Stretch",
                [](HDC dc, HDC src) {
                  StretchBlt(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX, src, 0, 0, 4, 4, SRCCOPY);
                  StretchBlt(dc, -5, -5, 30, 30, src, INT_MIN, INT_MIN, INT_MAX, INT_MAX, SRCCOPY);
                  StretchBlt(dc, 0, 0, 10, 10, src, -3, -3, 10, 10, SRCAND);
                }},
        FarCase{"Gradient",
                [](HDC dc, HDC) {
                  const TRIVERTEX v[2] = {{INT_MIN, INT_MIN, 0, 0xFF00, 0, 0}, {INT_MAX, INT_MAX, 0xFF00, 0, 0, 0}};
                  const GRADIENT_RECT r{0, 1};
                  GradientFill(dc, v, 2, &r, 1, GRADIENT_FILL_RECT_V);
                  GradientFill(dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H);
                }},
        FarCase{"FarOrigin",
                [](HDC dc, HDC) {
                  // Replaces the origin set by the test but not the clip, which stays on the same
                  // device window.
                  SetViewportOrgEx(dc, INT_MAX, INT_MIN, nullptr);
                  FillRect(dc, Everything, gfx::clBlue);
                  SetPixel(dc, INT_MIN, INT_MAX, 0);
                  MoveToEx(dc, INT_MIN, INT_MAX, nullptr);
                  LineTo(dc, 0, 0);
                }},
        FarCase{"FarClip",
                [](HDC dc, HDC) {
                  IntersectClipRect(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
                  ExcludeClipRect(dc, INT_MAX - 1, INT_MIN, INT_MAX, INT_MAX);
                  FillRect(dc, Everything, gfx::clGreen);
                }}),
    [](const ::testing::TestParamInfo<FarCase>& info) { return info.param.Name; });

// Complements the table above, which a primitive that draws nothing at all would also pass.
TEST(FarCoordinatesTest, FillOfEverythingFillsTheWholeWindow) {
  TBitmap bitmap(30, 20);
  HDC dc = bitmap.Handle();
  SetViewportOrgEx(dc, 10, 5, nullptr);
  IntersectClipRect(dc, 0, 0, 10, 10);
  FillRect(dc, Everything, gfx::clRed);
  EXPECT_EQ(bitmap.ScanLine(5)[10], Rgb(255, 0, 0));
  EXPECT_EQ(bitmap.ScanLine(14)[19], Rgb(255, 0, 0));
  EXPECT_EQ(Colour(bitmap.ScanLine(15)[19]), gfx::clWhite);
}

// A block whose far edges were clamped still maps each pixel to its own source pixel.
TEST(FarCoordinatesTest, BlitFromFarOffsetsStillCopiesTheMatchingPixels) {
  TBitmap source(4, 4);
  FillPattern(source);
  TBitmap dest(4, 4);
  // The 10 keeps the width below in range: 4 - far is 2147483642, just under INT_MAX.
  const int far = INT_MIN + 10;
  // Both blocks start at the same offset, so column x must receive source column x. Clamping the
  // target edge without moving the source by the same amount would shift the picture.
  BitBlt(dest.Handle(), far, 0, 4 - far, 4, source.Handle(), far, 0, SRCCOPY);
  EXPECT_EQ(Snapshot(dest), Snapshot(source));
}

}  // namespace
}  // namespace host::testing
