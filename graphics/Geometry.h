// Points and rectangles: x runs right, y runs down, Right and Bottom are exclusive.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace gfx {

struct TPoint {
  int X = 0;
  int Y = 0;
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  // Empty also when inverted.
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(int x, int y) { return TPoint{x, y}; }
constexpr TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }
constexpr TRect Bounds(int left, int top, int width, int height) {
  return TRect{left, top, left + width, top + height};
}

// A coordinate computed in 64 bits, saturated to the int range.
constexpr int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// Moves each side |dx|, |dy| outwards (negative values move them inwards).
void InflateRect(TRect& rect, int dx, int dy);
void OffsetRect(TRect& rect, int dx, int dy);
TRect Offset(TRect rect, int dx, int dy);

// Left and top edges inside, right and bottom outside.
constexpr bool PtInRect(const TRect& rect, TPoint p) {
  return p.X >= rect.Left && p.X < rect.Right && p.Y >= rect.Top && p.Y < rect.Bottom;
}

// The overlap of a and b; an empty result is the zero rectangle.
TRect Intersect(const TRect& a, const TRect& b);
// Writes the overlap into out and tells whether it has pixels.
bool IntersectRect(TRect& out, const TRect& a, const TRect& b);
// The smallest rectangle holding both; empty rectangles are ignored.
TRect Union(const TRect& a, const TRect& b);

}  // namespace gfx
