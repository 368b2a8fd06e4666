// Capture of a parent's painting through WM_ERASEBKGND and WM_PAINT with a device context.
#include "host/window/ParentImage.h"

#include <cstdint>

#include "graphics/Geometry.h"
#include "host/core/Messages.h"
#include "host/drawing/PaintScopes.h"
#include "host/window/ControlServices.h"
#include "host/window/Controls.h"
#include "host/window/KeptPixels.h"

namespace host {
namespace {

// An opaque parent paints every pixel of its client area; area (the control's client
// coordinates) must lie in it.
bool ParentPaintsAll(const TControl& control, const gfx::TRect& area) {
  const TWinControl* parent = control.Parent();
  if (parent == nullptr || !parent->ControlStyle().Contains(TControlStyleFlag::csOpaque)) return false;
  const gfx::TRect inParent = gfx::Offset(area, control.Left(), control.Top());
  return gfx::Intersect(inParent, parent->ClientRect()) == inParent;
}

// Where the window keeps the image beneath it, and marks it as one that shows its parent;
// null for a control without a window.
TKeptParentImage* KeptImageOf(const TControl& control) {
  const TWinControl* window = control.AsWinControl();
  if (window == nullptr || !window->HandleAllocated()) return nullptr;
  IControlServices* services = control.Services();
  return services ? services->KeptParentImage(window->ExistingHandle()) : nullptr;
}

// A context on a picture of exactly the control's bounds, at its origin and unclipped, that
// the parent paints every pixel of: its capture is worth keeping, and it is the same each
// time as long as nothing beneath changes.
bool CapturesWholePicture(const TControl& control, HDC dc) {
  const TSurface* surface = dc->Surface();
  if (surface == nullptr || surface->Width() != control.Width() || surface->Height() != control.Height()) return false;
  const TDeviceContext::State& state = dc->Current();
  if (state.Origin != gfx::TPoint{}) return false;
  const gfx::TRect whole{0, 0, surface->Width(), surface->Height()};
  if (state.Clip) {
    const TDeviceContext::TClipShape shape = dc->ClipShape();
    if (shape.Rects != 1 || shape.Box != whole) return false;
  }
  return !whole.IsEmpty() && ParentPaintsAll(control, whole);
}

void PaintParentInto(const TControl& control, TWinControl& parent, HDC dc) {
  const TSavedDcState saved(dc);
  gfx::TPoint origin;
  GetViewportOrgEx(dc, &origin);
  SetViewportOrgEx(dc, gfx::ClampToInt(static_cast<std::int64_t>(origin.X) - control.Left()),
                   gfx::ClampToInt(static_cast<std::int64_t>(origin.Y) - control.Top()), nullptr);
  IntersectClipRect(dc, 0, 0, parent.ClientWidth(), parent.ClientHeight());
  const auto context = reinterpret_cast<WPARAM>(dc);
  parent.Perform(WM_ERASEBKGND, context, 0);
  parent.Perform(WM_PAINT, context, 0);
}

}  // namespace

void DrawParentImage(const TControl& control, TCanvas& canvas) {
  TWinControl* parent = control.Parent();
  if (parent == nullptr) return;
  const HDC dc = canvas.Handle();
  if (dc == nullptr) return;
  TKeptParentImage* kept = KeptImageOf(control);
  if (kept == nullptr || !CapturesWholePicture(control, dc)) {
    PaintParentInto(control, *parent, dc);
    return;
  }
  const gfx::TRect whole{0, 0, control.Width(), control.Height()};
  if (kept->KeptAt == kept->Beneath && kept->Bounds == control.BoundsRect() && kept->Pixels.Box() == whole) {
    kept->Pixels.CopyTo(dc->Rows(), gfx::TPoint{}, whole);
    return;
  }
  PaintParentInto(control, *parent, dc);
  kept->Pixels.Reset(whole);
  kept->Pixels.CopyFrom(dc->Rows(), gfx::TPoint{}, whole);
  kept->KeptAt = kept->Beneath;
  kept->Bounds = control.BoundsRect();
}

void CaptureParentImage(const TControl& control, TCanvas& canvas, const gfx::TRect& area) {
  const HDC dc = canvas.Handle();
  if (dc == nullptr) return;
  // The control shows its parent: changes of the parent's pixels repaint it.
  KeptImageOf(control);
  const TSavedDcState saved(dc);
  TDeviceContext::State& state = dc->Current();
  TDeviceContext::State first;
  first.Origin = state.Origin;
  first.Clip = state.Clip;
  state = first;
  if (!ParentPaintsAll(control, area)) FillRect(dc, area, gfx::clWhite);
  if (TWinControl* parent = control.Parent()) PaintParentInto(control, *parent, dc);
}

}  // namespace host
