// What a window keeps between paints so that a repaint with nothing changed costs a copy:
// its own finished pixels, and, for a window that shows its parent through itself, the
// parent image beneath it. The window table holds both and says when they are stale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/PixelRows.h"
#include "graphics/Region.h"

namespace host {

// A rectangle of pixels copied out of pixel rows and back.
class TPixelStore {
 public:
  // Makes room for box, forgetting what was kept; the storage is reused when large enough.
  void Reset(const gfx::TRect& box);
  const gfx::TRect& Box() const { return Box_; }
  // Copies rect (box coordinates, inside the box) from rows, on which the box's (0, 0) lies
  // at `at`; the rect must lie inside rows there.
  void CopyFrom(const gfx::TPixelRows& rows, gfx::TPoint at, const gfx::TRect& rect);
  // The reverse: writes rect of the kept pixels into rows.
  void CopyTo(const gfx::TPixelRows& rows, gfx::TPoint at, const gfx::TRect& rect) const;
  // Copies rect from `from`, whose (0, 0) is the box's (0, 0), as CopyFrom does.
  void CopyFromLent(const gfx::TPixelRows& from, const gfx::TRect& rect) { CopyFrom(from, gfx::TPoint{}, rect); }
  // The storage held, in bytes.
  std::size_t Bytes() const { return Pixels_.capacity() * sizeof(gfx::TRGB24); }
  void Release();

 private:
  gfx::TRect Box_;
  std::vector<gfx::TRGB24> Pixels_;
};

// Writes rect (client coordinates) of lent rows, whose (0, 0) is the client origin, into rows,
// on which the client origin lies at `at`.
void CopyLentPixels(const gfx::TPixelRows& lent, const gfx::TPixelRows& rows, gfx::TPoint at, const gfx::TRect& rect);

// A window's own finished pixels, as its last paints left them on its form's surface.
struct TKeptWindowPixels {
  std::uint64_t Content = 0;  // the window's content stamp they were painted at
  gfx::TRegion Valid;         // client coordinates: where the store holds them
  TPixelStore Pixels;         // client coordinates
  // Not empty while the window's control holds the pixels it painted in rows of its own, one
  // row of its client area each (as a glass button's bitmap does): they stand for Pixels over
  // all of Valid, so that its paints copy nothing aside. The control takes them back
  // (TApplication::ReclaimKeptPixels) before it changes those rows.
  gfx::TPixelRows Lent;
  gfx::TRect LentBox;  // the client area on the surface when they were lent, as Pixels' box
  // When the form's screen last held them over all the window shows: the layout generation
  // and the screen's stamp then. While both stay, the screen still holds them.
  std::uint64_t ShownLayout = 0;
  std::uint64_t ShownScreen = 0;
};

// The parent image beneath a window that draws its parent through itself, as captured into
// the window's own picture of its bounds.
struct TKeptParentImage {
  // Set by the window table: changes whenever what lies beneath the window may have changed.
  std::uint64_t Beneath = 1;
  std::uint64_t KeptAt = 0;  // Beneath when the image was kept; 0: nothing kept
  gfx::TRect Bounds;         // the window's bounds in its parent at the capture
  TPixelStore Pixels;        // the picture's coordinates
};

}  // namespace host
