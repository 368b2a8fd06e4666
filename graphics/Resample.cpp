/*
 * Scales in two passes over doubles: the source becomes premultiplied colour, is resampled across
 * into rows of target width and source height, then down into the target bytes. AxisTaps works out
 * the taps of the columns and of the rows once, and the passes merely sum over them. Nothing is
 * rounded to bytes before the end, where the summed colour is divided by the summed alpha to make
 * it straight again.
 */
#include "graphics/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gfx {
namespace {

// The source taps of one target position along an axis and their weights (summing to 1).
struct TTaps {
  // Is -1 when an enlarged pixel's centre falls before the first source centre, so indices made
  // from it go through Clamped.
  int First = 0;
  std::vector<double> Weights;
};

// The filter of a target pixel along an axis. Enlarging: the tent of one source pixel each
// way around its centre (bilinear), taps beyond the edge taking the edge pixel. Reducing: the
// source pixels its footprint covers, each by the share it covers (an area mean).
std::vector<TTaps> AxisTaps(int sourceSize, int targetSize) {
  const double ratio = static_cast<double>(sourceSize) / targetSize;
  std::vector<TTaps> axis(static_cast<std::size_t>(targetSize));
  for (int o = 0; o < targetSize; ++o) {
    TTaps& taps = axis[static_cast<std::size_t>(o)];
    if (ratio <= 1.0) {
      // Pixel centres lie at halves. From 2 pixels to 4, target 0 has its centre at 0.5 * 0.5 -
      // 0.5 = -0.25: First is -1 and the weights are 0.25 and 0.75, both of which fall on pixel 0
      // once clamped.
      const double centre = (o + 0.5) * ratio - 0.5;
      const int first = static_cast<int>(std::floor(centre));
      const double right = centre - first;
      taps.First = first;
      taps.Weights = {1.0 - right, right};
      continue;
    }
    const double from = o * ratio, to = (o + 1) * ratio;
    const int first = static_cast<int>(std::floor(from));
    // From 3 pixels to 2, target 0 covers 0 to 1.5: last is 1 and the weights are 1 / 1.5 and 0.5
    // / 1.5. The min keeps a rounding error in the product from adding a pixel past the edge.
    const int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(to)) - 1);
    taps.First = first;
    for (int i = first; i <= last; ++i)
      taps.Weights.push_back((std::min<double>(to, i + 1) - std::max<double>(from, i)) / ratio);
  }
  return axis;
}

int Clamped(int i, int size) { return std::clamp(i, 0, size - 1); }

}  // namespace

void ResampleRgba(std::span<const std::uint8_t> source, int sourceWidth, int sourceHeight,
                  std::span<std::uint8_t> target, int targetWidth, int targetHeight) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return;
  const auto pixels = [](int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; };
  if (source.size() < pixels(sourceWidth, sourceHeight) || target.size() < pixels(targetWidth, targetHeight)) return;
  if (sourceWidth == targetWidth && sourceHeight == targetHeight) {
    std::copy_n(source.begin(), pixels(sourceWidth, sourceHeight), target.begin());
    return;
  }
  // Premultiplied: colour times alpha, then alpha.
  std::vector<double> premultiplied(pixels(sourceWidth, sourceHeight));
  for (std::size_t p = 0; p < premultiplied.size(); p += 4) {
    const double a = source[p + 3];
    for (std::size_t c = 0; c < 3; ++c) premultiplied[p + c] = source[p + c] * a;
    premultiplied[p + 3] = a;
  }
  const std::vector<TTaps> across = AxisTaps(sourceWidth, targetWidth);
  const std::vector<TTaps> down = AxisTaps(sourceHeight, targetHeight);

  // Starts at zero because the pass adds into it.
  std::vector<double> rows(pixels(targetWidth, sourceHeight), 0.0);
  for (int y = 0; y < sourceHeight; ++y)
    for (int x = 0; x < targetWidth; ++x) {
      const TTaps& taps = across[static_cast<std::size_t>(x)];
      double* out = &rows[(static_cast<std::size_t>(y) * targetWidth + x) * 4];
      for (std::size_t k = 0; k < taps.Weights.size(); ++k) {
        const int sx = Clamped(taps.First + static_cast<int>(k), sourceWidth);
        const double* in = &premultiplied[(static_cast<std::size_t>(y) * sourceWidth + sx) * 4];
        for (int c = 0; c < 4; ++c) out[c] += in[c] * taps.Weights[k];
      }
    }

  for (int y = 0; y < targetHeight; ++y)
    for (int x = 0; x < targetWidth; ++x) {
      const TTaps& taps = down[static_cast<std::size_t>(y)];
      double sum[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < taps.Weights.size(); ++k) {
        const int sy = Clamped(taps.First + static_cast<int>(k), sourceHeight);
        const double* in = &rows[(static_cast<std::size_t>(sy) * targetWidth + x) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += in[c] * taps.Weights[k];
      }
      std::uint8_t* out = &target[(static_cast<std::size_t>(y) * targetWidth + x) * 4];
      const long alpha = std::clamp(std::lround(sum[3]), 0L, 255L);
      out[3] = static_cast<std::uint8_t>(alpha);
      // Divides by the unrounded alpha: opaque red averaged half and half with a transparent pixel
      // sums to 32512.5 over 127.5, which is 255 again, where the rounded 128 would give 254. The
      // test for zero also keeps a vanishing sum out of the division.
      for (int c = 0; c < 3; ++c)
        out[c] = alpha == 0 ? 0 : static_cast<std::uint8_t>(std::clamp(std::lround(sum[c] / sum[3]), 0L, 255L));
    }
}

}  // namespace gfx
