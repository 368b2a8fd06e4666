// The application's tooltip: which control the pointer rests on, when its tooltip shows and
// when it goes.
#include "host/window/Application.h"

#include "host/display/DisplayBackend.h"
#include "host/window/Accessibility.h"
#include "host/window/Controls.h"
#include "host/window/Forms.h"

namespace host {
namespace {

constexpr unsigned HintShowTimer = 1;
constexpr unsigned HintHideTimer = 2;

}  // namespace

void THintController::SetShowHint(bool showHint) {
  if (showHint == ShowHint_) return;
  ShowHint_ = showHint;
  if (!showHint) {
    HideShown();
    SetHintControl(nullptr);
  }
}

void THintController::SetHint(std::string_view hint) {
  if (hint == Hint_) return;
  Hint_ = std::string(hint);
  Application_.OnHint(&Application_);
}

void THintController::CancelHint() {
  HideShown();
  if (HintControl_) HintSuppressed_ = true;
}

TControl* THintController::HitTest(TWinControl* root, gfx::TPoint formPoint) const {
  // Unlike input, hints come from disabled controls too, and from controls without a window.
  const gfx::TPoint offset = Application_.ClientOffsetInForm(root);
  const gfx::TPoint local{formPoint.X - offset.X, formPoint.Y - offset.Y};
  for (int i = root->ControlCount() - 1; i >= 0; --i) {
    TControl* child = root->Controls(i);
    if (!child->Visible() || !PtInRect(child->BoundsRect(), local)) continue;
    if (auto* win = dynamic_cast<TWinControl*>(child)) return HitTest(win, formPoint);
    return child;
  }
  return root;
}

TControl* THintController::TooltipControlAt(TCustomForm* form, gfx::TPoint formPoint, const TControl** source) const {
  const TControl* hinted = HitTest(form, formPoint);
  while (hinted && hinted->Hint().empty()) hinted = hinted->Parent();
  if (source) *source = hinted;
  if (hinted == nullptr || !ShowHint_ || !hinted->ShowHint() || GetShortHint(hinted->Hint()).empty()) return nullptr;
  return const_cast<TControl*>(hinted);
}

void THintController::PointerMoved(TCustomForm* form, gfx::TPoint formPoint) {
  const TControl* source = nullptr;
  TControl* target = TooltipControlAt(form, formPoint, &source);
  SetHint(source ? GetLongHint(source->Hint()) : std::string_view{});
  // While a button is held the tooltip waits.
  if (Application_.Capture() != 0) return;
  HintPoint_ = formPoint;
  if (target == HintControl_) return;
  const bool wasShown = HintShown_;
  HideShown();
  SetHintControl(target);
  if (target) Application_.Backend().StartTimer(HintShowTimer, wasShown ? HintShortPause_ : HintPause_);
}

void THintController::SetHintControl(TControl* control) {
  if (HintControl_ == control) return;
  // The application watches the control for the controller. The watch stays when the
  // control is left: the application may watch it for other reasons (a form, a queued request), and a stale watch only costs a call when it dies.
  HintControl_ = control;
  HintSuppressed_ = false;
  if (control) control->FreeNotification(&Application_);
}

void THintController::TimerElapsed(unsigned id) {
  if (id == HintShowTimer) {
    ShowPending();
  } else if (id == HintHideTimer && HintShown_) {
    HideShown();
    HintSuppressed_ = true;
  }
}

void THintController::ShowPending() {
  if (HintControl_ == nullptr || HintShown_ || HintSuppressed_) return;
  TCustomForm* form = HintControl_->ParentForm();
  // The control may have gone from under the pointer (hidden, moved) without a move.
  if (form == nullptr || !form->Showing() || TooltipControlAt(form, HintPoint_, nullptr) != HintControl_) {
    SetHintControl(nullptr);
    return;
  }
  const THintView view{std::string(GetShortHint(HintControl_->Hint())), HintPoint_, BoundsInForm(*HintControl_)};
  HintShown_ = true;
  Application_.Backend().ShowHint(form->Handle(), view);
  if (HintHidePause_ > 0) Application_.Backend().StartTimer(HintHideTimer, HintHidePause_);
}

void THintController::HideShown() {
  Application_.Backend().StopTimer(HintShowTimer);
  Application_.Backend().StopTimer(HintHideTimer);
  if (!HintShown_) return;
  HintShown_ = false;
  Application_.Backend().HideHint();
}

void THintController::PointerLeft() {
  HideShown();
  SetHintControl(nullptr);
  SetHint({});
}

void THintController::ComponentGone(const TComponent* component) {
  if (component != HintControl_) return;
  HideShown();
  HintControl_ = nullptr;
}

}  // namespace host
