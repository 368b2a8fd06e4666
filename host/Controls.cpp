/*
 * Implements a tree of controls in which a parent keeps its children in stacking order and
 * windowed controls also keep a tab order. A setter compares, stores the new value and then sends
 * a message through Perform, so derived classes can react in WndProc; what they leave reaches
 * DefaultHandler. Window handles are created on first use and come from the application object,
 * which routes input and paint requests back here as messages. A change of bounds realigns the
 * children and invalidates both the control and its parent. Controls without a window draw on
 * their parent's surface and invalidate that instead.
 */
#include "host/Controls.h"

#include <algorithm>

#include "host/ActnList.h"
#include "host/Application.h"
#include "host/Forms.h"
#include "host/backend/Backend.h"

namespace host {
namespace {

// Reverses KeysFromShift on the sending side. Bits with no counterpart here are ignored, and
// ssDouble is added later from the message number.
TShiftState ShiftFromKeys(WPARAM keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.Include(ssShift);
  if (keys & MK_CONTROL) s.Include(ssCtrl);
  if (keys & MK_LBUTTON) s.Include(ssLeft);
  if (keys & MK_RBUTTON) s.Include(ssRight);
  if (keys & MK_MBUTTON) s.Include(ssMiddle);
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TControl

TControl::TControl(TComponent* owner) : TComponent(owner), Font_(std::make_unique<TFont>()) {
  ControlStyle_ = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // From here on a change reported by the font reaches FontChanged, which also ends the control's
  // following of its parent's font.
  Font_->OnChange = TNotifyEvent::Bind(this, &TControl::FontChanged);
}

TControl::~TControl() {
  BeginDestroy();
  ActionLink_.reset();
  if (Parent_) Parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == Parent_) return;
  if (parent == this) return;
  // Leaving the old parent first keeps the control in one child list at a time. A null parent
  // stops there and leaves it detached.
  if (Parent_) Parent_->RemoveControl(this);
  if (parent) {
    parent->InsertControl(this);
    if (ParentFont_) {
      // The handler is taken off during the copy, because FontChanged would clear ParentFont_ and
      // the control would stop following its parent by the very act of following it. No
      // CM_FONTCHANGED is sent on this path either.
      Font_->OnChange = {};
      Font_->Assign(parent->Font());
      Font_->OnChange = TNotifyEvent::Bind(this, &TControl::FontChanged);
    }
  }
}

// Negative sizes become 0, and unchanged bounds do nothing. The four fields are stored before
// BoundsChanged, so its handlers see the new bounds.
void TControl::SetBounds(int left, int top, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const bool moved = left != Left_ || top != Top_;
  const bool resized = width != Width_ || height != Height_;
  if (!moved && !resized) return;
  Left_ = left;
  Top_ = top;
  Width_ = width;
  Height_ = height;
  BoundsChanged(moved, resized);
  // An aligned control may not choose its own place, so the parent lays it out again. When the
  // parent's layout made this very call, its Aligning_ flag turns the request away.
  if (Align_ != alNone) RequestAlign();
}

void TControl::BoundsChanged(bool, bool) {}

void TControl::SetClientSize(int width, int height) {
  // Keeps the difference between outer and client size. An outer width of 104 with a client width
  // of 100, asked for 200, becomes 104 - 100 + 200 = 204.
  SetBounds(Left_, Top_, Width_ - ClientWidth() + width, Height_ - ClientHeight() + height);
}

// The origin depends on the kind of control. A form asks the backend, a windowed control adds its
// offset in the form with all borders, and one without a window adds its position to the parent's
// origin. Outside a form the control's own position is returned.
gfx::TPoint TControl::ClientOrigin() const {
  const TCustomForm* form = ParentForm();
  if (form == nullptr) return gfx::TPoint{Left_, Top_};
  TApplication* app = TApplication::Current();
  gfx::TPoint origin = app ? app->Backend().ClientOriginOnScreen(*form) : gfx::TPoint{form->Left(), form->Top()};
  if (this == form) return origin;
  const auto* win = dynamic_cast<const TWinControl*>(this);
  if (win && app) {
    const gfx::TPoint off = app->ClientOffsetInForm(win);
    return gfx::TPoint{origin.X + off.X, origin.Y + off.Y};
  }
  // Parent_ cannot be null here: a form was found and it is not this control, so there is at least
  // one level above.
  const gfx::TPoint parent = Parent_->ClientOrigin();
  return gfx::TPoint{parent.X + Left_, parent.Y + Top_};
}

gfx::TPoint TControl::ClientToScreen(gfx::TPoint p) const {
  const gfx::TPoint o = ClientOrigin();
  return gfx::TPoint{p.X + o.X, p.Y + o.Y};
}

gfx::TPoint TControl::ScreenToClient(gfx::TPoint p) const {
  const gfx::TPoint o = ClientOrigin();
  return gfx::TPoint{p.X - o.X, p.Y - o.Y};
}

// Realigns for alNone too, since the space the control gives up goes to its aligned siblings.
void TControl::SetAlign(TAlign align) {
  if (align == Align_) return;
  Align_ = align;
  RequestAlign();
}

void TControl::RequestAlign() {
  if (Parent_) Parent_->Realign();
}

void TControl::SetVisible(bool visible) {
  if (visible == Visible_) return;
  Visible_ = visible;
  Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
  if (Parent_) {
    // Hidden controls take no part in alignment, so showing or hiding one changes the layout. The
    // bounds are read after that, so the area invalidated is where the control now lies.
    Parent_->Realign();
    gfx::TRect r = BoundsRect();
    if (Parent_->HandleAllocated()) InvalidateRect(Parent_->Handle(), &r, true);
  }
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == Enabled_) return;
  Enabled_ = enabled;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetCaption(std::string_view caption) {
  if (caption == Caption_) return;
  Caption_ = std::string(caption);
  Perform(CM_TEXTCHANGED);
}

void TControl::SetName(std::string_view name) {
  // Decided before the rename, while the old name can still be compared. A caption equal to the
  // old name follows it: Button1 renamed to OkButton changes both, while a caption of Save stays.
  // During loading the caption is left as read.
  const bool followName = ControlStyle_.Contains(csSetCaption) && !ComponentState().Contains(csLoading) &&
                          Caption_ == TComponent::Name();
  TComponent::SetName(name);
  if (followName) SetCaption(name);
}

void TControl::SetParentFont(bool parentFont) {
  ParentFont_ = parentFont;
  if (parentFont && Parent_) {
    // The copy is left to notify here, so the control gets CM_FONTCHANGED and repaints. That
    // notification clears ParentFont_, which is why it is set again on the next line.
    Font_->Assign(Parent_->Font());
    ParentFont_ = true;
  }
}

void TControl::FontChanged(TObject*) {
  ParentFont_ = false;
  Perform(CM_FONTCHANGED);
}

void TControl::SetColor(gfx::TColor color) {
  if (color == Color_) return;
  Color_ = color;
  Perform(CM_COLORCHANGED);
}

// True only if the control and its whole chain of parents are visible, up to and including the
// root. Visible() tells just the control's own flag.
bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->Parent_)
    if (!c->Visible_) return false;
  return true;
}

