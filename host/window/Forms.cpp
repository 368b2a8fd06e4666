/*
 * Runs top-level windows: a form keeps a pixel surface the size of its client area and tells the
 * display backend when its window is created, resized, shown or destroyed. Showing scales the form
 * first, then sizes the surface, then reports the window, so the backend gets final sizes.
 * Activation and focus changes share the remembered active control, which is how the keyboard
 * returns to the same place when the form is activated again. Dialog keys and accelerator letters
 * are resolved against the focused control, but only if it belongs to this form. Requests that
 * need the application raise an error on a form without one, while teardown and repaint paths skip
 * it quietly.
 */
#include "host/window/Forms.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "host/display/DisplayBackend.h"
#include "host/window/Accelerators.h"
#include "host/window/ActnList.h"
#include "host/window/Application.h"

namespace host {
namespace {

// Walks down windowed controls and stops at one without a handle, leaving out everything below it.
// The null rectangle stands for the whole client area.
void InvalidateTree(TWinControl& control) {
  TApplication* app = control.Application();
  if (app == nullptr || !control.HandleAllocated()) return;
  app->InvalidateRect(control.Handle(), nullptr, true);
  for (int i = 0; i < control.ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(control.Controls(i))) InvalidateTree(*child);
}

// Repaints the windowed controls whose caption underlines an accelerator.
void InvalidateAccelerators(TWinControl& control) {
  for (int i = 0; i < control.ControlCount(); ++i) {
    TControl* child = control.Controls(i);
    if (AcceleratorKey(child->Caption())) child->Invalidate();
    if (auto* win = dynamic_cast<TWinControl*>(child)) InvalidateAccelerators(*win);
  }
}

// Delivers to the control first, then to its children. One message object serves the entire walk,
// so a change a handler makes to it is seen by the controls after it. The caller must hold
// deferred frees, as BroadcastToControls does, because the control is still used after its own
// handler has run.
void Broadcast(TControl& control, TMessage& message) {
  control.WndProc(message);
  if (auto* win = dynamic_cast<TWinControl*>(&control)) {
    // A handler may add or remove controls; walk a copy and skip the ones that went.
    std::vector<TControl*> children;
    for (int i = 0; i < win->ControlCount(); ++i) children.push_back(win->Controls(i));
    for (TControl* child : children) {
      bool present = false;
      for (int i = 0; i < win->ControlCount() && !present; ++i) present = win->Controls(i) == child;
      if (present) Broadcast(*child, message);
    }
  }
}

}  // namespace

// A form starts invisible, and Show makes it visible. The application comes from the owner and may
// be null, which RequireApplication turns into an exception at the point of use.
TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner), Application_(ApplicationOf(owner)) {
  ControlStyle() = TControlStyle{TControlStyleFlag::csAcceptsControls, TControlStyleFlag::csCaptureMouse,
                                 TControlStyleFlag::csClickEvents, TControlStyleFlag::csSetCaption,
                                 TControlStyleFlag::csDoubleClicks};
  SetColor(gfx::clBtnFace);
  SetVisible(false);
}

TCustomForm::~TCustomForm() {
  BeginDestroy();
  // Controls refer back to the form; destroy them while it is whole.
  DestroyComponents();
  DestroyWindow();
}

// Takes the form out of service while the object itself still exists. With the shown and active
// flags cleared, a later Hide returns at once and a later Deactivate stops after resetting Alt.
void TCustomForm::Retire() {
  BeginDestroy();
  FreeComponents();
  Shown_ = false;
  Active_ = false;
  DestroyWindow();
  OnActivate = nullptr;
  OnDeactivate = nullptr;
  OnClose = nullptr;
  TWinControl::Retire();
}

void TCustomForm::DestroyWindow() {
  if (HandleAllocated()) {
    // The backend is told while the handle still exists, since Handle() would allocate a new one
    // after DestroyHandle.
    if (TApplication* app = Application()) app->Backend().WindowDestroyed(Handle());
  }
  DestroyHandle();
}

// Climbs to the outermost parent, so a control on a form nested in another form gets the outer
// one. The result is null when the topmost parent is not a form.
TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->Parent()) c = c->Parent();
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

TApplication* TControl::Application() const {
  const TCustomForm* form = ParentForm();
  return form ? form->OwningApplication() : nullptr;
}

IControlServices* TCustomForm::Services() const { return Application_; }

TApplication& TCustomForm::RequireApplication() const {
  if (Application_ == nullptr) throw std::logic_error("the form '" + Name() + "' belongs to no application");
  return *Application_;
}

void TCustomForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  // The form is a top-level window, so the child styles go. Clipping children keeps the form's own
  // painting off its windowed controls.
  params.Style &= ~(WS_CHILD | WS_CLIPSIBLINGS);
  params.Style |= WS_CLIPCHILDREN;
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (ActiveControl_ == control) return;
  if (ActiveControl_) ActiveControl_->RemoveFreeNotification(this);
  ActiveControl_ = control;
  // The free notification lets Notification clear the pointer when the control is destroyed, so it
  // does not dangle.
  if (control) control->FreeNotification(this);
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == ActiveControl_) ActiveControl_ = nullptr;
}

