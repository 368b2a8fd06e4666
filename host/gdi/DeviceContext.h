// Device contexts: a target surface seen through a viewport origin and a clip region, plus
// the drawing state (pen, brush, font, colours, current position) with save/restore levels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/Region.h"
#include "host/gdi/FontDesc.h"
#include "host/gdi/Surface.h"

namespace host {

enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear };

struct TPenDesc {
  gfx::TColor Color = gfx::clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
};

struct TBrushDesc {
  gfx::TColor Color = gfx::clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

class TDeviceContext {
 public:
  struct State {
    gfx::TPoint Origin;                // device position of logical (0, 0)
    std::optional<gfx::TRegion> Clip;  // device coordinates; none: the whole surface
    TPenDesc Pen;
    TBrushDesc Brush;
    TFontDesc Font;
    gfx::TColor TextColor = gfx::clBlack;
    gfx::TColor BkColor = gfx::clWhite;
    int BkMode = OPAQUE;
    gfx::TPoint Position;  // logical
  };

  // A context on a surface; the surface must outlive the context. baseClip (device
  // coordinates) limits every drawing; none means the whole surface.
  explicit TDeviceContext(TSurface* surface, std::optional<gfx::TRegion> baseClip = std::nullopt,
                          gfx::TPoint origin = {});

  // Starts over as a new context would, keeping the storage of its saved levels and clip.
  void Reset(TSurface* surface, const gfx::TRegion* baseClip, gfx::TPoint origin);

  TSurface* Surface() const { return Surface_; }
  State& Current() { return State_; }
  const State& Current() const { return State_; }

  int Save();
  // level > 0: back to that level; level < 0: that many levels up. False if no such level.
  bool Restore(int level);
  int SaveLevel() const { return static_cast<int>(Saved_.size()); }

  // The pixels drawing may touch, in device coordinates (clip, base clip and surface).
  gfx::TRegion EffectiveClip() const;
  // The same cut to a device rectangle, without building the whole clip: drawing that stays
  // inside a rectangle copies only the clip's rectangles that meet it, into a region the
  // context lends for the call and takes back afterwards, so that drawing under a clip of
  // any size allocates nothing once warm.
  class TClipLease {
   public:
    TClipLease(const TDeviceContext& dc, gfx::TRegion region) : Dc_(dc), Region_(std::move(region)) {}
    ~TClipLease() { Dc_.SpareClips_.push_back(std::move(Region_)); }
    TClipLease(const TClipLease&) = delete;
    TClipLease& operator=(const TClipLease&) = delete;
    gfx::TRegion& operator*() { return Region_; }
    const gfx::TRegion& operator*() const { return Region_; }
    gfx::TRegion* operator->() { return &Region_; }
    const gfx::TRegion* operator->() const { return &Region_; }

   private:
    const TDeviceContext& Dc_;
    gfx::TRegion Region_;
  };
  TClipLease ClipWithin(const gfx::TRect& device) const;
  // How many rectangles EffectiveClip() holds, and their bounding box, without building it.
  struct TClipShape {
    std::size_t Rects = 0;
    gfx::TRect Box;
  };
  TClipShape ClipShape() const;
  // Whether drawing may touch one device pixel; cheaper than building the clip region.
  bool PixelVisible(gfx::TPoint device) const;
  gfx::TPixelRows Rows() const { return Surface_ ? Surface_->Rows() : gfx::TPixelRows{}; }

 private:
  TSurface* Surface_;
  State State_;
  std::vector<State> Saved_;
  mutable std::vector<gfx::TRegion> SpareClips_;  // lent by ClipWithin
};

// Handles are plain pointers to contexts held elsewhere (a canvas, a paint cycle).
using HDC = TDeviceContext*;

// For renderers that compute their pixels directly: calls visit(pixels, x, y, count) for
// every run of pixels of rect (logical coordinates) that drawing may touch, where pixels
// points at the surface pixel of logical (x, y) and the run goes count pixels to the right.
template <class Visit>
void ForEachVisibleRun(const TDeviceContext& dc, const gfx::TRect& rect, Visit&& visit) {
  const gfx::TPoint o = dc.Current().Origin;
  const auto clip = dc.ClipWithin(gfx::TRect{gfx::ClampToInt(static_cast<long long>(rect.Left) + o.X),
                                                     gfx::ClampToInt(static_cast<long long>(rect.Top) + o.Y),
                                                     gfx::ClampToInt(static_cast<long long>(rect.Right) + o.X),
                                                     gfx::ClampToInt(static_cast<long long>(rect.Bottom) + o.Y)});
  const gfx::TPixelRows rows = dc.Rows();
  for (const gfx::TRect& r : clip->Rects())
    for (int y = r.Top; y < r.Bottom; ++y) visit(rows.Row(y) + r.Left, r.Left - o.X, y - o.Y, r.Width());
}

int SaveDC(HDC dc);
bool RestoreDC(HDC dc, int level);
bool GetViewportOrgEx(HDC dc, gfx::TPoint* origin);
bool SetViewportOrgEx(HDC dc, int x, int y, gfx::TPoint* previous);
// Simple region results, as the platform reports them.
constexpr int ERROR_REGION = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
// Bounding box of the clip, in logical coordinates.
int GetClipBox(HDC dc, gfx::TRect* box);

gfx::TColor SetTextColor(HDC dc, gfx::TColor color);
gfx::TColor SetBkColor(HDC dc, gfx::TColor color);
int SetBkMode(HDC dc, int mode);
void SelectPen(HDC dc, const TPenDesc& pen);
void SelectBrush(HDC dc, const TBrushDesc& brush);
void SelectFont(HDC dc, const TFontDesc& font);

constexpr gfx::TColor CLR_INVALID = 0xFFFFFFFF;
gfx::TColor GetPixel(HDC dc, int x, int y);
gfx::TColor SetPixel(HDC dc, int x, int y, gfx::TColor color);
bool MoveToEx(HDC dc, int x, int y, gfx::TPoint* previous);
// Paints from the current position up to, not including, (x, y), which becomes current.
bool LineTo(HDC dc, int x, int y);
bool Polyline(HDC dc, const gfx::TPoint* points, int count);
// Fills with a solid colour (the brush is not used).
bool FillRect(HDC dc, const gfx::TRect& rect, gfx::TColor color);

constexpr std::uint32_t SRCCOPY = 0x00CC0020;
constexpr std::uint32_t SRCAND = 0x008800C6;
// A monochrome source maps black to the destination's text colour and white to its
// background colour. Source pixels outside the source surface leave the destination alone.
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, std::uint32_t rop);
// Nearest-row and -column sampling.
bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                std::uint32_t rop);

struct TRIVERTEX {
  int x = 0;
  int y = 0;
  std::uint16_t Red = 0;
  std::uint16_t Green = 0;
  std::uint16_t Blue = 0;
  std::uint16_t Alpha = 0;
};
struct GRADIENT_RECT {
  unsigned UpperLeft = 0;
  unsigned LowerRight = 1;
};
constexpr unsigned GRADIENT_FILL_RECT_H = 0;
constexpr unsigned GRADIENT_FILL_RECT_V = 1;
bool GradientFill(HDC dc, const TRIVERTEX* vertices, unsigned vertexCount, const GRADIENT_RECT* rects,
                  unsigned rectCount, unsigned mode);

}  // namespace host
