// The window manager's drawing side: where each window lies and what of it shows,
// update regions, paint and direct-render contexts, and presentation to the display.
#include "host/window/Application.h"

#include <algorithm>
#include <cstdint>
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
  // The destructor sets the flag to false and does not bring back an earlier value. A second
  // holder on a raised flag would therefore lower it too early, so test the flag before raising
  // it, as PaintPending does.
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

namespace {

// Removes from region (form coordinates) the windowed children of parent that overlap it
// and lie above position `above`; parentOffset is the parent's client offset in the form.
// The children go in one sweep, so that thousands of them cost n log n, not n squared.
void SubtractChildren(gfx::TRegion& region, const TWinControl& parent, gfx::TPoint parentOffset, int above,
                      std::vector<gfx::TRect>& rects, gfx::TRegionScratch& scratch) {
  if (region.IsEmpty()) return;
  // The overlap index holds the children's bounds in the parent's client coordinates, so the
  // region's box is moved there for the query and the rectangles found are moved back.
  const gfx::TRect area = gfx::Offset(region.BoundingBox(), -parentOffset.X, -parentOffset.Y);
  rects.clear();
  parent.ChildOverlaps().ForEachOverlapping(area, above, [&](const TOverlapIndex::TEntry& child) {
    rects.push_back(gfx::Offset(child.Bounds, parentOffset.X, parentOffset.Y));
    return true;
  });
  region.Subtract(rects, scratch);
}

// Whether region holds every pixel of rect.
bool CoversRect(const gfx::TRegion& region, const gfx::TRect& rect) {
  if (rect.IsEmpty()) return true;
  const std::span<const gfx::TRect> rects = region.Rects();
  if (rects.size() == 1) return gfx::Intersect(rects[0], rect) == rect;
  gfx::TRegion left(rect);
  left.Subtract(region);
  return left.IsEmpty();
}

// The client offset of the parent's, one step down to c's.
gfx::TPoint ChildOffset(const TWinControl& c, gfx::TPoint parentOffset) {
  const int border = c.BorderWidth();
  // The sums run in 64 bits and are clamped at the end, so far-off positions in a deep chain
  // cannot overflow an int. A parent offset of 10, a Left of 20 and a border of 2 give 32.
  return gfx::TPoint{gfx::ClampToInt(std::int64_t{parentOffset.X} + c.Left() + border),
                     gfx::ClampToInt(std::int64_t{parentOffset.Y} + c.Top() + border)};
}

// A window that does not clip its children or its siblings draws over their pixels.
bool DrawsOverOthers(const TWinControl& control) {
  return (!(control.WindowStyle() & WS_CLIPCHILDREN) && control.ControlCount() > 0) ||
         (!(control.WindowStyle() & WS_CLIPSIBLINGS) && control.Parent() != nullptr);
}

}  // namespace