void TCustomForm::FocusChanged(TWinControl* control) {
  // Focus on the form's own window leaves the remembered control alone, while a null control
  // clears it.
  if (control != this) SetActiveControl(control);
}

void TCustomForm::SetPixelsPerInch(int pixelsPerInch) {
  if (pixelsPerInch > 0) PixelsPerInch_ = pixelsPerInch;
}

void TCustomForm::ScaleToScreen(int pixelsPerInch) {
  if (!Scaled_ || pixelsPerInch <= 0 || pixelsPerInch == PixelsPerInch_) return;
  // Scales by the ratio of new to current resolution: going from 96 to 144 multiplies by 3/2.
  // Storing the new value afterwards makes a second call with 144 do nothing.
  ScaleBy(pixelsPerInch, PixelsPerInch_);
  PixelsPerInch_ = pixelsPerInch;
}

void TCustomForm::ScreenPixelsPerInchChanged(int pixelsPerInch) {
  // A hidden form ignores the change, because Show asks for the resolution again.
  if (!Shown_) return;
  ScaleToScreen(pixelsPerInch);
  // The native window takes the form's size in the new device pixels, scaled or not.
  if (TApplication* app = Application(); app && HandleAllocated())
    app->Backend().WindowResized(Handle(), Screen_.Rows());
}

gfx::TScale TCustomForm::DeviceScale() const {
  // A glyph of 16 pixels at 96 pixels per inch is one of 32 at 192.
  constexpr int ImagesPixelsPerInch = 96;
  return Scaled_ ? gfx::TScale(PixelsPerInch_, ImagesPixelsPerInch) : gfx::TScale{};
}

bool TCustomForm::AcceleratorsVisible() const {
  if (AltHeld_) return true;
  TApplication* app = Application();
  return app == nullptr || !app->Backend().AcceleratorsOnlyWithAlt();
}

void TCustomForm::AltHeldChanged(bool held) {
  if (held == AltHeld_) return;
  const bool wasVisible = AcceleratorsVisible();
  AltHeld_ = held;
  // Compares visibility rather than the flag, so a display that always shows underlines causes no
  // repaint when Alt is pressed.
  if (AcceleratorsVisible() != wasVisible) InvalidateAccelerators(*this);
}

void TCustomForm::BroadcastToControls(unsigned msg, WPARAM wParam, LPARAM lParam) {
  const TDeferredFrees::THold working(FreeDeferral());
  TMessage message{msg, wParam, lParam, 0};
  Broadcast(*this, message);
}

void TCustomForm::InvalidateControls() { InvalidateTree(*this); }

void TCustomForm::ExposeWindow() {
  if (TApplication* app = Application(); app && HandleAllocated()) app->ExposeRect(Handle(), nullptr);
}

void TCustomForm::Show() {
  TApplication& app = RequireApplication();
  const bool created = HandleAllocated();
  const int pixelsPerInch = PixelsPerInch_;
  // Scaling comes before the surface is sized and the window described, so both use the scaled
  // size. Without a window yet, 0 is passed in place of a handle.
  ScaleToScreen(app.Backend().PixelsPerInch(created ? Handle() : 0));
  Screen_.Resize(ClientWidth(), ClientHeight());
  ScreenOverwritten();
  Handle();
  if (!created) app.Backend().WindowCreated(Handle(), TDisplayLink::Describe(*this));
  // A window that exists already takes the new size of a form shown again on another screen.
  if (created && PixelsPerInch_ != pixelsPerInch) app.Backend().WindowResized(Handle(), Screen_.Rows());
  Shown_ = true;
  SetVisible(true);
  InvalidateTree(*this);
  app.Backend().WindowShown(Handle(), true);
  AccessibleChanged(TAccessibleChange::States);
}

void TCustomForm::Hide() {
  if (!Shown_) return;
  Shown_ = false;
  if (TApplication* app = Application()) {
    app->CancelHint();
    app->Backend().WindowShown(Handle(), false);
  }
  AccessibleChanged(TAccessibleChange::States);
}

void TCustomForm::Close() {
  TApplication* app = Application();
  // Holds back frees, so the form can still be hidden after OnClose has asked for it to be freed.
  const TDeferredFrees::THold working(FreeDeferral());
  // Closing the main form ends the program, also when OnClose frees it.
  const bool main = app && app->MainForm() == this;
  OnClose(this);
  Hide();
  if (main) app->Terminate();
}

void TCustomForm::Activate() {
  if (Active_) return;
  Active_ = true;
  TApplication& app = RequireApplication();
  if (ActiveControl_ && ActiveControl_->CanFocus()) {
    app.SetFocus(ActiveControl_->Handle());
  } else if (!EverActivated_ || ActiveControl_ == nullptr) {
    SelectFirst();
    // If no control took the focus, the form's own window takes it.
    if (app.Focus() == 0) app.SetFocus(Handle());
  }
  EverActivated_ = true;
  OnActivate(this);
}

