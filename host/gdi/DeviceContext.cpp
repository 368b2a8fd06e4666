#include "host/gdi/DeviceContext.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace host {
namespace {

// Coordinates far outside any surface are clamped here before they can overflow.
constexpr long long CoordLimit = 1LL << 30;

int ClampCoord(long long v) { return static_cast<int>(std::clamp(v, -CoordLimit, CoordLimit)); }

gfx::TRect ToDevice(const TDeviceContext& dc, long long l, long long t, long long r, long long b) {
  const gfx::TPoint o = dc.Current().Origin;
  return gfx::TRect{ClampCoord(l + o.X), ClampCoord(t + o.Y), ClampCoord(r + o.X), ClampCoord(b + o.Y)};
}

gfx::TRGB24 ToPixel(gfx::TColor color) {
  const gfx::TColor c = gfx::ColorToRGB(color);
  return gfx::TRGB24{gfx::GetBValue(c), gfx::GetGValue(c), gfx::GetRValue(c)};
}

gfx::TColor FromPixel(const gfx::TRGB24& p) { return gfx::RGB(p.R, p.G, p.B); }

long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Offset of step i of n along a line whose minor extent is d, rounded half away from zero.
long long MinorOffset(long long i, long long d, long long n) {
  const long long ad = d < 0 ? -d : d;
  const long long v = FloorDiv(2 * i * ad + n, 2 * n);
  return d < 0 ? -v : v;
}

void PaintLine(HDC dc, gfx::TPoint from, gfx::TPoint to) {
  const TPenDesc& pen = dc->Current().Pen;
  if (pen.Style == psClear) return;
  const gfx::TRegion clip = dc->EffectiveClip();
  if (clip.IsEmpty()) return;
  const gfx::TRect box = clip.BoundingBox();
  const gfx::TPoint o = dc->Current().Origin;
  const long long x0 = static_cast<long long>(from.X) + o.X, y0 = static_cast<long long>(from.Y) + o.Y;
  const long long dx = static_cast<long long>(to.X) - from.X, dy = static_cast<long long>(to.Y) - from.Y;
  const long long n = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
  if (n == 0) return;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const long long major0 = xMajor ? x0 : y0;
  const long long step = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const long long lo = xMajor ? box.Left : box.Top, hi = (xMajor ? box.Right : box.Bottom) - 1;
  // Only the steps whose major coordinate can fall inside the clip box are visited.
  long long first = step > 0 ? lo - major0 : major0 - hi;
  long long last = step > 0 ? hi - major0 : major0 - lo;
  first = std::max(first, 0LL);
  last = std::min(last, n - 1);
  const gfx::TRGB24 colour = ToPixel(pen.Color);
  const gfx::TPixelRows rows = dc->Rows();
  for (long long i = first; i <= last; ++i) {
    const long long major = major0 + step * i;
    const long long minor = (xMajor ? y0 : x0) + MinorOffset(i, xMajor ? dy : dx, n);
    const long long px = xMajor ? major : minor, py = xMajor ? minor : major;
    if (px < box.Left || px >= box.Right || py < box.Top || py >= box.Bottom) continue;
    const gfx::TPoint p{static_cast<int>(px), static_cast<int>(py)};
    if (clip.Contains(p)) rows.Row(p.Y)[p.X] = colour;
  }
}

void FillDeviceRect(HDC dc, const gfx::TRect& device, const gfx::TRGB24& colour) {
  gfx::TRegion clip = dc->EffectiveClip();
  clip.Intersect(device);
  const gfx::TPixelRows rows = dc->Rows();
  for (const gfx::TRect& r : clip.Rects())
    for (int y = r.Top; y < r.Bottom; ++y) std::fill(rows.Row(y) + r.Left, rows.Row(y) + r.Right, colour);
}

gfx::TRGB24 SourcePixel(const gfx::TRGB24& p, bool monochrome, const gfx::TRGB24& fore,
                        const gfx::TRGB24& back) {
  if (!monochrome) return p;
  const bool white = p.R == 255 && p.G == 255 && p.B == 255;
  return white ? back : fore;
}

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

TDeviceContext::TDeviceContext(TSurface* surface, std::optional<gfx::TRegion> baseClip, gfx::TPoint origin)
    : Surface_(surface) {
  State_.Origin = origin;
  State_.Clip = std::move(baseClip);
}

int TDeviceContext::Save() {
  Saved_.push_back(State_);
  return static_cast<int>(Saved_.size());
}

bool TDeviceContext::Restore(int level) {
  const int depth = static_cast<int>(Saved_.size());
  const int target = level < 0 ? depth + level + 1 : level;
  if (target < 1 || target > depth) return false;
  State_ = Saved_[static_cast<std::size_t>(target - 1)];
  Saved_.resize(static_cast<std::size_t>(target - 1));
  return true;
}

gfx::TRegion TDeviceContext::EffectiveClip() const {
  if (Surface_ == nullptr) return {};
  gfx::TRegion clip(gfx::TRect{0, 0, Surface_->Width(), Surface_->Height()});
  if (State_.Clip) clip.Intersect(*State_.Clip);
  return clip;
}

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

bool SetViewportOrgEx(HDC dc, int x, int y, gfx::TPoint* previous) {
  if (!dc) return false;
  if (previous) *previous = dc->Current().Origin;
  dc->Current().Origin = gfx::TPoint{ClampCoord(x), ClampCoord(y)};
  return true;
}

namespace {
int RegionKind(const TDeviceContext& dc) {
  const gfx::TRegion clip = dc.EffectiveClip();
  if (clip.IsEmpty()) return NULLREGION;
  return clip.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
}  // namespace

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
  if (!clip) clip = dc->EffectiveClip();
  clip->Subtract(device);
  return RegionKind(*dc);
}

int GetClipBox(HDC dc, gfx::TRect* box) {
  if (!dc) return ERROR_REGION;
  const gfx::TRegion clip = dc->EffectiveClip();
  if (box) {
    const gfx::TPoint o = dc->Current().Origin;
    *box = clip.IsEmpty() ? gfx::TRect{} : gfx::Offset(clip.BoundingBox(), -o.X, -o.Y);
  }
  return RegionKind(*dc);
}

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
  if (dx < -CoordLimit || dx > CoordLimit || dy < -CoordLimit || dy > CoordLimit) return CLR_INVALID;
  const gfx::TPoint p{static_cast<int>(dx), static_cast<int>(dy)};
  if (!dc->PixelVisible(p)) return CLR_INVALID;
  return FromPixel(dc->Rows().Row(p.Y)[p.X]);
}

