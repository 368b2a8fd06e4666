// Makes a bitmap that holds only the visible part of the panel's client area addressable in
// client coordinates, for the scope.
#pragma once

#include "graphics/Geometry.h"
#include "host/drawing/PaintScopes.h"
#include "host/gdi/DeviceContext.h"

namespace lu {

// The bitmap's top-left pixel becomes the client point (visible.Left, visible.Top).
class TClientOriginScope {
 public:
  TClientOriginScope(host::HDC dc, const gfx::TRect& visible) : Saved_(dc) {
    host::SetViewportOrgEx(dc, -visible.Left, -visible.Top, nullptr);
  }

 private:
  host::TSavedDcState Saved_;
};

}  // namespace lu
