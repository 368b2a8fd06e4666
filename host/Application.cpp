/*
 * Keeps one queue of posted messages and raw input, hands each entry to a control, and repaints
 * invalid windows whenever the queue runs dry. Input names only its form: the control is found at
 * dispatch time from capture, hit testing or focus. The window table maps a handle to its control
 * and its pending update region, which InvalidateRect grows and BeginPaint consumes. Drawing goes
 * through contexts held in Contexts_, and closing one presents its area to the backend. Handlers
 * may post, move focus or destroy windows in the middle of a step, so several steps look their
 * target up again. The free functions at the end forward to the current application object.
 */
#include "host/Application.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <stdexcept>

#include "host/Canvas.h"
#include "host/Controls.h"
#include "host/Forms.h"
#include "host/Menus.h"
#include "host/backend/Backend.h"

namespace host {
namespace {

// The application object of the process: the one piece of shared state the framework has.
TApplication* CurrentApplication = nullptr;

// The program's file name without its directory: the title until the program sets one.
std::string ProgramName() {
  // glibc supplies this pointer. The test matters because building a std::string from a null
  // pointer is undefined behaviour.
  const char* name = program_invocation_short_name;
  return name ? std::string(name) : std::string();
}

// Packs the shift state into the MK_ bits of a mouse message, and ShiftFromKeys in the controls
// unpacks it. Flags without a bit here, such as ssDouble, are lost on the way, so the receiver
// derives ssDouble from the message number.
WPARAM KeysFromShift(TShiftState shift) {
  WPARAM keys = 0;
  if (shift.Contains(ssShift)) keys |= MK_SHIFT;
  if (shift.Contains(ssCtrl)) keys |= MK_CONTROL;
  if (shift.Contains(ssLeft)) keys |= MK_LBUTTON;
  if (shift.Contains(ssRight)) keys |= MK_RBUTTON;
  if (shift.Contains(ssMiddle)) keys |= MK_MBUTTON;
  return keys;
}

// The state is taken by value, so the event it came from stays unchanged. A button that is neither
// left nor right counts as the middle one.
TShiftState WithButton(TShiftState shift, TMouseButton button, bool down) {
  const TShiftFlag flag = button == mbLeft ? ssLeft : button == mbRight ? ssRight : ssMiddle;
  if (down)
    shift.Include(flag);
  else
    shift.Exclude(flag);
  return shift;
}

// A double click outranks down: right button with both flags set gives WM_RBUTTONDBLCLK. A value
// outside the three buttons ends in WM_NULL.
unsigned ButtonMessage(TMouseButton button, bool down, bool dbl) {
  switch (button) {
    case mbLeft: return dbl ? WM_LBUTTONDBLCLK : down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case mbRight: return dbl ? WM_RBUTTONDBLCLK : down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case mbMiddle: return dbl ? WM_MBUTTONDBLCLK : down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  return WM_NULL;
}

// Rectangle of a window (border included) in its parent's client coordinates.
gfx::TRect WindowRectInParent(const TControl& c) { return c.BoundsRect(); }

}  // namespace

// Applications nest like a stack: the new one becomes current and remembers its predecessor, so
// they have to be destroyed in reverse order of creation.
TApplication::TApplication(IDisplayBackend& backend)
    : TComponent(nullptr), Backend_(backend), Title_(ProgramName()) {
  PreviousCurrent_ = CurrentApplication;
  CurrentApplication = this;
}

// Components go while this object is still current, because control destructors reach it through
// Current() to release their handles and canvases. Contexts still open after that are dropped
// without being presented. Restoring the predecessor comes last.
TApplication::~TApplication() {
  BeginDestroy();
  DestroyComponents();
  Contexts_.clear();
  CurrentApplication = PreviousCurrent_;
}

TApplication* TApplication::Current() { return CurrentApplication; }

// Throws where Current() returns null, so use it where an application must exist and Current()
// where its absence is acceptable, as in destructors.
TApplication& Application() {
  if (CurrentApplication == nullptr) throw std::logic_error("no application object exists");
  return *CurrentApplication;
}

// The first form registered becomes the main form. The free notification leads back to
// Notification, which takes the raw pointers out again when the form goes.
void TApplication::RegisterForm(TCustomForm* form) {
  Forms_.push_back(form);
  form->FreeNotification(this);
  if (MainForm_ == nullptr) MainForm_ = form;
}

// Drops the stored pointers to a component that is going away. Removing its menu entries is enough
// to cancel commands already queued: RunMenuCommand then finds no entry for the id and returns.
void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  Forms_.erase(std::remove(Forms_.begin(), Forms_.end(), component), Forms_.end());
  if (component == MainForm_) MainForm_ = nullptr;
  if (component == PointerForm_) PointerForm_ = nullptr;
  std::erase_if(MenuCommands_, [component](const auto& entry) { return entry.second == component; });
}

// The message carries an id and not the item's pointer, since the item may be freed before the
// message is dispatched. The pointer stays in MenuCommands_, where Notification can remove it.
void TApplication::PostMenuCommand(HWND window, TMenuItem* item) {
  const LPARAM id = NextMenuCommand_++;
  MenuCommands_.emplace_back(id, item);
  item->FreeNotification(this);
  PostMessage(window, CM_MENUCOMMAND, 0, id);
}

void TApplication::RunMenuCommand(LPARAM id) {
  auto it = std::find_if(MenuCommands_.begin(), MenuCommands_.end(), [id](const auto& e) { return e.first == id; });
  if (it == MenuCommands_.end()) return;
  TMenuItem* item = it->second;
  // The entry is erased before the click, so an id runs at most once even if the handler pumps
  // messages, and nothing here touches the item after its handler has run.
  MenuCommands_.erase(it);
  item->RemoveFreeNotification(this);
  item->Click();
}

// Messages already queued are handled before the backend loop starts. If one of them calls
// Terminate, the loop is never entered.
void TApplication::Run() {
  if (MainForm_) MainForm_->Show();
  ProcessMessages();
  if (!Terminated_) Backend_.RunMessageLoop(*this);
}

void TApplication::Terminate() {
  // The flag is set before the wake-up, so whatever WakeUp rouses already finds it set.
  Terminated_ = true;
  Backend_.WakeUp();
}

// Empties the queue, then paints, and repeats because a paint handler may post new messages. The
// limit of 1000 counts these rounds, not messages, and ends the call when painting keeps on
// posting.
void TApplication::ProcessMessages() {
  for (int round = 0; round < 1000; ++round) {
    while (!Queue_.empty()) {
      // The entry leaves the queue before it is dispatched, because its handler may post more or
      // call ProcessMessages itself. Left at the front, it would be run a second time by the
      // nested call.
      QueuedMessage item = std::move(Queue_.front());
      Queue_.pop_front();
      Dispatch(item);
    }
    PaintPending();
    if (Queue_.empty()) return;
  }
}

// ---------------------------------------------------------------------------------------
// Window table

HWND TApplication::AllocateHandle(TWinControl* control) {
  // Handles are never reused, so a message for a destroyed window cannot reach a new one.
  Windows_.push_back(WindowRecord{control, {}, false, 0});
  // A handle is the record's index plus one: the first window gets 1 and lives at index 0. That
  // leaves 0 free to mean no window.
  return static_cast<HWND>(Windows_.size());
}

// Empties the record but keeps its slot, which is what makes the handle dead for good. Focus,
// capture and pointer window are reset silently: a window released here gets no WM_KILLFOCUS and
// no CM_MOUSELEAVE.
void TApplication::ReleaseHandle(HWND handle) {
  WindowRecord* record = Record(handle);
  if (record == nullptr) return;
  *record = WindowRecord{};
  if (Focus_ == handle) Focus_ = 0;
  if (Capture_ == handle) Capture_ = 0;
  if (PointerWindow_ == handle) PointerWindow_ = 0;
  if (LastPressWindow_ == handle) LastPressWindow_ = 0;
  for (auto it = TrackedCanvases_.begin(); it != TrackedCanvases_.end();) {
    if (it->Window == handle) {
      // The context is read first because unbinding makes the canvas forget it. Unbinding comes
      // before closing because closing destroys the context, and the canvas would be left pointing
      // at it.
      HDC dc = it->Canvas->CurrentHandle();
      it->Canvas->SetHandle(nullptr);
      CloseWindowContext(dc);
      it = TrackedCanvases_.erase(it);
    } else {
      ++it;
    }
  }
}

// Valid handles run from 1 to the table size, and an emptied slot also gives null. Look the record
// up again after control code has run, as PaintTree does, since that code may have released the
// window.
TApplication::WindowRecord* TApplication::Record(HWND handle) {
  if (handle == 0 || handle > Windows_.size()) return nullptr;
  WindowRecord& r = Windows_[handle - 1];
  return r.Control ? &r : nullptr;
}

const TApplication::WindowRecord* TApplication::Record(HWND handle) const {
  if (handle == 0 || handle > Windows_.size()) return nullptr;
  const WindowRecord& r = Windows_[handle - 1];
  return r.Control ? &r : nullptr;
}

TWinControl* TApplication::FindControl(HWND handle) const {
  const WindowRecord* r = Record(handle);
  return r ? r->Control : nullptr;
}

int TApplication::PaintCount(HWND handle) const {
  const WindowRecord* r = Record(handle);
  return r ? r->Paints : 0;
}

// ---------------------------------------------------------------------------------------
// Messages

void TApplication::PostMessage(HWND handle, unsigned msg, WPARAM wParam, LPARAM lParam) {
  // The handle is not checked here: a message for a window that is dead by dispatch time is simply
  // dropped. The empty optional marks the entry as a message rather than input.
  Queue_.push_back(QueuedMessage{handle, TMessage{msg, wParam, lParam, 0}, std::nullopt});
  Backend_.WakeUp();
}

// Runs the control's window procedure at once, past the queue and past Dispatch. DispatchDepth_
// therefore stays as it is, and canvases used by the receiver are given back when the outermost
// dispatch ends. A dead handle yields 0.
LRESULT TApplication::SendMessage(HWND handle, unsigned msg, WPARAM wParam, LPARAM lParam) {
  TWinControl* control = FindControl(handle);
  if (control == nullptr) return 0;
  return control->Perform(msg, wParam, lParam);
}

// Input shares the queue with posted messages, so both are handled in the order they arrived. The
// window stays 0 until DispatchInput picks the receiver.
void TApplication::PostInput(const TInputEvent& event) {
  Queue_.push_back(QueuedMessage{0, TMessage{}, event});
  Backend_.WakeUp();
}

// A handler can call ProcessMessages, so dispatches nest. Borrowed canvas contexts are given back
// only when the depth returns to 0, because an outer handler may still be drawing. The catch
// branch does the same counting, otherwise one exception would leave the depth above 0 and
// contexts would never be returned here again.
void TApplication::Dispatch(QueuedMessage& item) {
  ++DispatchDepth_;
  try {
    if (item.Input) {
      DispatchInput(*item.Input);
    } else if (TWinControl* control = FindControl(item.Window)) {
      control->WndProc(item.Message);
    }
  } catch (...) {
    --DispatchDepth_;
    if (DispatchDepth_ == 0) ReleaseTrackedCanvases();
    throw;
  }
  --DispatchDepth_;
  if (DispatchDepth_ == 0) ReleaseTrackedCanvases();
}

// ---------------------------------------------------------------------------------------
// Focus and capture

void TApplication::SetFocus(HWND handle) {
  // Handle 0 clears the focus, while a dead handle is ignored and the focus stays where it was.
  // Focus_ changes before the old control is told, so its handlers already see the new value.
  if (handle == Focus_) return;
  TWinControl* next = FindControl(handle);
  if (handle != 0 && next == nullptr) return;
  const HWND previous = Focus_;
  Focus_ = handle;
  if (TWinControl* old = FindControl(previous)) {
    old->Perform(WM_KILLFOCUS, handle, 0);
    old->DoExit();
  }
  // The exit handlers above may have moved the focus or destroyed the new window, and in the
  // latter case ReleaseHandle has reset Focus_. The comparison catches both before next is used
  // again.
  if (next && Focus_ == handle) {
    if (TCustomForm* form = next->ParentForm()) form->FocusChanged(next);
    next->DoEnter();
    next->Perform(WM_SETFOCUS, previous, 0);
  }
}

// A dead handle clears the capture instead of leaving the previous one in force.
void TApplication::SetCapture(HWND handle) { Capture_ = FindControl(handle) ? handle : 0; }
void TApplication::ReleaseCapture() { Capture_ = 0; }

// ---------------------------------------------------------------------------------------
// Geometry of windows

gfx::TPoint TApplication::ClientOffsetInForm(const TWinControl* control) const {
  // Adds position and border of each level, stopping before the root, whose own position and
  // border do not count. A panel at (10, 20) with border 1 holding a child at (5, 5) with border 2
  // puts the child's client area at 10+1+5+2 = 18 and 20+1+5+2 = 28.
  gfx::TPoint offset{};
  for (const TControl* c = control; c && c->Parent(); c = c->Parent()) {
    const auto* win = dynamic_cast<const TWinControl*>(c);
    const int border = win ? win->BorderWidth() : 0;
    offset.X += c->Left() + border;
    offset.Y += c->Top() + border;
  }
  return offset;
}

// Works in form coordinates throughout. A control that is hidden, or lies under a hidden ancestor,
// gives an empty region, so a context opened on it draws nothing.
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
    const auto* win = dynamic_cast<const TWinControl*>(c);
    if (win && (win->WindowStyle() & WS_CLIPSIBLINGS)) {
      // Later controls in the parent's list lie higher. The flag turns true when the loop passes
      // the control itself, so of A, B and C only C is cut out of B. Siblings without a window are
      // skipped, since they have no surface of their own.
      bool above = false;
      for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* sibling = parent->Controls(i);
        if (sibling == c) {
          above = true;
          continue;
        }
        if (above && sibling->Visible() && dynamic_cast<TWinControl*>(sibling))
          region.Subtract(gfx::Offset(WindowRectInParent(*sibling), po.X, po.Y));
      }
    }
    c = parent;
  }
  if (control->WindowStyle() & WS_CLIPCHILDREN) {
    for (int i = 0; i < control->ControlCount(); ++i) {
      TControl* child = control->Controls(i);
      if (child->Visible() && dynamic_cast<TWinControl*>(child))
        region.Subtract(gfx::Offset(WindowRectInParent(*child), offset.X, offset.Y));
    }
  }
  return region;
}

