// Row kernels of the renderers: loops over the bytes of whole pixel rows, written so that
// the compiler vectorises them. Each gives exactly the result of its pixel-by-pixel form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/PixelRows.h"

namespace gfx {

// out[i] = floor((a[i] + b[i]) / 2) over n bytes.
void AverageBytes(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b, std::size_t n);

// count copies of pixel.
void FillPixels(TRGB24* out, std::size_t count, TRGB24 pixel);

// Every byte of count pixels moves towards the same byte of over by weight/256 of the
// distance, rounding down: MixChannel(over, pixel, weight).
void MixPixelsToward(TRGB24* pixels, const TRGB24* over, std::size_t count, int weight);

// The same towards the floor average of a and b, byte by byte, in one pass:
// MixPixelsToward(pixels, AverageBytes(a, b)) without the averaged row in between.
void MixPixelsTowardAverage(TRGB24* pixels, const TRGB24* a, const TRGB24* b, std::size_t count, int weight);

// The same towards one colour.
void MixPixelsTowardColor(TRGB24* pixels, std::size_t count, TRGB24 color, int weight);

// One colour's part in MixPixelsTowardColor at one weight from 0 to 256, worked out once for
// many runs: each byte keeps Keep/256 of itself and gains its channel's share.
struct TColorMix {
  static constexpr std::size_t Pixels = 32;  // the shares repeat every three bytes
  std::array<std::uint16_t, 3 * Pixels> Shares{};
  std::uint16_t Keep = 256;
};
TColorMix ColorMixOf(TRGB24 color, int weight);
// MixPixelsTowardColor(pixels, count, color, weight) for the colour and weight of mix.
void MixPixelsByColorMix(TRGB24* pixels, std::size_t count, const TColorMix& mix);

// The same over count pixels of each of rowCount rows, the first at first and each next one
// stride bytes on (a negative stride goes up): the colour's shares are worked out once for
// all rows.
void MixRowsTowardColor(TRGB24* first, std::ptrdiff_t stride, int rowCount, std::size_t count, TRGB24 color,
                        int weight);

// Pixel x moves from color towards itself by weights[x]/256: MixChannel(pixel, color, weights[x]).
void MixColorByWeights(TRGB24* pixels, const std::uint8_t* weights, std::size_t count, TRGB24 color);

// Pixel x moves towards color by coverage[x]/255 of the distance, rounded to nearest, away
// from zero on ties: dst + round((color - dst) * coverage / 255) per channel.
void BlendColorByCoverage(TRGB24* pixels, const std::uint8_t* coverage, std::size_t count, TRGB24 color);

// RGBA source pixels (bytes R, G, B, A) over count pixels: each channel becomes
// (source * A + pixel * (255 - A) + 127) / 255.
void BlendRgbaOver(TRGB24* pixels, const std::uint8_t* rgba, std::size_t count);

}  // namespace gfx
