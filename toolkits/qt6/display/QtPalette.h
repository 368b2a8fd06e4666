// A Qt palette as the framework's system colour table: faces, text, selection, tooltips and
// the 3-D edges from the palette's roles, the rest as in the standard table.
#pragma once

#include <QPalette>

#include "graphics/Color.h"

namespace host::qt {

gfx::TColor ColorFromQt(const QColor& color);
QColor ColorToQt(gfx::TColor rgb);
gfx::TSystemColorTable SystemColorsFromPalette(const QPalette& palette);

}  // namespace host::qt
