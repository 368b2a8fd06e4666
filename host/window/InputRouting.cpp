// From the display's raw input to window messages: hit-testing, capture, click and
// double-click detection, pointer enter and leave, shortcuts, dialog keys and keys.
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

// Packs held modifiers and buttons into the wParam mask that mouse messages carry. Shift with the
// left button gives MK_SHIFT | MK_LBUTTON, 4 | 1 = 5. Alt has no bit here, so a handler can't
// learn of it from this mask.
WPARAM KeysFromShift(TShiftState shift) {
  WPARAM keys = 0;
  if (shift.Contains(TShiftFlag::ssShift)) keys |= MK_SHIFT;
  if (shift.Contains(TShiftFlag::ssCtrl)) keys |= MK_CONTROL;
  if (shift.Contains(TShiftFlag::ssLeft)) keys |= MK_LBUTTON;
  if (shift.Contains(TShiftFlag::ssRight)) keys |= MK_RBUTTON;
  if (shift.Contains(TShiftFlag::ssMiddle)) keys |= MK_MBUTTON;
  return keys;
}

// Works on its own copy of the state and forces one button's flag on or off, so the result is the
// same whether or not the event's state already counts the button that changed.
TShiftState WithButton(TShiftState shift, TMouseButton button, bool down) {
  const TShiftFlag flag = button == TMouseButton::mbLeft    ? TShiftFlag::ssLeft
                          : button == TMouseButton::mbRight ? TShiftFlag::ssRight
                                                            : TShiftFlag::ssMiddle;
  if (down)
    shift.Include(flag);
  else
    shift.Exclude(flag);
  return shift;
}

