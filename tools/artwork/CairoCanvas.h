// A cairo image surface with its drawing context, converted to the codecs' pixel buffers.
#pragma once

#include <cairo.h>

#include <memory>

#include "host/codecs/ImageCodecs.h"

namespace artwork {

class TCairoCanvas {
 public:
  // A transparent ARGB surface of the given size.
  TCairoCanvas(int width, int height);

  cairo_t* Context() const { return Cr.get(); }
  int Width() const { return SurfaceWidth; }
  int Height() const { return SurfaceHeight; }

  // Straight (not premultiplied) RGBA of the whole surface.
  host::TRgbaImage ToRgba() const;
  // The colour of every pixel, for surfaces painted fully opaque.
  host::TRgbImage ToRgb() const;

 private:
  struct TSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };
  struct TContextRelease {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  };

  // Premultiplied ARGB of pixel (x, y) after the drawing so far has been flushed.
  std::uint32_t PixelAt(int x, int y) const;
  void Flush() const;

  int SurfaceWidth;
  int SurfaceHeight;
  std::unique_ptr<cairo_surface_t, TSurfaceRelease> Surface;
  std::unique_ptr<cairo_t, TContextRelease> Cr;
};

}  // namespace artwork
