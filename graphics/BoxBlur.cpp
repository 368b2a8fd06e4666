#include "graphics/BoxBlur.h"

#include <algorithm>
#include <utility>

#include "graphics/KernelTargets.h"

namespace gfx {
namespace {

// Radii up to this sum each pixel directly; larger ones keep a running sum along the row.
constexpr int DirectRowRadius = 8;
// floor(s / taps) as (s * m) >> 24 is exact for taps up to this and s up to 255 * taps:
// with m = ceil(2^24 / taps) = (2^24 + e) / taps, e < taps, the error s * e / 2^24 stays
// below 1 and the product below 2^32.
constexpr std::uint32_t MaxReciprocalTaps = 255;

struct TDivide {
  std::uint32_t Taps = 1;
  std::uint32_t Multiplier = 0;  // 0: divide plainly
  std::uint32_t operator()(std::uint32_t sum) const { return Multiplier != 0 ? (sum * Multiplier) >> 24 : sum / Taps; }
};

TDivide DivideBy(std::uint32_t taps) {
  TDivide divide{taps, 0};
  if (taps <= MaxReciprocalTaps) divide.Multiplier = ((1u << 24) + taps - 1) / taps;
  return divide;
}

// One pass down every column at once, from `in` into `out`: a running sum per column,
// updated a whole row at a time.
GFX_KERNEL void ColumnPass(const std::uint8_t* in, std::uint8_t* out, int width, int height, int radius,
                           std::uint32_t* sums, TDivide divide) {
  const auto w = static_cast<std::size_t>(width);
  const auto row = [in, w, height](long long y) { return in + w * static_cast<std::size_t>(std::clamp<long long>(y, 0, height - 1)); };
  for (std::size_t x = 0; x < w; ++x) sums[x] = static_cast<std::uint32_t>(radius + 1) * in[x];
  for (int k = 1; k <= radius; ++k) {
    const std::uint8_t* add = row(k);
    for (std::size_t x = 0; x < w; ++x) sums[x] += add[x];
  }
  for (int y = 0; y < height; ++y) {
    std::uint8_t* target = out + w * static_cast<std::size_t>(y);
    for (std::size_t x = 0; x < w; ++x) target[x] = static_cast<std::uint8_t>(divide(sums[x]));
    const std::uint8_t* add = row(static_cast<long long>(y) + radius + 1);
    const std::uint8_t* drop = row(static_cast<long long>(y) - radius);
    for (std::size_t x = 0; x < w; ++x) sums[x] += static_cast<std::uint32_t>(add[x]) - drop[x];
  }
}

// One pass along a row through a padded copy: radius copies of the first pixel, the row,
// radius copies of the last. Small radii add the shifted copies into per-pixel sums, which
// runs across the row in vector lanes; larger ones slide one running sum.
GFX_KERNEL void RowPass(std::uint8_t* pixels, int width, int radius, std::uint8_t* padded, std::uint32_t* sums,
                        TDivide divide) {
  const auto w = static_cast<std::size_t>(width), r = static_cast<std::size_t>(radius);
  std::fill_n(padded, r, pixels[0]);
  std::copy_n(pixels, w, padded + r);
  std::fill_n(padded + r + w, r, pixels[w - 1]);
  if (radius <= DirectRowRadius) {
    for (std::size_t x = 0; x < w; ++x) sums[x] = padded[x];
    for (std::size_t k = 1; k <= 2 * r; ++k)
      for (std::size_t x = 0; x < w; ++x) sums[x] += padded[x + k];
    for (std::size_t x = 0; x < w; ++x) pixels[x] = static_cast<std::uint8_t>(divide(sums[x]));
    return;
  }
  std::uint32_t sum = 0;
  for (std::size_t k = 0; k < 2 * r; ++k) sum += padded[k];
  for (std::size_t x = 0; x < w; ++x) {
    sum += padded[x + 2 * r];
    pixels[x] = static_cast<std::uint8_t>(divide(sum));
    sum -= padded[x];
  }
}

}  // namespace

void BoxBlurBytes(std::span<std::uint8_t> pixels, int width, int height, int radius, int rowPasses,
                  int columnPasses, TBoxBlurScratch& scratch) {
  if (width <= 0 || height <= 0 || radius <= 0) return;
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  const TDivide divide = DivideBy(2 * static_cast<std::uint32_t>(radius) + 1);
  scratch.Sums.resize(w);
  if (rowPasses > 0) {
    scratch.Padded.resize(w + 2 * static_cast<std::size_t>(radius));
    for (std::size_t y = 0; y < h; ++y)
      for (int pass = 0; pass < rowPasses; ++pass)
        RowPass(pixels.data() + w * y, width, radius, scratch.Padded.data(), scratch.Sums.data(), divide);
  }
  if (columnPasses > 0) {
    scratch.Other.resize(w * h);
    std::uint8_t* from = pixels.data();
    std::uint8_t* to = scratch.Other.data();
    for (int pass = 0; pass < columnPasses; ++pass) {
      ColumnPass(from, to, width, height, radius, scratch.Sums.data(), divide);
      std::swap(from, to);
    }
    if (from != pixels.data()) std::copy_n(from, w * h, pixels.data());
  }
}

}  // namespace gfx
