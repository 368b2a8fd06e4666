// GDK 4's input as the display port's input events: the one translation of what a GTK 4
// widget's event controllers report (pointer, buttons, wheel, crossing, keys, focus) and of
// the widget's size and scale.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>
#include <optional>

#include "host/core/Events.h"
#include "host/display/InputEvent.h"
#include "toolkits/gdk/GdkScale.h"

namespace host::gtk4 {

// Logical and device pixels as in GTK 3 (toolkits/gdk/GdkScale.h).
using gtk::DeviceCoordinate;
using gtk::ScreenPixelsPerInch;

// Shift, Ctrl, Alt and the held mouse buttons of a GDK modifier mask.
TShiftState ShiftStateFromModifiers(GdkModifierType modifiers);

TInputEvent PointerMoveEvent(TWindowHandle window, int scale, double x, double y, GdkModifierType state,
                             std::uint32_t time);
TInputEvent PointerLeaveEvent(TWindowHandle window, std::uint32_t time);
// A press or release of GDK button number button (1..3); nothing for other buttons.
std::optional<TInputEvent> ButtonEvent(TWindowHandle window, int scale, unsigned button, bool pressed, double x,
                                       double y, GdkModifierType state, std::uint32_t time);
// A wheel turn by dy notches (GDK's sign: positive towards the user) at the last pointer
// position; nothing for a turn too small to count.
std::optional<TInputEvent> WheelEvent(TWindowHandle window, int scale, double dy, double x, double y,
                                      GdkModifierType state, std::uint32_t time);
// A key the framework has a code for; the mask is the state before the event.
std::optional<TInputEvent> KeyEvent(TWindowHandle window, unsigned keyval, GdkModifierType state, bool pressed,
                                    std::uint32_t time);
TInputEvent FocusEvent(TWindowHandle window, bool in);

TInputEvent ResizeEvent(TWindowHandle window, int width, int height);
TInputEvent ScaleEvent(TWindowHandle window, int pixelsPerInch);

}  // namespace host::gtk4
