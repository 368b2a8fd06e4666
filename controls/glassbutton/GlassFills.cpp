/*
 * Tints, glosses and lights 24-bit pixel rows in place. RenderAlphaRows and RenderAltAlphaRows
 * clip the rectangle, build one lookup table per channel for the constant tint and walk the
 * visible rows, taking the weight of rows in the upper half from a TGlossBand when glossy.
 * DrawFocusLightRows works on its own and raises a glow towards the bottom edge, strongest in the
 * middle columns. Nothing is kept between calls.
 */
#include "controls/glassbutton/GlassFills.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "host/gdi/SystemColors.h"

namespace lu {
namespace {

using TChannelTable = std::array<std::uint8_t, 256>;

// table[i] moves i towards target by weight/256 of the distance, rounding down.
TChannelTable TowardTable(int target, int weight) {
  // With a constant weight the result depends only on the old channel value, so 256 entries cover
  // every case and a pixel costs three lookups.
  TChannelTable table{};
  for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = gfx::MixChannel(target, i, weight);
  return table;
}

struct TTintTables {
  TChannelTable R, G, B;
};

TTintTables BuildTintTables(gfx::TColor color, int weight) {
  const gfx::TColor rgb = host::ColorToRGB(color);
  return {TowardTable(gfx::GetRValue(rgb), weight), TowardTable(gfx::GetGValue(rgb), weight),
          TowardTable(gfx::GetBValue(rgb), weight)};
}

// The gloss band: rows 0 .. Rows - 1 of the rectangle, weight 176 - k * Step on row k.
// Row indices are 64-bit so that no rectangle, however far outside, overflows them.
struct TGlossBand {
  std::int64_t Rows = 0;
  std::int64_t Step = 0;
  int Weight(std::int64_t k) const { return static_cast<int>(GlossTopWeight - k * Step); }
};

// Height 20 and alpha 96 give 10 rows and step (176 - 96) / 10 = 8, so weights run 176, 168 down
// to 104. With more rows than the difference the step is 0 and the band stays at 176; an alpha
// above 176 makes the step negative and the weights rise. Heights below 2 have no band.
TGlossBand GlossBandOf(const gfx::TRect& rect, int alpha) {
  const std::int64_t height = std::int64_t{rect.Bottom} - rect.Top;
  TGlossBand band;
  band.Rows = height > 0 ? height / 2 : 0;
  if (band.Rows > 0) band.Step = (GlossTopWeight - alpha) / band.Rows;  // truncates toward zero
  return band;
}

// A rectangle wholly outside the bitmap comes out empty or inverted, which is why callers test
// IsEmpty before touching a row.
gfx::TRect ClipToRows(const gfx::TRect& rect, const gfx::TPixelRows& rows) {
  return gfx::Rect(std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, rows.Width),
                   std::min(rect.Bottom, rows.Height));
}

void LookUpRow(gfx::TRGB24* row, int left, int right, const TTintTables& tables) {
  for (int x = left; x < right; ++x) {
    gfx::TRGB24& p = row[x];
    p.B = tables.B[p.B];
    p.G = tables.G[p.G];
    p.R = tables.R[p.R];
  }
}

void MixRowToward(gfx::TRGB24* row, int left, int right, gfx::TColor rgb, int weight) {
  const int r = gfx::GetRValue(rgb);
  const int g = gfx::GetGValue(rgb);
  const int b = gfx::GetBValue(rgb);
  for (int x = left; x < right; ++x) {
    gfx::TRGB24& p = row[x];
    p.B = gfx::MixChannel(b, p.B, weight);
    p.G = gfx::MixChannel(g, p.G, weight);
    p.R = gfx::MixChannel(r, p.R, weight);
  }
}

}  // namespace

