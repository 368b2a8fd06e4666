// A clip or update region: a set of pixels held as rectangles in bands. The rectangles are
// ordered by top, then left; those of one band share top and bottom, lie apart from each
// other (touching ones are joined), and a band follows the one above only where it differs
// from it. Each set of pixels therefore has exactly one list of rectangles, and two regions
// combine in one sweep down both lists, in time linear in their rectangles. Few rectangles
// are held without the heap.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "graphics/Geometry.h"
#include "graphics/RectList.h"

namespace gfx {

class TRegionScratch;

class TRegion {
 public:
  TRegion() = default;
  explicit TRegion(const TRect& rect);
  TRegion(const TRegion&) = default;
  TRegion& operator=(const TRegion&) = default;
  // A region moved from is empty.
  TRegion(TRegion&& other) noexcept : Rects_(std::move(other.Rects_)), Box_(std::exchange(other.Box_, TRect{})) {}
  TRegion& operator=(TRegion&& other) noexcept {
    Rects_ = std::move(other.Rects_);
    Box_ = std::exchange(other.Box_, TRect{});
    return *this;
  }

  bool IsEmpty() const { return Rects_.empty(); }
  std::span<const TRect> Rects() const { return Rects_.View(); }
  TRect BoundingBox() const { return Box_; }
  bool Contains(TPoint p) const;
  bool Intersects(const TRect& rect) const;

  void Clear();
  // Becomes the one rectangle (nothing when it is empty), keeping the storage.
  void Reset(const TRect& rect);
  void Union(const TRect& rect);
  void Union(const TRegion& other);
  void Intersect(const TRect& rect);
  void Intersect(const TRegion& other);
  void Subtract(const TRect& rect);
  void Subtract(const TRegion& other);
  // Coordinates beyond the int range saturate.
  void Offset(int dx, int dy);
  // out becomes this region cut to rect, in out's storage.
  void IntersectInto(const TRect& rect, TRegion& out) const;

  // This region becomes a combined with b, in its own storage; neither may be this region.
  void AssignUnion(const TRegion& a, const TRegion& b);
  void AssignIntersection(const TRegion& a, const TRegion& b);
  void AssignDifference(const TRegion& a, const TRegion& b);
  // The union of any number of rectangles, overlapping or not, in O(n log n) for n of them
  // (halves joined pairwise); scratch holds the working space between calls, so that a caller
  // that keeps it repeats the operation without allocating.
  void AssignUnion(std::span<const TRect> rects, TRegionScratch& scratch);
  // Takes away the union of the rectangles, the same way.
  void Subtract(std::span<const TRect> rects, TRegionScratch& scratch);

  // Same covered pixels (the decomposition is unique, so: the same rectangles).
  bool SameArea(const TRegion& other) const;

 private:
  void UnionOfRange(std::span<const TRect> sorted, TRegionScratch& scratch, std::size_t depth);
  void UpdateBox();

  TRectList Rects_;
  TRect Box_{};
};

// Working space of the many-rectangle operations.
class TRegionScratch {
 public:
  TRegionScratch() = default;
  TRegionScratch(const TRegionScratch&) = delete;
  TRegionScratch& operator=(const TRegionScratch&) = delete;

 private:
  friend class TRegion;
  std::vector<TRect> Sorted_;
  std::vector<TRegion> Halves_;  // two a level of the pairwise joins
  TRegion Result_;
  TRegion Difference_;
};

}  // namespace gfx
