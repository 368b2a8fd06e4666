#include "graphics/PixelKernels.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/Color.h"
#include "graphics/KernelTargets.h"

namespace gfx {
namespace {

// Pixels handled per chunk where a kernel needs a row of repeated colour or spread weights.
constexpr std::size_t ChunkPixels = 64;
constexpr std::size_t ChunkBytes = ChunkPixels * sizeof(TRGB24);

using TChunk = std::array<std::uint8_t, ChunkBytes>;

inline TChunk RepeatedColor(TRGB24 color) {
  TChunk chunk;
  for (std::size_t i = 0; i < ChunkBytes; i += 3) {
    chunk[i] = color.B;
    chunk[i + 1] = color.G;
    chunk[i + 2] = color.R;
  }
  return chunk;
}

// b + (((a - b) * w) >> 8) equals (b * (256 - w) + a * w) >> 8, whose terms are never
// negative and stay below 2^16, so the loops run on 16-bit lanes.
inline std::uint8_t Mix16(unsigned pixel, unsigned toward, unsigned w) {
  return static_cast<std::uint8_t>(static_cast<std::uint16_t>(pixel * (256 - w) + toward * w) >> 8);
}

// Weights outside 0 .. 256 take the plain formula, which the 16-bit form does not cover.
inline bool PlainWeight(int weight) { return weight < 0 || weight > 256; }

}  // namespace

GFX_KERNEL void AverageBytes(std::uint8_t* out, const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  // (a & b) + ((a ^ b) >> 1) is the floor average without a carry out of the byte. Each
  // byte is read before it is written, so out may be a or b.
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>((a[i] & b[i]) + ((a[i] ^ b[i]) >> 1));
}

GFX_KERNEL void FillPixels(TRGB24* out, std::size_t count, TRGB24 pixel) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(out);
  if (pixel.B == pixel.G && pixel.G == pixel.R) {
    std::memset(bytes, pixel.B, count * sizeof(TRGB24));
    return;
  }
  // Thirty-two pixels are three 32-byte words: the pattern is stored in whole blocks of
  // them, then the rest.
  constexpr std::size_t blockPixels = 32;
  constexpr std::size_t blockBytes = blockPixels * sizeof(TRGB24);
  std::array<std::uint8_t, blockBytes> block;
  for (std::size_t i = 0; i < blockBytes; i += 3) {
    block[i] = pixel.B;
    block[i + 1] = pixel.G;
    block[i + 2] = pixel.R;
  }
  std::size_t i = 0;
  for (; i + blockPixels <= count; i += blockPixels, bytes += blockBytes) std::memcpy(bytes, block.data(), blockBytes);
  std::memcpy(bytes, block.data(), (count - i) * sizeof(TRGB24));
}

GFX_KERNEL void MixPixelsToward(TRGB24* pixels, const TRGB24* over, std::size_t count, int weight) {
  auto* __restrict p = reinterpret_cast<std::uint8_t*>(pixels);
  const auto* __restrict q = reinterpret_cast<const std::uint8_t*>(over);
  const std::size_t n = count * sizeof(TRGB24);
  if (PlainWeight(weight)) {
    for (std::size_t i = 0; i < n; ++i) p[i] = MixChannel(q[i], p[i], weight);
    return;
  }
  const auto w = static_cast<unsigned>(weight);
  for (std::size_t i = 0; i < n; ++i) p[i] = Mix16(p[i], q[i], w);
}

GFX_KERNEL void MixPixelsTowardAverage(TRGB24* pixels, const TRGB24* a, const TRGB24* b, std::size_t count,
                                      int weight) {
  auto* __restrict p = reinterpret_cast<std::uint8_t*>(pixels);
  const auto* __restrict x = reinterpret_cast<const std::uint8_t*>(a);
  const auto* __restrict y = reinterpret_cast<const std::uint8_t*>(b);
  const std::size_t n = count * sizeof(TRGB24);
  const auto average = [&](std::size_t i) { return static_cast<unsigned>((x[i] & y[i]) + ((x[i] ^ y[i]) >> 1)); };
  if (PlainWeight(weight)) {
    for (std::size_t i = 0; i < n; ++i) p[i] = MixChannel(static_cast<int>(average(i)), p[i], weight);
    return;
  }
  const auto w = static_cast<unsigned>(weight);
  for (std::size_t i = 0; i < n; ++i) p[i] = Mix16(p[i], average(i), w);
}

