#include "graphics/Region.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace gfx {
namespace {

enum class TOp { Union, Intersect, Subtract };

constexpr std::int64_t Beyond = std::numeric_limits<std::int64_t>::max();

// One past the last rectangle of the band that starts at i.
std::size_t BandEnd(std::span<const TRect> rects, std::size_t i) {
  std::size_t end = i + 1;
  while (end < rects.size() && rects[end].Top == rects[i].Top) ++end;
  return end;
}

// Appends the span [left, right) to the band being written, joining it to the last one when
// they touch or overlap.
void AppendSpan(TRectList& out, std::size_t bandStart, int left, int right, int top, int bottom) {
  if (out.size() > bandStart && out[out.size() - 1].Right >= left) {
    TRect& last = out[out.size() - 1];
    last.Right = std::max(last.Right, right);
    return;
  }
  out.push_back(TRect{left, top, right, bottom});
}

// The spans of one band of each side combined, as a band from top to bottom.
void CombineSpans(TOp op, std::span<const TRect> a, std::span<const TRect> b, int top, int bottom,
                  TRectList& out) {
  const std::size_t bandStart = out.size();
  std::size_t i = 0, j = 0;
  switch (op) {
    case TOp::Union:
      while (i < a.size() || j < b.size()) {
        const bool fromA = j == b.size() || (i < a.size() && a[i].Left <= b[j].Left);
        const TRect& s = fromA ? a[i++] : b[j++];
        AppendSpan(out, bandStart, s.Left, s.Right, top, bottom);
      }
      break;
    case TOp::Intersect:
      while (i < a.size() && j < b.size()) {
        const int left = std::max(a[i].Left, b[j].Left);
        const int right = std::min(a[i].Right, b[j].Right);
        if (left < right) out.push_back(TRect{left, top, right, bottom});
        if (a[i].Right < b[j].Right)
          ++i;
        else
          ++j;
      }
      break;
    case TOp::Subtract:
      for (; i < a.size(); ++i) {
        int left = a[i].Left;
        const int right = a[i].Right;
        while (j < b.size() && b[j].Right <= left) ++j;
        for (std::size_t k = j; k < b.size() && b[k].Left < right; ++k) {
          if (b[k].Left > left) out.push_back(TRect{left, top, b[k].Left, bottom});
          left = std::max(left, b[k].Right);
          if (left >= right) break;
        }
        if (left < right) out.push_back(TRect{left, top, right, bottom});
      }
      break;
  }
}

// Joins the band just written (from bandStart) to the band before it (from previous) when
// that one ends where it starts and holds the same spans.
void Coalesce(TRectList& out, std::size_t previous, std::size_t bandStart) {
  const std::size_t count = out.size() - bandStart;
  if (count == 0 || previous == bandStart || bandStart - previous != count) return;
  if (out[previous].Bottom != out[bandStart].Top) return;
  for (std::size_t k = 0; k < count; ++k)
    if (out[previous + k].Left != out[bandStart + k].Left || out[previous + k].Right != out[bandStart + k].Right)
      return;
  const int bottom = out[bandStart].Bottom;
  for (std::size_t k = 0; k < count; ++k) out[previous + k].Bottom = bottom;
  out.resize_down(bandStart);
}

// out becomes a op b, both banded; one sweep down the bands of both.
void Combine(TOp op, std::span<const TRect> a, std::span<const TRect> b, TRectList& out) {
  out.clear();
  std::size_t ia = 0, ib = 0;
  std::size_t ea = a.empty() ? 0 : BandEnd(a, 0);
  std::size_t eb = b.empty() ? 0 : BandEnd(b, 0);
  std::size_t previous = 0;  // start of the last band written
  std::int64_t y = std::numeric_limits<std::int64_t>::min();
  for (;;) {
    while (ia < a.size() && a[ia].Bottom <= y) {
      ia = ea;
      ea = ia < a.size() ? BandEnd(a, ia) : ia;
    }
    while (ib < b.size() && b[ib].Bottom <= y) {
      ib = eb;
      eb = ib < b.size() ? BandEnd(b, ib) : ib;
    }
    const bool aLeft = ia < a.size(), bLeft = ib < b.size();
    if (!aLeft && (op != TOp::Union || !bLeft)) break;
    if (!bLeft && op == TOp::Intersect) break;
    const std::int64_t aTop = aLeft ? std::max<std::int64_t>(y, a[ia].Top) : Beyond;
    const std::int64_t bTop = bLeft ? std::max<std::int64_t>(y, b[ib].Top) : Beyond;
    const std::int64_t top = std::min(aTop, bTop);
    const bool aActive = aLeft && aTop <= top, bActive = bLeft && bTop <= top;
    const std::int64_t bottom = std::min(aActive ? std::int64_t{a[ia].Bottom} : aTop,
                                         bActive ? std::int64_t{b[ib].Bottom} : bTop);
    const std::size_t bandStart = out.size();
    const std::span<const TRect> spansA = aActive ? a.subspan(ia, ea - ia) : std::span<const TRect>{};
    const std::span<const TRect> spansB = bActive ? b.subspan(ib, eb - ib) : std::span<const TRect>{};
    CombineSpans(op, spansA, spansB, static_cast<int>(top), static_cast<int>(bottom), out);
    if (out.size() > bandStart) {
      Coalesce(out, previous, bandStart);
      if (out.size() > bandStart) previous = bandStart;
    }
    y = bottom;
  }
}

bool Covers(const TRect& outer, const TRect& inner) {
  return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
         outer.Bottom >= inner.Bottom;
}

// out becomes the banded rectangles `in` cut to clip. out may be the very storage of in:
// each rectangle read gives at most one, written at or before the place it was read from.
void AppendClipped(std::span<const TRect> in, const TRect& clip, TRectList& out) {
  // Bottoms grow down the list: skip the bands that end above the clip.
  std::size_t i = static_cast<std::size_t>(
      std::partition_point(in.begin(), in.end(), [&](const TRect& r) { return r.Bottom <= clip.Top; }) - in.begin());
  const std::size_t size = in.size();
  const TRect* rects = in.data();
  out.clear();
  std::size_t previous = 0;
  while (i < size && rects[i].Top < clip.Bottom) {
    const std::size_t end = BandEnd(in, i);
    const int top = std::max(rects[i].Top, clip.Top);
    const int bottom = std::min(rects[i].Bottom, clip.Bottom);
    const std::size_t bandStart = out.size();
    for (; i < end; ++i) {
      const int left = std::max(rects[i].Left, clip.Left);
      const int right = std::min(rects[i].Right, clip.Right);
      if (left < right) out.push_back(TRect{left, top, right, bottom});
    }
    if (out.size() > bandStart) {
      Coalesce(out, previous, bandStart);
      if (out.size() > bandStart) previous = bandStart;
    }
  }
}

}  // namespace

