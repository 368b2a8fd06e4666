#include "controls/glass/GlassFills.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "graphics/PixelKernels.h"

#include "host/gdi/SystemColors.h"

namespace lu {
namespace {

// The gloss band: rows 0 .. Rows - 1 of the rectangle, weight 176 - k * Step on row k.
// Row indices are 64-bit so that no rectangle, however far outside, overflows them.
struct TGlossBand {
  std::int64_t Rows = 0;
  std::int64_t Step = 0;
  int Weight(std::int64_t k) const { return static_cast<int>(GlossTopWeight - k * Step); }
};

TGlossBand GlossBandOf(const gfx::TRect& rect, int alpha) {
  const std::int64_t height = std::int64_t{rect.Bottom} - rect.Top;
  TGlossBand band;
  band.Rows = height > 0 ? height / 2 : 0;
  if (band.Rows > 0) band.Step = (GlossTopWeight - alpha) / band.Rows;  // truncates toward zero
  return band;
}

gfx::TRect ClipToRows(const gfx::TRect& rect, const gfx::TPixelRows& rows) {
  return gfx::Rect(std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, rows.Width),
                   std::min(rect.Bottom, rows.Height));
}


// Moves the pixels left .. right - 1 of a row towards a resolved colour by weight/256.
void MixRowToward(gfx::TRGB24* row, int left, int right, gfx::TColor rgb, int weight) {
  gfx::MixPixelsTowardColor(row + left, static_cast<std::size_t>(right - left), gfx::PixelOf(rgb), weight);
}

// The same over the rows of rect, which lies inside the rows.
void MixRowsToward(const gfx::TPixelRows& rows, const gfx::TRect& rect, gfx::TColor rgb, int weight) {
  if (rect.IsEmpty()) return;
  gfx::MixRowsTowardColor(rows.Row(rect.Top) + rect.Left, rows.Stride, rect.Height(),
                          static_cast<std::size_t>(rect.Width()), gfx::PixelOf(rgb), weight);
}

}  // namespace

void RenderAlphaRows(const gfx::TPixelRows& rows, gfx::TRect rect, gfx::TColor color,
                     std::uint8_t alpha, bool glossy) {
  if (rows.Empty()) return;
  const gfx::TRect clip = ClipToRows(rect, rows);
  if (clip.IsEmpty()) return;
  const gfx::TColor rgb = host::ColorToRGB(color);
  const TGlossBand band = glossy ? GlossBandOf(rect, alpha) : TGlossBand{};
  // The gloss band's rows each at their own weight, the rows below it all at alpha.
  const int bandEnd = static_cast<int>(std::clamp<std::int64_t>(rect.Top + band.Rows, clip.Top, clip.Bottom));
  for (int y = clip.Top; y < bandEnd; ++y)
    MixRowToward(rows.Row(y), clip.Left, clip.Right, rgb, band.Weight(std::int64_t{y} - rect.Top));
  MixRowsToward(rows, gfx::TRect{clip.Left, bandEnd, clip.Right, clip.Bottom}, rgb, alpha);
}

void RenderAltAlphaRows(const gfx::TPixelRows& rows, gfx::TRect rect, gfx::TColor color,
                        std::uint8_t alpha, bool glossy) {
  if (rows.Empty()) return;
  const gfx::TRect clip = ClipToRows(rect, rows);
  if (clip.IsEmpty()) return;
  const gfx::TColor rgb = host::ColorToRGB(color);
  const TGlossBand band = glossy ? GlossBandOf(rect, alpha) : TGlossBand{};
  // Every row towards the colour, then the gloss band's rows towards white.
  MixRowsToward(rows, clip, rgb, alpha);
  const int bandEnd = static_cast<int>(std::clamp<std::int64_t>(rect.Top + band.Rows, clip.Top, clip.Bottom));
  for (int y = clip.Top; y < bandEnd; ++y)
    MixRowToward(rows.Row(y), clip.Left, clip.Right, gfx::clWhite, band.Weight(std::int64_t{y} - rect.Top));
}

void DrawFocusLightRows(const gfx::TPixelRows& rows, std::uint16_t level, gfx::TColor color,
                        int lightHeight) {
  if (rows.Empty()) return;
  const int width = rows.Width;
  const int height = rows.Height;
  const int light = std::min(lightHeight, height);
  if (light <= 1) return;

  const gfx::TRGB24 pixel = host::ColorToPixel(color);

  // Tent across the width: weight of column k (and of its mirror W - 1 - k), worked out for a
  // block of columns at a time; every pixel depends only on its own row and column. Each row
  // of a block mixes its left run and its mirrored right run in one go.
  const int half = width / 2 + width % 2;
  constexpr int blockColumns = 256;
  // Row j keeps 255 - round(a * j / light) of column weight a: the rounded quotient is carried
  // from row to row as quotient and remainder, a / light and a % light added each row, so that
  // the rows need no division.
  std::array<std::int32_t, blockColumns> quotient{}, remainder{}, quotientStep{}, remainderStep{};
  std::array<std::uint8_t, blockColumns> keep{}, mirrored{};
  for (int k0 = 0; k0 < half; k0 += blockColumns) {
    const int k1 = std::min(half, k0 + blockColumns);
    const int n = k1 - k0;
    // Columns k with k < W - 1 - k have a mirror of their own.
    const int mirrors = std::max(0, std::min(k1, width / 2) - k0);
    for (int k = k0; k < k1; ++k) {
      const auto i = static_cast<std::size_t>(k - k0);
      const int a = std::min(gfx::MulDiv(level, k, half), 255);
      quotientStep[i] = a / light;
      remainderStep[i] = a % light;
      quotient[i] = 0;  // row 0: (0 + light / 2) / light
      remainder[i] = light / 2;
    }
    for (int j = 0; j + 1 < light; ++j) {
      for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        keep[i] = static_cast<std::uint8_t>(255 - quotient[i]);
        const std::int32_t sum = remainder[i] + remainderStep[i];
        const std::int32_t carry = sum >= light ? 1 : 0;
        remainder[i] = sum - carry * light;
        quotient[i] += quotientStep[i] + carry;
      }
      for (int i = 0; i < mirrors; ++i)
        mirrored[static_cast<std::size_t>(i)] = keep[static_cast<std::size_t>(mirrors - 1 - i)];
      gfx::TRGB24* row = rows.Row(height - light + j);
      gfx::MixColorByWeights(row + k0, keep.data(), static_cast<std::size_t>(n), pixel);
      gfx::MixColorByWeights(row + (width - k0 - mirrors), mirrored.data(), static_cast<std::size_t>(mirrors), pixel);
    }
  }
}

}  // namespace lu
