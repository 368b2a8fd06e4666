// The glass button's fades between looks: with a FadeTime, a change of state (hot, pressed,
// focused, the drop-down part) shows as a fade from the pixels shown to those of the new look,
// one animation frame at a time; any other change, or a desktop without animations, shows at
// once as before.
#include <algorithm>
#include <tuple>

#include "controls/glassbutton/GlassButtonLook.h"
#include "controls/glassbutton/luGlassButton.h"

namespace lu {
namespace {

auto StateOf(const TGlassButtonLook& look) { return std::tuple(look.HotPart, look.Held, look.Down, look.Focused); }

void SetState(TGlassButtonLook& look, const decltype(StateOf(look))& state) {
  std::tie(look.HotPart, look.Held, look.Down, look.Focused) = state;
}

}  // namespace

bool OnlyStateDiffers(TGlassButtonLook& shown, const TGlassButtonLook& next) {
  const auto shownState = StateOf(shown);
  if (shownState == StateOf(next)) return false;
  SetState(shown, StateOf(next));
  const bool restSame = shown == next;
  SetState(shown, shownState);
  return restSame;
}

void TluGlassButton::SetFadeTime(int value) {
  FadeTime_ = std::clamp(value, 0, kMaxFadeTime);
  if (FadeTime_ == 0) {
    // Without fades nothing of them is kept; a fade under way shows its end.
    const bool wasRunning = Render_->Fade.Running();
    Render_->Fade.Release();
    Render_->HasShown = false;
    if (wasRunning) Invalidate();
  }
}

bool TluGlassButton::MayAnimate() const {
  const host::IControlServices* services = Services();
  return services != nullptr && services->AnimationsEnabled() && HandleAllocated();
}

TluGlassButton::TFadeStep TluGlassButton::PlanFade() {
  TGlassButtonRender& render = *Render_;
  if (FadeTime_ == 0 || !render.HasShown || !MayAnimate()) return TFadeStep::None;
  const gfx::TPixelRows shown = Bmp_->Rows();
  if (shown.Empty() || shown.Width != ClientWidth() || shown.Height != ClientHeight()) return TFadeStep::None;
  if (OnlyStateDiffers(render.Shown, render.Look)) {
    // From what shows now: the old look, or the frame of a fade under way.
    render.Fade.Start(shown, Services()->NowMs(), static_cast<unsigned>(FadeTime_));
    return TFadeStep::Start;
  }
  return render.Fade.Running() && render.Shown == render.Look ? TFadeStep::Continue : TFadeStep::None;
}

void TluGlassButton::NoteShownLook() {
  if (FadeTime_ == 0) return;
  TGlassButtonRender& render = *Render_;
  render.Shown = render.Look;  // assigned in place: strings keep their storage
  render.ShownCaption.assign(render.Look.Caption);
  render.Shown.Caption = render.ShownCaption;
  render.HasShown = true;
  if (render.Fade.Running()) Services()->RequestAnimationFrame(Handle());
}

void TluGlassButton::AnimationFrame() {
  TLookFade& fade = Render_->Fade;
  if (!fade.Running()) return;
  // A frame that would show the pixels shown already paints nothing and waits for the next;
  // otherwise its pixels change, and the paint shows the fade at the frame's time.
  if (MayAnimate() && fade.SameFrame(Services()->NowMs()))
    Services()->RequestAnimationFrame(Handle());
  else
    Invalidate();
}

}  // namespace lu