GFX_KERNEL void MixPixelsTowardColor(TRGB24* pixels, std::size_t count, TRGB24 color, int weight) {
  TRGB24* __restrict p = pixels;
  if (PlainWeight(weight)) {
    for (std::size_t i = 0; i < count; ++i) {
      p[i].B = MixChannel(color.B, p[i].B, weight);
      p[i].G = MixChannel(color.G, p[i].G, weight);
      p[i].R = MixChannel(color.R, p[i].R, weight);
    }
    return;
  }
  // The colour's share, color * w, is the same for every pixel: one multiplication per byte
  // is left. Long runs go byte by byte along a chunk of the shares worked out once; short
  // ones, for which that costs more than it saves, take the three channels of a pixel as
  // one group of the vector loop.
  const auto keep = static_cast<std::uint16_t>(256 - weight);
  const auto w = static_cast<std::uint16_t>(weight);
  if (count >= 2 * ChunkPixels) {
    const TChunk chunk = RepeatedColor(color);
    std::array<std::uint16_t, ChunkBytes> share;
    for (std::size_t i = 0; i < ChunkBytes; ++i) share[i] = static_cast<std::uint16_t>(chunk[i] * w);
    const auto mix = [keep](std::uint8_t pixel, std::uint16_t colorShare) {
      return static_cast<std::uint8_t>(static_cast<std::uint16_t>(pixel * keep + colorShare) >> 8);
    };
    auto* __restrict bytes = reinterpret_cast<std::uint8_t*>(pixels);
    std::size_t n = count * sizeof(TRGB24);
    for (; n >= ChunkBytes; n -= ChunkBytes, bytes += ChunkBytes)
      for (std::size_t i = 0; i < ChunkBytes; ++i) bytes[i] = mix(bytes[i], share[i]);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = mix(bytes[i], share[i]);
    return;
  }
  const auto shareB = static_cast<std::uint16_t>(color.B * w), shareG = static_cast<std::uint16_t>(color.G * w),
             shareR = static_cast<std::uint16_t>(color.R * w);
  for (std::size_t i = 0; i < count; ++i) {
    p[i].B = static_cast<std::uint8_t>(static_cast<std::uint16_t>(p[i].B * keep + shareB) >> 8);
    p[i].G = static_cast<std::uint8_t>(static_cast<std::uint16_t>(p[i].G * keep + shareG) >> 8);
    p[i].R = static_cast<std::uint8_t>(static_cast<std::uint16_t>(p[i].R * keep + shareR) >> 8);
  }
}

namespace {

// 1 where byte i of a run of pixels holds the channel (0: blue, 1: green, 2: red), else 0.
constexpr std::array<std::uint16_t, 3 * TColorMix::Pixels> ChannelMask(std::size_t channel) {
  std::array<std::uint16_t, 3 * TColorMix::Pixels> mask{};
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = i % 3 == channel ? 1 : 0;
  return mask;
}
constexpr auto BlueBytes = ChannelMask(0), GreenBytes = ChannelMask(1), RedBytes = ChannelMask(2);

}  // namespace

GFX_KERNEL TColorMix ColorMixOf(TRGB24 color, int weight) {
  // Worked out with the channel masks in whole vectors rather than three bytes at a time, so
  // that a mix made just before its use costs little and is read back without a stall.
  TColorMix mix;
  const auto w = static_cast<std::uint16_t>(weight);
  mix.Keep = static_cast<std::uint16_t>(256 - weight);
  const auto b = static_cast<std::uint16_t>(color.B * w), g = static_cast<std::uint16_t>(color.G * w),
             r = static_cast<std::uint16_t>(color.R * w);
  for (std::size_t i = 0; i < mix.Shares.size(); ++i)
    mix.Shares[i] = static_cast<std::uint16_t>(b * BlueBytes[i] + g * GreenBytes[i] + r * RedBytes[i]);
  return mix;
}

GFX_KERNEL void MixPixelsByColorMix(TRGB24* pixels, std::size_t count, const TColorMix& mix) {
  // Whole blocks of the shares' length, then the rest of one; the shares are not worked out
  // here, so that short runs cost their pixels alone.
  constexpr std::size_t blockBytes = sizeof(TColorMix::Shares) / sizeof(std::uint16_t);
  const std::uint16_t keep = mix.Keep;
  const std::uint16_t* __restrict share = mix.Shares.data();
  const auto blend = [keep](std::uint8_t pixel, std::uint16_t colorShare) {
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(pixel * keep + colorShare) >> 8);
  };
  auto* __restrict bytes = reinterpret_cast<std::uint8_t*>(pixels);
  std::size_t left = count * sizeof(TRGB24);
  for (; left >= blockBytes; left -= blockBytes, bytes += blockBytes)
    for (std::size_t i = 0; i < blockBytes; ++i) bytes[i] = blend(bytes[i], share[i]);
  for (std::size_t i = 0; i < left; ++i) bytes[i] = blend(bytes[i], share[i]);
}

