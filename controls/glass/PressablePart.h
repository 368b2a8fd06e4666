// The input state of a control made of one or two pressable parts (a main part and a
// drop-down part beside it), shared by glass controls: which part is hot, whether it is held
// down, whether its menu is open, whether the last click came from the mouse and whether the
// pointer is inside. The control's look follows from it at the next render.
#pragma once

namespace lu {

enum class TButtonPart { None, Main, DropDown };

struct TPressablePart {
  TButtonPart Hot = TButtonPart::None;  // the part under the pointer, or the one pressed
  bool Held = false;                    // a press (mouse or key) is held on Hot
  bool MenuOpen = false;                // the drop-down menu is showing
  bool MouseClick = false;              // the host has clicked since the last press
  bool PointerInside = false;           // the pointer is over the control

  void Press(TButtonPart part) {
    Held = true;
    Hot = part;
  }
  // The press ends or the pointer goes: no part is hot or held.
  void Release() {
    Held = false;
    Hot = TButtonPart::None;
  }
  bool IsHot(TButtonPart part) const { return Hot == part; }
};

}  // namespace lu