// Each control caches its placement, and a call refreshes the stale ones between it and its
// nearest fresh ancestor. It loops instead of recursing, so a deep chain costs no stack. The
// reference returned points into the control's own cache, which a later call overwrites once the
// layout generation has moved on.
const TWindowPlacement& TApplication::Placement(const TWinControl& control) const {
  const auto fresh = [this](const TWinControl& c) {
    return c.Placement_.Application == this && c.Placement_.Generation == LayoutGeneration_;
  };
  // The stale part of the chain, worked out from the top down, each from its parent's.
  std::vector<const TWinControl*> stale;
  for (const TWinControl* c = &control; c != nullptr && !fresh(*c); c = c->Parent()) stale.push_back(c);
  for (auto it = stale.rbegin(); it != stale.rend(); ++it) {
    const TWinControl& c = **it;
    TWindowPlacement placement;
    placement.Application = this;
    placement.Generation = LayoutGeneration_;
    const TWinControl* parent = c.Parent();
    if (parent == nullptr) {
      // A topmost control that is no form leaves Form null for its whole subtree; callers test for
      // that before they draw.
      placement.Form = dynamic_cast<TCustomForm*>(const_cast<TWinControl*>(&c));
      if (c.Visible()) placement.Visible = gfx::TRegion(c.ClientRect());
    } else {
      const TWindowPlacement& above = parent->Placement_;
      placement.Form = above.Form;
      // The offset is set for hidden controls too; only the visible region depends on Visible, and
      // an empty region passes down to everything inside.
      placement.Offset = ChildOffset(c, above.Offset);
      if (c.Visible() && !above.Visible.IsEmpty()) {
        placement.Visible = gfx::TRegion(gfx::Offset(c.ClientRect(), placement.Offset.X, placement.Offset.Y));
        // Cutting by the parent's region carries the limits of all ancestors along. If the parent
        // shows 0 to 100 and the child spans 80 to 120, then 80 to 100 remains.
        placement.Visible.Intersect(above.Visible);
        if (c.WindowStyle() & WS_CLIPSIBLINGS)
          SubtractChildren(placement.Visible, *parent, above.Offset, parent->IndexOfControl(&c), RegionWork_.Rects, RegionWork_.Scratch);
      }
    }
    c.Placement_ = std::move(placement);
  }
  return control.Placement_;
}

gfx::TPoint TApplication::ClientOffsetInForm(const TWinControl* control) const {
  return control == nullptr ? gfx::TPoint{} : Placement(*control).Offset;
}

// Returns a region of its own in form coordinates, although the limit is given in client
// coordinates.
gfx::TRegion TApplication::VisibleRegion(TWinControl* control, const gfx::TRegion* limitClient) const {
  gfx::TRegion region;
  VisibleRegionInto(control, limitClient, region);
  return region;
}

void TApplication::VisibleRegionInto(TWinControl* control, const gfx::TRegion* limitClient, gfx::TRegion& out) const {
  out.Clear();
  if (control == nullptr) return;
  const TWindowPlacement& placement = Placement(*control);
  // The cached region already leaves out siblings above but not the control's own children, so it
  // is copied and cut further here. The cache itself must stay uncut, because the children derive
  // their regions from it.
  out = placement.Visible;
  // The limit is applied before the children are removed, so the child query below covers just the
  // limited area. The result is built in a work region and swapped in; out must therefore not be
  // one of RegionWork_'s own regions.
  if (limitClient && !out.IsEmpty()) {
    TRegionWork& work = RegionWork_;
    work.Limit = *limitClient;
    work.Limit.Offset(placement.Offset.X, placement.Offset.Y);
    work.Result.AssignIntersection(out, work.Limit);
    std::swap(out, work.Result);
  }
  // Position -1 lies below the first child, so every overlapping child counts as above it.
  if (control->WindowStyle() & WS_CLIPCHILDREN)
    SubtractChildren(out, *control, placement.Offset, -1, RegionWork_.Rects, RegionWork_.Scratch);
}

// ---------------------------------------------------------------------------------------
// Invalidation and painting

void TApplication::InvalidateRect(HWND handle, const gfx::TRect* rect, bool erase) {
  WindowRecord* record = Record(handle);
  if (record == nullptr) return;
  const gfx::TRect client = record->Control->ClientRect();
  // Without a rectangle the whole client area is meant. A rectangle outside the client area ends
  // here, without a new content stamp or a wake-up.
  const gfx::TRect area = rect ? gfx::Intersect(*rect, client) : client;
  if (area.IsEmpty()) return;
  // The new content stamp makes pixels kept from earlier paints mismatch, so RestoreKeptPixels
  // refuses them and the window gets a WM_PAINT.
  ChangeContent(*record, area, erase, false);
  Backend_.WakeUp();
}