// ---------------------------------------------------------------------------------------
// Invalidation and painting

void TApplication::InvalidateRect(HWND handle, const gfx::TRect* rect, bool erase) {
  // The rectangle is in client coordinates, and null means the whole client area. Nothing is
  // painted here: PaintPending picks the region up later. An area that is empty after clipping
  // changes nothing, not even the erase flag.
  WindowRecord* record = Record(handle);
  if (record == nullptr) return;
  TWinControl* control = record->Control;
  const gfx::TRect client = control->ClientRect();
  const gfx::TRect area = rect ? gfx::Intersect(*rect, client) : client;
  if (area.IsEmpty()) return;
  record->Update.Union(area);
  // Once requested, erasing stays requested until the next BeginPaint, even if later calls pass
  // false.
  record->Erase = record->Erase || erase;
  // Without child clipping the parent paints over its children, so they repaint too.
  if (!(control->WindowStyle() & WS_CLIPCHILDREN)) {
    for (int i = 0; i < control->ControlCount(); ++i) {
      auto* child = dynamic_cast<TWinControl*>(control->Controls(i));
      if (!child || !child->HandleAllocated()) continue;
      const int b = child->BorderWidth();
      // Moves the area into the child's client coordinates. For a child at left 10 with border 2,
      // the span 0 to 50 becomes -12 to 38, and the recursive call clips it. A child the area
      // misses ends up with an empty one and stops there.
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

// Builds a drawing context whose origin is the control's client corner and whose clip is its
// visible part. A null limit means no further cut, while an empty limit leaves nothing to draw on.
// Contexts_ owns the context, so the returned pointer is valid until CloseWindowContext.
HDC TApplication::OpenWindowContext(HWND handle, const gfx::TRegion* limitClient) {
  TWinControl* control = FindControl(handle);
  if (control == nullptr) return nullptr;
  TCustomForm* form = control->ParentForm();
  if (form == nullptr) return nullptr;
  const gfx::TPoint offset = ClientOffsetInForm(control);
  gfx::TRegion clip = VisibleRegion(control);
  if (limitClient) {
    // Shifted as a copy, because the caller's region stays in client coordinates while the clip is
    // in form coordinates.
    gfx::TRegion limit = *limitClient;
    limit.Offset(offset.X, offset.Y);
    clip.Intersect(limit);
  }
  OpenContext open;
  open.Context = std::make_unique<TDeviceContext>(&form->Screen(), clip, offset);
  open.Window = handle;
  open.Touched = clip;
  open.Form = form;
  // Taken before the entry is moved: moving a unique_ptr leaves the object at its address, so the
  // pointer still holds afterwards.
  HDC dc = open.Context.get();
  Contexts_.push_back(std::move(open));
  return dc;
}

void TApplication::CloseWindowContext(HDC dc) {
  auto it = std::find_if(Contexts_.begin(), Contexts_.end(),
                         [dc](const OpenContext& c) { return c.Context.get() == dc; });
  if (it == Contexts_.end()) return;
  // Form and region are copied out because erasing the entry destroys them together with the
  // context. The region is the whole clip, so all of it is presented whatever was drawn. An
  // unknown or already closed context is ignored.
  TCustomForm* form = it->Form;
  const gfx::TRegion touched = it->Touched;
  Contexts_.erase(it);
  Present(form, touched);
}

namespace {

// Draws one-pixel rings from the outside inwards. With both styles set, the client edge takes
// rings 0 and 1 and the plain border ring 2, three pixels in all. That has to agree with
// TWinControl::BorderWidth, otherwise ring and client area overlap or leave a gap.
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
  // The pending state is copied and cleared before anything is drawn, and the copy limits the
  // context handed to the painter.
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
      // The client offset already includes the border, so stepping back by it gives the window's
      // outer corner: offset (12, 12) with border 2 starts at (10, 10). Cutting away the client
      // area below leaves just the ring, which is redrawn in full on every BeginPaint.
      gfx::TRegion frame(gfx::Bounds(offset.X - b, offset.Y - b, control->Width(), control->Height()));
      for (const TControl* c = control; c->Parent(); c = c->Parent()) {
        const gfx::TPoint po = ClientOffsetInForm(c->Parent());
        frame.Intersect(gfx::Offset(c->Parent()->ClientRect(), po.X, po.Y));
      }
      frame.Subtract(gfx::Offset(control->ClientRect(), offset.X, offset.Y));
      // The origin is the window's corner, so PaintBorder can count from 0. This context never
      // enters Contexts_, which is why its area is presented by hand.
      TDeviceContext border(&form->Screen(), frame, gfx::TPoint{offset.X - b, offset.Y - b});
      PaintBorder(&border, *control);
      Present(form, frame);
    }
  }
  HDC dc = OpenWindowContext(handle, &update);
  paint.Dc = dc;
  paint.Paint = update.BoundingBox();
  // A nonzero answer means the background has been erased. Erase therefore ends up true only when
  // the control declined and the painter has to fill the background itself.
  if (erase && dc) paint.Erase = control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

void TApplication::EndPaint(HWND, const TPaintStruct& paint) {
  if (paint.Dc) CloseWindowContext(paint.Dc);
}

// Covers the whole visible client area and leaves the update region alone. The context stays in
// Contexts_ until ReleaseDC or a tracked canvas gives it back.
HDC TApplication::GetDC(HWND handle) { return OpenWindowContext(handle, nullptr); }

void TApplication::ReleaseDC(HWND, HDC dc) { CloseWindowContext(dc); }

void TApplication::TrackCanvasHandle(TCanvas* canvas, HWND owner) {
  TrackedCanvases_.push_back(TrackedCanvas{canvas, owner});
}

// Called when a canvas is destroyed, so no entry may keep its pointer. The loop goes on after a
// match because one canvas can be tracked more than once.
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
  // The list is swapped out first, so whatever is tracked while these contexts are closed lands in
  // a fresh list and not in the one being walked.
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

// Parents paint before their children, so children end up on top. A hidden control ends the
// descent, and its update region stays pending until it shows.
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
  // The count is read again on each pass because a paint handler may add or remove children.
  for (int i = 0; i < control->ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(control->Controls(i))) PaintTree(child);
}

// Painting may invalidate again, hence the repeated rounds. The limit of 8 is also what ends the
// call when a hidden window has a pending region, which no round clears.
void TApplication::PaintPending() {
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    for (const WindowRecord& r : Windows_)
      if (r.Control && !r.Update.IsEmpty()) any = true;
    if (!any) return;
    // Walks a copy because a paint handler may register a form, which changes Forms_ during the
    // loop.
    const std::vector<TCustomForm*> forms = Forms_;
    for (TCustomForm* form : forms)
      if (form->Showing()) PaintTree(form);
  }
}

