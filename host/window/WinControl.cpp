// TWinControl: the window handle, creation parameters, children, tab order, focus,
// alignment and the default handling of window messages.
#include "host/window/Controls.h"

#include <algorithm>

#include "host/display/DisplayBackend.h"
#include "host/drawing/PaintScopes.h"
#include "host/window/ActnList.h"

namespace host {


TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  BeginDestroy();
  LeaveTree();
}

// Takes the window down as the destructor does while the object itself stays, and drops the
// handlers so that a late event does not reach them.
void TWinControl::Retire() {
  BeginDestroy();
  LeaveTree();
  OnEnter = nullptr;
  OnExit = nullptr;
  OnKeyDown = nullptr;
  OnKeyUp = nullptr;
  TControl::Retire();
}

// Children go first, then the link to the parent, then the handle. A second run finds no children,
// no parent and no handle, and so does nothing.
void TWinControl::LeaveTree() {
  // Children go with their parent; those owned elsewhere by a unique_ptr are orphaned.
  while (!Controls_.empty()) {
    TControl* child = Controls_.back();
    if (child->Owner()) {
      TComponent::Free(child);
      // Normally the child has removed itself from the list while being freed; one that is still
      // last is dropped here, or the loop would free it again.
      if (!Controls_.empty() && Controls_.back() == child) Controls_.pop_back();
    } else {
      RemoveControl(child);
    }
  }
  // Leave the parent while still a windowed control: from ~TControl on, the parent could no
  // longer tell this was one of its windows and would keep it in its tab order.
  if (Parent_) {
    AnnounceGone();
    Parent_->RemoveControl(this);
  }
  // RemoveControl has already destroyed the handle of a window with a parent; this covers one
  // without.
  DestroyHandle();
}

HWND TWinControl::Handle() {
  // The handle is made on first use. It stays 0 when CreateHandle refuses, so callers can get 0
  // back.
  if (Handle_ == 0) CreateHandle();
  return Handle_;
}

void TWinControl::CreateHandle() {
  IControlServices* app = Services();
  // A window that is going gets no new handle (a freed form still knows its application).
  if (app == nullptr || Handle_ != 0 || ComponentState().Contains(TComponentStateFlag::csDestroying)) return;
  TCreateParams params;
  CreateParams(params);
  // Stored before the handle is allocated, so that the border and client size already follow the
  // new styles when the application learns of the window.
  Params_ = params;
  NoteLayoutChange();
  Handle_ = app->AllocateHandle(this);
  // Kept so that the handle is later released by the same services that gave it out, whatever
  // Services() returns by then.
  HandleOwner_ = app;
  app->InvalidateRect(Handle_, nullptr, true);
  // Children follow once Handle_ is set, and each of them makes its own children's handles in the
  // same way.
  for (TControl* child : Controls_)
    if (auto* win = dynamic_cast<TWinControl*>(child)) win->Handle();
}

void TWinControl::DestroyHandle() {
  if (Handle_ == 0) return;
  // Children give up their handles while this window still has its own, the reverse of the order
  // in CreateHandle.
  for (TControl* child : Controls_)
    if (auto* win = dynamic_cast<TWinControl*>(child)) win->DestroyHandle();
  if (HandleOwner_) HandleOwner_->ReleaseHandle(Handle_);
  Handle_ = 0;
  HandleOwner_ = nullptr;
  NoteLayoutChange();
}

void TWinControl::RecreateWnd() {
  if (Handle_ == 0) return;
  // Must be read before DestroyHandle, which clears the handle and the owner that Focused()
  // compares with.
  const bool hadFocus = Focused();
  DestroyHandle();
  CreateHandle();
  IControlServices* app = HandleOwner_;
  // CreateHandle may have refused, and then there is no window to expose or focus.
  if (app == nullptr) return;
  if (Parent_ && Parent_->HandleAllocated()) {
    const gfx::TRect r = BoundsRect();
    app->ExposeRect(Parent_->Handle(), &r);
  }
  if (hadFocus) app->SetFocus(Handle_);
}

