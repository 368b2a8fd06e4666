// Capture of what a control's parent paints beneath it, for controls that draw translucently.
#pragma once

#include "graphics/Geometry.h"
#include "host/drawing/Canvas.h"

namespace host {

class TControl;

// Has the control's parent erase and paint into the canvas's context, shifted so that the
// parent's point (Left, Top) of the control lands on the context's origin and clipped to the
// parent's client area. Does nothing without a parent or without a context; the context's
// state is given back afterwards.
void DrawParentImage(const TControl& control, TCanvas& canvas);

// The parent's image beneath `area` (the control's client coordinates) painted straight into
// the canvas's context, as into a picture of its own: white first where the parent might
// paint nothing (skipped when the parent is an opaque control whose client area holds the
// whole area), then DrawParentImage with the context's first drawing state (origin and clip
// kept). The context's state is given back afterwards.
void CaptureParentImage(const TControl& control, TCanvas& canvas, const gfx::TRect& area);

}  // namespace host
