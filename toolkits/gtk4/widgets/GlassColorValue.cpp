// Colours as GDK 4's GdkRGBA (channels as floats) for the shared GObject property code.
#include <gdk/gdk.h>

#include <algorithm>
#include <cmath>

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
  auto channel = [](double part) { return static_cast<gfx::TColor>(std::lround(std::clamp(part, 0.0, 1.0) * 255)); };
  return channel(rgba->red) | (channel(rgba->green) << 8) | (channel(rgba->blue) << 16);
}

}  // namespace glass::gobject
