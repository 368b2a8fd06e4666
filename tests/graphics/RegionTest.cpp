/*
 * Checks rectangle arithmetic and the set operations of TRegion against measures that do not
 * depend on how a region is stored: summed areas, pairwise disjointness and sets of pixels
 * gathered through Contains. The early tests use small shapes worked out by hand. The later ones
 * drive union, subtraction and intersection with seeded pseudo-random rectangles, apply the same
 * step to a plain pixel set, and compare the two. A further check holds the order and shape of the
 * stored rectangles to the banded form, since two regions can cover the same pixels with different
 * rectangles. The seed is printed on a mismatch, so a failing sequence can be found again.
 */
#include "graphics/Region.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace gfx {
namespace {

// The sum equals the number of covered pixels only while the rectangles do not overlap, so tests
// pair it with Disjoint. The width is widened before the multiplication, which keeps the product
// out of int range trouble.
long long Area(const TRegion& region) {
  long long area = 0;
  for (const TRect& r : region.Rects()) area += static_cast<long long>(r.Width()) * r.Height();
  return area;
}

// Compares each rectangle with those after it, so a pair is looked at once. An empty rectangle in
// the list fails as well, because a region should not store one; an empty region passes.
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
  // The scan runs two pixels past the 0..20 square on each side, so a pixel that strays just
  // outside a shape shows up as a difference too.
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
  // A right edge left of the left edge counts as empty, just like zero width.
  EXPECT_TRUE(Rect(5, 5, 3, 9).IsEmpty());
  TRect inflated = r;
  // A positive amount grows and a negative one shrinks, per axis: left 2 - 1 = 1 and right 6 + 1 =
  // 7, while top 3 + 1 = 4 and bottom 8 - 1 = 7.
  InflateRect(inflated, 1, -1);
  EXPECT_EQ(inflated, Rect(1, 4, 7, 7));
  EXPECT_EQ(Intersect(r, Rect(4, 0, 10, 5)), Rect(4, 3, 6, 5));
  // The two rectangles share the edge x = 6 but no pixel. The result is the all-zero rectangle
  // rather than a zero-width one at x = 6, so empty results compare equal.
  EXPECT_EQ(Intersect(r, Rect(6, 0, 10, 5)), TRect{});
  // An empty operand is ignored; taking its corners into account would have stretched the result
  // to (9, 20).
  EXPECT_EQ(Union(r, Rect(9, 9, 9, 20)), r);
}

TEST(RegionTest, UnionOfOverlappingRectsStaysDisjointAndCountsOverlapOnce) {
  TRegion region(Rect(0, 0, 10, 10));
  region.Union(Rect(5, 5, 15, 15));
  region.Union(Rect(2, 2, 4, 4));  // already covered
  EXPECT_TRUE(Disjoint(region));
  // The two 10 by 10 squares share 5..10 on both axes, which is 25 pixels to be counted once. The
  // third rectangle lies inside the first and adds nothing.
  EXPECT_EQ(Area(region), 100 + 100 - 25);
  EXPECT_TRUE(region.Contains(Point(14, 14)));
  // This point lies in the bounding box but in neither square, so a Contains that looked at the
  // box alone would fail here.
  EXPECT_FALSE(region.Contains(Point(12, 2)));
  EXPECT_EQ(region.BoundingBox(), Rect(0, 0, 15, 15));
}

TEST(RegionTest, SubtractLeavesAFrameAroundAHole) {
  TRegion region(Rect(0, 0, 10, 10));
  region.Subtract(Rect(3, 3, 7, 7));
  EXPECT_TRUE(Disjoint(region));
  EXPECT_EQ(Area(region), 100 - 16);
  // The hole is half-open like any rectangle: its corner (3, 3) is gone, while (7, 7) still
  // belongs to the frame.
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
  // The intersection works on a copy, because the expected pixels below are computed from the
  // untouched a and b.
  TRegion both = a;
  both.Intersect(b);
  EXPECT_TRUE(Disjoint(both));
  std::vector<bool> expected;
  // Same bounds and same row-by-row order as Pixels, otherwise the two vectors could not be
  // compared element by element.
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
  // Takes away the single pixel (9, 9), so 99 pixels stand against 100 and the smallest possible
  // difference must be noticed.
  whole.Subtract(Rect(9, 9, 10, 10));
  EXPECT_FALSE(split.SameArea(whole));
}