void TApplication::ExposeRect(HWND handle, const gfx::TRect* rect) {
  WindowRecord* record = Record(handle);
  if (record == nullptr) return;
  const gfx::TRect client = record->Control->ClientRect();
  const gfx::TRect area = rect ? gfx::Intersect(*rect, client) : client;
  if (area.IsEmpty()) return;
  // The content stamp stays as it is here: the window would draw the same again, so its kept
  // pixels may serve instead of a paint. The children are exposed along with it.
  AddUpdate(*record, area, true, true, false);
  Backend_.WakeUp();
}

void TApplication::WindowMoved(HWND handle) {
  WindowRecord* record = Record(handle);
  if (record == nullptr) return;
  const gfx::TRect client = record->Control->ClientRect();
  if (client.IsEmpty()) return;
  // Everything inside moves along; what shows its parent shows another part of it now.
  if (record->ShowsParent)
    ChangeContent(*record, client, true, true);
  else
    AddUpdate(*record, client, true, true, false);
  Backend_.WakeUp();
}

// The stamp is what ties kept pixels to what the window shows. Content and Beneath draw from one
// rising clock, so a later change gets a higher number whichever of the two it touches.
void TApplication::ChangeContent(WindowRecord& record, const gfx::TRect& area, bool erase, bool allChildren) {
  record.Content = ++ChangeClock_;
  AddUpdate(record, area, erase, allChildren, true);
}

// Visits direct children that have a window record and overlap the area, handing over the overlap
// in the child's own client coordinates. With Left 20 and a border of 2, an x of 30 in the parent
// becomes 8 in the child. Going deeper is left to the visitor.
template <class Visit>
void TApplication::ForEachChildWindowIn(const TWinControl& control, const gfx::TRect& area, Visit&& visit) {
  for (int i = 0; i < control.ControlCount(); ++i) {
    const TWinControl* child = control.Controls(i)->AsWinControl();
    // Controls without a window have no update region of their own and are passed over;
    // ExistingHandle is asked for only once a handle is known to exist.
    if (child == nullptr || !child->HandleAllocated()) continue;
    WindowRecord* childRecord = Record(child->ExistingHandle());
    if (childRecord == nullptr) continue;
    const int b = child->BorderWidth();
    const gfx::TRect inChild =
        gfx::Intersect(gfx::Offset(area, -(child->Left() + b), -(child->Top() + b)), child->ClientRect());
    if (!inChild.IsEmpty()) visit(*childRecord, inChild);
  }
}

void TApplication::ChangeBeneath(WindowRecord& record, const gfx::TRect& area, bool erase, bool allChildren) {
  // The image of the parent gets its new stamp first, then the window itself, since what it draws
  // includes that image.
  if (record.KeptBeneath) record.KeptBeneath->Beneath = ++ChangeClock_;
  ChangeContent(record, area, erase, allChildren);
}

void TApplication::AddUpdate(WindowRecord& record, const gfx::TRect& area, bool erase, bool allChildren,
                             bool changed) {
  record.Update.Union(area);
  UpdateAdded_ = true;
  record.Erase = record.Erase || erase;
  // Without child clipping the parent paints over its children, so they show their pixels
  // again; children that show the parent through themselves change with its pixels.
  const bool paintsOverChildren = !(record.Control->WindowStyle() & WS_CLIPCHILDREN);
  if (!changed && !allChildren && !paintsOverChildren) return;
  ForEachChildWindowIn(*record.Control, area, [&](WindowRecord& child, const gfx::TRect& inChild) {
    if (changed && child.ShowsParent)
      ChangeBeneath(child, inChild, erase, allChildren);
    else if (allChildren || paintsOverChildren)
      AddUpdate(child, inChild, true, allChildren, false);
  });
}

