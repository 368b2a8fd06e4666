#include "graphics/Region.h"

#include <gtest/gtest.h>

#include <vector>

namespace gfx {
namespace {

long long Area(const TRegion& region) {
  long long area = 0;
  for (const TRect& r : region.Rects()) area += static_cast<long long>(r.Width()) * r.Height();
  return area;
}

bool Disjoint(const TRegion& region) {
  const auto rects = region.Rects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (rects[i].IsEmpty()) return false;
    for (std::size_t j = i + 1; j < rects.size(); ++j)
      if (!Intersect(rects[i], rects[j]).IsEmpty()) return false;
  }
  return true;
}

// The region's pixels inside a 0..20 square, by brute force.
std::vector<bool> Pixels(const TRegion& region) {
  std::vector<bool> out;
  for (int y = -2; y < 22; ++y)
    for (int x = -2; x < 22; ++x) out.push_back(region.Contains(Point(x, y)));
  return out;
}

TEST(GeometryTest, RectanglesAreRightAndBottomExclusive) {
  const TRect r = Rect(2, 3, 6, 8);
  EXPECT_TRUE(PtInRect(r, Point(2, 3)));
  EXPECT_TRUE(PtInRect(r, Point(5, 7)));
  EXPECT_FALSE(PtInRect(r, Point(6, 7)));
  EXPECT_FALSE(PtInRect(r, Point(5, 8)));
  EXPECT_TRUE(Rect(5, 5, 5, 9).IsEmpty());
  EXPECT_TRUE(Rect(5, 5, 3, 9).IsEmpty());
  TRect inflated = r;
  InflateRect(inflated, 1, -1);
  EXPECT_EQ(inflated, Rect(1, 4, 7, 7));
  EXPECT_EQ(Intersect(r, Rect(4, 0, 10, 5)), Rect(4, 3, 6, 5));
  EXPECT_EQ(Intersect(r, Rect(6, 0, 10, 5)), TRect{});
  EXPECT_EQ(Union(r, Rect(9, 9, 9, 20)), r);
}

TEST(RegionTest, UnionOfOverlappingRectsStaysDisjointAndCountsOverlapOnce) {
  TRegion region(Rect(0, 0, 10, 10));
  region.Union(Rect(5, 5, 15, 15));
  region.Union(Rect(2, 2, 4, 4));  // already covered
  EXPECT_TRUE(Disjoint(region));
  EXPECT_EQ(Area(region), 100 + 100 - 25);
  EXPECT_TRUE(region.Contains(Point(14, 14)));
  EXPECT_FALSE(region.Contains(Point(12, 2)));
  EXPECT_EQ(region.BoundingBox(), Rect(0, 0, 15, 15));
}

TEST(RegionTest, SubtractLeavesAFrameAroundAHole) {
  TRegion region(Rect(0, 0, 10, 10));
  region.Subtract(Rect(3, 3, 7, 7));
  EXPECT_TRUE(Disjoint(region));
  EXPECT_EQ(Area(region), 100 - 16);
  EXPECT_FALSE(region.Contains(Point(3, 3)));
  EXPECT_TRUE(region.Contains(Point(7, 7)));
  region.Subtract(Rect(-5, -5, 50, 50));
  EXPECT_TRUE(region.IsEmpty());
}

TEST(RegionTest, IntersectWithRegionKeepsOnlyCommonPixels) {
  TRegion a(Rect(0, 0, 10, 10));
  a.Subtract(Rect(3, 3, 7, 7));
  TRegion b(Rect(5, 0, 20, 20));
  b.Union(Rect(0, 8, 20, 12));
  TRegion both = a;
  both.Intersect(b);
  EXPECT_TRUE(Disjoint(both));
  std::vector<bool> expected;
  for (int y = -2; y < 22; ++y)
    for (int x = -2; x < 22; ++x) expected.push_back(a.Contains(Point(x, y)) && b.Contains(Point(x, y)));
  EXPECT_EQ(Pixels(both), expected);
  both.Intersect(TRegion{});
  EXPECT_TRUE(both.IsEmpty());
}

TEST(RegionTest, SameAreaIgnoresTheDecomposition) {
  TRegion split(Rect(0, 0, 5, 10));
  split.Union(Rect(5, 0, 10, 10));
  TRegion whole(Rect(0, 0, 10, 10));
  EXPECT_TRUE(split.SameArea(whole));
  whole.Subtract(Rect(9, 9, 10, 10));
  EXPECT_FALSE(split.SameArea(whole));
}

TEST(RegionTest, EmptyRectsAddNothingAndOffsetMovesEverything) {
  TRegion region(Rect(4, 4, 2, 8));
  EXPECT_TRUE(region.IsEmpty());
  region.Union(Rect(0, 0, 0, 10));
  EXPECT_TRUE(region.IsEmpty());
  region.Union(Rect(1, 1, 3, 3));
  region.Offset(10, -1);
  EXPECT_TRUE(region.Contains(Point(11, 0)));
  EXPECT_FALSE(region.Contains(Point(1, 1)));
  EXPECT_TRUE(region.Intersects(Rect(12, 1, 20, 20)));
  EXPECT_FALSE(region.Intersects(Rect(13, 0, 20, 20)));
}

// A union that leaves the region exactly filling its bounding box holds that one rectangle;
// one inside an existing rectangle changes nothing.
TEST(RegionTest, UnionThatFillsTheBoundingBoxBecomesOneRectangle) {
  TRegion region(Rect(0, 0, 10, 4));
  region.Union(Rect(0, 4, 10, 9));
  region.Union(Rect(3, 2, 8, 7));  // inside
  ASSERT_EQ(region.Rects().size(), 1u);
  EXPECT_EQ(region.Rects()[0], Rect(0, 0, 10, 9));
  region.Union(Rect(12, 0, 14, 9));  // a gap stays: no merge
  EXPECT_EQ(Area(region), 90 + 18);
  EXPECT_FALSE(region.Contains(Point(11, 3)));
  EXPECT_TRUE(Disjoint(region));
}

// Regions of more rectangles than fit in place move to the heap; copies, moves and
// reassignments between large and small ones keep every pixel.
TEST(RegionTest, RegionsBeyondTheInlineRectanglesKeepTheirPixelsThroughCopiesAndMoves) {
  TRegion many(Rect(0, 0, 20, 20));
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j) many.Subtract(Rect(1 + 3 * i, 1 + 3 * j, 2 + 3 * i, 2 + 3 * j));
  ASSERT_GT(many.Rects().size(), TRectList::InlineCapacity);
  EXPECT_EQ(Area(many), 400 - 49);
  EXPECT_TRUE(Disjoint(many));
  const std::vector<bool> expected = Pixels(many);

  TRegion copy = many;
  EXPECT_EQ(Pixels(copy), expected);
  TRegion small(Rect(2, 2, 4, 4));
  small = many;  // small storage takes a large region
  EXPECT_EQ(Pixels(small), expected);
  TRegion moved = std::move(copy);
  EXPECT_EQ(Pixels(moved), expected);

  moved.Intersect(Rect(0, 0, 20, 1));  // back to one rectangle, in the heap storage
  EXPECT_EQ(moved.Rects().size(), 1u);
  many = moved;
  EXPECT_EQ(Pixels(many), Pixels(TRegion(Rect(0, 0, 20, 1))));
  many.Reset(Rect(5, 5, 5, 9));
  EXPECT_TRUE(many.IsEmpty());
}

}  // namespace
}  // namespace gfx
