// How a display sees one of the application's top-level windows: a handle and a plain
// description of its place, size, caption and state. No framework object crosses the port.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/Geometry.h"
#include "host/core/Messages.h"

namespace host {

// A top-level window as the display knows it: the form's window handle. Handles are never
// reused, so one the application has dropped finds nothing.
using TWindowHandle = HWND;

struct TWindowView {
  std::string Caption;
  gfx::TPoint Position;  // the client area's top-left as the application placed it
  int ClientWidth = 0;   // device pixels, the size of the window's screen surface
  int ClientHeight = 0;
  bool Showing = false;
  bool Active = false;  // it holds the keyboard focus of the application
};

}  // namespace host
