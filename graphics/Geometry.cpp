/*
 * Moves, resizes and combines rectangles, reducing empty overlaps and unions to the zero
 * rectangle.
 */
#include "graphics/Geometry.h"

namespace gfx {

// Shrinking too far inverts the rectangle: 0..10 with dx -6 becomes 6..4, which IsEmpty reports as
// empty.
void InflateRect(TRect& rect, int dx, int dy) {
  rect.Left -= dx;
  rect.Top -= dy;
  rect.Right += dx;
  rect.Bottom += dy;
}

void OffsetRect(TRect& rect, int dx, int dy) {
  rect.Left += dx;
  rect.Right += dx;
  rect.Top += dy;
  rect.Bottom += dy;
}

TRect Offset(TRect rect, int dx, int dy) {
  OffsetRect(rect, dx, dy);
  return rect;
}

TRect Intersect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  if (r.IsEmpty()) return TRect{};
  return r;
}

bool IntersectRect(TRect& out, const TRect& a, const TRect& b) {
  // The overlap is complete before out is written, so out may be a or b.
  out = Intersect(a, b);
  return !out.IsEmpty();
}

TRect Union(const TRect& a, const TRect& b) {
  // An empty side's position would still stretch the min and max below.
  if (a.IsEmpty()) return b.IsEmpty() ? TRect{} : b;
  if (b.IsEmpty()) return a;
  return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom)};
}

}  // namespace gfx
