// Translation of GDK key values and modifier masks into the framework's virtual-key codes
// and shift state.
#pragma once

#include <cstdint>
#include <optional>

#include "host/core/Events.h"
#include "toolkits/gdk/GdkKeys.h"

namespace host::gtk {

using gdkkeys::TMappedKey;
using gdkkeys::VirtualKeyFromKeyval;

// Shift, Ctrl, Alt and the held mouse buttons of a GDK modifier mask.
TShiftState ShiftStateFromModifiers(unsigned modifiers);

// The shift state of a key event: the mask describes the state before the event, so a
// modifier key counts itself while it is pressed and no longer once it is released.
TShiftState KeyEventShiftState(unsigned modifiers, const TMappedKey& key, bool pressed);

}  // namespace host::gtk