bool TControl::EnabledChain() const {
  for (const TControl* c = this; c; c = c->Parent_)
    if (!c->Enabled_) return false;
  return true;
}

// Runs the window procedure directly, so it also works for controls that have no handle. The
// result is 0 unless a handler sets it.
LRESULT TControl::Perform(unsigned msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  WndProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      HandleMouseMessage(message);
      return;
    case CM_MOUSEENTER:
      OnMouseEnter(this);
      return;
    case CM_MOUSELEAVE:
      OnMouseLeave(this);
      return;
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_VISIBLECHANGED:
      // The default reaction to a changed property is a repaint. An override that handles one of
      // these messages without passing it on has to invalidate for itself.
      Invalidate();
      return;
    default:
      DefaultHandler(message);
  }
}

void TControl::DefaultHandler(TMessage& message) { message.Result = 0; }

void TControl::HandleMouseMessage(TMessage& message) {
  const int x = LParamX(message.LParam), y = LParamY(message.LParam);
  TShiftState shift = ShiftFromKeys(message.WParam);
  auto* win = dynamic_cast<TWinControl*>(this);
  TApplication* app = TApplication::Current();
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
      // Capture makes sure the release comes back here even when the pointer has left the control.
      // It needs a window handle, so a control without a window never captures.
      if (ControlStyle_.Contains(csCaptureMouse) && win && app) app->SetCapture(win->Handle());
      if (ControlStyle_.Contains(csClickEvents)) ControlState_.Include(csClicked);
      MouseDown(mbLeft, shift, x, y);
      break;
    case WM_LBUTTONDBLCLK:
      if (ControlStyle_.Contains(csCaptureMouse) && win && app) app->SetCapture(win->Handle());
      // The clicked flag is not set on this path, so the release after a double click does not
      // click again. The full sequence is down, up with Click, double with DblClick, up without
      // Click.
      if (ControlStyle_.Contains(csClickEvents)) DblClick();
      shift.Include(ssDouble);
      MouseDown(mbLeft, shift, x, y);
      break;
    case WM_LBUTTONUP: {
      // Capture ends before Click runs, so a handler that opens a window or starts its own capture
      // finds the pointer free.
      if (app && win && app->Capture() == win->Handle()) app->ReleaseCapture();
      // The flag is cleared before Click, so one press gives at most one click. A release outside
      // the client area cancels it, and MouseUp is called either way.
      const bool armed = ControlState_.Contains(csClicked);
      ControlState_.Exclude(csClicked);
      if (armed && PtInRect(ClientRect(), gfx::TPoint{x, y})) Click();
      MouseUp(mbLeft, shift, x, y);
      break;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      if (message.Msg == WM_RBUTTONDBLCLK) shift.Include(ssDouble);
      MouseDown(mbRight, shift, x, y);
      break;
    case WM_RBUTTONUP:
      MouseUp(mbRight, shift, x, y);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (message.Msg == WM_MBUTTONDBLCLK) shift.Include(ssDouble);
      MouseDown(mbMiddle, shift, x, y);
      break;
    case WM_MBUTTONUP:
      MouseUp(mbMiddle, shift, x, y);
      break;
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    default:
      break;
  }
}