TKeptParentImage* TApplication::KeptParentImage(HWND handle) {
  WindowRecord* record = Record(handle);
  if (record == nullptr) return nullptr;
  // Asking for the image is what marks a window as showing its parent. From then on AddUpdate and
  // ChangeBeneathChildren pass the parent's changes on to it.
  record->ShowsParent = true;
  if (!record->KeptBeneath) {
    record->KeptBeneath = std::make_unique<TKeptParentImage>();
    // A new image starts with a fresh stamp, so nothing recorded under an earlier one can match
    // it.
    record->KeptBeneath->Beneath = ++ChangeClock_;
  }
  // The record keeps ownership. The pointer dangles after DiscardKeptPixels, so ask again rather
  // than hold on to it.
  return record->KeptBeneath.get();
}

void TApplication::DiscardKeptPixels() {
  for (auto& [handle, record] : Windows_) {
    record.Kept.reset();
    record.KeptBeneath.reset();
  }
}

std::size_t TApplication::KeptPixelBytes() const {
  std::size_t bytes = 0;
  for (const auto& [handle, record] : Windows_) {
    if (record.Kept) bytes += record.Kept->Pixels.Bytes();
    if (record.KeptBeneath) bytes += record.KeptBeneath->Pixels.Bytes();
  }
  return bytes;
}

bool TApplication::ScreenHoldsKept(const TKeptWindowPixels& kept, const TCustomForm& form) const {
  // Both stamps must match: a layout change may have moved the window, and a changed screen stamp
  // means the form's surface may have been drawn over.
  return kept.ShownLayout == LayoutGeneration_ && kept.ShownScreen == form.ScreenStamp();
}

void TApplication::NoteKeptShown(TKeptWindowPixels& kept, TWinControl& control, TCustomForm& form,
                                 const gfx::TRegion& written, bool heldBefore) {
  // If the screen held the kept pixels before, a partial write leaves the rest in place and they
  // still hold. Otherwise the write must cover everything visible: with 100 columns showing and 50
  // written, the remainder is not empty and the pixels do not count as held.
  bool held = heldBefore;
  if (!held) {
    TKeptWork& work = KeptWork_;
    VisibleRegionInto(&control, nullptr, work.Shown);
    work.Shown.Subtract(written);
    held = work.Shown.IsEmpty();
  }
  // Zero stands for not held, which works as long as LayoutGeneration_ is never zero itself.
  kept.ShownLayout = held ? LayoutGeneration_ : 0;
  kept.ShownScreen = form.ScreenStamp();
}

bool TApplication::RestoreKeptPixels(WindowRecord& record) {
  TKeptWindowPixels* kept = record.Kept.get();
  if (kept == nullptr || kept->Content != record.Content || kept->Valid.IsEmpty()) return false;
  TWinControl& control = *record.Control;
  const TWindowPlacement& placement = Placement(control);
  TCustomForm* form = placement.Form;
  if (form == nullptr) return false;
  const gfx::TPoint offset = placement.Offset;
  TKeptWork& work = KeptWork_;
  VisibleRegionInto(&control, &record.Update, work.Needed);
  if (work.Needed.IsEmpty()) return false;
  const bool held = ScreenHoldsKept(*kept, *form);
  if (held) {
    // Nothing overwrote what the window left on the screen: it only shows again.
    Present(form, work.Needed);
  } else {
    work.Held = kept->Valid;
    work.Held.Offset(offset.X, offset.Y);
    work.Copy.AssignIntersection(work.Needed, work.Held);
    if (work.Copy.IsEmpty()) return false;
    work.Rest.AssignDifference(work.Needed, work.Held);
    const gfx::TPixelRows rows = form->Screen().Rows();
    for (const gfx::TRect& rect : work.Copy.Rects()) {
      const gfx::TRect inClient = gfx::Offset(rect, -offset.X, -offset.Y);
      if (kept->Lent.Empty())
        kept->Pixels.CopyTo(rows, offset, inClient);
      else
        CopyLentPixels(kept->Lent, rows, offset, inClient);
    }
    // Copied over its children or siblings, it leaves the screen without their pixels.
    if (DrawsOverOthers(control)) form->ScreenOverwritten();
    if (control.BorderWidth() > 0) PaintNonClientArea(control);
    Present(form, work.Copy);
    if (!work.Rest.IsEmpty()) {
      work.Rest.Offset(-offset.X, -offset.Y);
      std::swap(record.Update, work.Rest);
      return false;
    }
    NoteKeptShown(*kept, control, *form, work.Copy, false);
  }
  record.Update.Clear();
  record.Erase = false;
  return true;
}

