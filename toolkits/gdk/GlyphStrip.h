// A pixbuf as the image list takes a glyph strip: tightly packed RGBA rows (an alpha channel
// added where the pixbuf has none) and the width of one glyph. GDK 3 and GDK 4 share the
// pixbuf library, so both GTK widget libraries read their icons and strips through this.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/core/ReleaseWith.h"

namespace host::gdkpixbuf {

struct TGlyphStrip {
  int Width = 0;
  int Height = 0;
  // One glyph's width: the given one, or the strip's height (square glyphs), within the strip.
  int GlyphWidth = 1;
  std::vector<std::uint8_t> Rgba;
};

inline TGlyphStrip ReadGlyphStrip(GdkPixbuf* strip, int glyphWidth) {
  const TReleasedBy<GdkPixbuf, &g_object_unref> rgba(
      gdk_pixbuf_get_has_alpha(strip) ? GDK_PIXBUF(g_object_ref(strip)) : gdk_pixbuf_add_alpha(strip, FALSE, 0, 0, 0));
  TGlyphStrip read;
  read.Width = gdk_pixbuf_get_width(rgba.get());
  read.Height = gdk_pixbuf_get_height(rgba.get());
  read.GlyphWidth = std::clamp(glyphWidth > 0 ? glyphWidth : read.Height, 1, std::max(read.Width, 1));
  const std::size_t rowBytes = 4 * static_cast<std::size_t>(read.Width);
  const std::size_t stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(rgba.get()));
  read.Rgba.resize(rowBytes * static_cast<std::size_t>(read.Height));
  const guint8* data = gdk_pixbuf_read_pixels(rgba.get());
  for (std::size_t y = 0; y < static_cast<std::size_t>(read.Height); ++y)
    std::copy_n(data + y * stride, rowBytes, read.Rgba.data() + y * rowBytes);
  return read;
}

}  // namespace host::gdkpixbuf
