/*
 * Tracks which part is hot, whether a press is held and whether a menu was shown, as pointer, key
 * and menu events arrive. ClearPress is the shared way back to idle; it leaves MenuShown_ alone,
 * so callers reset that flag themselves where needed. Nothing here paints: the returned bools let
 * the caller decide on a repaint.
 */
#include "controls/glass/PressablePart.h"

namespace lu {

void TPressablePart::PointerEntered() {
  MenuShown_ = false;
  ClearPress();
}

bool TPressablePart::PointerLeft() {
  // After the drop-down menu has been shown the control keeps its look.
  if (MenuShown_) return false;
  ClearPress();
  return true;
}

bool TPressablePart::PointerMoved(TButtonPart under, bool primaryButtonDown) {
  // Updated before the early return, so a held press dragged outside keeps its hot part while
  // ReleaseOwesClick already sees the pointer gone.
  PointerInside_ = under != TButtonPart::None;
  if (!PointerInside_ || Held_ || !Enabled_) return false;
  const bool hotChanged = under != Hot_;
  Hot_ = under;
  Held_ = primaryButtonDown;
  return hotChanged;
}

void TPressablePart::PointerButtonDown() { ClickedSincePress_ = false; }

void TPressablePart::NoteClick() { ClickedSincePress_ = true; }

void TPressablePart::Press(TButtonPart part) {
  if (!Enabled_) return;
  MenuShown_ = false;
  Held_ = true;
  Hot_ = part;
}

TButtonPart TPressablePart::Release() {
  // Read first, because ClearPress resets Hot_ to None.
  const TButtonPart pressed = Hot_;
  MenuShown_ = false;
  ClearPress();
  return pressed;
}

bool TPressablePart::LetGo() {
  const bool wasHeld = Held_;
  Held_ = false;
  MenuShown_ = false;
  return wasHeld;
}

void TPressablePart::MakeHot(TButtonPart part) {
  if (Enabled_) Hot_ = part;
}

bool TPressablePart::Cancel() { return ClearPress(); }

void TPressablePart::MenuShowing() { MenuShown_ = true; }

// MenuShown_ stays true, so ShowPopup can still tell that the menu was up and not reopen it.
void TPressablePart::MenuClosed() { ClearPress(); }

void TPressablePart::ForgetMenu() { MenuShown_ = false; }

bool TPressablePart::SetDown(bool down) {
  const bool changed = down != Down_;
  Down_ = down;
  return changed;
}

bool TPressablePart::SetEnabled(bool enabled) {
  if (enabled == Enabled_) return false;
  Enabled_ = enabled;
  // Enabling short-circuits to false; ClearPress runs only when disabling.
  return !enabled && ClearPress();
}

bool TPressablePart::ClearPress() {
  const bool pressedOrHot = Held_ || Hot_ != TButtonPart::None;
  Held_ = false;
  Hot_ = TButtonPart::None;
  return pressedOrHot;
}

}  // namespace lu