namespace {

// Copies what lent rows hold of the valid area into the store and ends the loan.
void StoreLentPixels(TKeptWindowPixels& kept) {
  if (!kept.Valid.IsEmpty()) {
    kept.Pixels.Reset(kept.LentBox);
    for (const gfx::TRect& rect : kept.Valid.Rects()) kept.Pixels.CopyFromLent(kept.Lent, rect);
  }
  kept.Lent = gfx::TPixelRows{};
}

}  // namespace

void TApplication::LendKeptPixels(HDC dc, const gfx::TPixelRows& rows) {
  auto it = std::find_if(Contexts_.begin(), Contexts_.end(), [dc](const OpenContext& c) { return c.Context.get() == dc; });
  if (it == Contexts_.end() || !it->Painting) return;
  const WindowRecord* record = Record(it->Window);
  if (record == nullptr || rows.Empty() || rows.Width != record->Control->ClientWidth() ||
      rows.Height != record->Control->ClientHeight())
    return;
  it->Lent = rows;
}

void TApplication::ReclaimKeptPixels(HWND handle) {
  WindowRecord* record = Record(handle);
  if (record == nullptr || !record->Kept || record->Kept->Lent.Empty()) return;
  TKeptWindowPixels& kept = *record->Kept;
  if (kept.Content == record->Content) {
    StoreLentPixels(kept);
  } else {
    kept.Lent = gfx::TPixelRows{};
    kept.Valid.Clear();
  }
}

void TApplication::KeepPaintedPixels(WindowRecord& record, TCustomForm& form, const gfx::TRegion& area,
                                     std::uint64_t content, bool wholeVisible, const gfx::TPixelRows& lent) {
  if (area.IsEmpty()) return;
  TWinControl& control = *record.Control;
  const TWindowPlacement& placement = Placement(control);
  if (placement.Form != &form) return;
  const gfx::TPoint offset = placement.Offset;
  const gfx::TPixelRows rows = form.Screen().Rows();
  // What of the client area lies on the form's surface: the most a paint can leave there.
  const gfx::TRect onSurface =
      gfx::Intersect(control.ClientRect(), gfx::TRect{-offset.X, -offset.Y, rows.Width - offset.X, rows.Height - offset.Y});
  if (onSurface.IsEmpty()) return;
  if (!record.Kept) record.Kept = std::make_unique<TKeptWindowPixels>();
  TKeptWindowPixels& kept = *record.Kept;
  TKeptWork& work = KeptWork_;
  work.Copy = area;
  work.Copy.Offset(-offset.X, -offset.Y);
  work.Copy.Intersect(onSurface);
  bool heldBefore = kept.Content == content && ScreenHoldsKept(kept, form);
  if (!lent.Empty()) {
    // The control holds what the paint left: nothing is copied aside.
    if (kept.Content != content || (kept.Lent.Empty() ? kept.Pixels.Box() : kept.LentBox) != onSurface) {
      kept.Valid.Clear();
      kept.Content = content;
      heldBefore = false;
    }
    kept.Lent = lent;
    kept.LentBox = onSurface;
  } else {
    if (!kept.Lent.Empty()) {
      if (kept.Content == content)
        StoreLentPixels(kept);
      else
        kept.Lent = gfx::TPixelRows{};
    }
    if (kept.Content != content || kept.Pixels.Box() != onSurface) {
      kept.Pixels.Reset(onSurface);
      kept.Valid.Clear();
      kept.Content = content;
      heldBefore = false;
    }
    for (const gfx::TRect& rect : work.Copy.Rects()) kept.Pixels.CopyFrom(rows, offset, rect);
  }
  if (kept.Valid.IsEmpty()) {
    kept.Valid = work.Copy;
  } else {
    work.Rest.AssignUnion(kept.Valid, work.Copy);
    std::swap(kept.Valid, work.Rest);
  }
  work.Copy.Offset(offset.X, offset.Y);
  // A paint of all the window shows leaves the screen holding its kept pixels over all of it.
  NoteKeptShown(kept, control, form, work.Copy, heldBefore || wholeVisible);
}

