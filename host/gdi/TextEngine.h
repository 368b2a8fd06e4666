// Text output for device contexts: one or more lines of UTF-16 text laid out and rendered
// with Pango and cairo, blended as coverage into 24-bit pixel rows.
#pragma once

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

// The installed family that renders a font requested by this name.
std::string ResolvedFontFamily(std::string_view requestedName);

}  // namespace host
