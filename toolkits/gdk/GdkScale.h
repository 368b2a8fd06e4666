// Device pixels and GTK's logical pixels, the same in GTK 3 and GTK 4. A form lives in device
// pixels; GTK places windows and reports the pointer in logical pixels, each one the window's
// scale factor of device pixels a side. The text scale (the font resolution GTK uses) joins
// the device scale in the screen's pixels per inch.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/Geometry.h"

namespace host::gtk {

constexpr int BasePixelsPerInch = 96;

namespace scale_detail {

inline constexpr double MinResolution = 24;
inline constexpr double MaxResolution = 960;
inline constexpr int MaxDeviceScale = 16;

inline int FloorDiv(int value, int divisor) {
  const int q = value / divisor;
  return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

inline int CeilDiv(int value, int divisor) {
  const int q = value / divisor;
  return (value % divisor != 0 && value > 0) ? q + 1 : q;
}

inline int ValidScale(int scale) { return std::clamp(scale, 1, MaxDeviceScale); }

}  // namespace scale_detail

// Pixels per inch of a screen: 96 times the device scale times the text scale, where the text
// scale is fontResolution / 96 (GDK_DPI_SCALE and Xft.dpi end up there). A resolution that is
// not positive counts as 96; one out of reason is held to 24..960.
inline int ScreenPixelsPerInch(int deviceScale, double fontResolution) {
  using namespace scale_detail;
  const double resolution = std::isfinite(fontResolution) && fontResolution > 0
                                ? std::clamp(fontResolution, MinResolution, MaxResolution)
                                : double{BasePixelsPerInch};
  return static_cast<int>(std::lround(ValidScale(deviceScale) * resolution));
}

// The device pixel under a logical position (pointer coordinates are fractional).
inline int DeviceCoordinate(double logical, int scale) {
  const double device = std::floor(logical * scale_detail::ValidScale(scale));
  constexpr double limit = std::numeric_limits<int>::max() / 2;
  if (!std::isfinite(device)) return 0;
  return static_cast<int>(std::clamp(device, -limit, limit));
}

// Logical pixels that cover a device length.
inline int LogicalLength(int device, int scale) {
  return scale_detail::CeilDiv(std::max(device, 0), scale_detail::ValidScale(scale));
}

// The logical position of a device point (rounded down, also left of zero).
inline gfx::TPoint LogicalPoint(gfx::TPoint device, int scale) {
  using namespace scale_detail;
  return gfx::TPoint{FloorDiv(device.X, ValidScale(scale)), FloorDiv(device.Y, ValidScale(scale))};
}

// The logical rectangle that covers a device rectangle.
inline gfx::TRect LogicalArea(const gfx::TRect& device, int scale) {
  using namespace scale_detail;
  const int s = ValidScale(scale);
  return gfx::TRect{FloorDiv(device.Left, s), FloorDiv(device.Top, s), CeilDiv(device.Right, s),
                    CeilDiv(device.Bottom, s)};
}

}  // namespace host::gtk