void TApplication::Present(TCustomForm* form, const gfx::TRegion& area) {
  if (form && !area.IsEmpty() && form->Showing()) Backend_.Present(*form, area);
}

// ---------------------------------------------------------------------------------------
// Input

void TApplication::DispatchInput(const TInputEvent& event) {
  TCustomForm* form = event.Form;
  // The form may have been destroyed while the event waited. The pointer is only compared with the
  // registered forms and not followed until it is found there.
  if (form == nullptr || std::find(Forms_.begin(), Forms_.end(), form) == Forms_.end()) return;
  using Kind = TInputEvent::Kind;
  switch (event.What) {
    case Kind::PointerMove:
    case Kind::ButtonDown:
    case Kind::ButtonUp:
    case Kind::Wheel:
      DispatchPointer(event);
      break;
    case Kind::PointerLeave:
      // While a control holds the capture, it keeps its hover state even outside the form. The
      // exchange clears PointerWindow_ before the message goes out, so a nested leave event cannot
      // send it twice.
      if (Capture_ == 0 && PointerWindow_ != 0) {
        const HWND old = std::exchange(PointerWindow_, 0);
        SendMessage(old, CM_MOUSELEAVE, 0, 0);
      }
      break;
    case Kind::KeyDown:
    case Kind::KeyUp:
      DispatchKey(event);
      break;
    case Kind::Activate:
      form->Activate();
      break;
    case Kind::Deactivate:
      form->Deactivate();
      break;
    case Kind::Resize:
      form->ClientResized(event.X, event.Y);
      break;
    case Kind::Close:
      form->Close();
      break;
  }
}

