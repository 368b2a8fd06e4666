#include "controls/glassbutton/GlassBlur.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "graphics/Color.h"

namespace lu {
namespace {

// Largest padded line whose channel sums still fit the 32-bit running sums.
constexpr std::int64_t MaxPaddedLength = std::numeric_limits<std::int32_t>::max() / 255;

// One pass of the box filter over a line of n pixels that lie step bytes apart, starting at
// first. sums receives the running sums of the padded line: r + 1 copies of pixel 0, pixels
// 1 .. n - 1, r copies of pixel n - 1. Every sum is formed before any pixel is written.
// Divide is a functor so that the button's 3-tap filter divides by a constant, which the
// compiler turns into a multiplication.
template <class Divide>
void BoxPass(std::uint8_t* first, std::ptrdiff_t step, int n, int r, std::vector<gfx::TintRGB>& sums,
             Divide divide) {
  const auto pixelAt = [first, step](int i) {
    return reinterpret_cast<gfx::TRGB24*>(first + step * i);
  };
  gfx::TintRGB running;
  std::size_t at = 0;
  const auto add = [&](const gfx::TRGB24& p) {
    running.iB += p.B;
    running.iG += p.G;
    running.iR += p.R;
    sums[at++] = running;
  };
  const gfx::TRGB24 head = *pixelAt(0);
  const gfx::TRGB24 tail = *pixelAt(n - 1);
  for (int i = 0; i <= r; ++i) add(head);
  for (int i = 1; i < n; ++i) add(*pixelAt(i));
  for (int i = 0; i < r; ++i) add(tail);
  for (int x = 0; x < n; ++x) {
    const gfx::TintRGB& hi = sums[static_cast<std::size_t>(x + 2 * r)];
    const gfx::TintRGB lo = x > 0 ? sums[static_cast<std::size_t>(x - 1)] : gfx::TintRGB{};
    gfx::TRGB24& p = *pixelAt(x);
    p.B = static_cast<std::uint8_t>(divide(hi.iB - lo.iB));
    p.G = static_cast<std::uint8_t>(divide(hi.iG - lo.iG));
    p.R = static_cast<std::uint8_t>(divide(hi.iR - lo.iR));
  }
}

void TurnGrey(const gfx::TPixelRows& rows) {
  for (int y = 0; y < rows.Height; ++y) {
    gfx::TRGB24* row = rows.Row(y);
    for (int x = 0; x < rows.Width; ++x) {
      gfx::TRGB24& p = row[x];
      const auto grey = static_cast<std::uint8_t>((p.B + p.G + p.R) / 3);
      p = {grey, grey, grey};
    }
  }
}

template <class Divide>
void BlurPasses(const gfx::TPixelRows& rows, int radius, int passes, std::vector<gfx::TintRGB>& sums,
                Divide divide) {
  constexpr std::ptrdiff_t pixelBytes = sizeof(gfx::TRGB24);
  for (int y = 0; y < rows.Height; ++y) {
    auto* row = reinterpret_cast<std::uint8_t*>(rows.Row(y));
    for (int pass = 0; pass < passes; ++pass) BoxPass(row, pixelBytes, rows.Width, radius, sums, divide);
  }
  for (int x = 0; x < rows.Width; ++x) {
    auto* column = reinterpret_cast<std::uint8_t*>(rows.Row(0) + x);
    for (int pass = 0; pass <= passes; ++pass) BoxPass(column, rows.Stride, rows.Height, radius, sums, divide);
  }
}

}  // namespace

void BlurRows(const gfx::TPixelRows& rows, int radius, int passes) {
  if (radius < 0) throw std::invalid_argument("BlurRows: the radius must not be negative");
  if (passes < 0) throw std::invalid_argument("BlurRows: the pass count must not be negative");
  if (radius == 0 || rows.Empty()) return;
  const std::int64_t longest = std::max(rows.Width, rows.Height) + 2 * std::int64_t{radius};
  if (longest > MaxPaddedLength)
    throw std::invalid_argument("BlurRows: the radius is too large for the bitmap");

  std::vector<gfx::TintRGB> sums(static_cast<std::size_t>(longest));
  if (radius == 1)
    BlurPasses(rows, radius, passes, sums, [](std::int32_t s) { return s / 3; });
  else
    BlurPasses(rows, radius, passes, sums, [taps = 2 * radius + 1](std::int32_t s) { return s / taps; });
  TurnGrey(rows);
}

void MixMaskRows(const gfx::TPixelRows& bitmap, const gfx::TPixelRows& mask, int dx, int dy,
                 gfx::TRGB24 glow) {
  if (bitmap.Empty() || mask.Empty()) return;
  // Mask coordinates whose bitmap pixel exists, in 64 bits so that no offset overflows.
  const std::int64_t left = std::max<std::int64_t>(0, -std::int64_t{dx});
  const std::int64_t right = std::min<std::int64_t>(mask.Width, std::int64_t{bitmap.Width} - dx);
  const std::int64_t top = std::max<std::int64_t>(0, -std::int64_t{dy});
  const std::int64_t bottom = std::min<std::int64_t>(mask.Height, std::int64_t{bitmap.Height} - dy);
  if (left >= right || top >= bottom) return;

  for (auto my = static_cast<int>(top); my < bottom; ++my) {
    const gfx::TRGB24* maskRow = mask.Row(my);
    gfx::TRGB24* target = bitmap.Row(my + dy);
    for (auto mx = static_cast<int>(left); mx < right; ++mx) {
      const int weight = maskRow[mx].R;
      gfx::TRGB24& p = target[mx + dx];
      p.B = gfx::MixChannel(p.B, glow.B, weight);
      p.G = gfx::MixChannel(p.G, glow.G, weight);
      p.R = gfx::MixChannel(p.R, glow.R, weight);
    }
  }
}

}  // namespace lu
