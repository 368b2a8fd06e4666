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

}  // namespace host
