// Device pixels and GTK's logical pixels. A form lives in device pixels; GTK places windows
// and reports the pointer in logical pixels, each one the window's scale factor of device
// pixels a side. The text scale (the font resolution GTK uses) joins the device scale in the
// screen's pixels per inch.
#pragma once

#include "graphics/Geometry.h"

namespace host::gtk {

constexpr int BasePixelsPerInch = 96;

// Pixels per inch of a screen: 96 times the device scale times the text scale, where the text
// scale is fontResolution / 96 (GDK_DPI_SCALE and Xft.dpi end up there). A resolution that is
// not positive counts as 96; one out of reason is held to 24..960.
int ScreenPixelsPerInch(int deviceScale, double fontResolution);

// The device pixel under a logical position (pointer coordinates are fractional).
int DeviceCoordinate(double logical, int scale);
// Logical pixels that cover a device length.
int LogicalLength(int device, int scale);
// The logical position of a device point (rounded down, also left of zero).
gfx::TPoint LogicalPoint(gfx::TPoint device, int scale);
// The logical rectangle that covers a device rectangle.
gfx::TRect LogicalArea(const gfx::TRect& device, int scale);

}  // namespace host::gtk
