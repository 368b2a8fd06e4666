// Capture of a parent's painting through WM_ERASEBKGND and WM_PAINT with a device context.
#include "host/window/ParentImage.h"

#include <cstdint>

#include "graphics/Geometry.h"
#include "host/core/Messages.h"
#include "host/drawing/PaintScopes.h"
#include "host/window/Controls.h"

namespace host {

void DrawParentImage(const TControl& control, TCanvas& canvas) {
  TWinControl* parent = control.Parent();
  if (parent == nullptr) return;
  const HDC dc = canvas.Handle();
  if (dc == nullptr) return;
  const TSavedDcState saved(dc);
  gfx::TPoint origin;
  GetViewportOrgEx(dc, &origin);
  SetViewportOrgEx(dc, gfx::ClampToInt(static_cast<std::int64_t>(origin.X) - control.Left()),
                   gfx::ClampToInt(static_cast<std::int64_t>(origin.Y) - control.Top()), nullptr);
  IntersectClipRect(dc, 0, 0, parent->ClientWidth(), parent->ClientHeight());
  const auto context = reinterpret_cast<WPARAM>(dc);
  parent->Perform(WM_ERASEBKGND, context, 0);
  parent->Perform(WM_PAINT, context, 0);
}

namespace {

// An opaque parent paints every pixel of its client area; area (the control's client
// coordinates) must lie in it.
bool ParentPaintsAll(const TControl& control, const gfx::TRect& area) {
  const TWinControl* parent = control.Parent();
  if (parent == nullptr || !parent->ControlStyle().Contains(TControlStyleFlag::csOpaque)) return false;
  const gfx::TRect inParent = gfx::Offset(area, control.Left(), control.Top());
  return gfx::Intersect(inParent, parent->ClientRect()) == inParent;
}

}  // namespace

void CaptureParentImage(const TControl& control, TCanvas& canvas, const gfx::TRect& area) {
  const HDC dc = canvas.Handle();
  if (dc == nullptr) return;
  const TSavedDcState saved(dc);
  TDeviceContext::State& state = dc->Current();
  TDeviceContext::State first;
  first.Origin = state.Origin;
  first.Clip = state.Clip;
  state = first;
  if (!ParentPaintsAll(control, area)) FillRect(dc, area, gfx::clWhite);
  DrawParentImage(control, canvas);
}

}  // namespace host