TEST(RegionTest, EmptyRectsAddNothingAndOffsetMovesEverything) {
  TRegion region(Rect(4, 4, 2, 8));
  EXPECT_TRUE(region.IsEmpty());
  region.Union(Rect(0, 0, 0, 10));
  EXPECT_TRUE(region.IsEmpty());
  region.Union(Rect(1, 1, 3, 3));
  // The square (1, 1, 3, 3) becomes (11, 0, 13, 2). The probe starting at x = 12 therefore shares
  // the pixel (12, 1), and the one starting at x = 13 just misses because the right edge is
  // exclusive.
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
  // Punches 49 one-pixel holes at 1, 4, ... 19 on both axes. In banded form that gives seven rows
  // with holes, of seven spans each, and seven plain bands between them: 56 rectangles.
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j) many.Subtract(Rect(1 + 3 * i, 1 + 3 * j, 2 + 3 * i, 2 + 3 * j));
  // Guards the purpose of the test: if the inline capacity grew past this region's rectangle
  // count, the copies and moves below would no longer exercise heap storage.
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

  // The first row of holes is at y = 1, so the strip y = 0 is unbroken and comes out as one
  // rectangle of 20 by 1.
  moved.Intersect(Rect(0, 0, 20, 1));  // back to one rectangle, in the heap storage
  EXPECT_EQ(moved.Rects().size(), 1u);
  many = moved;
  EXPECT_EQ(Pixels(many), Pixels(TRegion(Rect(0, 0, 20, 1))));
  many.Reset(Rect(5, 5, 5, 9));
  EXPECT_TRUE(many.IsEmpty());
}

}  // namespace
}  // namespace gfx