// A double click takes precedence over down: with dbl set, the value of down is not looked at.
unsigned ButtonMessage(TMouseButton button, bool down, bool dbl) {
  switch (button) {
    case TMouseButton::mbLeft: return dbl ? WM_LBUTTONDBLCLK : down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case TMouseButton::mbRight: return dbl ? WM_RBUTTONDBLCLK : down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case TMouseButton::mbMiddle: return dbl ? WM_MBUTTONDBLCLK : down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  return WM_NULL;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Input

void TApplication::DispatchInput(const TInputEvent& event) {
  // The window may have gone while the event waited in the queue; handles are never reused.
  auto* form = dynamic_cast<TCustomForm*>(FindControl(event.Window));
  // A control that isn't a form casts to null, and a form no longer listed in Forms_ is dropped
  // too, so the cases below work on a registered form.
  if (form == nullptr || std::find(Forms_.begin(), Forms_.end(), form) == Forms_.end()) return;
  using Kind = TInputEvent::Kind;
  switch (event.What) {
    case Kind::PointerMove:
    case Kind::ButtonDown:
    case Kind::ButtonUp:
    case Kind::Wheel:
      DispatchPointer(event, form);
      break;
    case Kind::PointerLeave:
      Hints_.PointerLeft();
      // During capture the leave is held back and PointerWindow_ keeps its value; the button
      // release that ends the capture compares against it later.
      if (Capture_ == 0 && PointerWindow_ != 0) {
        // Cleared before the message goes out, so a handler already sees the pointer as gone. The
        // handler may destroy the window, hence the fresh lookup by handle afterwards.
        const HWND old = std::exchange(PointerWindow_, 0);
        SendMessage(old, CM_MOUSELEAVE, 0, 0);
        if (TWinControl* left = FindControl(old)) left->AccessibleChanged(TAccessibleChange::States);
      }
      break;
    case Kind::KeyDown:
    case Kind::KeyUp:
      DispatchKey(event, form);
      break;
    case Kind::Activate:
      form->Activate();
      break;
    case Kind::Deactivate:
      form->Deactivate();
      break;
    case Kind::Resize:
      // For a resize, X and Y carry the new client width and height; for a scale change, X carries
      // the resolution in pixels per inch.
      form->ClientResized(event.X, event.Y);
      break;
    case Kind::Close:
      form->Close();
      break;
    case Kind::ScaleChanged:
      form->ScreenPixelsPerInchChanged(event.X);
      break;
  }
}

// Finds the deepest windowed control under a form point. Children are tried from last to first, so
// of two overlapping siblings the later one wins. Hidden, disabled or handleless children are
// passed over, which lets the point fall through to a sibling beneath or to the parent. With the
// root's client area at (10, 20), form point (15, 50) is tested as (5, 30). The root is returned
// when no child matches, without being tested itself.
TWinControl* TApplication::HitTest(TWinControl* root, gfx::TPoint formPoint) const {
  const gfx::TPoint offset = ClientOffsetInForm(root);
  const gfx::TPoint local{formPoint.X - offset.X, formPoint.Y - offset.Y};
  for (int i = root->ControlCount() - 1; i >= 0; --i) {
    auto* child = dynamic_cast<TWinControl*>(root->Controls(i));
    if (!child || !child->Visible() || !child->Enabled() || !child->HandleAllocated()) continue;
    if (PtInRect(child->BoundsRect(), local)) return HitTest(child, formPoint);
  }
  return root;
}

void TApplication::UpdatePointerWindow(TCustomForm* form, gfx::TPoint formPoint) {
  if (Capture_ != 0) return;
  TWinControl* under = HitTest(form, formPoint);
  const HWND handle = under ? under->Handle() : 0;
  if (handle == PointerWindow_) return;
  const HWND old = std::exchange(PointerWindow_, handle);
  if (old) {
    SendMessage(old, CM_MOUSELEAVE, 0, 0);
    if (TWinControl* left = FindControl(old)) left->AccessibleChanged(TAccessibleChange::States);
  }
  // The leave handler may have moved the pointer window on by itself; entering is announced only
  // if this handle is still the current one.
  if (handle && PointerWindow_ == handle) {
    SendMessage(handle, CM_MOUSEENTER, 0, 0);
    if (TWinControl* entered = FindControl(handle)) entered->AccessibleChanged(TAccessibleChange::States);
  }
}

// Converts the form point to the target's client coordinates. Under capture the pointer can be
// outside the target, so these can be negative: x 5 in a window at offset 20 is sent as -15.
void TApplication::Deliver(TWinControl* target, unsigned msg, WPARAM wParam, gfx::TPoint formPoint) {
  const gfx::TPoint offset = ClientOffsetInForm(target);
  SendMessage(target->Handle(), msg, wParam, PointToLParam(formPoint.X - offset.X, formPoint.Y - offset.Y));
}

void TApplication::DispatchPointer(const TInputEvent& event, TCustomForm* form) {
  const gfx::TPoint p{event.X, event.Y};
  // Must be computed before the two assignments below overwrite the previous position and form.
  const bool arrived = PointerForm_ != form || LastPointer_ != p;
  LastPointer_ = p;
  PointerForm_ = form;
  using Kind = TInputEvent::Kind;
  if (event.What == Kind::Wheel) {
    CancelHint();
    return;
  }
  if (event.What == Kind::ButtonDown) CancelHint();
  UpdatePointerWindow(form, p);
  // Capture overrides the hit test. The result is null if the capturing window no longer exists,
  // and the event is then dropped.
  TWinControl* target = Capture_ ? FindControl(Capture_) : HitTest(form, p);
  if (target == nullptr) return;
  if (arrived && event.What != Kind::PointerMove) {
    // The pointer got to a press or release somehow: deliver that move first, as the
    // desktop does, so that controls see where it is.
    const bool held = event.What == Kind::ButtonUp;
    // The inserted move shows the buttons as they were before this event: not yet down for a
    // press, still down for a release.
    Deliver(target, WM_MOUSEMOVE, KeysFromShift(WithButton(event.Shift, event.Button, held)), p);
    // The move's handler may have changed the capture or the controls, so the target is chosen
    // again.
    target = Capture_ ? FindControl(Capture_) : HitTest(form, p);
    if (target == nullptr) return;
  }

  if (event.What == Kind::PointerMove) {
    Deliver(target, WM_MOUSEMOVE, KeysFromShift(event.Shift), p);
    if (std::find(Forms_.begin(), Forms_.end(), form) != Forms_.end()) Hints_.PointerMoved(form, p);
  } else if (event.What == Kind::ButtonDown) {
    const HWND handle = target->Handle();
    // Both presses must hit the same window with the same button, within the time limit and within
    // the distance on each axis, limits included. Four quick presses on one spot give down,
    // double, down, double, because a double click doesn't count as the first press of another
    // pair.
    const bool dbl = target->ControlStyle().Contains(TControlStyleFlag::csDoubleClicks) && LastPressCounted_ &&
                     LastPressWindow_ == handle && LastPressButton_ == event.Button &&
                     event.TimeMs - LastPressTime_ <= DoubleClickTimeMs &&
                     std::abs(p.X - LastPressPoint_.X) <= DoubleClickDistance &&
                     std::abs(p.Y - LastPressPoint_.Y) <= DoubleClickDistance;
    // The press after a double click starts a new sequence.
    LastPressCounted_ = !dbl;
    LastPressWindow_ = handle;
    LastPressButton_ = event.Button;
    LastPressTime_ = event.TimeMs;
    LastPressPoint_ = p;
    const TShiftState shift = WithButton(event.Shift, event.Button, true);
    Deliver(target, ButtonMessage(event.Button, true, dbl), KeysFromShift(shift), p);
    // The handler may have destroyed the target. Looking up the saved handle and comparing
    // pointers avoids touching a dead object.
    if (FindControl(handle) == target) target->AccessibleChanged(TAccessibleChange::States);
  } else {
    const TShiftState shift = WithButton(event.Shift, event.Button, false);
    const HWND handle = target->Handle();
    Deliver(target, ButtonMessage(event.Button, false, false), KeysFromShift(shift), p);
    if (FindControl(handle) == target) target->AccessibleChanged(TAccessibleChange::States);
    // A left release ends the capture only if this target still holds it; a capture the handler
    // passed to another control stays.
    if (event.Button == TMouseButton::mbLeft && Capture_ != 0 && FindControl(Capture_) == target) Capture_ = 0;
    // Enter and leave held back while captured catch up now.
    if (std::find(Forms_.begin(), Forms_.end(), form) != Forms_.end()) UpdatePointerWindow(form, p);
  }
}

void TApplication::DispatchKey(const TInputEvent& event, TCustomForm* form) {
  TWinControl* focused = FindControl(Focus_);
  // Focus within another form doesn't count: the key then goes to this form itself.
  if (focused && focused->ParentForm() != form) focused = nullptr;
  const LPARAM shiftBits = static_cast<LPARAM>(event.Shift.Bits());
  // Comes before the early returns below, so the form tracks Alt even when a shortcut or dialog
  // key takes the press.
  if (event.Key == VK_MENU) form->AltHeldChanged(event.What == TInputEvent::Kind::KeyDown);
  if (event.What == TInputEvent::Kind::KeyDown) {
    CancelHint();
    // The first of these three to take the key ends the dispatch, and no WM_KEYDOWN is sent.
    if (form->IsShortCut(event.Key, event.Shift)) return;
    if (form->DialogChar(event.Key, event.Shift)) return;
    if (form->DialogKey(event.Key, event.Shift)) return;
    // The calls above may have moved the focus or destroyed the focused control even without
    // taking the key, so it is looked up anew.
    focused = FindControl(Focus_);
    TWinControl* target = focused ? focused : form;
    const HWND handle = target->Handle();
    SendMessage(handle, WM_KEYDOWN, event.Key, shiftBits);
    if (FindControl(handle) == target) target->AccessibleChanged(TAccessibleChange::States);
  } else {
    // Releases skip the shortcut and dialog steps, so a control can get WM_KEYUP for a key whose
    // press was taken before reaching it.
    TWinControl* target = focused ? focused : form;
    const HWND handle = target->Handle();
    SendMessage(handle, WM_KEYUP, event.Key, shiftBits);
    if (FindControl(handle) == target) target->AccessibleChanged(TAccessibleChange::States);
  }
}

}  // namespace host
