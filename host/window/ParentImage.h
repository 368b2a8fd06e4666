// Capture of what a control's parent paints beneath it, for controls that draw translucently.
#pragma once

#include "host/drawing/Canvas.h"

namespace host {

class TControl;

// Has the control's parent erase and paint into the canvas's context, shifted so that the
// parent's point (Left, Top) of the control lands on the context's origin and clipped to the
// parent's client area. Does nothing without a parent or without a context; the context's
// state is given back afterwards.
void DrawParentImage(const TControl& control, TCanvas& canvas);

}  // namespace host
