// Enumerations and types shared by the glass button's published header, its look, layout,
// rendering and input handling.
#pragma once

#include <cstdint>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "host/core/Events.h"

namespace host {
class TBitmap;
}

namespace lu {

// An index into the button's image list; -1 is no glyph.
using TImageIndex = std::int32_t;

// The translucent fill renderer: paints ARect of ABitmap towards AColor by Alpha.
using TAlphaRender = host::TEvent<host::TBitmap*, gfx::TRect, gfx::TColor, std::uint8_t>;

// Side of the button on which the glyph sits, relative to the caption.
enum class TGlyphPos : std::uint8_t { gpTop, gpBottom, gpLeft, gpRight };

// Halo drawn under glyph, caption and arrow.
enum class TShadowStyle : std::uint8_t { ssNone, ssGlow, ssDrop };

// Horizontal alignment of the caption inside its rectangle.
enum class TTextAlign : std::uint8_t { taLeft, taCenter, taRight };

// What makes the button click.
enum class TClickStyle : std::uint8_t { csLeft, csRight, csMiddle, csEnter };

}  // namespace lu