// Derives the styles from the current properties. SetTabStop and SetEnabled change the same bits
// in Params_ later, so that the stored styles keep up without a new handle.
void TWinControl::CreateParams(TCreateParams& params) {
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (ControlStyle().Contains(TControlStyleFlag::csAcceptsControls)) {
    params.Style |= WS_CLIPCHILDREN;
    params.ExStyle |= WS_EX_CONTROLPARENT;
  }
  if (TabStop_) params.Style |= WS_TABSTOP;
  if (Visible()) params.Style |= WS_VISIBLE;
  if (!Enabled()) params.Style |= WS_DISABLED;
}

// Gives the border of one side in pixels. With both styles it is 1 + 2 = 3, so a window 100 wide
// has a client width of 100 - 2 * 3 = 94.
int TWinControl::BorderWidth() const {
  int border = 0;
  if (Params_.Style & WS_BORDER) border += 1;
  if (Params_.ExStyle & WS_EX_CLIENTEDGE) border += 2;
  return border;
}

int TWinControl::ClientWidth() const { return std::max(Width() - 2 * BorderWidth(), 0); }
int TWinControl::ClientHeight() const { return std::max(Height() - 2 * BorderWidth(), 0); }

// A value set directly cuts the tie to the parent, so later changes of the parent's setting pass
// this window by.
void TWinControl::SetCtl3D(bool ctl3D) {
  ParentCtl3D_ = false;
  ApplyCtl3D(ctl3D);
}

void TWinControl::SetParentCtl3D(bool parentCtl3D) {
  ParentCtl3D_ = parentCtl3D;
  if (parentCtl3D && Parent_) ApplyCtl3D(Parent_->Ctl3D());
}

void TWinControl::ApplyCtl3D(bool ctl3D) {
  if (ctl3D == Ctl3D_) return;
  Ctl3D_ = ctl3D;
  Perform(CM_CTL3DCHANGED);
  // Goes down only through children that follow their parent; a child with a setting of its own
  // also shields the windows below it.
  for (TControl* child : Controls_)
    if (auto* win = dynamic_cast<TWinControl*>(child); win && win->ParentCtl3D_) win->ApplyCtl3D(ctl3D);
}

void TWinControl::InsertControl(TControl* control) {
  control->Parent_ = this;
  // The parent's setting is taken over before the handle is made below, so that CreateParams can
  // already see it.
  if (auto* win = dynamic_cast<TWinControl*>(control); win && win->ParentCtl3D_) win->ApplyCtl3D(Ctl3D_);
  control->ControlIndexHint_ = static_cast<int>(Controls_.size());
  Controls_.push_back(control);
  ChildLayoutChanged();
  NoteLayoutChange();
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    win->TabIndexHint_ = static_cast<int>(TabList_.size());
    TabList_.push_back(win);
    if (HandleAllocated()) win->Handle();
  }
  // Must come after the control is in Controls_, which is where AlignControls looks for the
  // controls to place.
  if (control->Align() != TAlign::alNone) Realign();
  // A window coming covers what lies beneath it and paints itself; a control drawn by its
  // parent changes the parent's pixels.
  if (HandleAllocated() && control->AsWinControl() == nullptr) {
    const gfx::TRect r = control->BoundsRect();
    HandleOwner_->InvalidateRect(Handle_, &r, true);
  }
  AccessibleChanged(TAccessibleChange::Children);
}

void TWinControl::RepaintUnder(const TControl& control) {
  // A window going uncovers what lay beneath it; a control drawn by its parent changes the
  // parent's pixels.
  const gfx::TRect r = control.BoundsRect();
  if (control.AsWinControl())
    HandleOwner_->ExposeRect(Handle_, &r);
  else
    HandleOwner_->InvalidateRect(Handle_, &r, true);
}

// Works from the outside in: the form's active control, the window's handle, the two lists, and
// last the parent pointer. The control itself is not freed.
void TWinControl::RemoveControl(TControl* control) {
  auto* win = dynamic_cast<TWinControl*>(control);
  if (win) {
    if (IFormSite* form = FormSite()) {
      // Walking up from the active control also catches one that lies deeper inside the window
      // being removed.
      for (TWinControl* c = form->ActiveControl(); c; c = c->Parent())
        if (c == win) {
          form->SetActiveControl(nullptr);
          break;
        }
    }
    win->DestroyHandle();
  }
  if (const int index = IndexOfControl(control); index >= 0) Controls_.erase(Controls_.begin() + index);
  // For a control that is not a window win is null, and the look-up answers -1.
  if (const int index = IndexInTabList(win); index >= 0) TabList_.erase(TabList_.begin() + index);
  ChildLayoutChanged();
  NoteLayoutChange();
  control->Parent_ = nullptr;
  // The control's bounds are still valid here although its parent is gone. A parent that is itself
  // being destroyed needs no repaint.
  if (HandleAllocated() && !ComponentState().Contains(TComponentStateFlag::csDestroying)) RepaintUnder(*control);
  AccessibleChanged(TAccessibleChange::Children);
}