// Serves drawing done outside a paint: the window's own content stamp stays, while children that
// show it get new stamps and an update.
void TApplication::ChangeBeneathChildren(const TWinControl& control, const gfx::TRect& area) {
  ForEachChildWindowIn(control, area, [&](WindowRecord& child, const gfx::TRect& inChild) {
    if (child.ShowsParent) ChangeBeneath(child, inChild, true, false);
  });
}

bool TApplication::HasUpdateRegion(HWND handle) const {
  const WindowRecord* r = Record(handle);
  return r && !r->Update.IsEmpty();
}

HDC TApplication::OpenWindowContext(HWND handle, const gfx::TRegion* limitClient) {
  TWinControl* control = FindControl(handle);
  if (control == nullptr) return nullptr;
  TCustomForm* form = Placement(*control).Form;
  if (form == nullptr) return nullptr;
  const gfx::TPoint offset = ClientOffsetInForm(control);
  OpenContext open;
  if (!SpareRegions_.empty()) {
    open.Touched = std::move(SpareRegions_.back());
    SpareRegions_.pop_back();
  }
  // An update region over the whole client area limits nothing: no intersection is worked out.
  const bool whole = limitClient == nullptr || CoversRect(*limitClient, control->ClientRect());
  VisibleRegionInto(control, whole ? nullptr : limitClient, open.Touched);
  if (whole) open.WholeVisibleAt = LayoutGeneration_;
  if (SpareContexts_.empty()) {
    open.Context = std::make_unique<TDeviceContext>(&form->Screen(), open.Touched, offset);
  } else {
    open.Context = std::move(SpareContexts_.back());
    SpareContexts_.pop_back();
    open.Context->Reset(&form->Screen(), &open.Touched, offset);
  }
  open.Window = handle;
  open.Form = form;
  HDC dc = open.Context.get();
  // While a context of ours is open, drawing resolves through our colours and text cache,
  // also when it happens outside our queue (an immediate render).
  if (Contexts_.empty()) DrawingWhileOpen_.emplace(DrawingEnvironment());
  Contexts_.push_back(std::move(open));
  return dc;
}

void TApplication::CloseWindowContext(HDC dc) {
  auto it = std::find_if(Contexts_.begin(), Contexts_.end(),
                         [dc](const OpenContext& c) { return c.Context.get() == dc; });
  if (it == Contexts_.end()) return;
  TCustomForm* form = it->Form;
  const HWND window = it->Window;
  const bool painting = it->Painting;
  const std::uint64_t content = it->Content;
  const bool wholeVisible = it->WholeVisibleAt != 0 && it->WholeVisibleAt == LayoutGeneration_;
  const gfx::TPixelRows lent = it->Lent;
  gfx::TRegion touched = std::move(it->Touched);
  if (SpareContexts_.size() < MaxSpareContexts) SpareContexts_.push_back(std::move(it->Context));
  Contexts_.erase(it);
  if (Contexts_.empty()) DrawingWhileOpen_.reset();
  if (WindowRecord* record = Record(window); record && form) {
    // Drawing of a window that does not clip its children or siblings may cover theirs.
    if (DrawsOverOthers(*record->Control)) form->ScreenOverwritten();
    if (painting) {
      KeepPaintedPixels(*record, *form, touched, content, wholeVisible, lent);
    } else {
      // Drawn at once, outside a paint: what was kept no longer shows, and what shows this
      // window through itself is stale.
      if (record->Kept) {
        record->Kept->Valid.Clear();
        record->Kept->Lent = gfx::TPixelRows{};
        record->Kept->ShownLayout = 0;
      }
      const gfx::TPoint offset = ClientOffsetInForm(record->Control);
      ChangeBeneathChildren(*record->Control, gfx::Offset(touched.BoundingBox(), -offset.X, -offset.Y));
    }
  }
  Present(form, touched);
  if (SpareRegions_.size() < MaxSpareContexts) SpareRegions_.push_back(std::move(touched));
}

