/*
 * Draws in software on 24-bit pixel rows through a device context that pairs a surface with a
 * current state: origin, clip, pen, brush, font, colours and line position. Callers pass logical
 * coordinates; the origin is added in 64 bits, and the resulting device area goes to ClipWithin,
 * which yields the part of clip and surface that lines, fills, blits and gradients may write.
 * Single pixels ask PixelVisible instead. Setters change the current state only, so their effect
 * lasts until the next change or until Restore brings back a state that Save stacked. The free
 * functions check for a null context before they use it.
 */
#include "host/gdi/DeviceContext.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "graphics/PixelKernels.h"
#include "host/gdi/SystemColors.h"

namespace host {
namespace {

// Coordinates far outside any surface are clamped here before they can overflow.
constexpr long long CoordLimit = 1LL << 30;

// Sums are formed in long long and narrowed only here, so the cast cannot lose bits: 3,000,000,000
// becomes 1,073,741,824, still beyond a surface's edge.
int ClampCoord(long long v) { return static_cast<int>(std::clamp(v, -CoordLimit, CoordLimit)); }

gfx::TRect ClampRect(long long l, long long t, long long r, long long b) {
  return gfx::TRect{ClampCoord(l), ClampCoord(t), ClampCoord(r), ClampCoord(b)};
}

// The origin is added in 64 bits because a logical edge near the int limit plus the origin would
// overflow int.
gfx::TRect ToDevice(const TDeviceContext& dc, long long l, long long t, long long r, long long b) {
  const gfx::TPoint o = dc.Current().Origin;
  return ClampRect(l + o.X, t + o.Y, r + o.X, b + o.Y);
}

gfx::TColor FromPixel(const gfx::TRGB24& p) { return gfx::RGB(p.R, p.G, p.B); }

// Offset of step i of n along a line whose minor extent is d, rounded half away from zero.
// Steps and extents reach 2^32 for far end points, so the product i * |d| is split into
// quotient and remainder by n before rounding (2 * i * |d| itself would overflow).
long long MinorOffset(long long i, long long d, long long n) {
  // With n = 2 and d = 1, step 1 has product 1, quotient 0 and remainder 1, so (2 + 2) / 4 rounds
  // the half up to 1; d = -1 gives -1. With n = 3 the same step gives (2 + 3) / 6 = 0. The size is
  // rounded first and the sign put back last, which keeps both directions symmetric. n must be
  // positive.
  const auto product = static_cast<std::uint64_t>(i) * static_cast<std::uint64_t>(d < 0 ? -d : d);
  const auto steps = static_cast<std::uint64_t>(n);
  const auto v = static_cast<long long>(product / steps + (2 * (product % steps) + steps) / (2 * steps));
  return d < 0 ? -v : v;
}

// Paints the pixels from the start up to, but not including, the end point, one pixel per step
// along the longer axis. Only the pen's clear style and its colour matter here. Both points are
// logical; the origin is added below.
void PaintLine(HDC dc, gfx::TPoint from, gfx::TPoint to) {
  const TPenDesc& pen = dc->Current().Pen;
  if (pen.Style == TPenStyle::psClear) return;
  const gfx::TPoint o = dc->Current().Origin;
  const long long x0 = static_cast<long long>(from.X) + o.X, y0 = static_cast<long long>(from.Y) + o.Y;
  const long long dx = static_cast<long long>(to.X) - from.X, dy = static_cast<long long>(to.Y) - from.Y;
  // Only the clip within the line's bounding box matters.
  const long long x1 = x0 + dx, y1 = y0 + dy;
  // The box gets one more column and row because right and bottom edges are exclusive. The lease
  // has to stay in scope as long as the clip reference is used.
  const auto clipLease =
      dc->ClipWithin(ClampRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1));
  const gfx::TRegion& clip = *clipLease;
  if (clip.IsEmpty()) return;
  const gfx::TRect box = clip.BoundingBox();
  // The number of steps is the longer extent. A line of no length paints nothing, since its only
  // point is the end point, and n can then serve as a divisor.
  const long long n = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
  if (n == 0) return;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const long long major0 = xMajor ? x0 : y0;
  const long long step = (xMajor ? dx : dy) < 0 ? -1 : 1;
  // Last column or row of the clip box, inclusive. For a line from x = 0 to 10 and box columns 3
  // to 5, the steps run from 3 to 5; drawn from 10 to 0 they run from 10 - 5 = 5 to 10 - 3 = 7,
  // which visits x = 5, 4, 3.
  const long long lo = xMajor ? box.Left : box.Top, hi = (xMajor ? box.Right : box.Bottom) - 1;
  // Only the steps whose major coordinate can fall inside the clip box are visited.
  long long first = step > 0 ? lo - major0 : major0 - hi;
  long long last = step > 0 ? hi - major0 : major0 - lo;
  first = std::max(first, 0LL);
  // Step n would be the end point, which stays unpainted.
  last = std::min(last, n - 1);
  const gfx::TRGB24 colour = ColorToPixel(pen.Color);
  const gfx::TPixelRows rows = dc->Rows();
  if (first > last) return;
  if (dx == 0 || dy == 0) {
    // Straight lines cover one run per clip rectangle: from the lower to the higher of the
    // first and last visited steps' pixels.
    const long long a = major0 + step * first, b = major0 + step * last;
    // These bounds hide the point parameters of the same names inside this block. A line from x =
    // 10 to 0 visits 10 down to 1, so from is 1 and to is 11, exclusive.
    const long long from = std::min(a, b), to = std::max(a, b) + 1;
    const long long fixed = xMajor ? y0 : x0;
    for (const gfx::TRect& r : clip.Rects()) {
      if (xMajor) {
        // The line's fixed row misses this rectangle, so no run of it lies here.
        if (fixed < r.Top || fixed >= r.Bottom) continue;
        const long long left = std::max<long long>(from, r.Left), right = std::min<long long>(to, r.Right);
        if (left < right)
          gfx::FillPixels(rows.Row(static_cast<int>(fixed)) + left, static_cast<std::size_t>(right - left), colour);
      } else {
        if (fixed < r.Left || fixed >= r.Right) continue;
        const long long top = std::max<long long>(from, r.Top), bottom = std::min<long long>(to, r.Bottom);
        for (long long y = top; y < bottom; ++y) rows.Row(static_cast<int>(y))[fixed] = colour;
      }
    }
    return;
  }
  for (long long i = first; i <= last; ++i) {
    const long long major = major0 + step * i;
    // The offset is worked out from the start of the whole line, not added up from the first
    // visited step, so a line repainted under a smaller clip hits the same pixels as before.
    const long long minor = (xMajor ? y0 : x0) + MinorOffset(i, xMajor ? dy : dx, n);
    const long long px = xMajor ? major : minor, py = xMajor ? minor : major;
    // Comes before the casts to int, as the minor coordinate of a far line can exceed int, and
    // spares the region lookup for points outside the box.
    if (px < box.Left || px >= box.Right || py < box.Top || py >= box.Bottom) continue;
    const gfx::TPoint p{static_cast<int>(px), static_cast<int>(py)};
    if (clip.Contains(p)) rows.Row(p.Y)[p.X] = colour;
  }
}

// Takes device coordinates, so callers add the origin first. Filling clip rectangle by clip
// rectangle needs no test per pixel.
void FillDeviceRect(HDC dc, const gfx::TRect& device, const gfx::TRGB24& colour) {
  const auto clipLease = dc->ClipWithin(device);
  const gfx::TRegion& clip = *clipLease;
  const gfx::TPixelRows rows = dc->Rows();
  for (const gfx::TRect& r : clip.Rects())
    for (int y = r.Top; y < r.Bottom; ++y)
      gfx::FillPixels(rows.Row(y) + r.Left, static_cast<std::size_t>(r.Width()), colour);
}

// A monochrome source carries no colours of its own: exact white becomes the background colour and
// every other value the text colour. Other sources pass through unchanged.
gfx::TRGB24 SourcePixel(const gfx::TRGB24& p, bool monochrome, const gfx::TRGB24& fore,
                        const gfx::TRGB24& back) {
  if (!monochrome) return p;
  const bool white = p.R == 255 && p.G == 255 && p.B == 255;
  return white ? back : fore;
}

// The source pixels of a blit. When source and destination share a surface the block to
// be read is copied first, so that overlapping blocks read what was there before the blit.
class TBlitSource {
 public:
  // box: the device pixels of the source that will be read, inside its surface.
  TBlitSource(const TDeviceContext& dest, const TDeviceContext& source, const gfx::TRect& box)
      : Rows_(source.Rows()) {
    // Separate surfaces cannot overlap, so their rows are read in place and Copy_ stays empty,
    // which is how At tells the two cases apart.
    if (dest.Surface() != source.Surface() || box.IsEmpty()) return;
    Box_ = box;
    const auto w = static_cast<std::size_t>(box.Width());
    Copy_.resize(w * static_cast<std::size_t>(box.Height()));
    for (int y = box.Top; y < box.Bottom; ++y)
      std::copy_n(Rows_.Row(y) + box.Left, w, Copy_.begin() + static_cast<std::ptrdiff_t>((y - box.Top) * w));
  }
  // Pixel (x, y) of the source surface and the rest of its row within the box.
  const gfx::TRGB24* At(int x, int y) const {
    if (Copy_.empty()) return Rows_.Row(y) + x;
    // The copy is packed without padding. For a box at left 10, top 5 and width 4, pixel (12, 6)
    // is at index 1 * 4 + 2 = 6. Coordinates outside the box would index wrongly, so callers must
    // stay within it.
    return Copy_.data() + static_cast<std::size_t>(y - Box_.Top) * static_cast<std::size_t>(Box_.Width()) +
           (x - Box_.Left);
  }

