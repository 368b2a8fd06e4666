// What a display hands the application: raw input on one of its windows, and which desktop
// settings changed.
#pragma once

#include <cstdint>

#include "host/core/Events.h"
#include "host/display/WindowView.h"

namespace host {

// Raw input as the display reports it, in the window's client coordinates (device pixels).
struct TInputEvent {
  enum class Kind {
    PointerMove, ButtonDown, ButtonUp, KeyDown, KeyUp, Wheel, Activate, Deactivate, Resize, Close, PointerLeave,
    ScaleChanged,  // the window's screen has a new resolution: X holds its pixels per inch
  };
  Kind What = Kind::PointerMove;
  TWindowHandle Window = 0;
  int X = 0, Y = 0;  // pointer position, or the new client size for Resize
  TMouseButton Button = TMouseButton::mbLeft;
  TShiftState Shift;
  std::uint16_t Key = 0;  // virtual-key code
  int WheelDelta = 0;     // 120 a notch, positive away from the user
  std::uint64_t TimeMs = 0;
};

// Desktop settings that changed while the application runs.
struct TDesktopChanges {
  bool Theme = false;         // the system colours: the application reads ThemeColors() again
  bool Accelerators = false;  // whether underlines show only with Alt: every window repaints
  bool Animations = false;    // whether animations run: what animates now catches up at once
};

}  // namespace host
