// Colours of the vista panel's gradient styles: the stepped row gradients and the vista
// style's column colours.
#pragma once

#include <vector>

#include "graphics/Color.h"
#include "graphics/PixelRows.h"

namespace lu {

// One colour per row of the vista style into out (resized to height, none when it is not
// positive): c1 towards c2 over the upper half, then a step to an overshoot colour (c2
// itself when c2's red exceeds c1's) that runs towards c2 again.
void FillVistaProfile(std::vector<gfx::TRGB24>& out, gfx::TColor c1, gfx::TColor c2, int height);

// Colour of column x of the vista style's horizontal gradient over wn columns, c3 towards c4.
// Throws std::invalid_argument when wn is not positive.
gfx::TRGB24 VistaColumnColor(gfx::TColor c3, gfx::TColor c4, int x, int wn);

// The glass style's column into out: the same stepped gradient with a smaller overshoot and
// no red test.
void FillGlassGradientColumn(std::vector<gfx::TRGB24>& out, gfx::TColor c1, gfx::TColor c2, int rows);

}  // namespace lu