TRegion::TRegion(const TRect& rect) { Reset(rect); }

void TRegion::Clear() {
  Rects_.clear();
  Box_ = TRect{};
}

void TRegion::Reset(const TRect& rect) {
  Rects_.clear();
  Box_ = TRect{};
  if (rect.IsEmpty()) return;
  Rects_.push_back(rect);
  Box_ = rect;
}

void TRegion::UpdateBox() {
  if (Rects_.empty()) {
    Box_ = TRect{};
    return;
  }
  Box_ = TRect{Rects_[0].Left, Rects_[0].Top, Rects_[0].Right, Rects_[Rects_.size() - 1].Bottom};
  for (std::size_t i = 0; i < Rects_.size(); i = BandEnd(Rects_.View(), i)) {
    Box_.Left = std::min(Box_.Left, Rects_[i].Left);
    Box_.Right = std::max(Box_.Right, Rects_[BandEnd(Rects_.View(), i) - 1].Right);
  }
}

bool TRegion::Contains(TPoint p) const {
  const std::span<const TRect> rects = Rects_.View();
  // Bottoms grow down the list: the first rectangle that ends below p starts p's band.
  auto it = std::partition_point(rects.begin(), rects.end(), [&](const TRect& r) { return r.Bottom <= p.Y; });
  for (; it != rects.end() && it->Top <= p.Y; ++it)
    if (PtInRect(*it, p)) return true;
  return false;
}

bool TRegion::Intersects(const TRect& rect) const {
  if (rect.IsEmpty() || ::gfx::Intersect(Box_, rect).IsEmpty()) return false;
  const std::span<const TRect> rects = Rects_.View();
  auto it = std::partition_point(rects.begin(), rects.end(), [&](const TRect& r) { return r.Bottom <= rect.Top; });
  for (; it != rects.end() && it->Top < rect.Bottom; ++it)
    if (it->Left < rect.Right && rect.Left < it->Right) return true;
  return false;
}

void TRegion::AssignUnion(const TRegion& a, const TRegion& b) {
  Combine(TOp::Union, a.Rects(), b.Rects(), Rects_);
  UpdateBox();
}

void TRegion::AssignIntersection(const TRegion& a, const TRegion& b) {
  Combine(TOp::Intersect, a.Rects(), b.Rects(), Rects_);
  UpdateBox();
}

void TRegion::AssignDifference(const TRegion& a, const TRegion& b) {
  Combine(TOp::Subtract, a.Rects(), b.Rects(), Rects_);
  UpdateBox();
}