namespace {

// The position of item in list, trying hint first; on a miss every element's hint is brought
// up to date, so that a run of look-ups after one change costs one pass over the list.
template <class T, class Hint>
int IndexWithHint(const std::vector<T*>& list, const TControl* item, Hint hintOf) {
  if (item == nullptr) return -1;
  const int hint = hintOf(item);
  // A hint is trusted only when the list confirms it, so a stale one costs time but gives no wrong
  // answer. After the first of five controls is removed, the last has hint 4 in a list of 4; the
  // range check rejects it, and the pass below sets it to 3.
  if (hint >= 0 && hint < static_cast<int>(list.size()) && list[static_cast<std::size_t>(hint)] == item) return hint;
  int found = -1;
  // Runs on after a match, since the remaining hints have to be corrected too.
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    hintOf(list[static_cast<std::size_t>(i)]) = i;
    if (list[static_cast<std::size_t>(i)] == item) found = i;
  }
  return found;
}

}  // namespace

int TWinControl::IndexOfControl(const TControl* control) const {
  return IndexWithHint(Controls_, control, [](const TControl* c) -> int& { return c->ControlIndexHint_; });
}

int TWinControl::IndexInTabList(const TWinControl* control) const {
  return IndexWithHint(TabList_, control, [](const TControl* c) -> int& { return c->TabIndexHint_; });
}

// Built on first use and kept until ChildOverlaps_ is cleared. The order stored is the position
// among all children, windowed or not, so it can be compared with the index of a child in
// Controls_.
const TOverlapIndex& TWinControl::ChildOverlaps() const {
  if (!ChildOverlaps_) {
    std::vector<TOverlapIndex::TEntry> entries;
    for (int i = 0; i < ControlCount(); ++i) {
      auto* child = dynamic_cast<TWinControl*>(Controls_[static_cast<std::size_t>(i)]);
      if (child != nullptr && child->Visible()) entries.push_back({child->BoundsRect(), i, child});
    }
    ChildOverlaps_ = std::make_unique<TOverlapIndex>(std::move(entries));
  }
  return *ChildOverlaps_;
}

int TWinControl::TabOrder() const { return Parent_ ? Parent_->IndexInTabList(this) : -1; }

void TWinControl::SetTabOrder(int order) {
  if (!Parent_) return;
  auto& list = Parent_->TabList_;
  const int index = Parent_->IndexInTabList(this);
  if (index < 0) return;
  // The last valid position, which is also the list's size once this window is taken out; a
  // negative or too large order means the end.
  const int count = static_cast<int>(list.size()) - 1;
  if (order < 0 || order > count) order = count;
  if (order == index) return;
  // Moving A to 2 in A B C D first leaves B C D, then gives B C A D. The hints are now out of date
  // and are put right by the next look-up that misses.
  list.erase(list.begin() + index);
  list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool tabStop) {
  TabStop_ = tabStop;
  if (tabStop)
    Params_.Style |= WS_TABSTOP;
  else
    Params_.Style &= ~WS_TABSTOP;
  NoteLayoutChange();
  AccessibleChanged(TAccessibleChange::States);
}

bool TWinControl::Focused() const {
  // Without an owner Handle_ is 0, which must not be taken for a match with a focus of 0.
  return HandleOwner_ && HandleOwner_->Focus() == Handle_;
}

bool TWinControl::CanFocus() const {
  if (FormSite() == nullptr) return false;
  // One hidden or disabled ancestor is enough to keep the focus away.
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  IFormSite* form = FormSite();
  if (form == nullptr || !CanFocus()) return;
  // An active form passes the focus on at once; otherwise the control is handed to the form as its
  // active control.
  if (form->FormActive()) {
    if (IControlServices* app = form->Services()) app->SetFocus(Handle());
  } else {
    form->SetActiveControl(this);
  }
}