namespace gfx {
namespace {

// A set of pixels on a small grid, the model every region operation is checked against; it
// reaches beyond every rectangle made below.
constexpr int ModelOrigin = -4;
// With the origin at -4 the grid covers -4..43. RandomRect places edges between -2 and 36, so
// there is an empty margin on all sides in which stray pixels would be seen.
constexpr int ModelSize = 48;
using TPixelSet = std::vector<bool>;

TPixelSet PixelsOf(const TRegion& region) {
  TPixelSet out(ModelSize * ModelSize);
  for (int y = 0; y < ModelSize; ++y)
    for (int x = 0; x < ModelSize; ++x) out[y * ModelSize + x] = region.Contains(Point(x + ModelOrigin, y + ModelOrigin));
  return out;
}

TPixelSet PixelsOfRect(const TRect& r) {
  TPixelSet out(ModelSize * ModelSize);
  for (int y = 0; y < ModelSize; ++y)
    for (int x = 0; x < ModelSize; ++x) out[y * ModelSize + x] = PtInRect(r, Point(x + ModelOrigin, y + ModelOrigin));
  return out;
}

// The banded form: ordered by top then left, one top and bottom a band, spans apart within a
// band, bands apart in y or different in their spans, and the kept bounding box exact.
::testing::AssertionResult Banded(const TRegion& region) {
  const auto rects = region.Rects();
  TRect box{};
  std::size_t previous = 0, start = 0;
  bool havePrevious = false;
  // Each turn handles one band, the run start..end of rectangles with the same top. The first
  // rectangle always matches itself, so end moves on and the loop finishes.
  while (start < rects.size()) {
    std::size_t end = start;
    while (end < rects.size() && rects[end].Top == rects[start].Top) {
      const TRect& r = rects[end];
      if (r.IsEmpty()) return ::testing::AssertionFailure() << "empty rectangle at " << end;
      if (r.Bottom != rects[start].Bottom) return ::testing::AssertionFailure() << "ragged band at " << end;
      // Touching counts as a failure, not just overlapping: spans 0..5 and 5..10 in one band must
      // have been stored as 0..10.
      if (end > start && rects[end - 1].Right >= r.Left)
        return ::testing::AssertionFailure() << "touching spans at " << end;
      box = Union(box, r);
      ++end;
    }
    if (havePrevious) {
      if (rects[previous].Bottom > rects[start].Top) return ::testing::AssertionFailure() << "bands overlap at " << start;
      // Two bands that meet in y and have the same spans should have been one taller band.
      // Comparing the counts first also keeps previous + k inside the earlier band. A gap in y or
      // one differing span makes the split legitimate.
      bool same = rects[previous].Bottom == rects[start].Top && start - previous == end - start;
      for (std::size_t k = 0; same && k < end - start; ++k)
        same = rects[previous + k].Left == rects[start + k].Left && rects[previous + k].Right == rects[start + k].Right;
      if (same) return ::testing::AssertionFailure() << "bands not joined at " << start;
    }
    havePrevious = true;
    previous = start;
    start = end;
  }
  // The box starts out all zero and grows by Union, which ignores empty operands. For an empty
  // region it stays that way, so the region must report the same.
  if (!(region.BoundingBox() == box)) return ::testing::AssertionFailure() << "bounding box off";
  return ::testing::AssertionSuccess();
}

// A linear congruential generator whose unsigned state wraps by definition. The caller owns the
// state, and each number drawn advances it. The low eight bits are dropped because in such a
// generator they repeat after short periods.
TRect RandomRect(std::uint32_t& state) {
  const auto next = [&state](int range) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(range));
  };
  // Left and top fall in -2..25 and the sizes in 0..11; a size of 0 gives the empty rectangles
  // that the operations must ignore.
  const int left = next(28) - 2, top = next(28) - 2;
  return Rect(left, top, left + next(12), top + next(12));  // some empty
}

// Random sequences of every operation, with rectangles and with regions, against the pixel
// model: the same pixels, and always the banded form.
TEST(RegionTest, EveryOperationKeepsThePixelsOfItsModelAndTheBandedForm) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    std::uint32_t state = seed;
    TRegion region;
    TPixelSet model(ModelSize * ModelSize);
    for (int step = 0; step < 40; ++step) {
      const TRect r = RandomRect(state);
      TRegion other;
      TPixelSet otherModel(ModelSize * ModelSize);
      // Gathers up to three rectangles into one region, overlapping or empty ones included, so the
      // region operands are more than plain rectangles.
      for (int k = 0; k < 3; ++k) {
        const TRect part = RandomRect(state);
        other.Union(part);
        const TPixelSet partModel = PixelsOfRect(part);
        for (std::size_t i = 0; i < otherModel.size(); ++i) otherModel[i] = otherModel[i] || partModel[i];
      }
      const TPixelSet rectModel = PixelsOfRect(r);
      // The top four bits give 0..15, reduced to 0..6. Union and subtraction of a rectangle, 0 and
      // 1, come from three of the sixteen values and the rest from two.
      const int op = static_cast<int>(state >> 28) % 7;
      for (std::size_t i = 0; i < model.size(); ++i) {
        switch (op) {
          case 0: model[i] = model[i] || rectModel[i]; break;
          case 1: model[i] = model[i] && !rectModel[i]; break;
          case 2: model[i] = model[i] && rectModel[i]; break;
          case 3: model[i] = model[i] || otherModel[i]; break;
          case 4: model[i] = model[i] && !otherModel[i]; break;
          case 5: model[i] = model[i] && otherModel[i]; break;
          default: break;
        }
      }
      switch (op) {
        case 0: region.Union(r); break;
        case 1: region.Subtract(r); break;
        case 2: region.Intersect(r); break;
        case 3: region.Union(other); break;
        case 4: region.Subtract(other); break;
        case 5: region.Intersect(other); break;
        // IntersectInto writes its result to cut and must leave region alone. The model is not
        // changed for this case either, so the common check after the switch would expose a change
        // to region.
        default: {
          TRegion cut;
          region.IntersectInto(r, cut);
          TPixelSet cutModel = model;
          for (std::size_t i = 0; i < cutModel.size(); ++i) cutModel[i] = cutModel[i] && rectModel[i];
          ASSERT_EQ(PixelsOf(cut), cutModel) << "seed " << seed << " step " << step;
          ASSERT_TRUE(Banded(cut)) << "seed " << seed << " step " << step;
        }
      }
      ASSERT_EQ(PixelsOf(region), model) << "seed " << seed << " step " << step << " op " << op;
      ASSERT_TRUE(Banded(region)) << "seed " << seed << " step " << step << " op " << op;
      // Asked after the operation, against the updated model: true as soon as one pixel is in both
      // the region and the rectangle.
      EXPECT_EQ(region.Intersects(r), [&] {
        for (std::size_t i = 0; i < model.size(); ++i)
          if (model[i] && rectModel[i]) return true;
        return false;
      }()) << "seed " << seed << " step " << step;
    }
  }
}

