// Input handling of the glass button: mouse, keyboard, focus movement, the click and the
// drop-down menu. Everything here is a small state machine over FBtnIdx, FButtonDown,
// FPopup, MClick, InBtn and FClickStyle; the look follows from those fields at the next
// render, which is either immediate (PaintButton) or requested (Invalidate).
#include "controls/glassbutton/GlassLayout.h"
#include "controls/glassbutton/luGlassButton.h"


namespace lu {

int TluGlassButton::PartAt(int x) const { return x > Width() - ArrowMetrics(DeviceScale()).InputWidth ? 1 : 0; }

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
  MClick = true;
  // A click on the drop-down part, or with no part active, fires nothing.
  const bool clicksMainPart = FDuoStyle ? FBtnIdx == 0 : InBtn;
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
  MClick = false;
  host::TCustomControl::MouseDown(button, shift, x, y);
  if (button != host::mbLeft) return;
  TakeFocusFromInput();
  FPopup = false;
  FButtonDown = true;
  FBtnIdx = PartAt(x);
  PaintButton();
}

void TluGlassButton::MouseUp(host::TMouseButton button, host::TShiftState shift, int x, int y) {
  if (button == host::mbLeft) {
    // The second release of a double click is no click for the host; it clicks here.
    if (!MClick && InBtn && FButtonDown) {
      FClickStyle = csLeft;
      Click();
    }
    const int pressedPart = FBtnIdx;
    if (gfx::PtInRect(ClientRect(), gfx::TPoint{x, y})) {
      if (FDuoStyle) {
        if (PartAt(x) == 1 && !FPopup && pressedPart == 1) PostShowDropDown(host::TMenuOpening::ByPointer);
      } else if (FPopupMenu != nullptr) {
        PostShowDropDown(host::TMenuOpening::ByPointer);
      }
    }
    FButtonDown = false;
    FBtnIdx = -1;
    FPopup = false;
    Invalidate();
  }
  host::TCustomControl::MouseUp(button, shift, x, y);
}

void TluGlassButton::MouseMove(host::TShiftState shift, int x, int y) {
  InBtn = gfx::PtInRect(ClientRect(), gfx::TPoint{x, y});
  // While a press on the button is held, only InBtn follows the pointer.
  if (InBtn && !FButtonDown) {
    const int part = PartAt(x);
    if (part != FBtnIdx) {
      FBtnIdx = part;
      Invalidate();
    }
    FButtonDown = shift.Contains(host::ssLeft);
  }
  host::TCustomControl::MouseMove(shift, x, y);
}

void TluGlassButton::MouseEntered(host::TMessage& message) {
  FPopup = false;
  FButtonDown = false;
  FBtnIdx = -1;
  Invalidate();
  OnMouseEnter(this);
  host::TCustomControl::WndProc(message);
}

void TluGlassButton::MouseLeft(host::TMessage& message) {
  // After the drop-down menu has been shown the button keeps its look.
  if (!FPopup) {
    FButtonDown = false;
    FBtnIdx = -1;
    Invalidate();
  }
  OnMouseLeave(this);
  host::TCustomControl::WndProc(message);
}

void TluGlassButton::KeyDown(std::uint16_t& key, host::TShiftState shift) {
  host::TCustomControl::KeyDown(key, shift);
  FButtonDown = false;
  FPopup = false;
  switch (key) {
    case host::VK_RETURN:
      key = 0;
      FButtonDown = true;
      FBtnIdx = 0;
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
        FButtonDown = true;
        FBtnIdx = FDuoStyle ? 1 : 0;
        PaintButton();
      }
      break;
    default:
      break;
  }
}

void TluGlassButton::KeyUp(std::uint16_t& key, host::TShiftState shift) {
  host::TCustomControl::KeyUp(key, shift);
  FButtonDown = false;
  FPopup = false;
  switch (key) {
    case host::VK_DOWN:
      key = 0;
      if (FArrow || FPopupMenu != nullptr) {
        FBtnIdx = FDuoStyle ? 1 : 0;
        PostShowDropDown(host::TMenuOpening::ByKeyboard);
      }
      break;
    case host::VK_RETURN:
      if (!FDuoStyle && FPopupMenu != nullptr) {
        PostShowDropDown(host::TMenuOpening::ByKeyboard);
        break;
      }
      key = 0;
      FBtnIdx = -1;
      PaintButton();
      FClickStyle = csEnter;
      // OnClick directly: a bound action runs only through the handler it placed there.
      OnClick(this);
      break;
    default:
      break;
  }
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
  FPopup = true;
  OnPopup(this);
  // A handler may have taken the menu away (or destroyed it) meanwhile.
  if (FPopupMenu != nullptr) {
    FPopupMenu->SetAlignment(FPopupAlignment);
    FPopupMenu->Popup(anchor.X + FPopupOff, anchor.Y, opening);
  }
  FBtnIdx = -1;
  FButtonDown = false;
  Invalidate();
}

void TluGlassButton::ShowPopup() {
  TakeFocusFromInput();
  if (FPopupMenu == nullptr) return;
  FBtnIdx = FDuoStyle ? 1 : 0;
  FButtonDown = true;
  PaintButton();
  if (!FPopup) PostShowDropDown(host::TMenuOpening::ByPointer);
  FButtonDown = false;
  FBtnIdx = -1;
  FPopup = false;
  Invalidate();
}

}  // namespace lu