// Depth first: a window comes before its own children, and they come before its next sibling.
// Windows that cannot take the focus are listed too; FindNextControl sorts them out.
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
    // With three windows and no current one, forward starts at 2 and tries (2 + 1) % 3 = 0 first;
    // backward starts at 0 and tries (0 - 1 + 3) % 3 = 2. Adding count keeps the remainder from
    // going negative.
    i = forward ? (i + 1) % count : (i - 1 + count) % count;
    TWinControl* candidate = list[static_cast<std::size_t>(i)];
    // Back at the current control after a full round: there is no other one to go to.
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
  // An opaque control paints its whole area, so its background need not be erased first.
  HandleOwner_->InvalidateRect(Handle_, nullptr, !ControlStyle().Contains(TControlStyleFlag::csOpaque));
}

void TWinControl::SetEnabled(bool enabled) {
  // Noted before the early return, so that a value equal to the present one still counts as given.
  NoteGivenWhileLoading(EnabledGivenWhileLoading_);
  if (enabled == Enabled()) return;
  if (enabled)
    Params_.Style &= ~WS_DISABLED;
  else
    Params_.Style |= WS_DISABLED;
  NoteLayoutChange();
  // The focus moves on before the base class records the change, so during that move Enabled()
  // still returns true.
  if (!enabled && Focused()) {
    if (IFormSite* form = FormSite()) form->FocusNext(this);
  }
  TControl::SetEnabled(enabled);
}

void TWinControl::Realign() {
  // Stops a call that arrives while the children are being placed. ScaleBy sets the same flag to
  // hold alignment back across the whole tree.
  if (Aligning_) return;
  Aligning_ = true;
  AlignControls();
  Aligning_ = false;
}

void TWinControl::ChangeScale(int m, int d) {
  TControl::ChangeScale(m, d);
  // A copy, so that the loop stays valid if a child's ChangeScale changes Controls_.
  const std::vector<TControl*> children = Controls_;
  for (TControl* child : children) child->ChangeScale(m, d);
}

void TWinControl::ScaleBy(int m, int d) {
  if (m <= 0 || d <= 0 || m == d) return;
  const int left = Left(), top = Top();
  // Worked out from the old size, before ChangeScale can alter it.
  const auto [width, height] = FitSize(ScaleValue(Width(), m, d), ScaleValue(Height(), m, d));
  SetAligningTree(true);
  ChangeScale(m, d);
  // The control itself keeps its place; its size scales on its own, not by its edges.
  SetBounds(left, top, width, height);
  SetAligningTree(false);
  // The flags have to be cleared first, or Realign would return at once.
  RealignTree();
}

void TWinControl::SetAligningTree(bool aligning) {
  Aligning_ = aligning;
  for (TControl* child : Controls_)
    if (auto* win = dynamic_cast<TWinControl*>(child)) win->SetAligningTree(aligning);
}

void TWinControl::RealignTree() {
  // Parents before children, so that a child aligns its own controls within its new size.
  Realign();
  for (TControl* child : Controls_)
    if (auto* win = dynamic_cast<TWinControl*>(child)) win->RealignTree();
}

