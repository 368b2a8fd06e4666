// TControl: bounds, alignment, visibility, caption, font, mouse messages and the action link.
#include "host/window/Controls.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "host/display/DisplayBackend.h"
#include "host/gdi/Surface.h"
#include "host/gdi/SystemColors.h"
#include "host/window/Accessibility.h"
#include "host/window/ActnList.h"

namespace host {
namespace {

// Translates the key and button bits of a mouse message into a shift set. Double clicks have no
// bit here, so HandleMouseMessage adds ssDouble itself.
TShiftState ShiftFromKeys(WPARAM keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.Include(TShiftFlag::ssShift);
  if (keys & MK_CONTROL) s.Include(TShiftFlag::ssCtrl);
  if (keys & MK_LBUTTON) s.Include(TShiftFlag::ssLeft);
  if (keys & MK_RBUTTON) s.Include(TShiftFlag::ssRight);
  if (keys & MK_MBUTTON) s.Include(TShiftFlag::ssMiddle);
  return s;
}

// Throws instead of clamping, and expects sides that are not negative, which SetBounds ensures
// beforehand. A size may pass the limit for each side and still be refused for its area, which is
// multiplied in 64 bits.
void CheckBounds(int left, int top, int width, int height) {
  if (width > MaxControlSide || height > MaxControlSide ||
      static_cast<long long>(width) * height > MaxSurfacePixels)
    throw EControlBounds("expected a size of at most " + std::to_string(MaxControlSide) + " pixels a side and " +
                         std::to_string(MaxSurfacePixels) + " in all, found " + std::to_string(width) + " x " +
                         std::to_string(height));
  if (left < -MaxControlCoordinate || left > MaxControlCoordinate || top < -MaxControlCoordinate ||
      top > MaxControlCoordinate)
    throw EControlBounds("expected a position within " + std::to_string(MaxControlCoordinate) +
                         " of the parent's origin, found " + std::to_string(left) + ", " + std::to_string(top));
}

}  // namespace

namespace {

// Computes value * m / d, rounded to nearest with halves away from zero, and pins the result to
// the int range. A zero divisor leaves the value unscaled.
int ScaleWide(std::int64_t value, int m, int d) {
  if (d == 0) return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  // |value| <= 2^32 and |m| < 2^31 keep the product within 64 bits.
  const std::int64_t p = value * std::max(m, -std::numeric_limits<int>::max());
  // Widened before the sign is flipped, because the lowest int has no positive counterpart in 32
  // bits.
  const std::int64_t ad = d < 0 ? -static_cast<std::int64_t>(d) : d;
  const std::int64_t ap = p < 0 ? -p : p;
  // Rounding works on magnitudes and the sign is put back afterwards, so both directions mirror
  // each other: 7 * 3 / 2 gives (21 + 1) / 2 = 11, and -7 gives -11.
  std::int64_t q = (ap + ad / 2) / ad;
  if ((p < 0) != (d < 0)) q = -q;
  return static_cast<int>(std::clamp<std::int64_t>(q, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int ScaleValue(int value, int m, int d) { return ScaleWide(value, m, d); }

// Brings a size within what CheckBounds accepts. The width is kept and the height gives way: were
// the area limit 1000, 50 x 30 would become 50 x 20.
std::pair<int, int> FitSize(std::int64_t width, std::int64_t height) {
  width = std::clamp<std::int64_t>(width, 0, MaxControlSide);
  height = std::clamp<std::int64_t>(height, 0, MaxControlSide);
  if (width * height > MaxSurfacePixels) height = MaxSurfacePixels / width;
  return {static_cast<int>(width), static_cast<int>(height)};
}

// Does nothing while the control hangs under no form, or under one without services.
void TControl::NoteLayoutChange() const {
  if (IControlServices* services = Services()) services->LayoutChanged();
}

// The topmost ancestor answers for the whole tree. Nothing is cached, so a control moved to
// another parent finds its new form at the next call; callers must expect null.
IFormSite* TControl::FormSite() const {
  const TControl* root = this;
  while (root->Parent_) root = root->Parent_;
  return const_cast<TControl*>(root)->OwnFormSite();
}

IControlServices* TControl::Services() const {
  const IFormSite* site = FormSite();
  return site ? site->Services() : nullptr;
}

const gfx::TSystemColorTable& TControl::SystemColors() const {
  const IControlServices* services = Services();
  return services ? services->SystemColors() : CurrentSystemColors();
}

// From here on, changes to the font reach FontChanged, which ends the following of the parent's
// font. Code that copies the parent's font has to detach this handler or restore ParentFont_
// afterwards.
TControl::TControl(TComponent* owner) : TComponent(owner), Font_(std::make_unique<TFont>()) {
  ControlStyle_ = TControlStyle{TControlStyleFlag::csCaptureMouse, TControlStyleFlag::csClickEvents,
                                TControlStyleFlag::csSetCaption, TControlStyleFlag::csDoubleClicks};
  Font_->OnChange = TNotifyEvent::Bind(this, &TControl::FontChanged);
}

TControl::~TControl() {
  BeginDestroy();
  LeaveParent();
}

void TControl::LeaveParent() {
  ActionLink_.reset();
  AnnounceGone();
  if (Parent_) Parent_->RemoveControl(this);
}

void TControl::Retire() {
  BeginDestroy();
  LeaveParent();
  // Code still on the stack for the control reaches none of its handlers.
  OnClick = nullptr;
  OnDblClick = nullptr;
  OnMouseDown = nullptr;
  OnMouseUp = nullptr;
  OnMouseMove = nullptr;
  OnMouseEnter = nullptr;
  OnMouseLeave = nullptr;
  OnResize = nullptr;
  TComponent::Retire();
}

TDeferredFrees* TControl::FreeDeferral() const {
  // The application whose form shows the control runs the code that may be using it.
  if (IControlServices* services = Services()) return &services->DeferredFrees();
  return TComponent::FreeDeferral();
}

void TControl::AnnounceGone() {
  // Readers forget the control while it still knows its parent; once.
  if (AnnouncedGone_) return;
  // Set before reporting, so a call that comes back here during the report does not announce
  // twice.
  AnnouncedGone_ = true;
  AccessibleChanged(TAccessibleChange::Destroyed);
}

// Null detaches the control. The check for cycles starts at the new parent itself and climbs, so
// it catches both self-parenting and a descendant as parent; it throws before the old parent is
// left.
void TControl::SetParent(TWinControl* parent) {
  if (parent == Parent_) return;
  for (const TControl* above = parent; above != nullptr; above = above->Parent())
    if (above == this)
      throw EComponentError("cannot make " + std::string(parent == this ? "a control its own parent"
                                                                        : "a control the child of its own child") +
                            (Name().empty() ? std::string() : " ('" + Name() + "')"));
  if (Parent_) Parent_->RemoveControl(this);
  if (parent) {
    parent->InsertControl(this);
    if (ParentFont_) {
      // The handler is detached during the copy because FontChanged would clear ParentFont_ and
      // the control would stop following its parent.
      Font_->OnChange = {};
      Font_->Assign(parent->Font());
      Font_->OnChange = TNotifyEvent::Bind(this, &TControl::FontChanged);
    }
    if (ParentShowHint_) InheritShowHint(parent->ShowHint());
  }
}

// Negative sizes become 0, while sizes or positions beyond the limits throw before any field has
// changed. Setting the present bounds again has no effect.
void TControl::SetBounds(int left, int top, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  CheckBounds(left, top, width, height);
  const bool moved = left != Left_ || top != Top_;
  const bool resized = width != Width_ || height != Height_;
  if (!moved && !resized) return;
  // Taken before the fields are overwritten, as BoundsChanged is handed the old rectangle.
  const gfx::TRect before = BoundsRect();
  Left_ = left;
  Top_ = top;
  Width_ = width;
  Height_ = height;
  // All four fields are stored by now, so whoever is told reads the new bounds. Realigning comes
  // last; should it set these same bounds again, the early return above ends the cycle.
  if (Parent_) Parent_->ChildLayoutChanged();
  NoteLayoutChange();
  BoundsChanged(before, moved, resized);
  AccessibleChanged(TAccessibleChange::Bounds);
  if (Align_ != TAlign::alNone) RequestAlign();
}

void TControl::BoundsChanged(const gfx::TRect&, bool, bool) {}

// Keeps the frame, the difference between outer and client size, and replaces the rest: with width
// 200 and client width 184, asking for 300 sets 200 - 184 + 300 = 316.
void TControl::SetClientSize(int width, int height) {
  SetBounds(Left_, Top_, Width_ - ClientWidth() + width, Height_ - ClientHeight() + height);
}

// Gives the screen position of the client area. Without a form there is nothing to measure from,
// and the control's own Left_ and Top_ are returned.
gfx::TPoint TControl::ClientOrigin() const {
  const IFormSite* form = FormSite();
  if (form == nullptr) return gfx::TPoint{Left_, Top_};
  IControlServices* app = form->Services();
  // Once the form has a window, its actual place on screen is asked for; until then the form's
  // stored position stands in.
  gfx::TPoint origin = app && form->FormWindow() != 0 ? app->ClientOriginOnScreen(form->FormWindow()) : form->FormPosition();
  if (Parent_ == nullptr) return origin;
  const auto* win = dynamic_cast<const TWinControl*>(this);
  // A windowed child gets its offset within the form from the services. Other controls add their
  // position to the parent's origin, recursing upwards.
  if (win && app) {
    const gfx::TPoint off = app->ClientOffsetInForm(win);
    return gfx::TPoint{origin.X + off.X, origin.Y + off.Y};
  }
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

void TControl::SetAlign(TAlign align) {
  if (align == Align_) return;
  Align_ = align;
  RequestAlign();
}

void TControl::RequestAlign() {
  if (Parent_) Parent_->Realign();
}

void TControl::SetVisible(bool visible) {
  NoteGivenWhileLoading(VisibleGivenWhileLoading_);
  if (visible == Visible_) return;
  Visible_ = visible;
  if (Parent_) Parent_->ChildLayoutChanged();
  NoteLayoutChange();
  Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
  AccessibleChanged(TAccessibleChange::States);
  if (Parent_) {
    Parent_->Realign();
    gfx::TRect r = BoundsRect();
    // A window shown or hidden uncovers what lies beneath it; a control drawn by its parent
    // changes the parent's pixels.
    if (IControlServices* app = Services(); app && Parent_->HandleAllocated()) {
      if (AsWinControl())
        app->ExposeRect(Parent_->Handle(), &r);
      else
        app->InvalidateRect(Parent_->Handle(), &r, true);
    }
  }
}

void TControl::SetEnabled(bool enabled) {
  NoteGivenWhileLoading(EnabledGivenWhileLoading_);
  if (enabled == Enabled_) return;
  Enabled_ = enabled;
  Perform(CM_ENABLEDCHANGED);
  AccessibleChanged(TAccessibleChange::States);
}

void TControl::SetCaption(std::string_view caption) {
  if (caption == Caption_) return;
  Caption_ = std::string(caption);
  Perform(CM_TEXTCHANGED);
  AccessibleChanged(TAccessibleChange::Name);
}

void TControl::SetName(std::string_view name) {
  // Decided before the rename, because it compares the caption with the old name. A control named
  // and captioned "Button1" gets its caption renamed along with it, while one captioned "OK" keeps
  // its text. Nothing follows during loading.
  const bool followName = ControlStyle_.Contains(TControlStyleFlag::csSetCaption) &&
                          !ComponentState().Contains(TComponentStateFlag::csLoading) && Caption_ == TComponent::Name();
  TComponent::SetName(name);
  if (followName) SetCaption(name);
}

// An explicit value ends the following of the parent, unlike InheritShowHint, which leaves
// ParentShowHint_ alone.
void TControl::SetShowHint(bool v) {
  ParentShowHint_ = false;
  InheritShowHint(v);
}

// Turning this on takes the parent's value at once; turning it off keeps the present one.
void TControl::SetParentShowHint(bool v) {
  ParentShowHint_ = v;
  if (v && Parent_) InheritShowHint(Parent_->ShowHint());
}

// Passes the value down to the children that follow their parent, recursively, even if this
// control's own value did not change. A child with its own setting stops the descent along its
// branch.
void TControl::InheritShowHint(bool showHint) {
  const bool changed = showHint != ShowHint_;
  ShowHint_ = showHint;
  if (changed) AccessibleChanged(TAccessibleChange::States);
  if (const auto* win = dynamic_cast<const TWinControl*>(this))
    for (TControl* child : win->Controls_)
      if (child->ParentShowHint_) child->InheritShowHint(showHint);
}

void TControl::SetHint(std::string_view hint) {
  if (hint == Hint_) return;
  Hint_ = std::string(hint);
  AccessibleChanged(TAccessibleChange::Description);
  AccessibleChanged(TAccessibleChange::States);
}

void TControl::SetParentFont(bool parentFont) {
  ParentFont_ = parentFont;
  if (parentFont && Parent_) {
    // Here the change handler stays attached, so a copy that fires it sends CM_FONTCHANGED but
    // also clears ParentFont_; hence the flag is set again below.
    Font_->Assign(Parent_->Font());
    ParentFont_ = true;
  }
}

// Scales the edges and derives the size from them, so that touching neighbours still touch. At
// 3/2, left 3 and width 3 give edges 5 and 9, hence width 4, and a neighbour at 6 moves to 9.
// Scaling the width alone would give 5 and overlap it.
void TControl::ChangeScale(int m, int d) {
  const int left = ScaleValue(Left_, m, d), top = ScaleValue(Top_, m, d);
  const int right = ScaleWide(std::int64_t{Left_} + Width_, m, d);
  const int bottom = ScaleWide(std::int64_t{Top_} + Height_, m, d);
  const auto [width, height] = FitSize(std::int64_t{right} - left, std::int64_t{bottom} - top);
  // A scaled place or size beyond the limits is held at them.
  SetBounds(std::clamp(left, -MaxControlCoordinate, MaxControlCoordinate),
            std::clamp(top, -MaxControlCoordinate, MaxControlCoordinate), width, height);
  ScaleFont(m, d);
}

void TControl::ScaleFont(int m, int d) {
  if (ParentFont_ && Parent_) {
    // The parent has scaled its font already.
    Font_->OnChange = {};
    // Copied with the handler detached, which keeps ParentFont_ set; CM_FONTCHANGED is therefore
    // sent by hand afterwards.
    Font_->Assign(Parent_->Font());
    Font_->OnChange = TNotifyEvent::Bind(this, &TControl::FontChanged);
    Perform(CM_FONTCHANGED);
    return;
  }
  // The setters below can run FontChanged, which clears the flag. Saving it lets a control without
  // a parent yet still follow one later.
  const bool parentFont = ParentFont_;
  // Height 0 is the default size, which scales like any other.
  const int height = Font_->Height() != 0 ? Font_->Height() : TFontDesc{}.Height;
  // The height was read above, before this setter runs, so scaling starts from the old height.
  Font_->SetPixelsPerInch(ScaleValue(Font_->PixelsPerInch(), m, d));
  Font_->SetHeight(ScaleValue(height, m, d));
  ParentFont_ = parentFont;
}

// A control outside any form shows its accelerators.
bool TControl::ShowsAccelerators() const {
  const IFormSite* form = FormSite();
  return form == nullptr || form->AcceleratorsVisible();
}

// Reached by a change to the control's own font, which from then on counts as its own and no
// longer follows the parent's.
void TControl::FontChanged(TObject*) {
  ParentFont_ = false;
  Perform(CM_FONTCHANGED);
}

void TControl::SetColor(gfx::TColor color) {
  if (color == Color_) return;
  Color_ = color;
  Perform(CM_COLORCHANGED);
}

// True only if this control and all its ancestors are visible; one hidden ancestor is enough to
// hide it.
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

LRESULT TControl::Perform(unsigned msg, WPARAM wParam, LPARAM lParam) {
  if (ComponentState().Contains(TComponentStateFlag::csDestroying)) return 0;
  const TDeferredFrees::THold working(FreeDeferral());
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
    // The setters send these after storing the new value, so the repaint asked for here shows the
    // new state.
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_VISIBLECHANGED:
    case CM_SYSCOLORCHANGE:
      Invalidate();
      return;
    default:
      DefaultHandler(message);
  }
}

void TControl::DefaultHandler(TMessage& message) { message.Result = 0; }

// A click takes two messages: the left press arms csClicked, and the release clears it and calls
// Click only if the pointer is still inside the client area. The right and middle buttons neither
// capture the mouse nor click.
void TControl::HandleMouseMessage(TMessage& message) {
  const int x = LParamX(message.LParam), y = LParamY(message.LParam);
  TShiftState shift = ShiftFromKeys(message.WParam);
  auto* win = dynamic_cast<TWinControl*>(this);
  IControlServices* app = Services();
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
      // Capture needs a window handle, so only windowed controls take it. With it, the release
      // arrives here even if the pointer has left the control.
      if (ControlStyle_.Contains(TControlStyleFlag::csCaptureMouse) && win && app) app->SetCapture(win->Handle());
      if (ControlStyle_.Contains(TControlStyleFlag::csClickEvents)) ControlState_.Include(TControlStateFlag::csClicked);
      MouseDown(TMouseButton::mbLeft, shift, x, y);
      break;
    // Does not arm csClicked, so the release that follows causes no further Click: press, release,
    // double click, release yields one Click and one DblClick.
    case WM_LBUTTONDBLCLK:
      if (ControlStyle_.Contains(TControlStyleFlag::csCaptureMouse) && win && app) app->SetCapture(win->Handle());
      if (ControlStyle_.Contains(TControlStyleFlag::csClickEvents)) DblClick();
      shift.Include(TShiftFlag::ssDouble);
      MouseDown(TMouseButton::mbLeft, shift, x, y);
      break;
    case WM_LBUTTONUP: {
      // Released only if this window still holds the capture, so that another window's is left
      // alone, and before Click, so that its handler runs with the mouse free.
      if (app && win && app->Capture() == win->Handle()) app->ReleaseCapture();
      // Copied and cleared before Click, so a handler that processes further messages does not
      // find the control still armed. On a control 100 wide, a release at x = 120 reaches MouseUp
      // without a click.
      const bool armed = ControlState_.Contains(TControlStateFlag::csClicked);
      ControlState_.Exclude(TControlStateFlag::csClicked);
      if (armed && PtInRect(ClientRect(), gfx::TPoint{x, y})) Click();
      MouseUp(TMouseButton::mbLeft, shift, x, y);
      break;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      if (message.Msg == WM_RBUTTONDBLCLK) shift.Include(TShiftFlag::ssDouble);
      MouseDown(TMouseButton::mbRight, shift, x, y);
      break;
    case WM_RBUTTONUP:
      MouseUp(TMouseButton::mbRight, shift, x, y);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (message.Msg == WM_MBUTTONDBLCLK) shift.Include(TShiftFlag::ssDouble);
      MouseDown(TMouseButton::mbMiddle, shift, x, y);
      break;
    case WM_MBUTTONUP:
      MouseUp(TMouseButton::mbMiddle, shift, x, y);
      break;
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    default:
      break;
  }
}

// Marks the control's rectangle in the parent's window, so nothing happens until that window
// exists. An opaque control asks for no erasing of the background.
void TControl::Invalidate() {
  if (!Parent_ || !Parent_->HandleAllocated()) return;
  const gfx::TRect r = BoundsRect();
  if (IControlServices* app = Services())
    app->InvalidateRect(Parent_->Handle(), &r, !ControlStyle_.Contains(TControlStyleFlag::csOpaque));
}

void TControl::Repaint() {
  Invalidate();
  if (IControlServices* app = Services()) app->PaintPending();
}

TBasicAction* TControl::Action() const { return ActionLink_ ? ActionLink_->Action() : nullptr; }

// Registers with the action for free notification, through which Notification drops the link when
// the action goes away. The old action must be unregistered while the link still points to it.
void TControl::SetAction(TBasicAction* action) {
  if (action == nullptr) {
    if (ActionLink_ && ActionLink_->Action()) ActionLink_->Action()->RemoveFreeNotification(this);
    ActionLink_.reset();
    return;
  }
  if (!ActionLink_) ActionLink_ = std::make_unique<TActionLink>(*this);
  if (ActionLink_->Action()) ActionLink_->Action()->RemoveFreeNotification(this);
  ActionLink_->SetAction(action);
  action->FreeNotification(this);
  // While loading, the action only fills in what the control has not set; otherwise its values
  // replace the control's.
  ActionChange(action, ComponentState().Contains(TComponentStateFlag::csLoading));
}

void TControl::ActionChange(TObject* sender, bool checkDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(sender);
  if (action == nullptr) return;
  if (!checkDefaults || Caption_.empty() || Caption_ == Name()) SetCaption(action->Caption());
  if (!checkDefaults || (Enabled_ && !EnabledGivenWhileLoading_)) SetEnabled(action->Enabled());
  if (!checkDefaults || Hint_.empty()) SetHint(action->Hint());
  if (!checkDefaults || (Visible_ && !VisibleGivenWhileLoading_)) SetVisible(action->Visible());
  if (!checkDefaults || !OnClick) OnClick = action->OnExecute;
  if (!checkDefaults || HelpContext_ == 0) SetHelpContext(action->HelpContext());
}

// ActionChange copies the action's handler into OnClick, so an equal handler means the action
// itself should execute. A different one was set on the control and runs in the action's place.
void TControl::Click() {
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
  EnabledGivenWhileLoading_ = VisibleGivenWhileLoading_ = false;
}

void TControl::NoteGivenWhileLoading(bool& given) {
  if (ComponentState().Contains(TComponentStateFlag::csLoading)) given = true;
}

TAccessibleDescription TControl::Describe() const { return DescribeControl(*this); }

bool TControl::DoAccessibleAction(std::string_view) { return false; }

// Refuses unless the control is enabled and visible up to its root and lists the action in its own
// description. The action is handed to the services for posting, not carried out here; true means
// they accepted it.
bool TControl::RequestAccessibleAction(std::string_view action) {
  IControlServices* app = Services();
  if (app == nullptr || !EnabledChain() || !Showing()) return false;
  const TAccessibleDescription description = Describe();
  const bool listed = std::any_of(description.Actions.begin(), description.Actions.end(),
                                  [action](const TAccessibleAction& a) { return a.Name == action; });
  return listed && app->PostAccessibleAction(this, action);
}

void TControl::AccessibleChanged(TAccessibleChange change) {
  // A control on its way out is described no more; only its going is reported.
  if (ComponentState().Contains(TComponentStateFlag::csDestroying) && change != TAccessibleChange::Destroyed) return;
  // A reporter kept by the control is preferred for the departure, as it can be reached without
  // climbing to a form; lacking one, the services are told.
  if (change == TAccessibleChange::Destroyed && AccessibleReporter_) {
    AccessibleReporter_->ReportAccessible(*this, change);
  } else if (IControlServices* app = Services()) {
    app->ReportAccessible(*this, change);
  }
}


void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // The action is on its way out, so the link is dropped without unregistering, and Action()
  // returns null from then on.
  if (operation == TOperation::opRemove && ActionLink_ && component == ActionLink_->Action()) ActionLink_.reset();
}

}  // namespace host