 private:
  gfx::TPixelRows Rows_;
  gfx::TRect Box_;
  std::vector<gfx::TRGB24> Copy_;
};

// With SRCAND a white source pixel leaves the destination as it is and a black one turns it black.
// Any other code copies the source.
void Combine(gfx::TRGB24& d, const gfx::TRGB24& s, std::uint32_t rop) {
  if (rop == SRCAND) {
    d.B &= s.B;
    d.G &= s.G;
    d.R &= s.R;
  } else {
    d = s;
  }
}

}  // namespace

// The base clip and the origin become part of the state, so later clip calls narrow that same
// clip. Without a base clip the whole surface may be painted.
TDeviceContext::TDeviceContext(TSurface* surface, std::optional<gfx::TRegion> baseClip, gfx::TPoint origin)
    : Surface_(surface) {
  State_.Origin = origin;
  State_.Clip = std::move(baseClip);
}

// Makes the context as good as newly built for another paint. Saved levels are dropped, so a level
// number obtained earlier must not be restored afterwards.
void TDeviceContext::Reset(TSurface* surface, const gfx::TRegion* baseClip, gfx::TPoint origin) {
  Surface_ = surface;
  Saved_.clear();
  // Moved out before the state is wiped, so that the new base clip can be assigned into the
  // existing region object instead of building another.
  std::optional<gfx::TRegion> clip = std::move(State_.Clip);
  State_ = State{};
  State_.Origin = origin;
  if (baseClip == nullptr) return;
  if (clip)
    *clip = *baseClip;
  else
    clip.emplace(*baseClip);
  State_.Clip = std::move(clip);
}

