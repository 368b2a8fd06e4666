/*
 * Converts between device and logical pixels, holding each scale factor to 1..16 first, so no
 * division meets zero.
 */
#include "toolkits/gtk3/display/GtkScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host::gtk {
namespace {

constexpr double MinResolution = 24;
constexpr double MaxResolution = 960;
constexpr int MaxDeviceScale = 16;

int FloorDiv(int value, int divisor) {
  const int q = value / divisor;
  // C++ division cuts toward zero: -3 / 2 gives -1 with a remainder, so one is taken off to reach
  // -2.
  return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

int CeilDiv(int value, int divisor) {
  const int q = value / divisor;
  // Only positive values need the step up: 3 / 2 becomes 2, while -3 / 2 is already -1.
  return (value % divisor != 0 && value > 0) ? q + 1 : q;
}

int ValidScale(int scale) { return std::clamp(scale, 1, MaxDeviceScale); }

}  // namespace

int ScreenPixelsPerInch(int deviceScale, double fontResolution) {
  const double resolution = std::isfinite(fontResolution) && fontResolution > 0
                                ? std::clamp(fontResolution, MinResolution, MaxResolution)
                                : double{BasePixelsPerInch};
  // Scale 2 with a font resolution of 120 gives 240.
  return static_cast<int>(std::lround(ValidScale(deviceScale) * resolution));
}

int DeviceCoordinate(double logical, int scale) {
  const double device = std::floor(logical * ValidScale(scale));
  // Half the int range, so that adding two such coordinates cannot overflow.
  constexpr double limit = std::numeric_limits<int>::max() / 2;
  if (!std::isfinite(device)) return 0;
  return static_cast<int>(std::clamp(device, -limit, limit));
}

int LogicalLength(int device, int scale) { return CeilDiv(std::max(device, 0), ValidScale(scale)); }

gfx::TPoint LogicalPoint(gfx::TPoint device, int scale) {
  return gfx::TPoint{FloorDiv(device.X, ValidScale(scale)), FloorDiv(device.Y, ValidScale(scale))};
}

gfx::TRect LogicalArea(const gfx::TRect& device, int scale) {
  // At scale 2, device 3..5 becomes logical 1..3, which covers device 2..6.
  const int s = ValidScale(scale);
  return gfx::TRect{FloorDiv(device.Left, s), FloorDiv(device.Top, s), CeilDiv(device.Right, s),
                    CeilDiv(device.Bottom, s)};
}

}  // namespace host::gtk