// A control without a window has no update region of its own, so its rectangle is marked in the
// parent's. An opaque control covers its area completely and saves the erasing.
void TControl::Invalidate() {
  if (!Parent_ || !Parent_->HandleAllocated()) return;
  const gfx::TRect r = BoundsRect();
  InvalidateRect(Parent_->Handle(), &r, !ControlStyle_.Contains(csOpaque));
}

// Paints right away instead of waiting for the queue to empty. PaintPending takes in every showing
// window with a pending region, not just this control.
void TControl::Repaint() {
  Invalidate();
  if (TApplication* app = TApplication::Current()) app->PaintPending();
}

TBasicAction* TControl::Action() const { return ActionLink_ ? ActionLink_->Action() : nullptr; }

void TControl::SetAction(TBasicAction* action) {
  if (action == nullptr) {
    // The link is the only way to reach the old action, so the notification is cancelled before
    // the link is dropped.
    if (ActionLink_ && ActionLink_->Action()) ActionLink_->Action()->RemoveFreeNotification(this);
    ActionLink_.reset();
    return;
  }
  if (!ActionLink_) ActionLink_ = std::make_unique<TActionLink>(*this);
  if (ActionLink_->Action()) ActionLink_->Action()->RemoveFreeNotification(this);
  ActionLink_->SetAction(action);
  action->FreeNotification(this);
  // While loading, values read for the control outrank those of the action; at other times the
  // action's values replace them.
  ActionChange(action, ComponentState().Contains(csLoading));
}