// The result is the new depth, counted from 1, which leaves 0 free as SaveDC's failure value.
int TDeviceContext::Save() {
  Saved_.push_back(State_);
  return static_cast<int>(Saved_.size());
}

// A positive level names a saved state, a negative one counts back from the newest. At depth 3, -1
// means level 3 and -3 means level 1, while 0, -4 and 4 fail and change nothing.
bool TDeviceContext::Restore(int level) {
  const int depth = static_cast<int>(Saved_.size());
  const int target = level < 0 ? depth + level + 1 : level;
  if (target < 1 || target > depth) return false;
  State_ = Saved_[static_cast<std::size_t>(target - 1)];
  // Drops the restored level together with those above it: restoring level 2 of 3 leaves depth 1.
  // The state has to be copied out first, as this destroys the entry.
  Saved_.resize(static_cast<std::size_t>(target - 1));
  return true;
}

// Returns the clip cut to both the surface and the given device rectangle. A region is taken from
// the spares if there is one, and since it leaves the list while lent, a nested call gets a
// different one.
TDeviceContext::TClipLease TDeviceContext::ClipWithin(const gfx::TRect& device) const {
  gfx::TRegion clip;
  if (!SpareClips_.empty()) {
    clip = std::move(SpareClips_.back());
    SpareClips_.pop_back();
  }
  if (Surface_ == nullptr) {
    // Without a surface nothing may be painted, and a reused region must not bring old rectangles
    // along.
    clip.Clear();
    return TClipLease(*this, std::move(clip));
  }
  const gfx::TRect limit = gfx::Intersect(gfx::TRect{0, 0, Surface_->Width(), Surface_->Height()}, device);
  if (State_.Clip)
    State_.Clip->IntersectInto(limit, clip);
  else
    clip.Reset(limit);
  return TClipLease(*this, std::move(clip));
}

