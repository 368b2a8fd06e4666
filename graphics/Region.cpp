#include "graphics/Region.h"

#include <cstdint>
#include <utility>

namespace gfx {
namespace {

// Appends the parts of r that lie outside cut (up to four rectangles).
void AppendDifference(TRectList& out, const TRect& r, const TRect& cut) {
  const TRect overlap = ::gfx::Intersect(r, cut);
  if (overlap.IsEmpty()) {
    out.push_back(r);
    return;
  }
  if (r.Top < overlap.Top) out.push_back(TRect{r.Left, r.Top, r.Right, overlap.Top});
  if (overlap.Bottom < r.Bottom) out.push_back(TRect{r.Left, overlap.Bottom, r.Right, r.Bottom});
  if (r.Left < overlap.Left) out.push_back(TRect{r.Left, overlap.Top, overlap.Left, overlap.Bottom});
  if (overlap.Right < r.Right) out.push_back(TRect{overlap.Right, overlap.Top, r.Right, overlap.Bottom});
}

}  // namespace

TRegion::TRegion(const TRect& rect) {
  if (!rect.IsEmpty()) Rects_.push_back(rect);
}

void TRegion::Reset(const TRect& rect) {
  Rects_.clear();
  if (!rect.IsEmpty()) Rects_.push_back(rect);
}

TRect TRegion::BoundingBox() const {
  TRect box{};
  for (const TRect& r : Rects_) box = gfx::Union(box, r);
  return box;
}

bool TRegion::Contains(TPoint p) const {
  for (const TRect& r : Rects_)
    if (PtInRect(r, p)) return true;
  return false;
}

bool TRegion::Intersects(const TRect& rect) const {
  for (const TRect& r : Rects_)
    if (!::gfx::Intersect(r, rect).IsEmpty()) return true;
  return false;
}

namespace {

// Pixels of a rectangle, for any int coordinates.
unsigned __int128 AreaOf(const TRect& r) {
  return static_cast<unsigned __int128>(static_cast<std::int64_t>(r.Right) - r.Left) *
         static_cast<unsigned __int128>(static_cast<std::int64_t>(r.Bottom) - r.Top);
}

bool Covers(const TRect& outer, const TRect& inner) {
  return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
         outer.Bottom >= inner.Bottom;
}

}  // namespace

void TRegion::Union(const TRect& rect) {
  if (rect.IsEmpty()) return;
  // Most unions add what one rectangle holds already.
  for (const TRect& existing : Rects_)
    if (Covers(existing, rect)) return;
  // Keep the rectangles disjoint: add only what is not covered yet.
  TRectList pieces;
  pieces.push_back(rect);
  TRectList next;
  for (const TRect& existing : Rects_) {
    next.clear();
    for (const TRect& piece : pieces) AppendDifference(next, piece, existing);
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  Rects_.append(pieces.View());
  // Pieces that together fill their bounding box become that one rectangle.
  if (Rects_.size() > 1) {
    const TRect box = BoundingBox();
    unsigned __int128 area = 0;
    for (const TRect& r : Rects_) area += AreaOf(r);
    if (area == AreaOf(box)) Reset(box);
  }
}

void TRegion::Union(const TRegion& other) {
  for (const TRect& r : other.Rects_) Union(r);
}

void TRegion::Intersect(const TRect& rect) {
  // In place: the overlaps never outnumber the rectangles they come from.
  std::size_t kept = 0;
  for (const TRect& r : Rects_) {
    const TRect overlap = ::gfx::Intersect(r, rect);
    if (!overlap.IsEmpty()) Rects_[kept++] = overlap;
  }
  Rects_.resize_down(kept);
}

void TRegion::IntersectInto(const TRect& rect, TRegion& out) const {
  out.Rects_.clear();
  for (const TRect& r : Rects_) {
    const TRect overlap = ::gfx::Intersect(r, rect);
    if (!overlap.IsEmpty()) out.Rects_.push_back(overlap);
  }
}

void TRegion::Intersect(const TRegion& other) {
  if (other.Rects_.size() == 1) {
    Intersect(other.Rects_[0]);
    return;
  }
  TRectList out;
  for (const TRect& a : Rects_)
    for (const TRect& b : other.Rects_) {
      const TRect overlap = ::gfx::Intersect(a, b);
      if (!overlap.IsEmpty()) out.push_back(overlap);
    }
  Rects_ = std::move(out);
}

void TRegion::Subtract(const TRect& rect) {
  if (rect.IsEmpty()) return;
  TRectList out;
  for (const TRect& r : Rects_) AppendDifference(out, r, rect);
  Rects_ = std::move(out);
}

void TRegion::Subtract(const TRegion& other) {
  for (const TRect& r : other.Rects_) Subtract(r);
}

void TRegion::Offset(int dx, int dy) {
  for (TRect& r : Rects_) OffsetRect(r, dx, dy);
}

bool TRegion::SameArea(const TRegion& other) const {
  TRegion a = *this;
  a.Subtract(other);
  TRegion b = other;
  b.Subtract(*this);
  return a.IsEmpty() && b.IsEmpty();
}

}  // namespace gfx