void TRegion::Union(const TRect& rect) {
  if (rect.IsEmpty()) return;
  if (IsEmpty()) {
    Reset(rect);
    return;
  }
  // Most unions add what one rectangle holds already, or go below all of the region.
  if (Rects_.size() == 1 && Covers(Rects_[0], rect)) return;
  if (rect.Top >= Box_.Bottom) {
    const std::size_t last = Rects_.size() - 1;
    const bool lastBandIsOneSpan = last == 0 || Rects_[last - 1].Top != Rects_[last].Top;
    if (rect.Top == Box_.Bottom && lastBandIsOneSpan && Rects_[last].Left == rect.Left &&
        Rects_[last].Right == rect.Right)
      Rects_[last].Bottom = rect.Bottom;
    else
      Rects_.push_back(rect);
    Box_ = ::gfx::Union(Box_, rect);
    return;
  }
  Union(TRegion(rect));
}

void TRegion::Union(const TRegion& other) {
  if (other.IsEmpty()) return;
  TRegion result;
  result.AssignUnion(*this, other);
  *this = std::move(result);
}

void TRegion::Intersect(const TRect& rect) {
  // In place: every rectangle gives at most one, written no later than it is read.
  if (rect.IsEmpty() || ::gfx::Intersect(Box_, rect).IsEmpty()) {
    Clear();
    return;
  }
  if (Covers(rect, Box_)) return;
  AppendClipped(Rects_.View(), rect, Rects_);
  UpdateBox();
}

void TRegion::IntersectInto(const TRect& rect, TRegion& out) const {
  if (&out == this) {
    out.Intersect(rect);
    return;
  }
  out.Clear();
  if (rect.IsEmpty() || ::gfx::Intersect(Box_, rect).IsEmpty()) return;
  AppendClipped(Rects_.View(), rect, out.Rects_);
  out.UpdateBox();
}

void TRegion::Intersect(const TRegion& other) {
  TRegion result;
  result.AssignIntersection(*this, other);
  *this = std::move(result);
}

void TRegion::Subtract(const TRect& rect) {
  if (rect.IsEmpty() || ::gfx::Intersect(Box_, rect).IsEmpty()) return;
  Subtract(TRegion(rect));
}

void TRegion::Subtract(const TRegion& other) {
  if (other.IsEmpty() || IsEmpty()) return;
  TRegion result;
  result.AssignDifference(*this, other);
  *this = std::move(result);
}

void TRegion::UnionOfRange(std::span<const TRect> sorted, TRegionScratch& scratch, std::size_t depth) {
  if (sorted.size() == 1) {
    Reset(sorted[0]);
    return;
  }
  if (scratch.Halves_.size() < 2 * depth + 2) scratch.Halves_.resize(2 * depth + 2);
  const std::size_t half = sorted.size() / 2;
  TRegion& upper = scratch.Halves_[2 * depth];
  TRegion& lower = scratch.Halves_[2 * depth + 1];
  upper.UnionOfRange(sorted.first(half), scratch, depth + 1);
  lower.UnionOfRange(sorted.subspan(half), scratch, depth + 1);
  AssignUnion(upper, lower);
}

void TRegion::AssignUnion(std::span<const TRect> rects, TRegionScratch& scratch) {
  scratch.Sorted_.clear();
  for (const TRect& r : rects)
    if (!r.IsEmpty()) scratch.Sorted_.push_back(r);
  Clear();
  if (scratch.Sorted_.empty()) return;
  // In order of their tops, so that the two halves of a join mostly lie one above the other.
  std::sort(scratch.Sorted_.begin(), scratch.Sorted_.end(),
            [](const TRect& a, const TRect& b) { return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left; });
  // The halves hold their storage; the scratch grows with the depth only.
  if (scratch.Halves_.capacity() < 64) scratch.Halves_.reserve(64);
  UnionOfRange(scratch.Sorted_, scratch, 0);
}

void TRegion::Subtract(std::span<const TRect> rects, TRegionScratch& scratch) {
  if (IsEmpty() || rects.empty()) return;
  scratch.Result_.AssignUnion(rects, scratch);
  if (scratch.Result_.IsEmpty()) return;
  TRegion& difference = scratch.Difference_;
  difference.AssignDifference(*this, scratch.Result_);
  std::swap(Rects_, difference.Rects_);
  std::swap(Box_, difference.Box_);
}

void TRegion::Offset(int dx, int dy) {
  bool saturated = false;
  const auto move = [&saturated](int v, int d) {
    const std::int64_t moved = std::int64_t{v} + d;
    const int clamped = ClampToInt(moved);
    saturated = saturated || clamped != moved;
    return clamped;
  };
  for (TRect& r : Rects_) r = TRect{move(r.Left, dx), move(r.Top, dy), move(r.Right, dx), move(r.Bottom, dy)};
  if (!saturated) {
    if (!IsEmpty()) Box_ = ::gfx::Offset(Box_, dx, dy);
    return;
  }
  // Rectangles squeezed at the edge of the int range: band them anew.
  const std::vector<TRect> moved(Rects_.begin(), Rects_.end());
  TRegionScratch scratch;
  AssignUnion(moved, scratch);
}

bool TRegion::SameArea(const TRegion& other) const {
  const std::span<const TRect> a = Rects(), b = other.Rects();
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace gfx
