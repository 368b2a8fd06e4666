/*
 * Keeps a cairo copy of a window's screen and paints from it, so GTK can redraw at any time
 * without asking the application. Present fills the copy and says what to redraw; Paint and
 * CopyInto only read it. Present first runs Match, which replaces the image when its size or scale
 * differs, and a new image is filled whole rather than by changed parts.
 */
#include "toolkits/gtk3/display/GtkBacking.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "toolkits/gtk3/display/GtkPixelCopy.h"
#include "toolkits/gdk/GdkScale.h"

namespace host::gtk {

bool TScreenBacking::Match(int width, int height, int scale) {
  // All three must agree: going from scale 1 to 2 remakes the image even at the same pixel size,
  // since the device scale is set once per image.
  if (Image_ && Scale_ == scale && cairo_image_surface_get_width(Image_.get()) == width &&
      cairo_image_surface_get_height(Image_.get()) == height)
    return false;
  // Opaque 32-bit pixels: painted with SOURCE they are a plain copy; black until presented.
  Image_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0), std::max(height, 0)));
  if (cairo_surface_status(Image_.get()) == CAIRO_STATUS_SUCCESS) {
    unsigned char* data = cairo_image_surface_get_data(Image_.get());
    const int stride = cairo_image_surface_get_stride(Image_.get());
    for (int row = 0; row < cairo_image_surface_get_height(Image_.get()); ++row) {
      // Rows are found by stride, which may be larger than 4 times the width. The fill is full
      // alpha with zero colour.
      auto* words = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
      std::fill_n(words, cairo_image_surface_get_width(Image_.get()), 0xFF000000u);
    }
    // Cairo has to be told of pixels written behind its back, or it may go on using what it
    // cached.
    cairo_surface_mark_dirty(Image_.get());
  }
  // One image pixel to one device pixel: drawn at the widget's scale, nothing is resampled.
  cairo_surface_set_device_scale(Image_.get(), scale, scale);
  Scale_ = scale;
  return true;
}

void TScreenBacking::Present(const gfx::TRegion& area, const gfx::TPixelRows& screen, int scale,
                             const std::function<void(const gfx::TRect* logical)>& redraw) {
  // Match has to come first: the image pointer and the sizes below belong to whichever image it
  // leaves.
  const bool remade = Match(screen.Width, screen.Height, scale);
  cairo_surface_t* image = Image_.get();
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return;
  // Finishes cairo's pending drawing before the pixels are written directly.
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(image);
  const TRgb24Image target{{cairo_image_surface_get_data(image), static_cast<std::size_t>(stride * height)}, width,
                           height, stride};
  // A new image holds only black, so the changed area alone is not enough: everything is copied
  // and the whole widget redrawn.
  if (remade) {
    CopyRowsToRgb24(screen, target, gfx::TRect{0, 0, width, height});
    cairo_surface_mark_dirty(image);
    redraw(nullptr);
    return;
  }
  for (const gfx::TRect& rect : area.Rects()) {
    const gfx::TRect copied = CopyRowsToRgb24(screen, target, rect);
    // The copy reports what it really wrote; a rectangle that yields nothing needs no redraw.
    if (copied.IsEmpty()) continue;
    cairo_surface_mark_dirty_rectangle(image, copied.Left, copied.Top, copied.Width(), copied.Height());
    // At scale 2, copied device pixels 10 to 30 become logical 5 to 15.
    const gfx::TRect logical = LogicalArea(copied, scale);
    redraw(&logical);
  }
}

void TScreenBacking::Paint(cairo_t* cr) const {
  if (!Image_) return;
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, Image_.get(), 0, 0);
  // Takes pixels as they are, without blending neighbours.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
}

bool TScreenBacking::CopyInto(unsigned char* target, std::ptrdiff_t stride, std::span<const gfx::TRect> parts) const {
  if (!Image_ || cairo_surface_status(Image_.get()) != CAIRO_STATUS_SUCCESS) return false;
  cairo_surface_t* image = Image_.get();
  const gfx::TRect bounds{0, 0, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
  // All parts are checked before the first is copied, so false means the target is untouched.
  for (const gfx::TRect& part : parts)
    if (gfx::Intersect(part, bounds) != part) return false;
  const unsigned char* data = cairo_image_surface_get_data(image);
  const std::ptrdiff_t imageStride = cairo_image_surface_get_stride(image);
  // Both sides use the same coordinates: a part with Left 3 starts 12 bytes into each row, at 4
  // bytes a pixel.
  for (const gfx::TRect& part : parts)
    for (int row = part.Top; row < part.Bottom; ++row)
      std::memcpy(target + row * stride + 4 * std::ptrdiff_t{part.Left}, data + row * imageStride + 4 * std::ptrdiff_t{part.Left},
                  4 * static_cast<std::size_t>(part.Width()));
  return true;
}

}  // namespace host::gtk
