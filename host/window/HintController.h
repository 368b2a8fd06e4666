// The application's tooltip: which control the pointer rests on, when its hint shows as a
// tooltip and when it goes, and the long part of the hint under the pointer.
#pragma once

#include <string>
#include <string_view>

#include "graphics/Geometry.h"
#include "host/window/Hints.h"

namespace host {

class TApplication;
class TComponent;
class TControl;
class TCustomForm;
class TWinControl;

class THintController {
 public:
  explicit THintController(TApplication& application) : Application_(application) {}

  bool ShowHint() const { return ShowHint_; }
  void SetShowHint(bool showHint);
  unsigned HintPause() const { return HintPause_; }
  void SetHintPause(unsigned ms) { HintPause_ = ms; }
  unsigned HintShortPause() const { return HintShortPause_; }
  void SetHintShortPause(unsigned ms) { HintShortPause_ = ms; }
  unsigned HintHidePause() const { return HintHidePause_; }
  void SetHintHidePause(unsigned ms) { HintHidePause_ = ms; }
  const std::string& Hint() const { return Hint_; }
  // Runs the application's OnHint when the long part changes.
  void SetHint(std::string_view hint);
  void CancelHint();
  TControl* HintControl() const { return HintControl_; }

  // What the application's input routing reports.
  void PointerMoved(TCustomForm* form, gfx::TPoint formPoint);
  void PointerLeft();
  void TimerElapsed(unsigned id);
  // A component the controller may be watching is going.
  void ComponentGone(const TComponent* component);

 private:
  TControl* HitTest(TWinControl* root, gfx::TPoint formPoint) const;
  TControl* TooltipControlAt(TCustomForm* form, gfx::TPoint formPoint, const TControl** source) const;
  void SetHintControl(TControl* control);
  void ShowPending();
  void HideShown();

  TApplication& Application_;
  bool ShowHint_ = true;
  unsigned HintPause_ = DefaultHintPause;
  unsigned HintShortPause_ = DefaultHintShortPause;
  unsigned HintHidePause_ = DefaultHintHidePause;
  std::string Hint_;
  TControl* HintControl_ = nullptr;
  gfx::TPoint HintPoint_;        // where the pointer rests, form client coordinates
  bool HintShown_ = false;
  bool HintSuppressed_ = false;  // cancelled for HintControl_ until the pointer goes elsewhere
};

}  // namespace host
