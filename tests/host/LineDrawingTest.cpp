/*
 * Strokes lines onto small in-memory bitmaps and compares the exact set of pixels they leave with
 * a set written out or computed by the test. The rule under test is half-open: a line paints its
 * start and every step after it but leaves out its end, which becomes the current position for the
 * next stroke. Strokes accumulate on a bitmap, so cases that must not mix get a bitmap of their
 * own. Later tests put the same rule through viewport origins, clips, extreme coordinates and the
 * canvas, which shares its position with the device context underneath.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "PixelTestSupport.h"
#include "host/drawing/Bitmap.h"
#include "host/drawing/Canvas.h"
#include "host/gdi/DeviceContext.h"

namespace host::testing {
namespace {

// The result is everything painted on the bitmap so far, not just this line, so a caller that
// wants one line alone must pass a bitmap nothing has drawn on.
PixelSet DrawLine(TBitmap& bitmap, gfx::TPoint from, gfx::TPoint to) {
  MoveToEx(bitmap.Handle(), from.X, from.Y, nullptr);
  LineTo(bitmap.Handle(), to.X, to.Y);
  return Painted(bitmap);
}

struct LineCase {
  gfx::TPoint From, To;
  // A set, so the order in which the pixels are painted is not checked, only which ones.
  PixelSet Expected;
};

class ExactLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ExactLineTest, PaintsTheStartAndStopsBeforeTheEnd) {
  TBitmap bitmap(12, 12);
  EXPECT_EQ(DrawLine(bitmap, GetParam().From, GetParam().To), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ExactLineTest,
    ::testing::Values(LineCase{{2, 5}, {7, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},   // right
                      LineCase{{7, 5}, {2, 5}, {{7, 5}, {6, 5}, {5, 5}, {4, 5}, {3, 5}}},   // left
                      LineCase{{4, 1}, {4, 5}, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},           // down
                      LineCase{{4, 5}, {4, 1}, {{4, 5}, {4, 4}, {4, 3}, {4, 2}}},           // up
                      LineCase{{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},           // down right
                      LineCase{{4, 4}, {0, 0}, {{4, 4}, {3, 3}, {2, 2}, {1, 1}}},           // up left
                      LineCase{{4, 0}, {0, 4}, {{4, 0}, {3, 1}, {2, 2}, {1, 3}}},           // down left
                      LineCase{{0, 4}, {4, 0}, {{0, 4}, {1, 3}, {2, 2}, {3, 1}}},           // up right
                      LineCase{{3, 3}, {4, 3}, {{3, 3}}},                                    // one pixel
                      LineCase{{3, 3}, {3, 3}, {}}));                                        // nothing

// For every end point around a start, in all eight octants: one pixel per step of the
// longer axis, the start painted, the end not, each pixel within half a pixel of the ideal
// line and touching the previous one.
TEST(LineOctantTest, EveryDirectionFollowsTheIdealLine) {
  const gfx::TPoint start{10, 10};
  for (int dy = -7; dy <= 7; ++dy)
    for (int dx = -7; dx <= 7; ++dx) {
      SCOPED_TRACE(::testing::Message() << "dx " << dx << " dy " << dy);
      // Offsets reach 7 either way from (10, 10), so the lines stay within 3 to 17 and the
      // 21-pixel bitmap clips none of them.
      TBitmap bitmap(21, 21);
      const PixelSet painted = DrawLine(bitmap, start, {start.X + dx, start.Y + dy});
      const int n = std::max(std::abs(dx), std::abs(dy));
      ASSERT_EQ(static_cast<int>(painted.size()), n);
      // A line of no length paints nothing, not even its start, so the checks below do not apply
      // to it.
      if (n == 0) continue;
      EXPECT_TRUE(painted.contains({start.X, start.Y}));
      EXPECT_FALSE(painted.contains({start.X + dx, start.Y + dy}));
      for (int i = 0; i < n; ++i) {
        // The pixel at step i along the longer axis.
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        // Signed offset along the longer axis. For dx -7, dy 3 and step 2, major is -2 and ideal
        // is 3 * 2 / 7, about 0.86, so only an across of 1 lies within half a pixel.
        const int major = (xMajor ? dx : dy) < 0 ? -i : i;
        const double ideal = static_cast<double>(xMajor ? dy : dx) * i / n;
        int found = 0;
        for (const auto& [x, y] : painted) {
          const int along = xMajor ? x - start.X : y - start.Y;
          const int across = xMajor ? y - start.Y : x - start.X;
          if (along != major) continue;
          ++found;
          EXPECT_LE(std::abs(across - ideal), 0.5) << "step " << i;
        }
        // With n pixels in total and one found at each of n steps, no stray pixel can remain.
        // Staying within half a pixel of the ideal at every step also keeps neighbours touching,
        // so that needs no check of its own.
        EXPECT_EQ(found, 1) << "step " << i;
      }
    }
}

// Each LineTo begins where the last one ended, so the corner a stroke leaves out is painted by the
// next: (7, 3) comes from the second stroke and (5, 5) from the third. The fourth, from (3, 3)
// towards (6, 5), fills the gap at (5, 4).
TEST(LineTest, DropDownArrowStrokesGiveTheArrowSymbol) {
  TBitmap bitmap(12, 8);
  HDC dc = bitmap.Handle();
  MoveToEx(dc, 3, 3, nullptr);
  LineTo(dc, 7, 3);
  LineTo(dc, 5, 5);
  LineTo(dc, 3, 3);
  LineTo(dc, 6, 5);
  MoveToEx(dc, 2, 2, nullptr);
  LineTo(dc, 9, 2);
  PixelSet expected{{5, 5}};
  for (int x = 2; x <= 8; ++x) expected.emplace(x, 2);
  for (int x = 3; x <= 7; ++x) expected.emplace(x, 3);
  for (int x = 4; x <= 6; ++x) expected.emplace(x, 4);
  EXPECT_EQ(Painted(bitmap), expected);
  gfx::TPoint position;
  // MoveToEx hands back the position it replaces, which is the end of the last stroke although
  // that pixel was never painted.
  MoveToEx(dc, 0, 0, &position);
  EXPECT_EQ(position, (gfx::TPoint{9, 2}));
}

TEST(LineTest, PolylineChainsLinesAndLeavesOutItsLastVertex) {
  TBitmap open(8, 8);
  const gfx::TPoint corner[] = {{1, 1}, {4, 1}, {4, 4}};
  ASSERT_TRUE(Polyline(open.Handle(), corner, 3));
  EXPECT_EQ(Painted(open), (PixelSet{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}));

  TBitmap closed(8, 8);
  // The last vertex repeats the first, so the pixel left out at the end was already painted by the
  // first segment and the outline has no gap.
  const gfx::TPoint square[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 1}};
  ASSERT_TRUE(Polyline(closed.Handle(), square, 5));
  EXPECT_EQ(Painted(closed), (PixelSet{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}}));
  // A single point makes no segment, and the call reports failure.
  EXPECT_FALSE(Polyline(closed.Handle(), square, 1));
}

TEST(LineTest, LinesFollowOriginAndClip) {
  TBitmap bitmap(10, 10);
  HDC dc = bitmap.Handle();
  SetViewportOrgEx(dc, 2, 3, nullptr);
  // The clip is given in logical coordinates, so the origin has to be set first: it becomes x 2 to
  // 4 and y 3 to 7 on the bitmap. The line runs at y 4 from x 1 to 7, which leaves three pixels.
  IntersectClipRect(dc, 0, 0, 3, 5);
  MoveToEx(dc, -1, 1, nullptr);
  LineTo(dc, 6, 1);
  EXPECT_EQ(Painted(bitmap), (PixelSet{{2, 4}, {3, 4}, {4, 4}}));
}

// Straight lines in both directions of both axes through a clip of several rectangles:
// exactly the pixels from the start up to, not including, the end that the clip holds.
TEST(LineTest, StraightLinesThroughAClipWithAHolePaintOnlyTheClippedRun) {
  struct TCase {
    gfx::TPoint From, To;
  };
  // The first four cases start and end off the bitmap and cross the hole, so the line must stop
  // and resume: at x 5 only y 1, 2, 7 and 8 are painted. The last starts just outside the clip at
  // y 9 and ends on its edge at y 1, which stays unpainted.
  const TCase cases[] = {{{-3, 4}, {11, 4}}, {{11, 4}, {-3, 4}}, {{5, -2}, {5, 12}}, {{5, 12}, {5, -2}},
                         {{1, 5}, {9, 5}},   {{4, 9}, {4, 1}}};
  for (const TCase& c : cases) {
    TBitmap bitmap(10, 10);
    HDC dc = bitmap.Handle();
    IntersectClipRect(dc, 1, 1, 9, 9);
    ExcludeClipRect(dc, 3, 3, 7, 7);
    PixelSet expected;
    const int dx = c.To.X > c.From.X ? 1 : c.To.X < c.From.X ? -1 : 0;
    const int dy = c.To.Y > c.From.Y ? 1 : c.To.Y < c.From.Y ? -1 : 0;
    // Walks one pixel at a time and ends only on meeting the end exactly, which holds because
    // every case is horizontal or vertical.
    for (gfx::TPoint p = c.From; p != c.To; p = gfx::TPoint{p.X + dx, p.Y + dy}) {
      const bool inClip = p.X >= 1 && p.X < 9 && p.Y >= 1 && p.Y < 9 && !(p.X >= 3 && p.X < 7 && p.Y >= 3 && p.Y < 7);
      if (inClip) expected.insert({p.X, p.Y});
    }
    EXPECT_EQ(DrawLine(bitmap, c.From, c.To), expected)
        << "(" << c.From.X << "," << c.From.Y << ") to (" << c.To.X << "," << c.To.Y << ")";
  }
}

// A line between the far corners of the coordinate range crosses the bitmap on its exact
// diagonal; one far outside touches nothing.
TEST(LineTest, ExtremeEndPointsPaintOnlyWhatCrossesTheSurface) {
  TBitmap diagonal(6, 6);
  // The distance between these ends is 2^32 - 1 on each axis, more than a 32-bit int holds.
  EXPECT_EQ(DrawLine(diagonal, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}),
            (PixelSet{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
  TBitmap row(6, 6);
  EXPECT_EQ(DrawLine(row, {INT_MIN, 2}, {INT_MAX, 2}),
            (PixelSet{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}));
  TBitmap outside(6, 6);
  // On this line x + y is always -1, so it passes just beside the corner pixel and no point of it
  // has both coordinates on the bitmap.
  EXPECT_TRUE(DrawLine(outside, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}).empty());
  EXPECT_TRUE(DrawLine(outside, {INT_MAX, INT_MAX}, {INT_MAX - 3, INT_MAX}).empty());
}

TEST(CanvasLineTest, LineToStartsAtTheContextsCurrentPosition) {
  TBitmap bitmap(8, 8);
  TCanvas& canvas = bitmap.Canvas();
  canvas.MoveTo(1, 1);
  MoveToEx(canvas.Handle(), 1, 5, nullptr);  // moved behind the canvas's back
  canvas.LineTo(4, 5);
  EXPECT_EQ(Painted(bitmap), (PixelSet{{1, 5}, {2, 5}, {3, 5}}));
  EXPECT_EQ(canvas.PenPos(), (gfx::TPoint{4, 5}));
  MoveToEx(canvas.Handle(), 2, 2, nullptr);
  // PenPos follows a move made on the context directly, so the canvas cannot report a stale
  // position.
  EXPECT_EQ(canvas.PenPos(), (gfx::TPoint{2, 2}));
}

TEST(CanvasLineTest, PenColourResolvesSystemColours) {
  TBitmap bitmap(4, 4);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen().SetColor(gfx::clBtnShadow);
  canvas.MoveTo(0, 0);
  canvas.LineTo(2, 0);
  EXPECT_EQ(bitmap.ScanLine(0)[1], Rgb(0xA0, 0xA0, 0xA0));
  // The end pixel keeps the white of a new bitmap, which shows that the colour above came from the
  // pen.
  EXPECT_EQ(bitmap.ScanLine(0)[2], WhitePixel);
}

}  // namespace
}  // namespace host::testing
