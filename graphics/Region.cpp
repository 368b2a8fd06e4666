#include "graphics/Region.h"

namespace gfx {
namespace {

// Appends the parts of r that lie outside cut (up to four rectangles).
void AppendDifference(std::vector<TRect>& out, const TRect& r, const TRect& cut) {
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

void TRegion::Union(const TRect& rect) {
  if (rect.IsEmpty()) return;
  // Keep the rectangles disjoint: add only what is not covered yet.
  std::vector<TRect> pieces{rect};
  for (const TRect& existing : Rects_) {
    std::vector<TRect> next;
    for (const TRect& piece : pieces) AppendDifference(next, piece, existing);
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  Rects_.insert(Rects_.end(), pieces.begin(), pieces.end());
}

void TRegion::Union(const TRegion& other) {
  for (const TRect& r : other.Rects_) Union(r);
}

void TRegion::Intersect(const TRect& rect) {
  std::vector<TRect> out;
  for (const TRect& r : Rects_) {
    const TRect overlap = ::gfx::Intersect(r, rect);
    if (!overlap.IsEmpty()) out.push_back(overlap);
  }
  Rects_.swap(out);
}

void TRegion::Intersect(const TRegion& other) {
  std::vector<TRect> out;
  for (const TRect& a : Rects_)
    for (const TRect& b : other.Rects_) {
      const TRect overlap = ::gfx::Intersect(a, b);
      if (!overlap.IsEmpty()) out.push_back(overlap);
    }
  Rects_.swap(out);
}

void TRegion::Subtract(const TRect& rect) {
  if (rect.IsEmpty()) return;
  std::vector<TRect> out;
  for (const TRect& r : Rects_) AppendDifference(out, r, rect);
  Rects_.swap(out);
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
