// Copies screen pixels (blue, green, red bytes) into a 32-bit image in cairo's RGB24 layout:
// one native-endian word a pixel, red in bits 16-23, green in 8-15, blue in 0-7, and 0xFF in
// bits 24-31, so that the image is also an opaque ARGB32 one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/Geometry.h"
#include "graphics/PixelRows.h"

namespace host::gtk {

struct TRgb24Image {
  std::span<std::uint8_t> Bytes;
  int Width = 0;
  int Height = 0;
  std::ptrdiff_t Stride = 0;  // bytes from one row to the next, at least 4 * Width
};

// Copies area, cut to both images, from rows into image. Returns the area actually copied.
gfx::TRect CopyRowsToRgb24(const gfx::TPixelRows& rows, const TRgb24Image& image, const gfx::TRect& area);

}  // namespace host::gtk