// The union of many rectangles at once, and their subtraction, give the pixels of one
// union after another, with one scratch reused across calls.
TEST(RegionTest, UnionAndSubtractionOfManyRectanglesMatchOneAtATime) {
  TRegionScratch scratch;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    std::uint32_t state = seed * 7919u;
    // Between 1 and 17 rectangles: seed 17 gives a single one and seed 16 gives seventeen.
    std::vector<TRect> rects(seed % 17 + 1);
    for (TRect& r : rects) r = RandomRect(state);
    TRegion oneByOne;
    for (const TRect& r : rects) oneByOne.Union(r);
    TRegion atOnce(Rect(1, 1, 2, 2));  // replaced, not added to
    atOnce.AssignUnion(rects, scratch);
    EXPECT_EQ(PixelsOf(atOnce), PixelsOf(oneByOne)) << "seed " << seed;
    EXPECT_TRUE(atOnce.SameArea(oneByOne)) << "seed " << seed;
    EXPECT_TRUE(Banded(atOnce)) << "seed " << seed;

    TRegion cut(Rect(0, 0, 24, 24));
    cut.Subtract(rects, scratch);
    TRegion expected(Rect(0, 0, 24, 24));
    // Subtracting the list in one call must equal subtracting the union of its members, however
    // they overlap.
    expected.Subtract(oneByOne);
    EXPECT_TRUE(cut.SameArea(expected)) << "seed " << seed;
    EXPECT_TRUE(Banded(cut)) << "seed " << seed;
  }
  TRegion none(Rect(0, 0, 4, 4));
  // A list holding nothing but an empty rectangle still replaces the old 4 by 4 content, leaving
  // an empty region.
  none.AssignUnion(std::vector<TRect>{Rect(3, 3, 3, 9)}, scratch);
  EXPECT_TRUE(none.IsEmpty());
}

// Offsets past the int range saturate instead of wrapping, and the region stays banded.
TEST(RegionTest, OffsetSaturatesAtTheEdgeOfTheIntRange) {
  TRegion region(Rect(0, 0, 10, 10));
  region.Subtract(Rect(2, 2, 4, 4));
  // The right edge would be 10 + INT_MAX - 5, which does not fit, so it stops at INT_MAX and the
  // width shrinks from 10 to 5. The hole moves to INT_MAX - 3..INT_MAX - 1, leaving a span one
  // pixel wide to its right, so no stored rectangle becomes empty.
  region.Offset(INT_MAX - 5, 0);
  EXPECT_EQ(region.BoundingBox(), Rect(INT_MAX - 5, 0, INT_MAX, 10));
  EXPECT_TRUE(Banded(region));
  EXPECT_TRUE(region.Contains(Point(INT_MAX - 1, 9)));
}

}  // namespace
}  // namespace gfx
