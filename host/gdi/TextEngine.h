// Text output for device contexts: one or more lines of UTF-16 text laid out and rendered
// with Pango and cairo, blended as coverage into 24-bit pixel rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/PixelRows.h"
#include "graphics/Region.h"
#include "host/core/Sets.h"
#include "host/gdi/FontDesc.h"

namespace host {

constexpr unsigned DT_LEFT = 0;
constexpr unsigned DT_CENTER = 1;
constexpr unsigned DT_RIGHT = 2;
constexpr unsigned DT_VCENTER = 4;
constexpr unsigned DT_BOTTOM = 8;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;
constexpr unsigned DT_HIDEPREFIX = 0x00100000;

struct TTextTarget {
  gfx::TPixelRows Rows;               // the whole surface
  const gfx::TRegion* Clip = nullptr;  // allowed pixels in device coordinates; null: the whole surface
  gfx::TPoint Origin;                 // device position of logical (0, 0)
};

// Draws text in rect (logical coordinates) in the font and colour on a transparent
// background, clipped to rect, to the target's clip and to the surface, and returns the
// height of the text (with DT_VCENTER or DT_BOTTOM on a single line: the distance from
// rect.Top to the bottom of the text). With DT_CALCRECT nothing is drawn and rect's right
// and bottom edges are moved to the extent of the text.
// Unless DT_NOPREFIX is given, "&" underlines the next character and "&&" shows one "&";
// DT_HIDEPREFIX drops the "&" marks without underlining.
// Throws std::runtime_error when the font system cannot be set up.
int DrawText(const TTextTarget& target, const TFontDesc& font, gfx::TColor color,
             std::u16string_view text, gfx::TRect& rect, unsigned flags);

// Width and height in pixels of the text as one line, without prefix processing.
gfx::TPoint MeasureText(const TFontDesc& font, std::u16string_view text);

// Laid-out text is kept between draws, by font, text, layout flags and ellipsis width, with
// its coverage once drawn: text drawn again costs a blend. These look at and bound that cache.
struct TTextCacheStats {
  std::size_t Entries = 0;
  std::size_t Bytes = 0;
  std::uint64_t Hits = 0;
  std::uint64_t Misses = 0;
};
TTextCacheStats TextCacheStats();
constexpr std::size_t DefaultTextCacheEntries = 256;
constexpr std::size_t DefaultTextCacheBytes = std::size_t{8} << 20;
// At most maxEntries laid-out texts of together about maxBytes; 0 entries keeps none. Drops
// what is kept now.
void SetTextCacheLimits(std::size_t maxEntries, std::size_t maxBytes);
// Installed fonts or the font configuration changed: fonts are looked up again and every
// laid-out text is dropped.
void FontsChanged();
// Counts the calls of FontsChanged, for those who keep pictures of text themselves.
std::uint64_t FontGeneration();

// The installed family that renders a font requested by this name.
std::string ResolvedFontFamily(std::string_view requestedName);

}  // namespace host
