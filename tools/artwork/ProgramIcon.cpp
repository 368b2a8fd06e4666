#include "ProgramIcon.h"

#include "ArtPaths.h"
#include "CairoCanvas.h"
#include "Shading.h"

namespace artwork {

host::TRgbaImage DrawProgramIcon() {
  TCairoCanvas canvas(32, 32);
  cairo_t* cr = canvas.Context();
  const TPathMaker button = [](cairo_t* c) { RoundedRectPath(c, 2.5, 3.5, 27, 25, 7); };
  PaintDropShadow(cr, button, 1.0, 0.22);
  PaintGlassShape(cr, button,
                  {.Light = Hex(0x8FD3F4), .Base = Hex(0x2F8FD0), .Dark = Hex(0x145A9C),
                   .Edge = Hex(0x0C3560), .Gloss = 0.8, .Reflection = 0.45, .EdgeWidth = 1.0,
                   .GlossDepth = 0.5});
  // A white star on the face, like a glyph on a button.
  const TPathMaker star = [](cairo_t* c) { StarPath(c, 16, 16.6, 7.0, 3.0, 5); };
  PaintDropShadow(cr, star, 0.8, 0.25);
  PaintGlassShape(cr, star,
                  {.Light = Hex(0xFFFFFF), .Base = Hex(0xF4F8FF), .Dark = Hex(0xCFE0F2),
                   .Edge = Hex(0x2A5A8A), .Gloss = 0.5, .Reflection = 0.0, .EdgeWidth = 0.7,
                   .EdgeAlpha = 0.5});
  return canvas.ToRgba();
}

}  // namespace artwork