// Finds the number of visible clip rectangles and their bounding box without building a region.
TDeviceContext::TClipShape TDeviceContext::ClipShape() const {
  TClipShape shape;
  if (Surface_ == nullptr) return shape;
  const gfx::TRect surface{0, 0, Surface_->Width(), Surface_->Height()};
  if (!State_.Clip) {
    if (!surface.IsEmpty()) shape = TClipShape{1, surface};
    return shape;
  }
  // A clip inside the surface is its own shape: its rectangles are not empty.
  const gfx::TRect box = State_.Clip->BoundingBox();
  // If the clip's box lies within the surface, no rectangle needs cutting. On a 100 by 100
  // surface, rectangles (0, 0, 10, 10) and (90, 90, 120, 120) fail this test; the loop below then
  // counts 2 with the box (0, 0, 100, 100).
  if (!State_.Clip->IsEmpty() && gfx::Intersect(box, surface) == box)
    return TClipShape{State_.Clip->Rects().size(), box};
  for (const gfx::TRect& r : State_.Clip->Rects()) {
    const gfx::TRect part = gfx::Intersect(r, surface);
    if (part.IsEmpty()) continue;
    ++shape.Rects;
    shape.Box = gfx::Union(shape.Box, part);
  }
  return shape;
}

gfx::TRegion TDeviceContext::EffectiveClip() const {
  if (Surface_ == nullptr) return {};
  gfx::TRegion clip(gfx::TRect{0, 0, Surface_->Width(), Surface_->Height()});
  if (State_.Clip) clip.Intersect(*State_.Clip);
  return clip;
}

// Both tests are needed, because a clip may reach beyond the surface.
bool TDeviceContext::PixelVisible(gfx::TPoint device) const {
  if (Surface_ == nullptr || device.X < 0 || device.Y < 0 || device.X >= Surface_->Width() ||
      device.Y >= Surface_->Height())
    return false;
  return !State_.Clip || State_.Clip->Contains(device);
}

int SaveDC(HDC dc) { return dc ? dc->Save() : 0; }
bool RestoreDC(HDC dc, int level) { return dc && dc->Restore(level); }

bool GetViewportOrgEx(HDC dc, gfx::TPoint* origin) {
  if (!dc) return false;
  if (origin) *origin = dc->Current().Origin;
  return true;
}

// The clip is held in device coordinates, so moving the origin shifts later drawing but not the
// clip already set.
bool SetViewportOrgEx(HDC dc, int x, int y, gfx::TPoint* previous) {
  if (!dc) return false;
  if (previous) *previous = dc->Current().Origin;
  dc->Current().Origin = gfx::TPoint{ClampCoord(x), ClampCoord(y)};
  return true;
}

namespace {
// Judges only what is left of the clip on the surface, so a clip lying wholly outside it counts as
// a null region.
int RegionKind(const TDeviceContext& dc) {
  const std::size_t rects = dc.ClipShape().Rects;
  if (rects == 0) return NULLREGION;
  return rects == 1 ? SIMPLEREGION : COMPLEXREGION;
}
}  // namespace

