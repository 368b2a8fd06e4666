// Input handling of the glass button: mouse, keyboard, focus movement, the click and the
// drop-down menu. Everything here is a small state machine over the pressable part (FPart)
// and FClickStyle; the look follows from them at the next render, which is either immediate
// (PaintButton) or requested (Invalidate).
#include "controls/glassbutton/GlassLayout.h"
#include "controls/glassbutton/luGlassButton.h"


namespace lu {

using enum TClickStyle;
using enum host::TPopupAlignment;

TButtonPart TluGlassButton::PartAt(int x) const {
  return x > Width() - ArrowMetrics(DeviceScale()).InputWidth ? TButtonPart::DropDown : TButtonPart::Main;
}

void TluGlassButton::TakeFocusFromInput() {
  if (!Focused() && TabStop()) SetFocus();
}

void TluGlassButton::PostShowDropDown(host::TMenuOpening opening) {
  if (host::IControlServices* services = Services())
    services->PostMessage(Handle(), WM_SHOWDROPDOWN, static_cast<host::WPARAM>(opening), 0);
}

void TluGlassButton::DoClick(host::TObject*, TClickStyle clickStyle) {
  FClickStyle = clickStyle;
  Click();
}

void TluGlassButton::Click() {
  TakeFocusFromInput();
  FPart.MouseClick = true;
  // A click on the drop-down part, or with no part active, fires nothing.
  const bool clicksMainPart = FDuoStyle ? FPart.IsHot(TButtonPart::Main) : FPart.PointerInside;
  if (clicksMainPart) host::TCustomControl::Click();
}

void TluGlassButton::ClickByAccelerator(host::TMenuOpening opening) {
  // What a click on the main part does: the focus, the click hook (OnClick or the bound
  // action) and, on a one-part button with a menu, the menu. The menu is queued first: a
  // handler may free the button, and a queued message to a freed window is dropped.
  if (!FDuoStyle && FPopupMenu != nullptr) PostShowDropDown(opening);
  TakeFocusFromInput();
  FClickStyle = csLeft;
  host::TCustomControl::Click();
}

void TluGlassButton::MouseDown(host::TMouseButton button, host::TShiftState shift, int x, int y) {
  FPart.MouseClick = false;
  host::TCustomControl::MouseDown(button, shift, x, y);
  if (button != host::TMouseButton::mbLeft) return;
  TakeFocusFromInput();
  FPart.MenuOpen = false;
  FPart.Held = true;
  FPart.Hot = PartAt(x);
  PaintButton();
}

void TluGlassButton::MouseUp(host::TMouseButton button, host::TShiftState shift, int x, int y) {
  if (button == host::TMouseButton::mbLeft) {
    // The second release of a double click is no click for the host; it clicks here.
    if (!FPart.MouseClick && FPart.PointerInside && FPart.Held) {
      FClickStyle = csLeft;
      Click();
    }
    const TButtonPart pressedPart = FPart.Hot;
    if (gfx::PtInRect(ClientRect(), gfx::TPoint{x, y})) {
      if (FDuoStyle) {
        if (PartAt(x) == TButtonPart::DropDown && !FPart.MenuOpen && pressedPart == TButtonPart::DropDown) PostShowDropDown(host::TMenuOpening::ByPointer);
      } else if (FPopupMenu != nullptr) {
        PostShowDropDown(host::TMenuOpening::ByPointer);
      }
    }
    FPart.Held = false;
    FPart.Hot = TButtonPart::None;
    FPart.MenuOpen = false;
    Invalidate();
  }
  host::TCustomControl::MouseUp(button, shift, x, y);
}

void TluGlassButton::MouseMove(host::TShiftState shift, int x, int y) {
  FPart.PointerInside = gfx::PtInRect(ClientRect(), gfx::TPoint{x, y});
  // While a press on the button is held, only FPart.PointerInside follows the pointer.
  if (FPart.PointerInside && !FPart.Held) {
    const TButtonPart part = PartAt(x);
    if (part != FPart.Hot) {
      FPart.Hot = part;
      Invalidate();
    }
    FPart.Held = shift.Contains(host::TShiftFlag::ssLeft);
  }
  host::TCustomControl::MouseMove(shift, x, y);
}

void TluGlassButton::MouseEntered(host::TMessage& message) {
  FPart.MenuOpen = false;
  FPart.Held = false;
  FPart.Hot = TButtonPart::None;
  Invalidate();
  OnMouseEnter(this);
  host::TCustomControl::WndProc(message);
}

void TluGlassButton::MouseLeft(host::TMessage& message) {
  // After the drop-down menu has been shown the button keeps its look.
  if (!FPart.MenuOpen) {
    FPart.Held = false;
    FPart.Hot = TButtonPart::None;
    Invalidate();
  }
  OnMouseLeave(this);
  host::TCustomControl::WndProc(message);
}

void TluGlassButton::KeyDown(std::uint16_t& key, host::TShiftState shift) {
  host::TCustomControl::KeyDown(key, shift);
  const bool wasHeld = FPart.Held;
  FPart.Held = false;
  FPart.MenuOpen = false;
  switch (key) {
    case host::VK_RETURN:
      key = 0;
      FPart.Held = true;
      FPart.Hot = TButtonPart::Main;
      PaintButton();
      break;
    case host::VK_LEFT:
      MoveFocus(false);
      break;
    case host::VK_RIGHT:
      MoveFocus(true);
      break;
    case host::VK_DOWN:
      key = 0;
      if (FArrow || FPopupMenu != nullptr) {
        FPart.Held = true;
        FPart.Hot = FDuoStyle ? TButtonPart::DropDown : TButtonPart::Main;
        PaintButton();
      }
      break;
    default:
      break;
  }
  // A key that does not press the button again lets go of it: the pressed look goes.
  if (wasHeld && !FPart.Held) Invalidate();
}

void TluGlassButton::KeyUp(std::uint16_t& key, host::TShiftState shift) {
  host::TCustomControl::KeyUp(key, shift);
  const bool wasHeld = FPart.Held;
  bool rendersAnyway = false;  // now, or as the drop-down menu opens
  FPart.Held = false;
  FPart.MenuOpen = false;
  switch (key) {
    case host::VK_DOWN:
      key = 0;
      if (FArrow || FPopupMenu != nullptr) {
        FPart.Hot = FDuoStyle ? TButtonPart::DropDown : TButtonPart::Main;
        PostShowDropDown(host::TMenuOpening::ByKeyboard);
        rendersAnyway = FPopupMenu != nullptr;
      }
      break;
    case host::VK_RETURN:
      rendersAnyway = true;
      if (!FDuoStyle && FPopupMenu != nullptr) {
        PostShowDropDown(host::TMenuOpening::ByKeyboard);
        break;
      }
      key = 0;
      FPart.Hot = TButtonPart::None;
      PaintButton();
      FClickStyle = csEnter;
      // OnClick directly: a bound action runs only through the handler it placed there.
      OnClick(this);
      break;
    default:
      break;
  }
  // Letting go of the button without a render: the pressed look goes with a repaint.
  if (wasHeld && !rendersAnyway) Invalidate();
}

void TluGlassButton::MoveFocus(bool forward) {
  // The parent's depth-first tab order, wrapping; the focus stays if no other control
  // can take it.
  if (host::TWinControl* parent = Parent()) parent->SelectNext(this, forward, true);
}

void TluGlassButton::ShowDropDown(host::TMenuOpening opening) {
  if (FPopupMenu == nullptr) return;
  OnBeforePopup(this);
  int anchorX = 0;
  switch (FPopupAlignment) {
    case paLeft:
      anchorX = 0;
      break;
    case paRight:
      anchorX = ClientWidth();
      break;
    case paCenter:
      anchorX = ClientWidth() >> 1;
      break;
  }
  const gfx::TPoint anchor = ClientToScreen(gfx::TPoint{anchorX, ClientHeight()});
  PaintButton();
  FPart.MenuOpen = true;
  OnPopup(this);
  // A handler may have taken the menu away (or destroyed it) meanwhile.
  if (FPopupMenu != nullptr) {
    FPopupMenu->SetAlignment(FPopupAlignment);
    FPopupMenu->Popup(anchor.X + FPopupOff, anchor.Y, opening);
  }
  FPart.Hot = TButtonPart::None;
  FPart.Held = false;
  Invalidate();
}

void TluGlassButton::ShowPopup() {
  TakeFocusFromInput();
  if (FPopupMenu == nullptr) return;
  FPart.Hot = FDuoStyle ? TButtonPart::DropDown : TButtonPart::Main;
  FPart.Held = true;
  PaintButton();
  if (!FPart.MenuOpen) PostShowDropDown(host::TMenuOpening::ByPointer);
  FPart.Held = false;
  FPart.Hot = TButtonPart::None;
  FPart.MenuOpen = false;
  Invalidate();
}

}  // namespace lu
