// The window manager's drawing side: where each window lies and what of it shows,
// update regions, paint and direct-render contexts, and presentation to the display.
#include "host/window/Application.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "host/display/DisplayBackend.h"
#include "host/drawing/Canvas.h"
#include "host/window/Controls.h"
#include "host/window/Forms.h"

namespace host {
namespace {
// Spare paint contexts kept for reuse; paints nest only a few deep.
constexpr std::size_t MaxSpareContexts = 8;

// Holds a flag up for its scope.
class TRaisedFlag {
 public:
  explicit TRaisedFlag(bool& flag) : Flag_(flag) { Flag_ = true; }
  ~TRaisedFlag() { Flag_ = false; }
  TRaisedFlag(const TRaisedFlag&) = delete;
  TRaisedFlag& operator=(const TRaisedFlag&) = delete;

 private:
  bool& Flag_;
};
}  // namespace

// ---------------------------------------------------------------------------------------
// Geometry of windows

gfx::TPoint TApplication::ClientOffsetInForm(const TWinControl* control) const {
  gfx::TPoint offset{};
  for (const TControl* c = control; c && c->Parent(); c = c->Parent()) {
    const TWinControl* win = c->AsWinControl();
    const int border = win ? win->BorderWidth() : 0;
    offset.X += c->Left() + border;
    offset.Y += c->Top() + border;
  }
  return offset;
}

gfx::TRegion TApplication::VisibleRegion(TWinControl* control) const {
  if (control == nullptr || !control->Showing()) return {};
  const gfx::TPoint offset = ClientOffsetInForm(control);
  gfx::TRegion region(gfx::Offset(control->ClientRect(), offset.X, offset.Y));
  // Cut to every ancestor's client area, and remove the siblings stacked above.
  const TControl* c = control;
  while (c->Parent()) {
    TWinControl* parent = c->Parent();
    const gfx::TPoint po = ClientOffsetInForm(parent);
    region.Intersect(gfx::Offset(parent->ClientRect(), po.X, po.Y));
    const TWinControl* win = c->AsWinControl();
    if (win && (win->WindowStyle() & WS_CLIPSIBLINGS)) {
      bool above = false;
      for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* sibling = parent->Controls(i);
        if (sibling == c) {
          above = true;
          continue;
        }
        if (above && sibling->Visible() && sibling->AsWinControl())
          region.Subtract(gfx::Offset(sibling->BoundsRect(), po.X, po.Y));
      }
    }
    c = parent;
  }
  if (control->WindowStyle() & WS_CLIPCHILDREN) {
    for (int i = 0; i < control->ControlCount(); ++i) {
      TControl* child = control->Controls(i);
      if (child->Visible() && child->AsWinControl())
        region.Subtract(gfx::Offset(child->BoundsRect(), offset.X, offset.Y));
    }
  }
  return region;
}

// ---------------------------------------------------------------------------------------
// Invalidation and painting

void TApplication::InvalidateRect(HWND handle, const gfx::TRect* rect, bool erase) {
  WindowRecord* record = Record(handle);
  if (record == nullptr) return;
  TWinControl* control = record->Control;
  const gfx::TRect client = control->ClientRect();
  const gfx::TRect area = rect ? gfx::Intersect(*rect, client) : client;
  if (area.IsEmpty()) return;
  record->Update.Union(area);
  record->Erase = record->Erase || erase;
  // Without child clipping the parent paints over its children, so they repaint too.
  if (!(control->WindowStyle() & WS_CLIPCHILDREN)) {
    for (int i = 0; i < control->ControlCount(); ++i) {
      TWinControl* child = control->Controls(i)->AsWinControl();
      if (!child || !child->HandleAllocated()) continue;
      const int b = child->BorderWidth();
      const gfx::TRect inChild = gfx::Offset(area, -(child->Left() + b), -(child->Top() + b));
      InvalidateRect(child->Handle(), &inChild, erase);
    }
  }
  Backend_.WakeUp();
}

bool TApplication::HasUpdateRegion(HWND handle) const {
  const WindowRecord* r = Record(handle);
  return r && !r->Update.IsEmpty();
}

HDC TApplication::OpenWindowContext(HWND handle, const gfx::TRegion* limitClient) {
  TWinControl* control = FindControl(handle);
  if (control == nullptr) return nullptr;
  TCustomForm* form = control->ParentForm();
  if (form == nullptr) return nullptr;
  const gfx::TPoint offset = ClientOffsetInForm(control);
  gfx::TRegion clip = VisibleRegion(control);
  if (limitClient) {
    gfx::TRegion limit = *limitClient;
    limit.Offset(offset.X, offset.Y);
    clip.Intersect(limit);
  }
  OpenContext open;
  if (SpareContexts_.empty()) {
    open.Context = std::make_unique<TDeviceContext>(&form->Screen(), clip, offset);
  } else {
    open.Context = std::move(SpareContexts_.back());
    SpareContexts_.pop_back();
    open.Context->Reset(&form->Screen(), &clip, offset);
  }
  open.Window = handle;
  open.Touched = clip;
  open.Form = form;
  HDC dc = open.Context.get();
  Contexts_.push_back(std::move(open));
  return dc;
}

void TApplication::CloseWindowContext(HDC dc) {
  auto it = std::find_if(Contexts_.begin(), Contexts_.end(),
                         [dc](const OpenContext& c) { return c.Context.get() == dc; });
  if (it == Contexts_.end()) return;
  TCustomForm* form = it->Form;
  const gfx::TRegion touched = it->Touched;
  if (SpareContexts_.size() < MaxSpareContexts) SpareContexts_.push_back(std::move(it->Context));
  Contexts_.erase(it);
  Present(form, touched);
}