// Searches the topmost child first and descends into the first one that contains the point.
// Disabled and hidden children are passed over, so a press on them goes to what lies beneath. With
// no match the root itself is returned, even for a point outside it.
TWinControl* TApplication::HitTest(TWinControl* root, gfx::TPoint formPoint) const {
  const gfx::TPoint offset = ClientOffsetInForm(root);
  const gfx::TPoint local{formPoint.X - offset.X, formPoint.Y - offset.Y};
  for (int i = root->ControlCount() - 1; i >= 0; --i) {
    auto* child = dynamic_cast<TWinControl*>(root->Controls(i));
    if (!child || !child->Visible() || !child->Enabled() || !child->HandleAllocated()) continue;
    if (PtInRect(WindowRectInParent(*child), local)) return HitTest(child, formPoint);
  }
  return root;
}

void TApplication::UpdatePointerWindow(TCustomForm* form, gfx::TPoint formPoint) {
  if (Capture_ != 0) return;
  TWinControl* under = HitTest(form, formPoint);
  const HWND handle = under ? under->Handle() : 0;
  if (handle == PointerWindow_) return;
  const HWND old = std::exchange(PointerWindow_, handle);
  if (old) SendMessage(old, CM_MOUSELEAVE, 0, 0);
  // The leave handler may have moved the pointer window or destroyed the new one, so enter is sent
  // only if the handle is still the current one.
  if (handle && PointerWindow_ == handle) SendMessage(handle, CM_MOUSEENTER, 0, 0);
}

