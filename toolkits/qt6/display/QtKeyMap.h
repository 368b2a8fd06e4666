// Qt's keys and modifiers in the framework's terms: virtual-key codes and shift states.
#pragma once

#include <Qt>

#include <cstdint>
#include <optional>

#include "host/core/Events.h"

namespace host::qt {

// The virtual-key code of a Qt key, or none for keys the framework has no code for.
std::optional<std::uint16_t> VirtualKeyFromQtKey(int key);
// The keyboard modifiers and mouse buttons held.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

}  // namespace host::qt