namespace {

void PaintBorder(HDC dc, const TWinControl& control) {
  const int w = control.Width(), h = control.Height();
  int inset = 0;
  // Draws a ring one pixel wide and steps inwards, so successive calls nest. The lower and right
  // edges come last and win the corners they share with the others.
  auto frame = [&](gfx::TColor topLeft, gfx::TColor bottomRight) {
    const int l = inset, t = inset, r = w - inset, b = h - inset;
    FillRect(dc, gfx::TRect{l, t, r, t + 1}, topLeft);
    FillRect(dc, gfx::TRect{l, t, l + 1, b}, topLeft);
    FillRect(dc, gfx::TRect{l, b - 1, r, b}, bottomRight);
    FillRect(dc, gfx::TRect{r - 1, t, r, b}, bottomRight);
    ++inset;
  };
  // The client edge takes two rings and a plain border one more inside them: in a window 60 wide
  // with both, the right edges fall on columns 59, 58 and 57.
  if (control.WindowExStyle() & WS_EX_CLIENTEDGE) {
    frame(gfx::clBtnShadow, gfx::clBtnHighlight);
    frame(gfx::cl3DDkShadow, gfx::cl3DLight);
  }
  if (control.WindowStyle() & WS_BORDER) frame(gfx::clWindowFrame, gfx::clWindowFrame);
}

}  // namespace

void TApplication::PaintNonClientArea(TWinControl& control) {
  // The border lies outside the client area: it is painted through a context of its own,
  // cut as the client area is, to what the parent shows and the siblings above leave.
  TCustomForm* form = control.ParentForm();
  if (form == nullptr) return;
  const gfx::TPoint offset = ClientOffsetInForm(&control);
  const int b = control.BorderWidth();
  // The offset is that of the client area, so the outer corner lies one border width up and to the
  // left: a client origin of 32, 42 with a border of 2 gives 30, 40.
  gfx::TRegion frame(gfx::Bounds(offset.X - b, offset.Y - b, control.Width(), control.Height()));
  if (TWinControl* parent = control.Parent()) {
    const TWindowPlacement& above = Placement(*parent);
    frame.Intersect(above.Visible);
    if (control.WindowStyle() & WS_CLIPSIBLINGS)
      SubtractChildren(frame, *parent, above.Offset, parent->IndexOfControl(&control), RegionWork_.Rects,
                       RegionWork_.Scratch);
  }
  // With the client area taken out, drawing the border cannot touch the window's contents.
  frame.Subtract(gfx::Offset(control.ClientRect(), offset.X, offset.Y));
  if (frame.IsEmpty()) return;
  // This context lives on the stack and does not enter Contexts_, so CloseWindowContext plays no
  // part and the result is presented here. Its origin is the outer corner, from which PaintBorder
  // counts.
  TDeviceContext border(&form->Screen(), frame, gfx::TPoint{offset.X - b, offset.Y - b});
  PaintBorder(&border, control);
  Present(form, frame);
}

