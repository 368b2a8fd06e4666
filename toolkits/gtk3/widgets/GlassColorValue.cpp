// Colours as GDK 3's GdkRGBA (channels as doubles) for the shared GObject property code.
#include <gdk/gdk.h>

#include "toolkits/gobject/GlassProperties.h"

namespace glass::gobject {

GType ColorValueType() { return GDK_TYPE_RGBA; }

void SetColorValue(GValue* value, gfx::TColor color) {
  const GdkRGBA rgba{gfx::GetRValue(color) / 255.0, gfx::GetGValue(color) / 255.0, ((color >> 16) & 0xFF) / 255.0, 1.0};
  g_value_set_boxed(value, &rgba);
}

std::optional<gfx::TColor> ColorOfValue(const GValue* value) {
  const auto* rgba = static_cast<const GdkRGBA*>(g_value_get_boxed(value));
  if (rgba == nullptr) return std::nullopt;
  return ColorOfChannels(rgba->red, rgba->green, rgba->blue);
}

}  // namespace glass::gobject
