// Scoped device-context states used while the vista panel paints: a saved context level, a
// canvas bound to a paint's context, and a window's begin/end paint pair.
#pragma once

#include "graphics/Geometry.h"
#include "host/Application.h"
#include "host/Canvas.h"
#include "host/gdi/DeviceContext.h"

namespace lu {

// Saves the context's state and restores it on every exit.
class TSavedDcState {
 public:
  explicit TSavedDcState(host::HDC dc) : Dc_(dc), Level_(host::SaveDC(dc)) {}
  ~TSavedDcState() {
    if (Level_ > 0) host::RestoreDC(Dc_, Level_);
  }
  TSavedDcState(const TSavedDcState&) = delete;
  TSavedDcState& operator=(const TSavedDcState&) = delete;

 private:
  host::HDC Dc_;
  int Level_;
};

// Makes a bitmap that holds only the visible part of the client area addressable in client
// coordinates: its top-left pixel is the client point (visible.Left, visible.Top).
class TClientOriginScope {
 public:
  TClientOriginScope(host::HDC dc, const gfx::TRect& visible) : Saved_(dc) {
    host::SetViewportOrgEx(dc, -visible.Left, -visible.Top, nullptr);
  }

 private:
  TSavedDcState Saved_;
};

// Locks a canvas and binds it to a context; unbinds (back to what it held) and unlocks on
// every exit.
class TCanvasBinding {
 public:
  TCanvasBinding(host::TCanvas& canvas, host::HDC dc) : Canvas_(canvas), Previous_(canvas.CurrentHandle()) {
    Canvas_.Lock();
    Canvas_.SetHandle(dc);
  }
  ~TCanvasBinding() {
    Canvas_.SetHandle(Previous_);
    Canvas_.Unlock();
  }
  TCanvasBinding(const TCanvasBinding&) = delete;
  TCanvasBinding& operator=(const TCanvasBinding&) = delete;

 private:
  host::TCanvas& Canvas_;
  host::HDC Previous_;
};

// BeginPaint on construction, EndPaint on every exit.
class TWindowPaint {
 public:
  explicit TWindowPaint(host::HWND window) : Window_(window), Dc_(host::BeginPaint(window, Paint_)) {}
  ~TWindowPaint() { host::EndPaint(Window_, Paint_); }
  TWindowPaint(const TWindowPaint&) = delete;
  TWindowPaint& operator=(const TWindowPaint&) = delete;
  host::HDC Dc() const { return Dc_; }

 private:
  host::HWND Window_;
  host::TPaintStruct Paint_;
  host::HDC Dc_;
};

}  // namespace lu