// With checkDefaults an action fills in only what the control has not set: an empty caption or one
// equal to the name, a flag that is still true, a help context of 0. A control loaded with the
// caption Save keeps it, whatever the action says. Without checkDefaults the action's values are
// all taken over.
void TControl::ActionChange(TObject* sender, bool checkDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(sender);
  if (action == nullptr) return;
  if (!checkDefaults || Caption_.empty() || Caption_ == Name()) SetCaption(action->Caption());
  if (!checkDefaults || Enabled_) SetEnabled(action->Enabled());
  if (!checkDefaults || Hint_.empty()) SetHint(action->Hint());
  if (!checkDefaults || Visible_) SetVisible(action->Visible());
  if (!checkDefaults || !OnClick) OnClick = action->OnExecute;
  if (!checkDefaults || HelpContext_ == 0) SetHelpContext(action->HelpContext());
}

void TControl::Click() {
  // The control's own handler wins if it differs from the action's. ActionChange may have copied
  // the action's handler into OnClick; the two then compare equal and the action executes, so the
  // handler does not run twice.
  if (OnClick && ActionLink_ && ActionLink_->Action() && !(OnClick == ActionLink_->ActionHandler()))
    OnClick(this);
  else if (ActionLink_ && ActionLink_->Action())
    ActionLink_->Execute();
  else if (OnClick)
    OnClick(this);
}

void TControl::DblClick() { OnDblClick(this); }
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  OnMouseDown(this, button, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  OnMouseUp(this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) { OnMouseMove(this, shift, x, y); }
void TControl::Resize() { OnResize(this); }

void TControl::Loaded() {
  TComponent::Loaded();
  // An action linked while loading may have received its own values (its execute handler)
  // only after the link was made; take what the control still lacks, now that all is read.
  if (TBasicAction* action = Action()) ActionChange(action, true);
}

// Climbs to the root and returns it only if it is a form, so a control in a detached tree gets
// null. Callers have to check.
TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->Parent_) c = c->Parent_;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // The link would otherwise keep a pointer to an action that is being destroyed. Caption and
  // other values copied from it stay.
  if (operation == opRemove && ActionLink_ && component == ActionLink_->Action()) ActionLink_.reset();
}

// ---------------------------------------------------------------------------------------
// TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  BeginDestroy();
  // Children go with their parent; those owned elsewhere by a unique_ptr are orphaned.
  while (!Controls_.empty()) {
    TControl* child = Controls_.back();
    // An owned child is freed. A child without an owner is only detached, since its lifetime lies
    // with whoever holds it.
    if (child->Owner()) {
      TComponent::Free(child);
      // Makes the loop advance even if freeing the child left its pointer at the end of the list.
      if (!Controls_.empty() && Controls_.back() == child) Controls_.pop_back();
    } else {
      RemoveControl(child);
    }
  }
  // No child is left at this point, so just the control's own handle is released.
  DestroyHandle();
}

// Creates the window on first use and still returns 0 when no application exists. To ask without
// creating, use HandleAllocated.
HWND TWinControl::Handle() {
  if (Handle_ == 0) CreateHandle();
  return Handle_;
}

void TWinControl::CreateHandle() {
  TApplication* app = TApplication::Current();
  if (app == nullptr || Handle_ != 0) return;
  TCreateParams params;
  CreateParams(params);
  // Styles have to be stored before the first invalidation, because the client size depends on the
  // border and the spread to children on the clip style.
  Params_ = params;
  Handle_ = app->AllocateHandle(this);
  app->InvalidateRect(Handle_, nullptr, true);
  // Children get their handles once the parent has one. The reverse does not hold: a child's
  // Handle() does not create its parent's window.
  for (TControl* child : Controls_)
    if (auto* win = dynamic_cast<TWinControl*>(child)) win->Handle();
}

// Children release theirs first. Params_ is kept, so the border width stays as it was until
// CreateHandle computes new styles.
void TWinControl::DestroyHandle() {
  if (Handle_ == 0) return;
  for (TControl* child : Controls_)
    if (auto* win = dynamic_cast<TWinControl*>(child)) win->DestroyHandle();
  if (TApplication* app = TApplication::Current()) app->ReleaseHandle(Handle_);
  Handle_ = 0;
}

