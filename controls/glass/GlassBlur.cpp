/*
 * Blurs pixels to grey and mixes a colour into a bitmap through a grey mask. Both blurs go through
 * one argument check before they change a pixel, then run gfx::BoxBlurBytes on byte planes, with
 * one more pass along columns than along rows. The colour version splits the bitmap into three
 * planes first and merges them into grey afterwards. The mask mixing stands apart: it clips the
 * mask to the bitmap and blends row by row.
 */
#include "controls/glass/GlassBlur.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Color.h"
#include "graphics/PixelKernels.h"

namespace lu {
namespace {

// Largest padded line whose channel sums still fit the 32-bit running sums.
constexpr std::int64_t MaxPaddedLength = std::numeric_limits<std::int32_t>::max() / 255;

// The arguments BlurRows and BlurGreyBytes refuse, with the message; false when the blur
// changes nothing.
bool CheckBlur(std::string_view function, int width, int height, int radius, int passes) {
  // The sign checks come before the early return, so a negative radius or pass count throws even
  // for an empty image.
  if (radius < 0) throw std::invalid_argument(std::string{function} + ": the radius must not be negative");
  if (passes < 0) throw std::invalid_argument(std::string{function} + ": the pass count must not be negative");
  if (radius == 0 || width <= 0 || height <= 0) return false;
  // The longer side is padded by the radius at both ends, summed in 64 bits so that the check
  // itself cannot overflow. The limit is 2147483647 / 255 = 8421504: a side of 100 allows a radius
  // of 4210702 (100 + 8421404), and one more throws.
  const std::int64_t longest = std::max(width, height) + 2 * std::int64_t{radius};
  if (longest > MaxPaddedLength)
    throw std::invalid_argument(std::string{function} + ": the radius is too large for the bitmap");
  return true;
}

}  // namespace

void BlurRows(const gfx::TPixelRows& rows, int radius, int passes) {
  TBlurRowsScratch scratch;
  BlurRows(rows, radius, passes, scratch);
}

void BlurRows(const gfx::TPixelRows& rows, int radius, int passes, TBlurRowsScratch& scratch) {
  // Rows without pixels count as width 0, so they return here before any row is touched.
  if (!CheckBlur("BlurRows", rows.Top != nullptr ? rows.Width : 0, rows.Height, radius, passes)) return;
  // Each channel blurs on its own: split into three planes, blur each, then grey.
  const auto w = static_cast<std::size_t>(rows.Width), h = static_cast<std::size_t>(rows.Height);
  std::vector<std::uint8_t>& planes = scratch.Planes;
  // Old contents need no clearing, since the loop below overwrites every byte of the three planes.
  planes.resize(3 * w * h);
  const std::span<std::uint8_t> blue(planes.data(), w * h), green(planes.data() + w * h, w * h),
      red(planes.data() + 2 * w * h, w * h);
  for (std::size_t y = 0; y < h; ++y) {
    const gfx::TRGB24* row = rows.Row(static_cast<int>(y));
    for (std::size_t x = 0; x < w; ++x) {
      blue[y * w + x] = row[x].B;
      green[y * w + x] = row[x].G;
      red[y * w + x] = row[x].R;
    }
  }
  for (const std::span<std::uint8_t> plane : {blue, green, red})
    gfx::BoxBlurBytes(plane, rows.Width, rows.Height, radius, passes, passes + 1, scratch.Box);
  for (std::size_t y = 0; y < h; ++y) {
    gfx::TRGB24* row = rows.Row(static_cast<int>(y));
    for (std::size_t x = 0; x < w; ++x) {
      const std::size_t i = y * w + x;
      // The sum is an int, so it does not wrap at 255, and the division rounds down: 200 + 100 +
      // 50 gives 350 / 3 = 116.
      const auto grey = static_cast<std::uint8_t>((blue[i] + green[i] + red[i]) / 3);
      row[x] = {grey, grey, grey};
    }
  }
}

void BlurGreyBytes(std::span<std::uint8_t> pixels, int width, int height, int radius, int passes,
                   gfx::TBoxBlurScratch& scratch) {
  // Comes before the radius check, so a wrong size throws even when radius 0 would change nothing.
  if (width > 0 && height > 0 && pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw std::invalid_argument("BlurGreyBytes: the pixels do not fill width x height");
  if (!CheckBlur("BlurGreyBytes", width, height, radius, passes)) return;
  gfx::BoxBlurBytes(pixels, width, height, radius, passes, passes + 1, scratch);
}

void MixGreyMask(const gfx::TPixelRows& bitmap, std::span<const std::uint8_t> mask, int maskWidth, int maskHeight,
                 int dx, int dy, gfx::TRGB24 glow) {
  if (bitmap.Empty() || maskWidth <= 0 || maskHeight <= 0) return;
  // Bounds in mask coordinates, 64-bit so that negating or subtracting an extreme offset cannot
  // overflow. With dx = -3, a mask 10 wide and a bitmap 5 wide, left is 3 and right is min(10, 5 +
  // 3) = 8: mask columns 3 to 7 land on bitmap columns 0 to 4.
  const std::int64_t left = std::max<std::int64_t>(0, -std::int64_t{dx});
  const std::int64_t right = std::min<std::int64_t>(maskWidth, std::int64_t{bitmap.Width} - dx);
  const std::int64_t top = std::max<std::int64_t>(0, -std::int64_t{dy});
  const std::int64_t bottom = std::min<std::int64_t>(maskHeight, std::int64_t{bitmap.Height} - dy);
  // Also keeps right - left positive for the conversion to an unsigned count below.
  if (left >= right || top >= bottom) return;
  for (auto my = static_cast<int>(top); my < bottom; ++my)
    gfx::MixColorByWeights(bitmap.Row(my + dy) + (left + dx),
                           mask.data() + static_cast<std::size_t>(my) * static_cast<std::size_t>(maskWidth) + left,
                           static_cast<std::size_t>(right - left), glow);
}

}  // namespace lu
