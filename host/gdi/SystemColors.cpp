/*
 * Resolves colours through the table of the drawing environment, looked up afresh on each call, so
 * one system colour may give different pixels in different drawing scopes.
 */
#include "host/gdi/SystemColors.h"

#include "host/gdi/DrawingScope.h"

namespace host {

const gfx::TSystemColorTable& CurrentSystemColors() {
  const gfx::TSystemColorTable* table = CurrentDrawingEnvironment().Colors;
  // Returned uncopied: a reference kept past a scope change still names the old table.
  return table ? *table : gfx::StandardSystemColors();
}

gfx::TColor ColorToRGB(gfx::TColor color) {
  // Only a system colour needs the table of the drawing environment.
  if (!gfx::IsSystemColor(color)) return color & 0x00FFFFFFu;
  return gfx::ColorToRGB(color, CurrentSystemColors());
}

gfx::TRGB24 ColorToPixel(gfx::TColor color) { return gfx::PixelOf(ColorToRGB(color)); }

gfx::TColor BlendColor(gfx::TColor a, gfx::TColor b, int percent) {
  return gfx::BlendColor(a, b, percent, CurrentSystemColors());
}

}  // namespace host
