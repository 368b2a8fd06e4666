// Box blur of a shadow mask and the mixing of a mask's grey levels into a bitmap.
#pragma once

#include "graphics/PixelRows.h"

namespace lu {

// Blurs with a (2 * radius + 1)-tap box filter, passes times along every row and passes + 1
// times along every column (positions beyond an end repeat the end pixel), then turns each
// pixel grey: (B + G + R) / 3. Radius 0 or an empty bitmap leaves the pixels unchanged.
// Throws std::invalid_argument for a negative radius or pass count, or a radius so large that
// the running sums would overflow; the bitmap is then untouched.
void BlurRows(const gfx::TPixelRows& rows, int radius, int passes);

// Mixes glow into bitmap under the mask placed at (dx, dy): mask pixel (mx, my) with red byte
// m turns bitmap pixel (mx + dx, my + dy) into glow + (((pixel - glow) * m) >> 8) per channel.
// Mask pixels falling outside the bitmap are skipped.
void MixMaskRows(const gfx::TPixelRows& bitmap, const gfx::TPixelRows& mask, int dx, int dy,
                 gfx::TRGB24 glow);

}  // namespace lu
