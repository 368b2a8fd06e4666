// Scoped painting states that are given back on every exit, also when an exception passes:
// a saved device-context level and a canvas bound to a paint's context.
#pragma once

#include "host/drawing/Canvas.h"
#include "host/gdi/DeviceContext.h"

namespace host {

class TSavedDcState {
 public:
  explicit TSavedDcState(HDC dc) : Dc_(dc), Level_(SaveDC(dc)) {}
  ~TSavedDcState() {
    if (Level_ > 0) RestoreDC(Dc_, Level_);
  }
  TSavedDcState(const TSavedDcState&) = delete;
  TSavedDcState& operator=(const TSavedDcState&) = delete;

 private:
  HDC Dc_;
  int Level_;
};

// Locks a canvas and binds it to a context; gives the canvas back the context it held
// before (none, unless a direct render holds one) and unlocks it.
class TCanvasBinding {
 public:
  TCanvasBinding(TCanvas& canvas, HDC dc) : Canvas_(canvas), Previous_(canvas.CurrentHandle()) {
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
  TCanvas& Canvas_;
  HDC Previous_;
};

}  // namespace host