// Applies new creation styles by replacing the window. The handle gets a new number, so copies of
// the old one are dead and messages queued for it are dropped.
void TWinControl::RecreateWnd() {
  if (Handle_ == 0) return;
  TApplication* app = TApplication::Current();
  // Noted before the handle goes, because releasing it resets the application's focus.
  const bool hadFocus = app && app->Focus() == Handle_;
  DestroyHandle();
  CreateHandle();
  if (Parent_ && Parent_->HandleAllocated()) {
    const gfx::TRect r = BoundsRect();
    app->InvalidateRect(Parent_->Handle(), &r, true);
  }
  if (hadFocus && app) app->SetFocus(Handle_);
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  // Containers do not paint over their children. A control without this style does, so
  // InvalidateRect passes its invalid area on to the children as well.
  if (ControlStyle().Contains(csAcceptsControls)) {
    params.Style |= WS_CLIPCHILDREN;
    params.ExStyle |= WS_EX_CONTROLPARENT;
  }
  if (TabStop_) params.Style |= WS_TABSTOP;
  if (Visible()) params.Style |= WS_VISIBLE;
  if (!Enabled()) params.Style |= WS_DISABLED;
}

// Reads the stored styles and not the properties behind them, so a style added in CreateParams
// counts once the handle is created. Both styles together give 1 + 2 = 3, the number of rings
// PaintBorder draws.
int TWinControl::BorderWidth() const {
  int border = 0;
  if (Params_.Style & WS_BORDER) border += 1;
  if (Params_.ExStyle & WS_EX_CLIENTEDGE) border += 2;
  return border;
}

// Clamped because a small control can be narrower than its borders: width 3 with border 2 would
// give -1.
int TWinControl::ClientWidth() const { return std::max(Width() - 2 * BorderWidth(), 0); }
int TWinControl::ClientHeight() const { return std::max(Height() - 2 * BorderWidth(), 0); }

void TWinControl::SetCtl3D(bool ctl3D) {
  // An explicit choice ends following the parent, so a later change up there no longer reaches
  // this control.
  ParentCtl3D_ = false;
  ApplyCtl3D(ctl3D);
}

void TWinControl::SetParentCtl3D(bool parentCtl3D) {
  ParentCtl3D_ = parentCtl3D;
  if (parentCtl3D && Parent_) ApplyCtl3D(Parent_->Ctl3D());
}

// Hands the change down to those children that still follow their parent. A child that already has
// the value stops its branch.
void TWinControl::ApplyCtl3D(bool ctl3D) {
  if (ctl3D == Ctl3D_) return;
  Ctl3D_ = ctl3D;
  Perform(CM_CTL3DCHANGED);
  for (TControl* child : Controls_)
    if (auto* win = dynamic_cast<TWinControl*>(child); win && win->ParentCtl3D_) win->ApplyCtl3D(ctl3D);
}

void TWinControl::InsertControl(TControl* control) {
  control->Parent_ = this;
  if (auto* win = dynamic_cast<TWinControl*>(control); win && win->ParentCtl3D_) win->ApplyCtl3D(Ctl3D_);
  // Appended at the end, so the new control lies on top of its siblings and, if windowed, comes
  // last in the tab order.
  Controls_.push_back(control);
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    TabList_.push_back(win);
    // A child joining a parent that already has a window gets its own at once; otherwise it waits
    // for the parent's CreateHandle.
    if (HandleAllocated()) win->Handle();
  }
  // Realigned before the rectangle is read below, so the invalidated area is the final one.
  if (control->Align() != alNone) Realign();
  if (HandleAllocated()) {
    const gfx::TRect r = control->BoundsRect();
    Application().InvalidateRect(Handle_, &r, true);
  }
}