gfx::TColor SetPixel(HDC dc, int x, int y, gfx::TColor color) {
  if (!dc) return CLR_INVALID;
  const gfx::TPoint o = dc->Current().Origin;
  const long long dx = static_cast<long long>(x) + o.X, dy = static_cast<long long>(y) + o.Y;
  if (dx < -CoordLimit || dx > CoordLimit || dy < -CoordLimit || dy > CoordLimit) return CLR_INVALID;
  const gfx::TPoint p{static_cast<int>(dx), static_cast<int>(dy)};
  if (!dc->PixelVisible(p)) return CLR_INVALID;
  dc->Rows().Row(p.Y)[p.X] = ToPixel(color);
  return gfx::ColorToRGB(color);
}

bool MoveToEx(HDC dc, int x, int y, gfx::TPoint* previous) {
  if (!dc) return false;
  if (previous) *previous = dc->Current().Position;
  dc->Current().Position = gfx::TPoint{x, y};
  return true;
}

bool LineTo(HDC dc, int x, int y) {
  if (!dc) return false;
  PaintLine(dc, dc->Current().Position, gfx::TPoint{x, y});
  dc->Current().Position = gfx::TPoint{x, y};
  return true;
}

bool Polyline(HDC dc, const gfx::TPoint* points, int count) {
  if (!dc || points == nullptr || count < 2) return false;
  for (int i = 1; i < count; ++i) PaintLine(dc, points[i - 1], points[i]);
  return true;
}

