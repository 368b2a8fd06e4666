// Colours as GDK 4's GdkRGBA (channels as floats) for the shared GObject property code.
#include <gdk/gdk.h>

#include "toolkits/gobject/GlassProperties.h"

namespace glass::gobject {

GType ColorValueType() { return GDK_TYPE_RGBA; }

void SetColorValue(GValue* value, gfx::TColor color) {
  const GdkRGBA rgba{static_cast<float>(gfx::GetRValue(color)) / 255.0f, static_cast<float>(gfx::GetGValue(color)) / 255.0f,
                     static_cast<float>((color >> 16) & 0xFF) / 255.0f, 1.0f};
  g_value_set_boxed(value, &rgba);
}

std::optional<gfx::TColor> ColorOfValue(const GValue* value) {
  const auto* rgba = static_cast<const GdkRGBA*>(g_value_get_boxed(value));
  if (rgba == nullptr) return std::nullopt;
  return ColorOfChannels(rgba->red, rgba->green, rgba->blue);
}

}  // namespace glass::gobject
