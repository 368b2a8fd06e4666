/*
 * Keeps pixels in one byte vector and hands them out as a top row plus a signed stride, so callers
 * walk rows downwards whatever the memory order.
 */
#include "host/gdi/Surface.h"

#include <algorithm>
#include <stdexcept>

namespace host {

TSurface::TSurface(int width, int height, bool bottomUp) : BottomUp_(bottomUp) { Resize(width, height); }

// Negative sides count as 0. The limit is tested before any field changes, so a refused size
// leaves the surface as it was.
std::size_t TSurface::SetDimensions(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (static_cast<long long>(width) * height > MaxSurfacePixels)
    throw std::length_error("bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels is too large");
  Width_ = width;
  Height_ = height;
  // Rounds up to a multiple of four: 5 pixels take 15 bytes, padded to 16.
  RowBytes_ = (static_cast<std::ptrdiff_t>(width) * 3 + 3) & ~std::ptrdiff_t{3};
  return static_cast<std::size_t>(RowBytes_) * static_cast<std::size_t>(height);
}

void TSurface::Resize(int width, int height) { Bits_.assign(SetDimensions(width, height), 0xFF); }

void TSurface::ResizeForOverwrite(int width, int height) { Bits_.resize(SetDimensions(width, height)); }

gfx::TPixelRows TSurface::Rows() {
  gfx::TPixelRows rows;
  rows.Width = Width_;
  rows.Height = Height_;
  if (Bits_.empty()) return rows;
  if (BottomUp_) {
    // The top row is stored last: with 3 rows of 16 bytes it starts at byte 32 and the stride is
    // -16.
    rows.Top = Bits_.data() + RowBytes_ * (Height_ - 1);
    rows.Stride = -RowBytes_;
  } else {
    rows.Top = Bits_.data();
    rows.Stride = RowBytes_;
  }
  return rows;
}

// Switching the flag off does not bring back colours lost when it was set.
void TSurface::SetMonochrome(bool monochrome) {
  Monochrome_ = monochrome;
  if (!monochrome) return;
  // Anything not white turns black, as on a two-level device.
  const gfx::TPixelRows rows = Rows();
  for (int y = 0; y < rows.Height; ++y) {
    gfx::TRGB24* row = rows.Row(y);
    for (int x = 0; x < rows.Width; ++x) {
      const bool white = row[x].R == 255 && row[x].G == 255 && row[x].B == 255;
      row[x] = white ? gfx::TRGB24{255, 255, 255} : gfx::TRGB24{0, 0, 0};
    }
  }
}

}  // namespace host