// Can only narrow an existing clip. The first rectangle is stored as it is, even past the surface
// edge, since ClipWithin and ClipShape cut it there.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  if (!dc) return ERROR_REGION;
  const gfx::TRect device = ToDevice(*dc, left, top, right, bottom);
  auto& clip = dc->Current().Clip;
  if (clip)
    clip->Intersect(device);
  else
    clip = gfx::TRegion(device);
  return RegionKind(*dc);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  if (!dc) return ERROR_REGION;
  const gfx::TRect device = ToDevice(*dc, left, top, right, bottom);
  auto& clip = dc->Current().Clip;
  // No clip means the whole surface, which must become a real region before something can be taken
  // out of it.
  if (!clip) clip = dc->EffectiveClip();
  clip->Subtract(device);
  return RegionKind(*dc);
}

// Answers in logical coordinates: with origin (20, 10), the device box (20, 10, 50, 40) is
// reported as (0, 0, 30, 30). An empty clip gives an empty rectangle without the offset.
int GetClipBox(HDC dc, gfx::TRect* box) {
  if (!dc) return ERROR_REGION;
  const TDeviceContext::TClipShape shape = dc->ClipShape();
  if (box) {
    const gfx::TPoint o = dc->Current().Origin;
    *box = shape.Rects == 0 ? gfx::TRect{} : gfx::Offset(shape.Box, -o.X, -o.Y);
  }
  return RegionKind(*dc);
}

// Returns the former colour so that a caller can put it back. The value is stored as passed and
// turned into a pixel only when a blit uses it.
gfx::TColor SetTextColor(HDC dc, gfx::TColor color) {
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->Current().TextColor, color);
}

gfx::TColor SetBkColor(HDC dc, gfx::TColor color) {
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->Current().BkColor, color);
}

int SetBkMode(HDC dc, int mode) {
  if (!dc) return 0;
  return std::exchange(dc->Current().BkMode, mode);
}

// The description is part of the saved state, so Restore brings the former pen back, and likewise
// the brush and font set below.
void SelectPen(HDC dc, const TPenDesc& pen) {
  if (dc) dc->Current().Pen = pen;
}
void SelectBrush(HDC dc, const TBrushDesc& brush) {
  if (dc) dc->Current().Brush = brush;
}
void SelectFont(HDC dc, const TFontDesc& font) {
  if (dc) dc->Current().Font = font;
}

gfx::TColor GetPixel(HDC dc, int x, int y) {
  if (!dc) return CLR_INVALID;
  const gfx::TPoint o = dc->Current().Origin;
  const long long dx = static_cast<long long>(x) + o.X, dy = static_cast<long long>(y) + o.Y;
  // Checked before the narrowing casts, as a coordinate plus the origin can exceed int.
  if (dx < -CoordLimit || dx > CoordLimit || dy < -CoordLimit || dy > CoordLimit) return CLR_INVALID;
  const gfx::TPoint p{static_cast<int>(dx), static_cast<int>(dy)};
  if (!dc->PixelVisible(p)) return CLR_INVALID;
  return FromPixel(dc->Rows().Row(p.Y)[p.X]);
}

// Writes nothing and returns CLR_INVALID for a pixel that is clipped or off the surface. On
// success the result is the colour just set, not the one that was there.
gfx::TColor SetPixel(HDC dc, int x, int y, gfx::TColor color) {
  if (!dc) return CLR_INVALID;
  const gfx::TPoint o = dc->Current().Origin;
  const long long dx = static_cast<long long>(x) + o.X, dy = static_cast<long long>(y) + o.Y;
  if (dx < -CoordLimit || dx > CoordLimit || dy < -CoordLimit || dy > CoordLimit) return CLR_INVALID;
  const gfx::TPoint p{static_cast<int>(dx), static_cast<int>(dy)};
  if (!dc->PixelVisible(p)) return CLR_INVALID;
  dc->Rows().Row(p.Y)[p.X] = ColorToPixel(color);
  return ColorToRGB(color);
}

// The position stays in logical coordinates until a line is painted, so changing the origin
// between this call and LineTo moves the start of the line too.
bool MoveToEx(HDC dc, int x, int y, gfx::TPoint* previous) {
  if (!dc) return false;
  if (previous) *previous = dc->Current().Position;
  dc->Current().Position = gfx::TPoint{x, y};
  return true;
}