void TCustomForm::Deactivate() {
  AltHeldChanged(false);
  if (!Active_) return;
  TApplication& app = RequireApplication();
  TWinControl* focused = app.FindControl(app.Focus());
  if (focused && focused->ParentForm() == this) {
    // Dropping the focus can reach FocusChanged with null and clear the active control, so it is
    // saved and put back for the next Activate.
    TWinControl* keep = ActiveControl_;
    app.SetFocus(0);
    SetActiveControl(keep);
  }
  Active_ = false;
  OnDeactivate(this);
}

TAccessibleDescription TCustomForm::Describe() const {
  // The window around the client area carries the caption; the area itself is unnamed.
  TAccessibleDescription d = TWinControl::Describe();
  d.Role = TAccessibleRole::Client;
  d.Name.clear();
  return d;
}

void TCustomForm::SelectFirst() {
  if (TWinControl* first = FindNextControl(nullptr, true, true, false)) first->SetFocus();
}

void TCustomForm::ClientResized(int width, int height) { SetBounds(Left(), Top(), width, height); }

void TCustomForm::BoundsChanged(const gfx::TRect& before, bool moved, bool resized) {
  if (resized) {
    // Keeps the overlapping pixels across the resize: from 300x200 to 400x150, the first 300
    // pixels of 150 rows are copied. The new stamp tells windows that their old pixels may not
    // have survived.
    TSurface old = Screen_;
    Screen_.Resize(ClientWidth(), ClientHeight());
    ScreenOverwritten();
    const gfx::TPixelRows from = old.Rows(), to = Screen_.Rows();
    const int w = std::min(from.Width, to.Width), h = std::min(from.Height, to.Height);
    for (int y = 0; y < h; ++y) std::copy(from.Row(y), from.Row(y) + w, to.Row(y));
  }
  TWinControl::BoundsChanged(before, moved, resized);
  if (resized) InvalidateTree(*this);
}

bool TCustomForm::IsShortCut(std::uint16_t key, TShiftState shift) {
  // Asks the action lists the form owns, in component order, and stops at the first that takes the
  // key.
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* list = dynamic_cast<TActionList*>(Components(i)))
      if (list->IsShortCut(key, shift)) return true;
  return false;
}

bool TCustomForm::DialogKey(std::uint16_t key, TShiftState shift) {
  TApplication& app = RequireApplication();
  TWinControl* focused = app.FindControl(app.Focus());
  // Focus in another form counts as none here, so Tab then starts without a current control.
  if (focused && focused->ParentForm() != this) focused = nullptr;
  const LRESULT code = focused ? focused->Perform(WM_GETDLGCODE) : 0;
  if (code & DLGC_WANTALLKEYS) return false;
  switch (key) {
    case VK_TAB:
      if (shift.Contains(TShiftFlag::ssCtrl) || (code & DLGC_WANTTAB)) return false;
      SelectNext(focused, !shift.Contains(TShiftFlag::ssShift), true);
      return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      // Arrows move from the focused control through its parent, so they do nothing when the form
      // itself has the focus.
      if ((code & DLGC_WANTARROWS) || focused == nullptr || focused->Parent() == nullptr) return false;
      focused->Parent()->SelectNext(focused, key == VK_RIGHT || key == VK_DOWN, false);
      return true;
    default:
      return false;
  }
}

bool TCustomForm::DialogChar(std::uint16_t key, TShiftState shift) {
  if (!IsMnemonicKey(key) || shift.Contains(TShiftFlag::ssCtrl)) return false;
  TApplication& app = RequireApplication();
  TWinControl* focused = app.FindControl(app.Focus());
  if (focused && focused->ParentForm() != this) focused = nullptr;
  if (!shift.Contains(TShiftFlag::ssAlt) && focused && focused != this) {
    // Without Alt the letter is the focused control's own, if it takes characters.
    const LRESULT code = focused->Perform(WM_GETDLGCODE);
    if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return false;
  }
  std::vector<TWinControl*> order;
  GetTabOrderList(order);
  const auto at = std::find(order.begin(), order.end(), focused);
  // Starts just after the focused control and wraps around. With five controls and focus at index
  // 2, the order is 3, 4, 0, 1, 2, so the focused one is asked last. If it is not in the list, the
  // search starts at 0.
  const std::size_t start = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin()) + 1;
  for (std::size_t step = 0; step < order.size(); ++step) {
    TWinControl* candidate = order[(start + step) % order.size()];
    if (!candidate->Showing() || !candidate->EnabledChain()) continue;
    if (candidate->Perform(CM_DIALOGCHAR, key) != 0) return true;
  }
  return false;
}

void TCustomForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CLOSE:
      // Handled here without the inherited handler: closing runs OnClose and hides the window but
      // does not itself destroy it.
      Close();
      return;
    case CM_MENUCOMMAND:
      RequireApplication().RunMenuCommand(message.LParam);
      return;
    case CM_ACCESSIBLEACTION:
      RequireApplication().RunAccessibleAction(message.LParam);
      return;
    case CM_TEXTCHANGED:
      if (TApplication* app = Application(); app && HandleAllocated()) app->Backend().WindowCaptionChanged(Handle(), Caption());
      TWinControl::WndProc(message);
      return;
    default:
      TWinControl::WndProc(message);
  }
}

}  // namespace host