bool FillRect(HDC dc, const gfx::TRect& rect, gfx::TColor color) {
  if (!dc) return false;
  FillDeviceRect(dc, ToDevice(*dc, rect.Left, rect.Top, rect.Right, rect.Bottom), ToPixel(color));
  return true;
}

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, std::uint32_t rop) {
  if (!dest || !source || width <= 0 || height <= 0) return false;
  if (!dest->Surface() || !source->Surface()) return false;
  const gfx::TRect target = ToDevice(*dest, x, y, static_cast<long long>(x) + width, static_cast<long long>(y) + height);
  const gfx::TPoint so = source->Current().Origin;
  // Source device position of the target's top-left pixel.
  const long long srcLeft = static_cast<long long>(sx) + so.X, srcTop = static_cast<long long>(sy) + so.Y;
  gfx::TRect sourceBounds{0, 0, source->Surface()->Width(), source->Surface()->Height()};
  // The part of the target whose source lies inside the source surface.
  const gfx::TRect readable = gfx::Offset(sourceBounds, ClampCoord(target.Left - srcLeft), ClampCoord(target.Top - srcTop));
  gfx::TRegion clip = dest->EffectiveClip();
  clip.Intersect(gfx::Intersect(target, readable));
  if (clip.IsEmpty()) return true;

  const bool mono = source->Surface()->Monochrome();
  const gfx::TRGB24 fore = ToPixel(dest->Current().TextColor), back = ToPixel(dest->Current().BkColor);
  const gfx::TPixelRows dst = dest->Rows();
  const gfx::TPixelRows src = source->Rows();
  // A blit within one surface reads each row from a copy so overlapping blocks stay intact.
  const bool sameSurface = dest->Surface() == source->Surface();
  std::vector<gfx::TRGB24> line;
  for (const gfx::TRect& r : clip.Rects()) {
    const int w = r.Width();
    for (int row = r.Top; row < r.Bottom; ++row) {
      const int srow = static_cast<int>(row - target.Top + srcTop);
      const int scol = static_cast<int>(r.Left - target.Left + srcLeft);
      const gfx::TRGB24* s = src.Row(srow) + scol;
      if (sameSurface) {
        line.assign(s, s + w);
        s = line.data();
      }
      gfx::TRGB24* d = dst.Row(row) + r.Left;
      for (int i = 0; i < w; ++i) Combine(d[i], SourcePixel(s[i], mono, fore, back), rop);
    }
  }
  return true;
}

bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                std::uint32_t rop) {
  if (!dest || !source || width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return false;
  if (!dest->Surface() || !source->Surface()) return false;
  const gfx::TRect target = ToDevice(*dest, x, y, static_cast<long long>(x) + width, static_cast<long long>(y) + height);
  gfx::TRegion clip = dest->EffectiveClip();
  clip.Intersect(target);
  if (clip.IsEmpty()) return true;
  const gfx::TPoint so = source->Current().Origin;
  const long long srcLeft = static_cast<long long>(sx) + so.X, srcTop = static_cast<long long>(sy) + so.Y;
  const int srcW = source->Surface()->Width(), srcH = source->Surface()->Height();
  const bool mono = source->Surface()->Monochrome();
  const gfx::TRGB24 fore = ToPixel(dest->Current().TextColor), back = ToPixel(dest->Current().BkColor);
  const gfx::TPixelRows dst = dest->Rows();
  const gfx::TPixelRows src = source->Rows();
  std::vector<gfx::TRGB24> line;
  for (const gfx::TRect& r : clip.Rects()) {
    for (int row = r.Top; row < r.Bottom; ++row) {
      // The source row whose centre is nearest to this row's centre.
      const long long i = row - target.Top;
      const long long srow = srcTop + (2 * i + 1) * sh / (2LL * height);
      if (srow < 0 || srow >= srcH) continue;
      line.assign(src.Row(static_cast<int>(srow)), src.Row(static_cast<int>(srow)) + srcW);
      gfx::TRGB24* d = dst.Row(row);
      for (int col = r.Left; col < r.Right; ++col) {
        const long long j = col - target.Left;
        const long long scol = srcLeft + (2 * j + 1) * sw / (2LL * width);
        if (scol < 0 || scol >= srcW) continue;
        Combine(d[col], SourcePixel(line[static_cast<std::size_t>(scol)], mono, fore, back), rop);
      }
    }
  }
  return true;
}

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
    gfx::TRegion clip = dc->EffectiveClip();
    clip.Intersect(device);
    const bool vertical = mode == GRADIENT_FILL_RECT_V;
    const long long span = vertical ? (static_cast<long long>(b.y) - a.y) : (static_cast<long long>(b.x) - a.x);
    if (span <= 0) continue;
    auto at = [&](long long pos, int from, int to) {
      return static_cast<std::uint8_t>((from + (static_cast<long long>(to) - from) * pos / span) >> 8);
    };
    for (const gfx::TRect& r : clip.Rects()) {
      for (int row = r.Top; row < r.Bottom; ++row) {
        gfx::TRGB24* d = rows.Row(row);
        for (int col = r.Left; col < r.Right; ++col) {
          const long long pos = vertical ? row - device.Top : col - device.Left;
          d[col] = gfx::TRGB24{at(pos, vertices[rects[k].UpperLeft].Blue, vertices[rects[k].LowerRight].Blue),
                               at(pos, vertices[rects[k].UpperLeft].Green, vertices[rects[k].LowerRight].Green),
                               at(pos, vertices[rects[k].UpperLeft].Red, vertices[rects[k].LowerRight].Red)};
        }
      }
    }
  }
  return true;
}

}  // namespace host