// Places the aligned controls from the edges inward, each taking its strip from rest. In a client
// area of 200 by 100, a top control 20 high gets the full width, a left one 50 wide then gets 0,
// 20 with size 50 by 80, and alClient gets 50, 20 with size 150 by 80.
void TWinControl::AlignControls() {
  gfx::TRect rest = ClientRect();
  auto place = [&](TAlign align) {
    std::vector<TControl*> aligned;
    for (TControl* c : Controls_)
      if (c->Align() == align && c->Visible()) aligned.push_back(c);
    // Sorts by distance from the edge in question. Bottom and right are negated, so of two bottom
    // edges at 100 and 80 the first gives -100, sorts ahead and stays outermost.
    auto key = [align](const TControl* c) {
      switch (align) {
        case TAlign::alTop: return c->Top();
        case TAlign::alBottom: return -(c->Top() + c->Height());
        case TAlign::alLeft: return c->Left();
        case TAlign::alRight: return -(c->Left() + c->Width());
        default: return 0;
      }
    };
    // Stable, so that controls with equal keys keep their order in Controls_.
    std::stable_sort(aligned.begin(), aligned.end(),
                     [&](const TControl* a, const TControl* b) { return key(a) < key(b); });
    for (TControl* c : aligned) {
      switch (align) {
        case TAlign::alTop:
          c->SetBounds(rest.Left, rest.Top, rest.Width(), c->Height());
          // The height is read again after SetBounds, so rest shrinks by what the control really
          // took.
          rest.Top += c->Height();
          break;
        case TAlign::alBottom:
          c->SetBounds(rest.Left, rest.Bottom - c->Height(), rest.Width(), c->Height());
          rest.Bottom -= c->Height();
          break;
        case TAlign::alLeft:
          c->SetBounds(rest.Left, rest.Top, c->Width(), rest.Height());
          rest.Left += c->Width();
          break;
        case TAlign::alRight:
          c->SetBounds(rest.Right - c->Width(), rest.Top, c->Width(), rest.Height());
          rest.Right -= c->Width();
          break;
        case TAlign::alClient:
          // Strips can use up more than there is: in a height of 30, a top and a bottom control of
          // 20 each leave 20 to 10, a height of -10, taken as 0. Several alClient controls share
          // the same rectangle.
          c->SetBounds(rest.Left, rest.Top, std::max(rest.Width(), 0), std::max(rest.Height(), 0));
          break;
        case TAlign::alNone:
          break;
      }
    }
  };
  // The order decides the corners: top and bottom span the full width, left and right get the
  // height between them.
  place(TAlign::alTop);
  place(TAlign::alBottom);
  place(TAlign::alLeft);
  place(TAlign::alRight);
  place(TAlign::alClient);
}

void TWinControl::BoundsChanged(const gfx::TRect& before, bool moved, bool resized) {
  // Both are read before any handler runs, because a handler may free this window and clear the
  // members.
  IControlServices* const app = HandleOwner_;
  TWinControl* const parent = Parent_;
  if (resized) Realign();
  if (app == nullptr) return;
  const WPARAM flags = (moved ? SWP_POSITIONCHANGED : 0) | (resized ? SWP_SIZECHANGED : 0);
  Perform(WM_WINDOWPOSCHANGED, flags, 0);
  // The window shows new pixels, unless a handler (OnResize) freed it meanwhile.
  if (HandleAllocated()) {
    // A new size repaints the whole window; a mere move is reported to the application instead.
    if (resized)
      app->InvalidateRect(Handle_, nullptr, true);
    else
      app->WindowMoved(Handle_);
  }
  // What it covered before shows again, in the parent it had if it has gone.
  TWinControl* const beneath = Parent_ != nullptr ? Parent_ : parent;
  if (beneath && beneath->HandleAllocated()) app->ExposeRect(beneath->Handle(), &before);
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
      // Here LParam carries the shift state as bits, not the repeat count and scan code it holds
      // in Win32.
      KeyDown(key, TShiftState::FromBits(static_cast<std::uint32_t>(message.LParam)));
      return;
    }
    case WM_KEYUP: {
      auto key = static_cast<std::uint16_t>(message.WParam);
      KeyUp(key, TShiftState::FromBits(static_cast<std::uint32_t>(message.LParam)));
      return;
    }
    case WM_WINDOWPOSCHANGED:
      // Children are realigned before Resize, so its handler sees them in their new places. Resize
      // is held back while the component is loading.
      DefaultHandler(message);
      if (!ComponentState().Contains(TComponentStateFlag::csLoading) && (message.WParam & SWP_SIZECHANGED)) Resize();
      return;
    default:
      TControl::WndProc(message);
  }
}

void TWinControl::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<HDC>(message.WParam);
      FillRect(dc, ClientRect(), Color());
      // Tells the sender that the background has been erased.
      message.Result = 1;
      return;
    }
    case WM_PAINT: {
      if (IControlServices* app = HandleOwner_) {
        // Draws nothing, but still opens and closes the paint with the application.
        TPaintStruct ps;
        app->BeginPaint(Handle_, ps);
        app->EndPaint(Handle_, ps);
      }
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
  // A context in WParam means the sender wants the picture there, as when a child captures its
  // parent's image. It is painted into directly, without starting a paint of the window itself.
  if (dc != nullptr) {
    PaintWindow(dc);
    return;
  }
  if (HandleOwner_ == nullptr) return;
  const TWindowPaint paint(*HandleOwner_, Handle_);
  if (paint.Dc() != nullptr) PaintWindow(paint.Dc());
}

// A plain window adds nothing to its erased background.
void TWinControl::PaintWindow(HDC) {}

}  // namespace host
