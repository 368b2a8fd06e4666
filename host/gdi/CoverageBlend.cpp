/*
 * Paints one colour through a coverage mask, row by row within each allowed rectangle. Each span
 * is narrowed by surface, mask bounds, region and optional runs before the pixel kernel sees it.
 */
#include "host/gdi/CoverageBlend.h"

#include <algorithm>

#include "graphics/PixelKernels.h"
#include "host/gdi/SystemColors.h"

namespace host {

void BlendCoverage(const gfx::TPixelRows& rows, const gfx::TRegion& allowed, const TCoverageMask& mask,
                   gfx::TColor color) {
  if (rows.Empty() || mask.Data == nullptr) return;
  const gfx::TRGB24 pixel = ColorToPixel(color);
  const gfx::TRect visible = gfx::Intersect(mask.Bounds, gfx::Rect(0, 0, rows.Width, rows.Height));

  for (const gfx::TRect& allowedRect : allowed.Rects()) {
    const gfx::TRect part = gfx::Intersect(allowedRect, visible);
    for (int y = part.Top; y < part.Bottom; ++y) {
      int left = part.Left, right = part.Right;
      if (mask.Runs != nullptr) {
        // Each mask row has a start and end pair. With Bounds.Left 10, RunsLeft 2 and the pair 5,
        // 9, only columns 13 to 16 are blended.
        const std::uint16_t* run = mask.Runs + 2 * static_cast<std::ptrdiff_t>(y - mask.Bounds.Top);
        left = std::max(left, mask.Bounds.Left + run[0] - mask.RunsLeft);
        right = std::min(right, mask.Bounds.Left + run[1] - mask.RunsLeft);
        // An empty run must stop here, as a negative width would become a huge size_t.
        if (left >= right) continue;
      }
      const std::uint8_t* coverage = mask.Data + mask.Stride * (y - mask.Bounds.Top) + (left - mask.Bounds.Left);
      gfx::BlendColorByCoverage(rows.Row(y) + left, coverage, static_cast<std::size_t>(right - left), pixel);
    }
  }
}

}  // namespace host