namespace {

void PaintBorder(HDC dc, const TWinControl& control) {
  const int w = control.Width(), h = control.Height();
  int inset = 0;
  auto frame = [&](gfx::TColor topLeft, gfx::TColor bottomRight) {
    const int l = inset, t = inset, r = w - inset, b = h - inset;
    FillRect(dc, gfx::TRect{l, t, r, t + 1}, topLeft);
    FillRect(dc, gfx::TRect{l, t, l + 1, b}, topLeft);
    FillRect(dc, gfx::TRect{l, b - 1, r, b}, bottomRight);
    FillRect(dc, gfx::TRect{r - 1, t, r, b}, bottomRight);
    ++inset;
  };
  if (control.WindowExStyle() & WS_EX_CLIENTEDGE) {
    frame(gfx::clBtnShadow, gfx::clBtnHighlight);
    frame(gfx::cl3DDkShadow, gfx::cl3DLight);
  }
  if (control.WindowStyle() & WS_BORDER) frame(gfx::clWindowFrame, gfx::clWindowFrame);
}

}  // namespace

HDC TApplication::BeginPaint(HWND handle, TPaintStruct& paint) {
  paint = TPaintStruct{};
  WindowRecord* record = Record(handle);
  if (record == nullptr) return nullptr;
  const gfx::TRegion update = record->Update;
  const bool erase = record->Erase;
  record->Update.Clear();
  record->Erase = false;
  ++record->Paints;
  TWinControl* control = record->Control;
  if (control->BorderWidth() > 0) {
    // The border lies outside the client area: paint it through a context of its own.
    TCustomForm* form = control->ParentForm();
    if (form) {
      const gfx::TPoint offset = ClientOffsetInForm(control);
      const int b = control->BorderWidth();
      gfx::TRegion frame(gfx::Bounds(offset.X - b, offset.Y - b, control->Width(), control->Height()));
      for (const TControl* c = control; c->Parent(); c = c->Parent()) {
        const gfx::TPoint po = ClientOffsetInForm(c->Parent());
        frame.Intersect(gfx::Offset(c->Parent()->ClientRect(), po.X, po.Y));
      }
      frame.Subtract(gfx::Offset(control->ClientRect(), offset.X, offset.Y));
      TDeviceContext border(&form->Screen(), frame, gfx::TPoint{offset.X - b, offset.Y - b});
      PaintBorder(&border, *control);
      Present(form, frame);
    }
  }
  HDC dc = OpenWindowContext(handle, &update);
  paint.Dc = dc;
  paint.Paint = update.BoundingBox();
  if (erase && dc) paint.Erase = control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

void TApplication::EndPaint(HWND, const TPaintStruct& paint) {
  if (paint.Dc) CloseWindowContext(paint.Dc);
}

HDC TApplication::GetDC(HWND handle) { return OpenWindowContext(handle, nullptr); }

void TApplication::ReleaseDC(HWND, HDC dc) { CloseWindowContext(dc); }

void TApplication::TrackCanvasHandle(TCanvas* canvas, HWND owner) {
  TrackedCanvases_.push_back(TrackedCanvas{canvas, owner});
}

void TApplication::ForgetCanvas(TCanvas* canvas) {
  for (auto it = TrackedCanvases_.begin(); it != TrackedCanvases_.end();) {
    if (it->Canvas == canvas) {
      HDC dc = canvas->CurrentHandle();
      canvas->SetHandle(nullptr);
      CloseWindowContext(dc);
      it = TrackedCanvases_.erase(it);
    } else {
      ++it;
    }
  }
}

void TApplication::ReleaseTrackedCanvases() {
  std::vector<TrackedCanvas> tracked;
  tracked.swap(TrackedCanvases_);
  for (const TrackedCanvas& t : tracked) {
    // A paint may have rebound the canvas meanwhile; only our own context is given back.
    HDC dc = t.Canvas->CurrentHandle();
    auto open = std::find_if(Contexts_.begin(), Contexts_.end(),
                             [dc](const OpenContext& c) { return c.Context.get() == dc; });
    if (dc && open != Contexts_.end() && open->Window == t.Window) {
      t.Canvas->SetHandle(nullptr);
      CloseWindowContext(dc);
    }
  }
}

void TApplication::PaintTree(TWinControl* control) {
  if (!control->HandleAllocated() || !control->Visible()) return;
  const HWND handle = control->Handle();
  if (HasUpdateRegion(handle)) {
    control->Perform(WM_PAINT, 0, 0);
    // A window procedure that did not paint still validates its window.
    if (WindowRecord* r = Record(handle)) {
      r->Update.Clear();
      r->Erase = false;
    }
  }
  for (int i = 0; i < control->ControlCount(); ++i)
    if (TWinControl* child = control->Controls(i)->AsWinControl()) PaintTree(child);
}

void TApplication::PaintPending() {
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    for (const WindowRecord& r : Windows_)
      if (r.Control && !r.Update.IsEmpty()) any = true;
    if (!any) return;
    // A paint may open or close forms: the round walks the forms it started with, in a list
    // kept for the purpose unless a paint asks for pending paints itself.
    if (PaintingForms_.InUse) {
      const std::vector<TCustomForm*> forms = Forms_;
      for (TCustomForm* form : forms)
        if (form->Showing()) PaintTree(form);
      continue;
    }
    const TRaisedFlag inUse(PaintingForms_.InUse);
    PaintingForms_.Forms.assign(Forms_.begin(), Forms_.end());
    for (TCustomForm* form : PaintingForms_.Forms)
      if (form->Showing()) PaintTree(form);
  }
}

void TApplication::Present(TCustomForm* form, const gfx::TRegion& area) {
  if (form && !area.IsEmpty() && form->Showing()) Backend_.Present(*form, area);
}

}  // namespace host