void MixRowsTowardColor(TRGB24* first, std::ptrdiff_t stride, int rowCount, std::size_t count, TRGB24 color,
                        int weight) {
  const bool shared = !PlainWeight(weight) && count >= TColorMix::Pixels / 2;
  const TColorMix mix = shared ? ColorMixOf(color, weight) : TColorMix{};
  for (int y = 0; y < rowCount; ++y) {
    auto* row = reinterpret_cast<TRGB24*>(reinterpret_cast<std::uint8_t*>(first) + stride * y);
    if (shared)
      MixPixelsByColorMix(row, count, mix);
    else
      MixPixelsTowardColor(row, count, color, weight);
  }
}

GFX_KERNEL void MixColorByWeights(TRGB24* pixels, const std::uint8_t* weights, std::size_t count, TRGB24 color) {
  // pixel = (color * (256 - m) + pixel * m) >> 8: the mix from color towards the pixel. The
  // three channels of a pixel form one group of the vector loop.
  TRGB24* __restrict p = pixels;
  const std::uint8_t* __restrict m = weights;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned w = m[i];
    p[i].B = Mix16(color.B, p[i].B, w);
    p[i].G = Mix16(color.G, p[i].G, w);
    p[i].R = Mix16(color.R, p[i].R, w);
  }
}

namespace {

// x / 255 exactly for every x below 65153 (255 * 255 + 127 and less), in 16 bits throughout.
inline std::uint8_t ExactDivide255(std::uint16_t x) {
  return static_cast<std::uint8_t>(static_cast<std::uint16_t>(x + 1 + (x >> 8)) >> 8);
}

// dst + round((color - dst) * coverage / 255). A multiple of 1/255 is never a half, so the
// rounding of the step away from zero on ties never comes into play, and the sum is the
// nearest integer to (dst * (255 - coverage) + color * coverage) / 255: that sum plus 127
// stays in ExactDivide255's range.
inline std::uint8_t CoverChannel(std::uint8_t d, std::uint8_t s, std::uint8_t coverage) {
  return ExactDivide255(static_cast<std::uint16_t>(d * (255 - coverage) + s * coverage + 127));
}

template <std::size_t Count>
inline void CoverPixels(TRGB24* __restrict p, const std::uint8_t* __restrict c, std::size_t count, TRGB24 color) {
  for (std::size_t i = 0; i < (Count != 0 ? Count : count); ++i) {
    const std::uint8_t k = c[i];
    p[i].B = CoverChannel(p[i].B, color.B, k);
    p[i].G = CoverChannel(p[i].G, color.G, k);
    p[i].R = CoverChannel(p[i].R, color.R, k);
  }
}

}  // namespace

GFX_KERNEL void BlendColorByCoverage(TRGB24* pixels, const std::uint8_t* coverage, std::size_t count, TRGB24 color) {
  // Text coverage is mostly empty between and around the glyphs: blocks without any are
  // skipped whole.
  constexpr std::size_t block = 32;
  std::size_t i = 0;
  for (; i + block <= count; i += block) {
    std::uint8_t any = 0;
    for (std::size_t k = 0; k < block; ++k) any |= coverage[i + k];
    if (any != 0) CoverPixels<block>(pixels + i, coverage + i, block, color);
  }
  CoverPixels<0>(pixels + i, coverage + i, count - i, color);
}

GFX_KERNEL void BlendRgbaOver(TRGB24* pixels, const std::uint8_t* rgba, std::size_t count) {
  // source * A + pixel * (255 - A) + 127 stays in ExactDivide255's range; a transparent
  // source gives the pixel back.
  TRGB24* __restrict p = pixels;
  const std::uint8_t* __restrict s = rgba;
  const auto over = [](std::uint8_t source, std::uint8_t pixel, std::uint8_t alpha) {
    return ExactDivide255(static_cast<std::uint16_t>(source * alpha + pixel * (255 - alpha) + 127));
  };
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t a = s[4 * i + 3];
    p[i].R = over(s[4 * i], p[i].R, a);
    p[i].G = over(s[4 * i + 1], p[i].G, a);
    p[i].B = over(s[4 * i + 2], p[i].B, a);
  }
}

}  // namespace gfx
