/*
 * Paints one design through cairo and delivers it either as pixels or as SVG text. Both ways run
 * the same PaintProgramIcon in 32-unit coordinates: the pixel version scales its context
 * beforehand, the SVG version keeps the units as px and collects the output in a string through a
 * stream callback.
 */
#include "ProgramIcon.h"

#include <cairo-svg.h>

#include <memory>
#include <stdexcept>

#include "ArtPaths.h"
#include "CairoCanvas.h"
#include "Shading.h"

namespace artwork {
namespace {

void PaintProgramIcon(cairo_t* cr) {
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
}

// Cairo hands over the document in pieces. closure is the string given when the surface was
// created, and length is needed because the data has no terminating zero.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

host::TRgbaImage DrawProgramIcon(int size) {
  if (size < 1 || size > 4096) throw std::invalid_argument("an icon is 1 to 4096 pixels a side");
  TCairoCanvas canvas(size, size);
  cairo_t* cr = canvas.Context();
  // The division is done in double: size 24 gives 0.75, where whole numbers would give 0.
  if (size != IconDesignSize) cairo_scale(cr, size / double(IconDesignSize), size / double(IconDesignSize));
  PaintProgramIcon(cr);
  return canvas.ToRgba();
}

std::string DrawProgramIconSvg() {
  std::string document;
  {
    // The surface keeps a pointer to document, so the string is declared outside this block and
    // outlives it.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{
        cairo_svg_surface_create_for_stream(&AppendToString, &document, IconDesignSize, IconDesignSize),
        &cairo_surface_destroy};
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr{cairo_create(surface.get()), &cairo_destroy};
    PaintProgramIcon(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error(std::string("drawing the icon failed: ") + cairo_status_to_string(cairo_status(cr.get())));
    // Finishing writes out whatever is still pending, so the status is checked after it and the
    // string is complete only from here on.
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cannot write the icon as SVG");
  }
  return document;
}

}  // namespace artwork
