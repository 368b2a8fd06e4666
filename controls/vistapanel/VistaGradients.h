// Pixel work of the vista panel: its stepped gradients, the opacity blend and the tint.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/PixelRows.h"

namespace lu {

// One colour per row of the vista style: c1 towards c2 over the upper half, then a step to an
// overshoot colour (c2 itself when c2's red exceeds c1's) that runs towards c2 again.
std::vector<gfx::TRGB24> VistaProfile(gfx::TColor c1, gfx::TColor c2, int height);
// The same into out, reusing its storage.
void FillVistaProfile(std::vector<gfx::TRGB24>& out, gfx::TColor c1, gfx::TColor c2, int height);

// Colour of column x of the vista style's horizontal gradient over wn columns, c3 towards c4.
// Throws std::invalid_argument when wn is not positive.
gfx::TRGB24 VistaColumnColor(gfx::TColor c3, gfx::TColor c4, int x, int wn);

// Writes the vista image of the whole bitmap, each pixel the floor average of its row's and
// its column's colour; with center the horizontal gradient is mirrored about the middle.
// Only pixels inside area are written, with the values the full image has there.
void DrawVistaGradientRows(const gfx::TPixelRows& rows, gfx::TColor c1, gfx::TColor c2,
                           gfx::TColor c3, gfx::TColor c4, bool center, gfx::TRect area);

// The glass style's column: the same stepped gradient with a smaller overshoot and no red test.
std::vector<gfx::TRGB24> GlassGradientColumn(gfx::TColor c1, gfx::TColor c2, int rows);
// The same into out, reusing its storage.
void FillGlassGradientColumn(std::vector<gfx::TRGB24>& out, gfx::TColor c1, gfx::TColor c2, int rows);

// Moves every parent pixel inside area towards the style pixel at the same position by
// opacity/256 of the distance, rounding down.
void BlendOverParentRows(const gfx::TPixelRows& parent, const gfx::TPixelRows& style,
                         std::uint8_t opacity, gfx::TRect area);

// Moves every parent pixel inside area towards color by opacity/256 of the distance.
void TintRows(const gfx::TPixelRows& parent, gfx::TColor color, std::uint8_t opacity,
              gfx::TRect area);

}  // namespace lu