// Packs the point relative to the target's client corner: form point (20, 30) with offset (18, 28)
// arrives as (2, 2). Under capture the target may lie elsewhere, and the result can be negative.
void TApplication::Deliver(TWinControl* target, unsigned msg, WPARAM wParam, gfx::TPoint formPoint) {
  const gfx::TPoint offset = ClientOffsetInForm(target);
  SendMessage(target->Handle(), msg, wParam, PointToLParam(formPoint.X - offset.X, formPoint.Y - offset.Y));
}

void TApplication::DispatchPointer(const TInputEvent& event) {
  TCustomForm* form = event.Form;
  const gfx::TPoint p{event.X, event.Y};
  // Compared before the last position is overwritten on the next line, otherwise it would always
  // be false.
  const bool arrived = PointerForm_ != form || LastPointer_ != p;
  LastPointer_ = p;
  PointerForm_ = form;
  using Kind = TInputEvent::Kind;
  if (event.What == Kind::Wheel) return;
  UpdatePointerWindow(form, p);
  TWinControl* target = Capture_ ? FindControl(Capture_) : HitTest(form, p);
  if (target == nullptr) return;
  if (arrived && event.What != Kind::PointerMove) {
    // The pointer got to a press or release somehow: deliver that move first, as the
    // desktop does, so that controls see where it is.
    const bool held = event.What == Kind::ButtonUp;
    // Before a release the button was still held during the move, so it is added to the keys;
    // before a press it was not yet down, so it is taken out. The move handler may change the
    // capture or destroy the target, hence the second lookup below.
    Deliver(target, WM_MOUSEMOVE, KeysFromShift(WithButton(event.Shift, event.Button, held)), p);
    target = Capture_ ? FindControl(Capture_) : HitTest(form, p);
    if (target == nullptr) return;
  }

  if (event.What == Kind::PointerMove) {
    Deliver(target, WM_MOUSEMOVE, KeysFromShift(event.Shift), p);
  } else if (event.What == Kind::ButtonDown) {
    const HWND handle = target->Handle();
    // Needs an earlier press of the same button on the same window, close enough in time and
    // place, with both limits included. Four quick presses arrive as down, double, down, double.
    const bool dbl = target->ControlStyle().Contains(csDoubleClicks) && LastPressCounted_ &&
                     LastPressWindow_ == handle && LastPressButton_ == event.Button &&
                     event.TimeMs - LastPressTime_ <= DoubleClickTimeMs &&
                     std::abs(p.X - LastPressPoint_.X) <= DoubleClickDistance &&
                     std::abs(p.Y - LastPressPoint_.Y) <= DoubleClickDistance;
    // The press after a double click starts a new sequence.
    LastPressCounted_ = !dbl;
    // Recorded before delivery: if the handler destroys the window, ReleaseHandle resets
    // LastPressWindow_, and storing it afterwards would bring the dead handle back.
    LastPressWindow_ = handle;
    LastPressButton_ = event.Button;
    LastPressTime_ = event.TimeMs;
    LastPressPoint_ = p;
    const TShiftState shift = WithButton(event.Shift, event.Button, true);
    Deliver(target, ButtonMessage(event.Button, true, dbl), KeysFromShift(shift), p);
  } else {
    const TShiftState shift = WithButton(event.Shift, event.Button, false);
    Deliver(target, ButtonMessage(event.Button, false, false), KeysFromShift(shift), p);
    // Ends a left-button capture that the control did not release itself. A capture that its
    // handler passed to another control is left in place.
    if (event.Button == mbLeft && Capture_ != 0 && FindControl(Capture_) == target) Capture_ = 0;
    // Enter and leave held back while captured catch up now.
    if (std::find(Forms_.begin(), Forms_.end(), form) != Forms_.end()) UpdatePointerWindow(form, p);
  }
}

