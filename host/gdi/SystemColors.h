// The system colour table colours resolve through: the one of the application that is drawing
// (host/gdi/DrawingScope.h; the display may replace it, for example from the desktop theme),
// the standard table otherwise.
#pragma once

#include "graphics/Color.h"

namespace host {

// The current table.
const gfx::TSystemColorTable& CurrentSystemColors();
// A system colour becomes its RGB value in the current table; a plain colour keeps its low
// 24 bits.
gfx::TColor ColorToRGB(gfx::TColor color);
// A colour as a pixel, a system colour resolved through the current table.
gfx::TRGB24 ColorToPixel(gfx::TColor color);
// Percent of a over b, channel by channel, after resolving both through the current table.
gfx::TColor BlendColor(gfx::TColor a, gfx::TColor b, int percent);

}  // namespace host
