// Hints: the short and long parts of a hint, and the application's tooltip — which control
// the pointer rests on, when its tooltip shows and when it goes.
#include "host/window/Hints.h"

#include "host/display/DisplayBackend.h"
#include "host/window/Application.h"
#include "host/window/Controls.h"
#include "host/window/Forms.h"

namespace host {
namespace {

constexpr unsigned HintShowTimer = 1;
constexpr unsigned HintHideTimer = 2;

}  // namespace

std::string_view GetShortHint(std::string_view hint) {
  const std::size_t bar = hint.find('|');
  return bar == std::string_view::npos ? hint : hint.substr(0, bar);
}

std::string_view GetLongHint(std::string_view hint) {
  const std::size_t bar = hint.find('|');
  return bar == std::string_view::npos ? hint : hint.substr(bar + 1);
}

void TApplication::SetShowHint(bool showHint) {
  if (showHint == ShowHint_) return;
  ShowHint_ = showHint;
  if (!showHint) {
    HideShownHint();
    SetHintControl(nullptr);
  }
}

void TApplication::SetHint(std::string_view hint) {
  if (hint == Hint_) return;
  Hint_ = std::string(hint);
  OnHint(this);
}

void TApplication::CancelHint() {
  HideShownHint();
  if (HintControl_) HintSuppressed_ = true;
}

TControl* TApplication::HintHitTest(TWinControl* root, gfx::TPoint formPoint) const {
  // Unlike input, hints come from disabled controls too, and from controls without a window.
  const gfx::TPoint offset = ClientOffsetInForm(root);
  const gfx::TPoint local{formPoint.X - offset.X, formPoint.Y - offset.Y};
  for (int i = root->ControlCount() - 1; i >= 0; --i) {
    TControl* child = root->Controls(i);
    if (!child->Visible() || !PtInRect(child->BoundsRect(), local)) continue;
    if (auto* win = dynamic_cast<TWinControl*>(child)) return HintHitTest(win, formPoint);
    return child;
  }
  return root;
}

TControl* TApplication::TooltipControlAt(TCustomForm* form, gfx::TPoint formPoint, const TControl** source) const {
  const TControl* hinted = HintHitTest(form, formPoint);
  while (hinted && hinted->Hint().empty()) hinted = hinted->Parent();
  if (source) *source = hinted;
  if (hinted == nullptr || !ShowHint_ || !hinted->ShowHint() || GetShortHint(hinted->Hint()).empty()) return nullptr;
  return const_cast<TControl*>(hinted);
}

void TApplication::UpdateHint(TCustomForm* form, gfx::TPoint formPoint) {
  const TControl* source = nullptr;
  TControl* target = TooltipControlAt(form, formPoint, &source);
  SetHint(source ? GetLongHint(source->Hint()) : std::string_view{});
  // While a button is held the tooltip waits.
  if (Capture_ != 0) return;
  HintPoint_ = formPoint;
  if (target == HintControl_) return;
  const bool wasShown = HintShown_;
  HideShownHint();
  SetHintControl(target);
  if (target) Backend_.StartTimer(HintShowTimer, wasShown ? HintShortPause_ : HintPause_);
}

void TApplication::SetHintControl(TControl* control) {
  if (HintControl_ == control) return;
  // The watch stays when the control is left: the application may watch it for other
  // reasons (a form, a queued request), and a stale watch only costs a call when it dies.
  HintControl_ = control;
  HintSuppressed_ = false;
  if (control) control->FreeNotification(this);
}

void TApplication::TimerElapsed(unsigned id) {
  if (id == HintShowTimer) {
    ShowPendingHint();
  } else if (id == HintHideTimer && HintShown_) {
    HideShownHint();
    HintSuppressed_ = true;
  }
}

void TApplication::ShowPendingHint() {
  if (HintControl_ == nullptr || HintShown_ || HintSuppressed_) return;
  TCustomForm* form = HintControl_->ParentForm();
  // The control may have gone from under the pointer (hidden, moved) without a move.
  if (form == nullptr || !form->Showing() || TooltipControlAt(form, HintPoint_, nullptr) != HintControl_) {
    SetHintControl(nullptr);
    return;
  }
  const THintView view{std::string(GetShortHint(HintControl_->Hint())), HintPoint_, BoundsInForm(*HintControl_)};
  HintShown_ = true;
  Backend_.ShowHint(form->Handle(), view);
  if (HintHidePause_ > 0) Backend_.StartTimer(HintHideTimer, HintHidePause_);
}

void TApplication::HideShownHint() {
  Backend_.StopTimer(HintShowTimer);
  Backend_.StopTimer(HintHideTimer);
  if (!HintShown_) return;
  HintShown_ = false;
  Backend_.HideHint();
}

}  // namespace host