void TWinControl::RemoveControl(TControl* control) {
  auto* win = dynamic_cast<TWinControl*>(control);
  if (win) {
    if (TCustomForm* form = ParentForm()) {
      // Walks up from the active control, so removing a panel also clears an active control inside
      // it. This has to happen before Parent_ is reset, while the chain still leads through the
      // removed control.
      for (TWinControl* c = form->ActiveControl(); c; c = c->Parent())
        if (c == win) {
          form->SetActiveControl(nullptr);
          break;
        }
    }
    win->DestroyHandle();
  }
  Controls_.erase(std::remove(Controls_.begin(), Controls_.end(), control), Controls_.end());
  TabList_.erase(std::remove(TabList_.begin(), TabList_.end(), win), TabList_.end());
  control->Parent_ = nullptr;
  // A parent that is being destroyed does not ask for a repaint of itself.
  if (HandleAllocated() && !ComponentState().Contains(csDestroying)) {
    const gfx::TRect r = control->BoundsRect();
    Application().InvalidateRect(Handle_, &r, true);
  }
}

// The position among the parent's windowed children, or -1 without a parent.
int TWinControl::TabOrder() const {
  if (!Parent_) return -1;
  const auto& list = Parent_->TabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent_) return;
  auto& list = Parent_->TabList_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  const int count = static_cast<int>(list.size());
  // The count is taken after the removal, so it is the last valid place. Moving A to 1 in A, B, C
  // gives B, A, C; an order of 5 or -1 puts it at the end.
  if (order < 0 || order > count) order = count;
  list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool tabStop) {
  // Changes the stored style in place without a new handle, and a later CreateHandle derives the
  // same bit from TabStop_.
  TabStop_ = tabStop;
  if (tabStop)
    Params_.Style |= WS_TABSTOP;
  else
    Params_.Style &= ~WS_TABSTOP;
}

bool TWinControl::Focused() const {
  TApplication* app = TApplication::Current();
  return app && Handle_ != 0 && app->Focus() == Handle_;
}

// Needs a form and a chain of visible, enabled controls up to that form. TabStop plays no part, so
// a control outside the tab sequence can still take the focus by a direct call.
bool TWinControl::CanFocus() const {
  const TCustomForm* form = ParentForm();
  if (form == nullptr) return false;
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  TCustomForm* form = ParentForm();
  if (form == nullptr || !CanFocus()) return;
  // Only an active form moves the real focus. An inactive one just records the control as its
  // active control.
  if (form->Active())
    Application().SetFocus(Handle());
  else
    form->SetActiveControl(this);
}

// Depth first, with a container listed ahead of its contents: panel P with A and B, followed by C,
// gives P, A, B, C.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* child : TabList_) {
    list.push_back(child);
    child->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  auto it = std::find(list.begin(), list.end(), current);
  // Without a current control the search starts at the end (forward) or the start.
  int start = it == list.end() ? (forward ? count - 1 : 0) : static_cast<int>(it - list.begin());
  int i = start;
  for (int step = 0; step < count; ++step) {
    // Both directions wrap around. With three entries, forward from 2 gives 0 and backward from 0
    // gives (0 - 1 + 3) % 3 = 2; adding the count keeps the remainder from going negative.
    i = forward ? (i + 1) % count : (i - 1 + count) % count;
    TWinControl* candidate = list[static_cast<std::size_t>(i)];
    // Back at the start after a full circle, so no other control qualifies and the result is null.
    // The current control itself is never returned.
    if (candidate == current) break;
    if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop()) &&
        (!checkParent || candidate->Parent() == this))
      return candidate;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  if (TWinControl* next = FindNextControl(current, forward, checkTabStop, false)) next->SetFocus();
}

void TWinControl::Invalidate() {
  if (!HandleAllocated()) return;
  InvalidateRect(Handle_, nullptr, !ControlStyle().Contains(csOpaque));
}

void TWinControl::SetEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  if (enabled)
    Params_.Style &= ~WS_DISABLED;
  else
    Params_.Style |= WS_DISABLED;
  // Focus is passed on while the control still counts as enabled. It serves as the starting point
  // of the search, so it cannot be chosen itself.
  if (!enabled && Focused()) {
    if (TCustomForm* form = ParentForm()) form->SelectNext(this, true, true);
  }
  TControl::SetEnabled(enabled);
}

