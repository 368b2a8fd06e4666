// A window's screen as GTK draws it: an opaque cairo image of one pixel to a device pixel, kept up to
// date with what the window presents and painted 1:1 at the widget's scale. The top-level
// windows and the widgets that show a window keep their pixels in one.
#pragma once

#include <gtk/gtk.h>

#include <cstddef>
#include <functional>
#include <span>

#include "graphics/PixelRows.h"
#include "graphics/Region.h"
#include "toolkits/gtk3/display/GtkHandles.h"

namespace host::gtk {

class TScreenBacking {
 public:
  // Makes the image width x height device pixels for scale; true if it was made anew.
  bool Match(int width, int height, int scale);
  // Takes area (device pixels) of screen, or all of it when its size or the scale changed;
  // redraw hears of each logical rectangle to draw again (null: the whole widget).
  void Present(const gfx::TRegion& area, const gfx::TPixelRows& screen, int scale,
               const std::function<void(const gfx::TRect* logical)>& redraw);
  // Paints the image at the context's origin, replacing what is there.
  void Paint(cairo_t* cr) const;
  // Copies the parts (device pixels) of the image into a 32-bit image whose origin is target,
  // as Paint would draw them there; false (nothing copied) when a part lies outside the image.
  bool CopyInto(unsigned char* target, std::ptrdiff_t stride, std::span<const gfx::TRect> parts) const;

 private:
  TCairoSurfacePtr Image_;
  int Scale_ = 0;
};

}  // namespace host::gtk