bool LineTo(HDC dc, int x, int y) {
  if (!dc) return false;
  // Must run before the position is updated, since it starts from the old one. The position then
  // moves on even if the pen is clear or the line is clipped away.
  PaintLine(dc, dc->Current().Position, gfx::TPoint{x, y});
  dc->Current().Position = gfx::TPoint{x, y};
  return true;
}

// Leaves the current position alone. As each segment omits its end point, the next one paints the
// joint: (0, 0), (3, 0), (3, 3) paints columns 0 to 2, then rows 0 to 2 of column 3, and not the
// last point.
bool Polyline(HDC dc, const gfx::TPoint* points, int count) {
  if (!dc || points == nullptr || count < 2) return false;
  for (int i = 1; i < count; ++i) PaintLine(dc, points[i - 1], points[i]);
  return true;
}

// Uses the colour passed in, not the selected brush. The right and bottom edges are exclusive.
bool FillRect(HDC dc, const gfx::TRect& rect, gfx::TColor color) {
  if (!dc) return false;
  FillDeviceRect(dc, ToDevice(*dc, rect.Left, rect.Top, rect.Right, rect.Bottom), ColorToPixel(color));
  return true;
}

// Copies a block of equal size. Of the source context only the surface and origin count, not its
// clip, while the colours for a monochrome source come from the destination. A block clipped away
// entirely still counts as success.
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, std::uint32_t rop) {
  if (!dest || !source || width <= 0 || height <= 0) return false;
  if (!dest->Surface() || !source->Surface()) return false;
  // For x = 100 with origin 10 and sx = 5 with origin 0, the shift is 105: source column 5 lands
  // on device column 110, and a source 50 wide can cover only columns 105 to 154.
  const gfx::TPoint o = dest->Current().Origin, so = source->Current().Origin;
  // Device offset from a source pixel to the destination pixel it lands on. It is kept
  // exact: clamping it would shift the block for far coordinates.
  const long long shiftX = static_cast<long long>(x) + o.X - (static_cast<long long>(sx) + so.X);
  const long long shiftY = static_cast<long long>(y) + o.Y - (static_cast<long long>(sy) + so.Y);
  auto clipLease =
      dest->ClipWithin(ToDevice(*dest, x, y, static_cast<long long>(x) + width, static_cast<long long>(y) + height));
  gfx::TRegion& clip = *clipLease;
  // Only the part whose source lies inside the source surface.
  clip.Intersect(ClampRect(shiftX, shiftY, shiftX + source->Surface()->Width(), shiftY + source->Surface()->Height()));
  if (clip.IsEmpty()) return true;

  const bool mono = source->Surface()->Monochrome();
  const gfx::TRGB24 fore = ColorToPixel(dest->Current().TextColor), back = ColorToPixel(dest->Current().BkColor);
  const gfx::TPixelRows dst = dest->Rows();
  // The clip is not empty here, so the box maps into both surfaces, which keeps the shift small
  // enough for the casts to int below.
  const gfx::TRect box = clip.BoundingBox();
  const TBlitSource src(*dest, *source,
                        gfx::Offset(box, static_cast<int>(-shiftX), static_cast<int>(-shiftY)));
  for (const gfx::TRect& r : clip.Rects()) {
    const int w = r.Width();
    const int scol = static_cast<int>(r.Left - shiftX);
    for (int row = r.Top; row < r.Bottom; ++row) {
      const gfx::TRGB24* s = src.At(scol, static_cast<int>(row - shiftY));
      gfx::TRGB24* d = dst.Row(row) + r.Left;
      // A plain colour copy moves whole rows. It may do so within one surface because TBlitSource
      // has then copied the block beforehand.
      if (rop == SRCCOPY && !mono)
        std::copy_n(s, w, d);
      else
        for (int i = 0; i < w; ++i) Combine(d[i], SourcePixel(s[i], mono, fore, back), rop);
    }
  }
  return true;
}

bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                std::uint32_t rop) {
  if (!dest || !source || width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return false;
  if (!dest->Surface() || !source->Surface()) return false;
  const auto clipLease =
      dest->ClipWithin(ToDevice(*dest, x, y, static_cast<long long>(x) + width, static_cast<long long>(y) + height));
  const gfx::TRegion& clip = *clipLease;
  if (clip.IsEmpty()) return true;
  const gfx::TPoint o = dest->Current().Origin, so = source->Current().Origin;
  const long long left = static_cast<long long>(x) + o.X, top = static_cast<long long>(y) + o.Y;
  const long long srcLeft = static_cast<long long>(sx) + so.X, srcTop = static_cast<long long>(sy) + so.Y;
  // The source row (column) whose centre is nearest to the centre of a target row (column);
  // the offset from the target's edge is below its size, so the products fit in 64 bits.
  auto sourceRow = [&](long long row) { return srcTop + (2 * (row - top) + 1) * sh / (2LL * height); };
  // Stretching 2 columns to 4 gives (1, 3, 5, 7) * 2 / 8, that is 0, 0, 1, 1; shrinking 4 to 2
  // gives (1, 3) * 4 / 4, that is 1 and 3.
  auto sourceColumn = [&](long long col) { return srcLeft + (2 * (col - left) + 1) * sw / (2LL * width); };
  const int srcW = source->Surface()->Width(), srcH = source->Surface()->Height();
  const bool mono = source->Surface()->Monochrome();
  const gfx::TRGB24 fore = ColorToPixel(dest->Current().TextColor), back = ColorToPixel(dest->Current().BkColor);
  const gfx::TPixelRows dst = dest->Rows();
  const gfx::TRect box = clip.BoundingBox();
  // The mapping never decreases, so the first and last target pixels of the box bound everything
  // that will be read. The part outside the source surface is cut off.
  const gfx::TRect sampled = gfx::Intersect(
      ClampRect(sourceColumn(box.Left), sourceRow(box.Top), sourceColumn(box.Right - 1) + 1, sourceRow(box.Bottom - 1) + 1),
      gfx::TRect{0, 0, srcW, srcH});
  if (sampled.IsEmpty()) return true;
  const TBlitSource src(*dest, *source, sampled);
  // The source column of every target column, worked out once; -1 where it falls outside. A
  // source one column wide is that column for every target column.
  const auto sampledColumn = [&](long long scol) {
    // Columns inside the sampled box are never negative, so -1 cannot be mistaken for one.
    return scol < sampled.Left || scol >= sampled.Right ? -1 : static_cast<int>(scol);
  };
  const bool oneSourceColumn = sw == 1;
  const int onlyColumn = sampledColumn(srcLeft);
  std::vector<int> columns;
  if (!oneSourceColumn) {
    columns.reserve(static_cast<std::size_t>(box.Width()));
    for (int col = box.Left; col < box.Right; ++col) columns.push_back(sampledColumn(sourceColumn(col)));
  }
  const auto columnOf = [&](int col) {
    return oneSourceColumn ? onlyColumn : columns[static_cast<std::size_t>(col - box.Left)];
  };
  const bool copy = rop != SRCAND;
  for (const gfx::TRect& r : clip.Rects()) {
    // A copy from one source column (a stretched column) fills whole runs.
    const int firstColumn = columnOf(r.Left);
    // Whole runs can be filled only for a copy, as SRCAND gives a result that depends on each
    // destination pixel.
    bool oneColumn = copy && firstColumn >= 0;
    for (int col = r.Left + 1; oneColumn && !oneSourceColumn && col < r.Right; ++col)
      oneColumn = columnOf(col) == firstColumn;
    // Sampled rows start at 0 or above, so -1 matches none. It is set anew for each rectangle,
    // because the row above its first one may not have been written.
    long long previousRow = -1;
    for (int row = r.Top; row < r.Bottom; ++row) {
      const long long srow = sourceRow(row);
      if (srow < sampled.Top || srow >= sampled.Bottom) {
        previousRow = -1;
        continue;
      }
      gfx::TRGB24* d = dst.Row(row);
      if (copy && srow == previousRow) {
        // A copy of the same source row gives the row just written.
        std::copy_n(dst.Row(row - 1) + r.Left, r.Width(), d + r.Left);
        continue;
      }
      previousRow = srow;
      if (oneColumn) {
        gfx::FillPixels(d + r.Left, static_cast<std::size_t>(r.Width()),
                        SourcePixel(*src.At(firstColumn, static_cast<int>(srow)), mono, fore, back));
        continue;
      }
      for (int col = r.Left; col < r.Right; ++col) {
        const int scol = columnOf(col);
        if (scol < 0) continue;
        Combine(d[col], SourcePixel(*src.At(scol, static_cast<int>(srow)), mono, fore, back), rop);
      }
    }
  }
  return true;
}

// Each rectangle names two vertices by index. An index out of range ends the call with false, and
// the rectangles before it stay painted.
bool GradientFill(HDC dc, const TRIVERTEX* vertices, unsigned vertexCount, const GRADIENT_RECT* rects,
                  unsigned rectCount, unsigned mode) {
  if (!dc || vertices == nullptr || rects == nullptr) return false;
  if (mode != GRADIENT_FILL_RECT_V && mode != GRADIENT_FILL_RECT_H) return false;
  const gfx::TPixelRows rows = dc->Rows();
  for (unsigned k = 0; k < rectCount; ++k) {
    if (rects[k].UpperLeft >= vertexCount || rects[k].LowerRight >= vertexCount) return false;
    TRIVERTEX a = vertices[rects[k].UpperLeft];
    TRIVERTEX b = vertices[rects[k].LowerRight];
    if (a.x > b.x) std::swap(a.x, b.x);
    if (a.y > b.y) std::swap(a.y, b.y);
    const gfx::TRect device = ToDevice(*dc, a.x, a.y, b.x, b.y);
    const auto clipLease = dc->ClipWithin(device);
    const gfx::TRegion& clip = *clipLease;
    const bool vertical = mode == GRADIENT_FILL_RECT_V;
    const long long span = vertical ? (static_cast<long long>(b.y) - a.y) : (static_cast<long long>(b.x) - a.x);
    // A rectangle without extent along the gradient has nothing to paint and would make the colour
    // formula divide by zero.
    if (span <= 0) continue;
    // Positions count from the unclamped first edge, so far vertices keep their colours.
    const gfx::TPoint origin = dc->Current().Origin;
    const long long start = vertical ? static_cast<long long>(a.y) + origin.Y : static_cast<long long>(a.x) + origin.X;
    // Interpolates at full precision and then keeps the high byte. From 0 to 65280 over a span of
    // 4, positions 0 to 3 give 0, 63, 127 and 191; the end value belongs to the exclusive edge and
    // is not reached.
    auto at = [&](long long pos, int from, int to) {
      return static_cast<std::uint8_t>((from + (static_cast<long long>(to) - from) * pos / span) >> 8);
    };
    const TRIVERTEX& from = vertices[rects[k].UpperLeft];
    const TRIVERTEX& to = vertices[rects[k].LowerRight];
    auto colourAt = [&](long long pos) {
      return gfx::TRGB24{at(pos, from.Blue, to.Blue), at(pos, from.Green, to.Green), at(pos, from.Red, to.Red)};
    };
    // One colour per row (vertical) or per column (horizontal), worked out once.
    const gfx::TRect box = clip.BoundingBox();
    // The table starts at the left edge of the clip's box, so the copies below subtract that edge
    // from their columns. Rows of a vertical gradient need only one colour each and leave it
    // empty.
    std::vector<gfx::TRGB24> columnColours;
    if (!vertical) {
      columnColours.reserve(static_cast<std::size_t>(std::max(box.Width(), 0)));
      for (int col = box.Left; col < box.Right; ++col) columnColours.push_back(colourAt(col - start));
    }
    for (const gfx::TRect& r : clip.Rects()) {
      for (int row = r.Top; row < r.Bottom; ++row) {
        gfx::TRGB24* d = rows.Row(row);
        if (vertical)
          gfx::FillPixels(d + r.Left, static_cast<std::size_t>(r.Width()), colourAt(row - start));
        else
          std::copy(columnColours.begin() + (r.Left - box.Left), columnColours.begin() + (r.Right - box.Left),
                    d + r.Left);
      }
    }
  }
  return true;
}

}  // namespace host
