// The input state of a control made of one or two pressable parts (a main part and a
// drop-down part beside it), shared by glass controls, and the transitions that change it.
// Whoever owns the control's input drives it: the framework's button from its mouse and key
// hooks, or a host toolkit's own button state (its press, release, cancel and checked state).
// The driver decides what a press means (a click, the menu); the part remembers what the look
// and those decisions read, and the look follows from it at the next render.
#pragma once

namespace lu {

enum class TButtonPart { None, Main, DropDown };

class TPressablePart {
 public:
  // The part under the pointer, or the one pressed; None for the idle look.
  TButtonPart Hot() const { return Hot_; }
  bool IsHot(TButtonPart part) const { return Hot_ == part; }
  // A press (pointer or key) is held on the hot part.
  bool Held() const { return Held_; }
  // Shown pressed for good: the control's Down, or a toolkit's checked state.
  bool Down() const { return Down_; }
  // The drop-down menu has been shown and no input has come since.
  bool MenuShown() const { return MenuShown_; }
  // The pointer was inside the control at the last move reported.
  bool PointerInside() const { return PointerInside_; }
  // The click of the latest pointer press has run.
  bool ClickedSincePress() const { return ClickedSincePress_; }
  bool Enabled() const { return Enabled_; }

  // The pointer.
  // It comes onto the control: nothing is hot or held, a shown menu's look is forgotten.
  void PointerEntered();
  // It leaves: nothing is hot or held, unless a shown menu's look stays. False when it stays.
  bool PointerLeft();
  // It moved over `under` (None: outside the control). With no press held the part beneath
  // becomes hot, and the primary button down presses it; while a press is held only
  // PointerInside follows. True when the hot part changed.
  bool PointerMoved(TButtonPart under, bool primaryButtonDown);
  // A pointer button went down: the click of this press is still to come.
  void PointerButtonDown();
  // The press's click ran.
  void NoteClick();
  // A press held with the pointer inside whose click has not run: the release of a double
  // click's second press, which a host does not click.
  bool ReleaseOwesClick() const { return !ClickedSincePress_ && PointerInside_ && Held_; }

  // Presses.
  // The part is pressed, by the primary pointer button or by a key (Return or Space; the down
  // arrow for the menu part). Input forgets a shown menu's look.
  void Press(TButtonPart part);
  // A press ends ahead of what it does (the pointer's, inside or outside; a key's before its
  // click): nothing is hot or held until the pointer moves again, and a shown menu's look is
  // forgotten. Returns the part that was hot.
  TButtonPart Release();
  // A held press ends where it is, the part staying hot: its key went up, or a key that
  // presses nothing went down. Input forgets a shown menu's look. True if a press was held.
  bool LetGo();
  // The part shows hot without a press: the part whose menu is about to open.
  void MakeHot(TButtonPart part);
  // The press ends with no click: the focus or the pointer capture went, or the toolkit
  // cancelled its gesture. Nothing is hot or held until the pointer moves again. True if
  // that changed the look.
  bool Cancel();

  // The drop-down menu: it shows (MenuShown until the next input); it closed, and its part is
  // neither hot nor held; input came that the driver does not report otherwise (a reader's
  // press) and its look no longer stays.
  void MenuShowing();
  void MenuClosed();
  void ForgetMenu();

  // Shown pressed for good or not. True if it changed.
  bool SetDown(bool down);
  // Disabling cancels a held press and the hover; while disabled, moves, presses and MakeHot
  // make nothing hot or held. Enabling changes nothing until the next input. True if the
  // look changed. A host that routes no input to a disabled control need not report it.
  bool SetEnabled(bool enabled);

  // Whether two parts show the same look (hot part, press, lasting press).
  bool SameLook(const TPressablePart& other) const {
    return Hot_ == other.Hot_ && Held_ == other.Held_ && Down_ == other.Down_;
  }

 private:
  // Nothing hot or held; true if something was.
  bool ClearPress();

  TButtonPart Hot_ = TButtonPart::None;
  bool Held_ = false;
  bool Down_ = false;
  bool MenuShown_ = false;
  bool PointerInside_ = false;
  bool ClickedSincePress_ = false;
  bool Enabled_ = true;
};

}  // namespace lu
