// Translation of GDK key values and modifier masks into the framework's virtual-key codes
// and shift state.
#pragma once

#include <cstdint>
#include <optional>

#include "host/core/Events.h"

namespace host::gtk {

struct TMappedKey {
  std::uint16_t Key = 0;
  // The key value already implies Shift (ISO_Left_Tab is Shift+Tab).
  bool ImpliesShift = false;
};

// The virtual key for a GDK key value, or nothing for keys the framework has no code for.
std::optional<TMappedKey> VirtualKeyFromKeyval(unsigned keyval);

// Shift, Ctrl, Alt and the held mouse buttons of a GDK modifier mask.
TShiftState ShiftStateFromModifiers(unsigned modifiers);

// The shift state of a key event: the mask describes the state before the event, so a
// modifier key counts itself while it is pressed and no longer once it is released.
TShiftState KeyEventShiftState(unsigned modifiers, const TMappedKey& key, bool pressed);

}  // namespace host::gtk
