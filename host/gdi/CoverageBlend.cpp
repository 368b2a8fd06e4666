#include "host/gdi/CoverageBlend.h"

#include "host/gdi/SystemColors.h"

namespace host {

void BlendCoverage(const gfx::TPixelRows& rows, const gfx::TRegion& allowed, const TCoverageMask& mask,
                   gfx::TColor color) {
  if (rows.Empty() || mask.Data == nullptr) return;
  const gfx::TColor rgb = ColorToRGB(color);
  const int red = gfx::GetRValue(rgb);
  const int green = gfx::GetGValue(rgb);
  const int blue = gfx::GetBValue(rgb);
  const gfx::TRect visible = gfx::Intersect(mask.Bounds, gfx::Rect(0, 0, rows.Width, rows.Height));

  for (const gfx::TRect& allowedRect : allowed.Rects()) {
    const gfx::TRect part = gfx::Intersect(allowedRect, visible);
    for (int y = part.Top; y < part.Bottom; ++y) {
      const std::uint8_t* coverage =
          mask.Data + mask.Stride * (y - mask.Bounds.Top) + (part.Left - mask.Bounds.Left);
      gfx::TRGB24* pixel = rows.Row(y) + part.Left;
      for (int x = part.Left; x < part.Right; ++x, ++coverage, ++pixel) {
        if (*coverage == 0) continue;
        pixel->B = BlendByCoverage(pixel->B, blue, *coverage);
        pixel->G = BlendByCoverage(pixel->G, green, *coverage);
        pixel->R = BlendByCoverage(pixel->R, red, *coverage);
      }
    }
  }
}

}  // namespace host
