// Box blur of a shadow mask and the mixing of a mask's grey levels into a bitmap.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/BoxBlur.h"
#include "graphics/PixelRows.h"

namespace lu {

// Blurs with a (2 * radius + 1)-tap box filter, passes times along every row and passes + 1
// times along every column (positions beyond an end repeat the end pixel), then turns each
// pixel grey: (B + G + R) / 3. Radius 0 or an empty bitmap leaves the pixels unchanged.
// Throws std::invalid_argument for a negative radius or pass count, or a radius so large that
// the running sums would overflow; the bitmap is then untouched.
void BlurRows(const gfx::TPixelRows& rows, int radius, int passes);

// Working space of BlurRows, kept by its user so that repeated blurs allocate nothing.
struct TBlurRowsScratch {
  std::vector<std::uint8_t> Planes;
  gfx::TBoxBlurScratch Box;
};
void BlurRows(const gfx::TPixelRows& rows, int radius, int passes, TBlurRowsScratch& scratch);

// The same blur of a one-channel image of width x height bytes, in place: the channel of a
// grey image, whose three channels BlurRows would blur alike. Throws std::invalid_argument
// as BlurRows does, and when pixels does not hold width x height bytes.
void BlurGreyBytes(std::span<std::uint8_t> pixels, int width, int height, int radius, int passes,
                   gfx::TBoxBlurScratch& scratch);

// Mixes glow into bitmap under a one-channel mask of maskWidth x maskHeight bytes placed at
// (dx, dy): mask byte m at (mx, my) turns bitmap pixel (mx + dx, my + dy) into
// glow + (((pixel - glow) * m) >> 8) per channel. Mask bytes falling outside the bitmap are
// skipped.
void MixGreyMask(const gfx::TPixelRows& bitmap, std::span<const std::uint8_t> mask, int maskWidth, int maskHeight,
                 int dx, int dy, gfx::TRGB24 glow);

}  // namespace lu