void TApplication::DispatchKey(const TInputEvent& event) {
  TCustomForm* form = event.Form;
  TWinControl* focused = FindControl(Focus_);
  // Focus inside another form does not count: the key then goes to the form the event names.
  if (focused && focused->ParentForm() != form) focused = nullptr;
  const LPARAM shiftBits = static_cast<LPARAM>(event.Shift.Bits());
  if (event.What == TInputEvent::Kind::KeyDown) {
    if (form->IsShortCut(event.Key, event.Shift)) return;
    if (form->DialogKey(event.Key, event.Shift)) return;
    // Shortcut and dialog handling come first and may move the focus even when they decline the
    // key, so it is read again. Key releases skip both steps.
    focused = FindControl(Focus_);
    TWinControl* target = focused ? focused : form;
    SendMessage(target->Handle(), WM_KEYDOWN, event.Key, shiftBits);
  } else {
    TWinControl* target = focused ? focused : form;
    SendMessage(target->Handle(), WM_KEYUP, event.Key, shiftBits);
  }
}

// ---------------------------------------------------------------------------------------
// Platform-style calls

void PostMessage(HWND handle, unsigned msg, WPARAM wParam, LPARAM lParam) {
  Application().PostMessage(handle, msg, wParam, lParam);
}
LRESULT SendMessage(HWND handle, unsigned msg, WPARAM wParam, LPARAM lParam) {
  return Application().SendMessage(handle, msg, wParam, lParam);
}
bool InvalidateRect(HWND handle, const gfx::TRect* rect, bool erase) {
  Application().InvalidateRect(handle, rect, erase);
  return true;
}
HWND GetFocus() { return Application().Focus(); }
HWND SetFocus(HWND handle) {
  // Read before the change, because the caller gets the previous owner back and not the new one.
  // SetCapture below does the same.
  const HWND previous = Application().Focus();
  Application().SetFocus(handle);
  return previous;
}
HWND GetCapture() { return Application().Capture(); }
HWND SetCapture(HWND handle) {
  const HWND previous = Application().Capture();
  Application().SetCapture(handle);
  return previous;
}
bool ReleaseCapture() {
  Application().ReleaseCapture();
  return true;
}
HDC BeginPaint(HWND handle, TPaintStruct& paint) { return Application().BeginPaint(handle, paint); }
void EndPaint(HWND handle, const TPaintStruct& paint) { Application().EndPaint(handle, paint); }
HDC GetDC(HWND handle) { return Application().GetDC(handle); }
int ReleaseDC(HWND handle, HDC dc) {
  Application().ReleaseDC(handle, dc);
  return 1;
}

}  // namespace host
