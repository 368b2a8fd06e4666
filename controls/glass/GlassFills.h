// Translucent body fills with an optional gloss band, and the focus light.
#pragma once

#include <cstdint>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/PixelRows.h"

namespace lu {

// Weight of the gloss band's top row, out of 256.
constexpr int GlossTopWeight = 176;

// Tints rect towards color by alpha/256. With glossy the upper half of the rectangle takes
// the colour instead with a weight falling from 176/256 at its top row towards alpha/256.
// The rectangle is clipped to the bitmap; the band rows still count from rect.Top.
void RenderAlphaRows(const gfx::TPixelRows& rows, gfx::TRect rect, gfx::TColor color,
                     std::uint8_t alpha, bool glossy);

// Tints rect evenly towards color by alpha/256; with glossy the upper half is then lightened
// towards white with the same falling weight as the default fill's band.
void RenderAltAlphaRows(const gfx::TPixelRows& rows, gfx::TRect rect, gfx::TColor color,
                        std::uint8_t alpha, bool glossy);

// Blends a glow in color into the bottom lightHeight - 1 rows above the last row: weight
// rising towards the bottom and towards the centre column, scaled by level.
void DrawFocusLightRows(const gfx::TPixelRows& rows, std::uint16_t level, gfx::TColor color,
                        int lightHeight);

}  // namespace lu
