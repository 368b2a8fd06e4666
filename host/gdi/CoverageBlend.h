// Blends an 8-bit coverage mask in one colour over 24-bit pixel rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/PixelRows.h"
#include "graphics/Region.h"

namespace host {

struct TCoverageMask {
  const std::uint8_t* Data = nullptr;  // coverage of Bounds.Left, Bounds.Top
  std::ptrdiff_t Stride = 0;           // bytes from one mask row to the next
  gfx::TRect Bounds;                   // where the mask lies on the surface
  // Optional: for mask row r, coverage is zero outside the columns Runs[2r] - RunsLeft up
  // to Runs[2r + 1] - RunsLeft (relative to Bounds.Left), so only those are blended.
  const std::uint16_t* Runs = nullptr;
  int RunsLeft = 0;
};

// Touches only pixels inside the mask's bounds, the allowed region and the surface.
void BlendCoverage(const gfx::TPixelRows& rows, const gfx::TRegion& allowed, const TCoverageMask& mask,
                   gfx::TColor color);

}  // namespace host