void RenderAlphaRows(const gfx::TPixelRows& rows, gfx::TRect rect, gfx::TColor color,
                     std::uint8_t alpha, bool glossy) {
  if (rows.Empty()) return;
  const gfx::TRect clip = ClipToRows(rect, rows);
  if (clip.IsEmpty()) return;
  const gfx::TColor rgb = host::ColorToRGB(color);
  const TTintTables tables = BuildTintTables(rgb, alpha);
  const TGlossBand band = glossy ? GlossBandOf(rect, alpha) : TGlossBand{};
  for (int y = clip.Top; y < clip.Bottom; ++y) {
    // Counted from the unclipped top, so a partly hidden rectangle keeps its gradient in place:
    // with Top at -5 the first visible row has k = 5.
    const std::int64_t k = std::int64_t{y} - rect.Top;
    gfx::TRGB24* row = rows.Row(y);
    // A gloss row gets the band's weight instead of the constant tint, not on top of it.
    if (k < band.Rows)
      MixRowToward(row, clip.Left, clip.Right, rgb, band.Weight(k));
    else
      LookUpRow(row, clip.Left, clip.Right, tables);
  }
}

void RenderAltAlphaRows(const gfx::TPixelRows& rows, gfx::TRect rect, gfx::TColor color,
                        std::uint8_t alpha, bool glossy) {
  if (rows.Empty()) return;
  const gfx::TRect clip = ClipToRows(rect, rows);
  if (clip.IsEmpty()) return;
  const TTintTables tables = BuildTintTables(color, alpha);
  const TGlossBand band = glossy ? GlossBandOf(rect, alpha) : TGlossBand{};
  for (int y = clip.Top; y < clip.Bottom; ++y) {
    const std::int64_t k = std::int64_t{y} - rect.Top;
    gfx::TRGB24* row = rows.Row(y);
    // The tint goes first and the white gloss over it; swapped, the tint would dull the highlight.
    LookUpRow(row, clip.Left, clip.Right, tables);
    if (k < band.Rows) MixRowToward(row, clip.Left, clip.Right, gfx::clWhite, band.Weight(k));
  }
}

void DrawFocusLightRows(const gfx::TPixelRows& rows, std::uint16_t level, gfx::TColor color,
                        int lightHeight) {
  if (rows.Empty()) return;
  const int width = rows.Width;
  const int height = rows.Height;
  const int light = std::min(lightHeight, height);
  if (light <= 1) return;

  const gfx::TColor rgb = host::ColorToRGB(color);
  const int r = gfx::GetRValue(rgb);
  const int g = gfx::GetGValue(rgb);
  const int b = gfx::GetBValue(rgb);

  // Tent across the width: weight of column k (and of its mirror W - 1 - k).
  const int half = width / 2 + width % 2;
  // Half is rounded up so an odd width includes its middle column. Width 5 at level 255 gives half
  // 3 and weights 0, 85, 170; levels above 255 are capped.
  std::vector<int> columnWeight(static_cast<std::size_t>(half));
  for (int k = 0; k < half; ++k)
    columnWeight[static_cast<std::size_t>(k)] = std::min(gfx::MulDiv(level, k, half), 255);

  // Stops one short of light, leaving the bottom row untouched: height 22 and light 10 change rows
  // 12 to 20.
  for (int j = 0; j + 1 < light; ++j) {
    gfx::TRGB24* row = rows.Row(height - light + j);
    for (int k = 0; k < half; ++k) {
      // Rounded a * j / light for non-negative operands.
      const std::int64_t a = columnWeight[static_cast<std::size_t>(k)];
      // The pixel's share, falling towards the bottom: weight 170, j = 8 and light 10 give 255 -
      // 136 = 119.
      const int keep = 255 - static_cast<int>((a * j + light / 2) / light);
      gfx::TRGB24& left = row[k];
      left.B = gfx::MixChannel(left.B, b, keep);
      left.G = gfx::MixChannel(left.G, g, keep);
      left.R = gfx::MixChannel(left.R, r, keep);
      const int mirror = width - 1 - k;
      // Keeps the middle column of an odd width from being blended twice.
      if (k < mirror) {
        gfx::TRGB24& right = row[mirror];
        right.B = gfx::MixChannel(right.B, b, keep);
        right.G = gfx::MixChannel(right.G, g, keep);
        right.R = gfx::MixChannel(right.R, r, keep);
      }
    }
  }
}

}  // namespace lu
