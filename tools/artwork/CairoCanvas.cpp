/*
 * Owns a cairo image surface with its drawing context and turns the finished drawing into plain
 * RGBA or RGB images. Both conversions call Flush first, which throws if any drawing step failed
 * and makes cairo complete pending work, and then read the surface through PixelAt.
 */
#include "CairoCanvas.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace artwork {

TCairoCanvas::TCairoCanvas(int width, int height)
    : SurfaceWidth(width),
      SurfaceHeight(height),
      Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      Cr(cairo_create(Surface.get())) {
  // cairo reports failure through an error object rather than null, and a context made on a failed
  // surface carries that surface's error, so one check covers both.
  if (cairo_status(Cr.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("cannot create a drawing surface: ") +
                             cairo_status_to_string(cairo_status(Cr.get())));
}

void TCairoCanvas::Flush() const {
  if (cairo_status(Cr.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("drawing failed: ") +
                             cairo_status_to_string(cairo_status(Cr.get())));
  cairo_surface_flush(Surface.get());
}

std::uint32_t TCairoCanvas::PixelAt(int x, int y) const {
  // Rows are stepped by the stride, in bytes, since cairo may pad them. Neither the coordinates
  // nor pending drawing are checked here.
  const unsigned char* row = cairo_image_surface_get_data(Surface.get()) +
                             std::ptrdiff_t(cairo_image_surface_get_stride(Surface.get())) * y;
  std::uint32_t pixel;
  std::memcpy(&pixel, row + std::ptrdiff_t(x) * 4, sizeof pixel);
  return pixel;
}

host::TRgbaImage TCairoCanvas::ToRgba() const {
  Flush();
  host::TRgbaImage image{SurfaceWidth, SurfaceHeight, {}};
  image.Pixels.reserve(std::size_t(SurfaceWidth) * std::size_t(SurfaceHeight) * 4);
  for (int y = 0; y < SurfaceHeight; ++y)
    for (int x = 0; x < SurfaceWidth; ++x) {
      const std::uint32_t pixel = PixelAt(x, y);
      const std::uint32_t alpha = pixel >> 24;
      for (int shift : {16, 8, 0}) {
        const std::uint32_t premultiplied = (pixel >> shift) & 0xFF;
        // Undoes cairo's premultiplied alpha, rounding to nearest: 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128. Alpha 0 is handled apart to avoid dividing by zero.
        image.Pixels.push_back(
            alpha == 0 ? 0 : std::uint8_t((premultiplied * 255 + alpha / 2) / alpha));
      }
      image.Pixels.push_back(std::uint8_t(alpha));
    }
  return image;
}

host::TRgbImage TCairoCanvas::ToRgb() const {
  Flush();
  host::TRgbImage image{SurfaceWidth, SurfaceHeight, {}};
  image.Pixels.reserve(std::size_t(SurfaceWidth) * std::size_t(SurfaceHeight));
  for (int y = 0; y < SurfaceHeight; ++y)
    for (int x = 0; x < SurfaceWidth; ++x) {
      const std::uint32_t pixel = PixelAt(x, y);
      // Filled from the low byte up: blue, green, red. Alpha is dropped without undoing the
      // premultiplication, so translucent pixels look as if laid over black.
      image.Pixels.push_back({std::uint8_t(pixel), std::uint8_t(pixel >> 8),
                              std::uint8_t(pixel >> 16)});
    }
  return image;
}

}  // namespace artwork