// Placing a child calls SetBounds, which asks for alignment again. The flag turns that nested
// request away, otherwise a second layout would start in the middle of the first.
void TWinControl::Realign() {
  if (Aligning_) return;
  Aligning_ = true;
  AlignControls();
  Aligning_ = false;
}

// Hands out the client area from the edges inwards: rest is what remains after each control. In
// 200 by 100, a top bar of height 20 takes the full width, a left bar of width 50 then gets (0,
// 20) with height 80, and a client control gets (50, 20) with 150 by 80. The order of the place
// calls decides who owns the corners.
void TWinControl::AlignControls() {
  gfx::TRect rest = ClientRect();
  auto place = [&](TAlign align) {
    std::vector<TControl*> aligned;
    for (TControl* c : Controls_)
      if (c->Align() == align && c->Visible()) aligned.push_back(c);
    // Sorts by present position, so the control nearest its edge is placed first and keeps its
    // rank. Bottom and right use negated far edges: lower edges at 100 and 80 give -100 and -80,
    // which puts the lower control first. Equal keys keep the child order.
    auto key = [align](const TControl* c) {
      switch (align) {
        case alTop: return c->Top();
        case alBottom: return -(c->Top() + c->Height());
        case alLeft: return c->Left();
        case alRight: return -(c->Left() + c->Width());
        default: return 0;
      }
    };
    std::stable_sort(aligned.begin(), aligned.end(),
                     [&](const TControl* a, const TControl* b) { return key(a) < key(b); });
    for (TControl* c : aligned) {
      switch (align) {
        case alTop:
          c->SetBounds(rest.Left, rest.Top, rest.Width(), c->Height());
          // The height is read back after SetBounds, so the space taken is the size the control
          // really has.
          rest.Top += c->Height();
          break;
        case alBottom:
          c->SetBounds(rest.Left, rest.Bottom - c->Height(), rest.Width(), c->Height());
          rest.Bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(rest.Left, rest.Top, c->Width(), rest.Height());
          rest.Left += c->Width();
          break;
        case alRight:
          c->SetBounds(rest.Right - c->Width(), rest.Top, c->Width(), rest.Height());
          rest.Right -= c->Width();
          break;
        case alClient:
          // Does not shrink the remainder, so several client-aligned controls share one rectangle.
          // The clamps cover bars that together exceed the client area.
          c->SetBounds(rest.Left, rest.Top, std::max(rest.Width(), 0), std::max(rest.Height(), 0));
          break;
        case alNone:
          break;
      }
    }
  };
  place(alTop);
  place(alBottom);
  place(alLeft);
  place(alRight);
  place(alClient);
}

void TWinControl::BoundsChanged(bool moved, bool resized) {
  // Runs even without a handle, so children follow the size before any window exists.
  if (resized) Realign();
  if (!HandleAllocated()) return;
  const WPARAM flags = (moved ? SWP_POSITIONCHANGED : 0) | (resized ? SWP_SIZECHANGED : 0);
  Perform(WM_WINDOWPOSCHANGED, flags, 0);
  // The window shows new pixels; the parent repaints what it uncovered.
  TApplication& app = Application();
  app.InvalidateRect(Handle_, nullptr, true);
  // The old bounds are already overwritten and only two flags arrive here, so the uncovered part
  // is unknown and the parent repaints completely.
  if (Parent_ && Parent_->HandleAllocated()) app.InvalidateRect(Parent_->Handle(), nullptr, true);
}

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) { OnKeyDown(this, key, shift); }
void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) { OnKeyUp(this, key, shift); }

void TWinControl::DoEnter() { OnEnter(this); }
void TWinControl::DoExit() { OnExit(this); }

void TWinControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      PaintHandler(message);
      return;
    case WM_KEYDOWN: {
      auto key = static_cast<std::uint16_t>(message.WParam);
      // The LParam holds the shift state as DispatchKey packed it, not the repeat count and scan
      // code of the platform's own message.
      KeyDown(key, TShiftState::FromBits(static_cast<std::uint32_t>(message.LParam)));
      return;
    }
    case WM_KEYUP: {
      auto key = static_cast<std::uint16_t>(message.WParam);
      KeyUp(key, TShiftState::FromBits(static_cast<std::uint32_t>(message.LParam)));
      return;
    }
    case WM_WINDOWPOSCHANGED:
      // The default handling realigns the children first, so a resize handler finds them in place.
      // While loading, no resize event is raised.
      DefaultHandler(message);
      if (!ComponentState().Contains(csLoading) && (message.WParam & SWP_SIZECHANGED)) Resize();
      return;
    default:
      TControl::WndProc(message);
  }
}

void TWinControl::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    // Answering 1 tells BeginPaint that the background is done, so its paint structure reports
    // nothing left to erase.
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<HDC>(message.WParam);
      FillRect(dc, ClientRect(), Color());
      message.Result = 1;
      return;
    }
    // Reached when a class passes WM_PAINT on instead of letting PaintHandler draw. The empty pair
    // still paints border and background and clears the update region.
    case WM_PAINT: {
      TPaintStruct ps;
      BeginPaint(Handle(), ps);
      EndPaint(Handle(), ps);
      return;
    }
    case WM_GETDLGCODE:
      message.Result = 0;
      return;
    case WM_WINDOWPOSCHANGED:
      // Bounds are already current; children follow a new size.
      if (message.WParam & SWP_SIZECHANGED) Realign();
      message.Result = 0;
      return;
    default:
      TControl::DefaultHandler(message);
  }
}

void TWinControl::PaintHandler(TMessage& message) {
  auto dc = reinterpret_cast<HDC>(message.WParam);
  // A context in WParam means the caller chose the surface: the control draws there, and its own
  // update region stays untouched. PaintTree sends 0, which takes the path below.
  if (dc != nullptr) {
    PaintWindow(dc);
    return;
  }
  TPaintStruct ps;
  dc = BeginPaint(Handle(), ps);
  try {
    PaintWindow(dc);
  } catch (...) {
    EndPaint(Handle(), ps);
    throw;
  }
  EndPaint(Handle(), ps);
}

void TWinControl::PaintWindow(HDC) {}

// ---------------------------------------------------------------------------------------
// TCustomControl

namespace {

// A canvas on the control's own window, obtained on demand and given back after the
// message that asked for it.
class TControlCanvas : public TCanvas {
 public:
  // Only stores the reference, because the control is still under construction when its canvas is
  // made.
  explicit TControlCanvas(TWinControl& control) : Control_(control) {}
  ~TControlCanvas() override {
    // The application may still track this canvas, so it has to drop the pointer before the object
    // goes.
    if (TApplication* app = TApplication::Current()) app->ForgetCanvas(this);
  }

 protected:
  void CreateHandle() override {
    TApplication* app = TApplication::Current();
    if (app == nullptr) return;
    HWND window = Control_.Handle();
    HDC dc = app->GetDC(window);
    if (dc == nullptr) return;
    SetHandle(dc);
    // Registering the canvas is what gets its context returned: the application closes it when the
    // outermost dispatch ends or the window is released.
    app->TrackCanvasHandle(this, window);
  }

 private:
  TWinControl& Control_;
};

}  // namespace

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), Canvas_(std::make_unique<TControlCanvas>(*this)) {}

// Members go before the base class, so the canvas has left the application's tracking list by the
// time TWinControl releases the handle.
TCustomControl::~TCustomControl() = default;

// Lends the paint context to the canvas for the length of Paint. It is unbound on both ways out,
// because the caller closes the context afterwards and the canvas would keep a dangling pointer.
void TCustomControl::PaintWindow(HDC dc) {
  Canvas_->Lock();
  Canvas_->SetHandle(dc);
  try {
    Paint();
  } catch (...) {
    Canvas_->SetHandle(nullptr);
    Canvas_->Unlock();
    throw;
  }
  Canvas_->SetHandle(nullptr);
  Canvas_->Unlock();
}

}  // namespace host
