// A clip or update region: a set of non-overlapping rectangles, held without the heap while
// there are only a few of them.
#pragma once

#include <span>

#include "graphics/Geometry.h"
#include "graphics/RectList.h"

namespace gfx {

class TRegion {
 public:
  TRegion() = default;
  explicit TRegion(const TRect& rect);

  bool IsEmpty() const { return Rects_.empty(); }
  std::span<const TRect> Rects() const { return Rects_.View(); }
  TRect BoundingBox() const;
  bool Contains(TPoint p) const;
  bool Intersects(const TRect& rect) const;

  void Clear() { Rects_.clear(); }
  // Becomes the one rectangle (nothing when it is empty), keeping the storage.
  void Reset(const TRect& rect);
  void Union(const TRect& rect);
  void Union(const TRegion& other);
  void Intersect(const TRect& rect);
  void Intersect(const TRegion& other);
  void Subtract(const TRect& rect);
  void Subtract(const TRegion& other);
  void Offset(int dx, int dy);
  // out becomes this region cut to rect, in out's storage.
  void IntersectInto(const TRect& rect, TRegion& out) const;

  // Same covered pixels, whatever the decomposition.
  bool SameArea(const TRegion& other) const;

 private:
  TRectList Rects_;
};

}  // namespace gfx