HDC TApplication::BeginPaint(HWND handle, TPaintStruct& paint) {
  paint = TPaintStruct{};
  WindowRecord* record = Record(handle);
  if (record == nullptr) return nullptr;
  // Update, erase flag and content stamp are read before the record is cleared; the rest of the
  // paint works from these copies.
  const gfx::TRegion update = record->Update;
  const bool erase = record->Erase;
  const std::uint64_t content = record->Content;
  record->Update.Clear();
  record->Erase = false;
  ++record->Paints;
  TWinControl* control = record->Control;
  if (control->BorderWidth() > 0) PaintNonClientArea(*control);
  HDC dc = OpenWindowContext(handle, &update);
  if (dc) {
    // Must follow OpenWindowContext directly, while the new entry is still the last one.
    Contexts_.back().Painting = true;
    Contexts_.back().Content = content;
  }
  paint.Dc = dc;
  // This is the box around the whole update, in client coordinates; the context's clip is tighter,
  // holding just the visible parts.
  paint.Paint = update.BoundingBox();
  // Zero from WM_ERASEBKGND means the background was not erased, so Erase tells the painter to do
  // it. Without a context the message is not sent.
  if (erase && dc) paint.Erase = control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

void TApplication::EndPaint(HWND, const TPaintStruct& paint) {
  if (paint.Dc) CloseWindowContext(paint.Dc);
}

gfx::TPoint TApplication::ClientOriginOnScreen(HWND form) const { return Backend_.ClientOriginOnScreen(form); }

// Painting is not set on this path, so closing the context discards the window's kept pixels
// instead of storing new ones.
HDC TApplication::GetDC(HWND handle) { return OpenWindowContext(handle, nullptr); }

void TApplication::ReleaseDC(HWND, HDC dc) { CloseWindowContext(dc); }

void TApplication::TrackCanvasHandle(TCanvas* canvas, HWND owner) {
  TrackedCanvases_.push_back(TrackedCanvas{canvas, owner});
}

void TApplication::ForgetCanvas(TCanvas* canvas) {
  for (auto it = TrackedCanvases_.begin(); it != TrackedCanvases_.end();) {
    if (it->Canvas == canvas) {
      HDC dc = canvas->CurrentHandle();
      // The canvas lets go of the handle before the context is closed, so it does not keep
      // pointing at a context that goes back to the spares. The walk continues after a match, as
      // the list may name a canvas twice.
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
  // The list is emptied first, so canvases tracked while these are released go into a new one.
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

// Paints a window before its children, so that children showing their parent find its new pixels.
// A control that is hidden or has no handle ends the walk for everything inside it.
void TApplication::PaintTree(TWinControl* control) {
  if (!control->HandleAllocated() || !control->Visible()) return;
  const HWND handle = control->Handle();
  if (WindowRecord* record = Record(handle); record && !record->Update.IsEmpty() && !RestoreKeptPixels(*record)) {
    control->Perform(WM_PAINT, 0, 0);
    // A window procedure that did not paint still validates its window.
    if (WindowRecord* r = Record(handle)) {
      // The record is looked up again after the message, since the paint may have changed the list
      // of windows.
      r->Update.Clear();
      r->Erase = false;
    }
  }
  for (int i = 0; i < control->ControlCount(); ++i)
    if (TWinControl* child = control->Controls(i)->AsWinControl()) PaintTree(child);
}

void TApplication::PaintPending() {
  const TDeferredFrees::THold working(&Frees_);
  for (int round = 0; round < 8; ++round) {
    // Update regions grow only through AddUpdate: none grew, none is left to paint (a
    // window that stays unpainted, hidden, gets painted once shown, which invalidates it).
    if (!UpdateAdded_) return;
    UpdateAdded_ = false;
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
  // Hidden forms do not reach the backend. It receives the whole surface, with the area in form
  // coordinates naming the part to show.
  if (form && !area.IsEmpty() && form->Showing()) Backend_.Present(form->Handle(), area, form->Screen().Rows());
}

}  // namespace host
