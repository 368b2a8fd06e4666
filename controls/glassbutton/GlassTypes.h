// Enumerations shared by the glass button's layout, rendering and input handling.
#pragma once

#include <cstdint>

namespace lu {

// Side of the button on which the glyph sits, relative to the caption.
enum class TGlyphPos : std::uint8_t { gpTop, gpBottom, gpLeft, gpRight };

// Halo drawn under glyph, caption and arrow.
enum class TShadowStyle : std::uint8_t { ssNone, ssGlow, ssDrop };

// Horizontal alignment of the caption inside its rectangle.
enum class TTextAlign : std::uint8_t { taLeft, taCenter, taRight };

// What makes the button click.
enum class TClickStyle : std::uint8_t { csLeft, csRight, csMiddle, csEnter };

}  // namespace lu
