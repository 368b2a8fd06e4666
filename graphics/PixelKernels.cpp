#include "graphics/PixelKernels.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/Color.h"

namespace gfx {
namespace {

// Pixels handled per chunk where a kernel needs a row of repeated colour or spread weights.
constexpr std::size_t ChunkPixels = 64;
constexpr std::size_t ChunkBytes = ChunkPixels * sizeof(TRGB24);

using TChunk = std::array<std::uint8_t, ChunkBytes>;

TChunk RepeatedColor(TRGB24 color) {
  TChunk chunk;
  for (std::size_t i = 0; i < ChunkBytes; i += 3) {
    chunk[i] = color.B;
    chunk[i + 1] = color.G;
    chunk[i + 2] = color.R;
  }
  return chunk;
}

// b + (((a - b) * w) >> 8) equals (b * (256 - w) + a * w) >> 8, whose terms are never
// negative and stay below 2^16, so the loop runs on 16-bit lanes.
void MixBytes(std::uint8_t* __restrict pixel, const std::uint8_t* __restrict toward, std::size_t n, unsigned w) {
  const unsigned keep = 256 - w;
  for (std::size_t i = 0; i < n; ++i)
    pixel[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(pixel[i] * keep + toward[i] * w) >> 8);
}

// pixel[i] = (color[i] * (256 - weight[i]) + pixel[i] * weight[i]) >> 8.
void MixBytesByWeights(std::uint8_t* __restrict pixel, const std::uint8_t* __restrict color,
                       const std::uint8_t* __restrict weight, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned w = weight[i];
    pixel[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(color[i] * (256 - w) + pixel[i] * w) >> 8);
  }
}

void AverageBytesRestrict(std::uint8_t* __restrict out, const std::uint8_t* __restrict a,
                          const std::uint8_t* __restrict b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>((a[i] & b[i]) + ((a[i] ^ b[i]) >> 1));
}

// Weights outside 0 .. 256 take the plain formula, which the 16-bit form does not cover.
bool PlainWeight(int weight) { return weight < 0 || weight > 256; }

void MixPlain(std::uint8_t* pixel, const std::uint8_t* toward, std::size_t n, int weight) {
  for (std::size_t i = 0; i < n; ++i) pixel[i] = MixChannel(toward[i], pixel[i], weight);
}

}  // namespace

void AverageBytes(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  // (a & b) + ((a ^ b) >> 1) is the floor average without a carry out of the byte.
  if (out == a || out == b) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>((a[i] & b[i]) + ((a[i] ^ b[i]) >> 1));
    return;
  }
  AverageBytesRestrict(out, a, b, n);
}

void FillPixels(TRGB24* out, std::size_t count, TRGB24 pixel) {
  // Sixteen pixels are three 16-byte words: the pattern is stored in whole blocks of them,
  // then the rest.
  constexpr std::size_t blockPixels = 16;
  constexpr std::size_t blockBytes = blockPixels * sizeof(TRGB24);
  std::array<std::uint8_t, blockBytes> block;
  for (std::size_t i = 0; i < blockBytes; i += 3) {
    block[i] = pixel.B;
    block[i + 1] = pixel.G;
    block[i + 2] = pixel.R;
  }
  auto* bytes = reinterpret_cast<std::uint8_t*>(out);
  std::size_t i = 0;
  for (; i + blockPixels <= count; i += blockPixels, bytes += blockBytes) std::memcpy(bytes, block.data(), blockBytes);
  std::memcpy(bytes, block.data(), (count - i) * sizeof(TRGB24));
}

void MixPixelsToward(TRGB24* pixels, const TRGB24* over, std::size_t count, int weight) {
  if (PlainWeight(weight)) {
    MixPlain(reinterpret_cast<std::uint8_t*>(pixels), reinterpret_cast<const std::uint8_t*>(over),
             count * sizeof(TRGB24), weight);
    return;
  }
  MixBytes(reinterpret_cast<std::uint8_t*>(pixels), reinterpret_cast<const std::uint8_t*>(over),
           count * sizeof(TRGB24), static_cast<unsigned>(weight));
}

void MixPixelsTowardColor(TRGB24* pixels, std::size_t count, TRGB24 color, int weight) {
  const TChunk chunk = RepeatedColor(color);
  auto* bytes = reinterpret_cast<std::uint8_t*>(pixels);
  std::size_t left = count * sizeof(TRGB24);
  while (left > 0) {
    const std::size_t n = std::min(left, ChunkBytes);
    if (PlainWeight(weight))
      MixPlain(bytes, chunk.data(), n, weight);
    else
      MixBytes(bytes, chunk.data(), n, static_cast<unsigned>(weight));
    bytes += n;
    left -= n;
  }
}

void MixColorByWeights(TRGB24* pixels, const std::uint8_t* weights, std::size_t count, TRGB24 color) {
  const TChunk colorChunk = RepeatedColor(color);
  TChunk spread;
  auto* bytes = reinterpret_cast<std::uint8_t*>(pixels);
  while (count > 0) {
    const std::size_t n = std::min(count, ChunkPixels);
    for (std::size_t i = 0; i < n; ++i) spread[3 * i] = spread[3 * i + 1] = spread[3 * i + 2] = weights[i];
    MixBytesByWeights(bytes, colorChunk.data(), spread.data(), 3 * n);
    bytes += 3 * n;
    weights += n;
    count -= n;
  }
}

}  // namespace gfx
