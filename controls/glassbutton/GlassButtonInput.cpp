// Input handling of the glass button: mouse, keyboard, focus movement, the click and the
// drop-down menu. The hooks turn input into transitions of the pressable part (Part_,
// controls/glass) and decide what a press means: the click, the menu, ClickStyle_. The look
// follows from the part at the next render, which is either immediate (PaintButton) or
// requested (Invalidate).
#include "controls/glassbutton/GlassLayout.h"
#include "controls/glassbutton/luGlassButton.h"


namespace lu {

using enum TClickStyle;
using enum host::TPopupAlignment;

TButtonPart TluGlassButton::PartAt(int x) const {
  const int strip = ArrowMetrics(DeviceScale()).InputWidth;
  // Mirrored, the strip covers the same columns counted from the left edge.
  const bool onDropDown = RightToLeft_ ? x < strip - 1 : x > Width() - strip;
  return onDropDown ? TButtonPart::DropDown : TButtonPart::Main;
}

TPopupAlignment TluGlassButton::ShownDropDownAlignment() const {
  if (!RightToLeft_) return PopupAlignment_;
  switch (PopupAlignment_) {
    case paLeft: return paRight;
    case paRight: return paLeft;
    case paCenter: break;
  }
  return paCenter;
}

TButtonPart TluGlassButton::MenuPart() const { return DuoStyle_ ? TButtonPart::DropDown : TButtonPart::Main; }

void TluGlassButton::TakeFocusFromInput() {
  if (!Focused() && TabStop()) SetFocus();
}

void TluGlassButton::PostShowDropDown(host::TMenuOpening opening) {
  if (host::IControlServices* services = Services())
    services->PostMessage(Handle(), WM_SHOWDROPDOWN, static_cast<host::WPARAM>(opening), 0);
}

void TluGlassButton::DoClick(host::TObject*, TClickStyle clickStyle) {
  ClickStyle_ = clickStyle;
  Click();
}

void TluGlassButton::Click() {
  TakeFocusFromInput();
  Part_.NoteClick();
  // A click on the drop-down part, or with no part active, fires nothing.
  const bool clicksMainPart = DuoStyle_ ? Part_.IsHot(TButtonPart::Main) : Part_.PointerInside();
  if (clicksMainPart) host::TCustomControl::Click();
}

void TluGlassButton::ClickByAccelerator(host::TMenuOpening opening) {
  // What a click on the main part does: the focus, the click hook (OnClick or the bound
  // action) and, on a one-part button with a menu, the menu. The menu is queued first: a
  // handler may free the button, and a queued message to a freed window is dropped.
  if (!DuoStyle_ && PopupMenu_ != nullptr) PostShowDropDown(opening);
  TakeFocusFromInput();
  ClickStyle_ = csLeft;
  host::TCustomControl::Click();
}

void TluGlassButton::MouseDown(host::TMouseButton button, host::TShiftState shift, int x, int y) {
  Part_.PointerButtonDown();
  host::TCustomControl::MouseDown(button, shift, x, y);
  if (button != host::TMouseButton::mbLeft) return;
  TakeFocusFromInput();
  Part_.Press(PartAt(x));
  PaintButton();
}

void TluGlassButton::MouseUp(host::TMouseButton button, host::TShiftState shift, int x, int y) {
  if (button == host::TMouseButton::mbLeft) {
    // The second release of a double click is no click for the host; it clicks here.
    if (Part_.ReleaseOwesClick()) {
      ClickStyle_ = csLeft;
      Click();
    }
    const bool menuShown = Part_.MenuShown();
    const TButtonPart pressedPart = Part_.Release();
    if (gfx::PtInRect(ClientRect(), gfx::TPoint{x, y})) {
      // A two-part button opens its menu when press and release both fall in the menu part.
      if (DuoStyle_) {
        if (PartAt(x) == TButtonPart::DropDown && !menuShown && pressedPart == TButtonPart::DropDown)
          PostShowDropDown(host::TMenuOpening::ByPointer);
      } else if (PopupMenu_ != nullptr) {
        PostShowDropDown(host::TMenuOpening::ByPointer);
      }
    }
    Invalidate();
  }
  host::TCustomControl::MouseUp(button, shift, x, y);
}

void TluGlassButton::MouseMove(host::TShiftState shift, int x, int y) {
  const TButtonPart under = gfx::PtInRect(ClientRect(), gfx::TPoint{x, y}) ? PartAt(x) : TButtonPart::None;
  // Only a new hot part repaints; a press taken up again with the left button held shows
  // at the next render.
  if (Part_.PointerMoved(under, shift.Contains(host::TShiftFlag::ssLeft))) Invalidate();
  host::TCustomControl::MouseMove(shift, x, y);
}

void TluGlassButton::MouseEntered(host::TMessage& message) {
  Part_.PointerEntered();
  Invalidate();
  OnMouseEnter(this);
  host::TCustomControl::WndProc(message);
}

void TluGlassButton::MouseLeft(host::TMessage& message) {
  if (Part_.PointerLeft()) Invalidate();
  OnMouseLeave(this);
  host::TCustomControl::WndProc(message);
}

void TluGlassButton::KeyDown(std::uint16_t& key, host::TShiftState shift) {
  host::TCustomControl::KeyDown(key, shift);
  // Every key lets go of a held press; Return and the down arrow press again.
  const bool wasHeld = Part_.LetGo();
  switch (key) {
    case host::VK_RETURN:
      key = 0;
      Part_.Press(TButtonPart::Main);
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
      if (Arrow_ || PopupMenu_ != nullptr) {
        Part_.Press(MenuPart());
        PaintButton();
      }
      break;
    default:
      break;
  }
  // A key that does not press the button again lets go of it: the pressed look goes.
  if (wasHeld && !Part_.Held()) Invalidate();
}

void TluGlassButton::KeyUp(std::uint16_t& key, host::TShiftState shift) {
  host::TCustomControl::KeyUp(key, shift);
  const bool wasHeld = Part_.LetGo();
  bool rendersAnyway = false;  // now, or as the drop-down menu opens
  switch (key) {
    case host::VK_DOWN:
      key = 0;
      if (Arrow_ || PopupMenu_ != nullptr) {
        Part_.MakeHot(MenuPart());
        PostShowDropDown(host::TMenuOpening::ByKeyboard);
        rendersAnyway = PopupMenu_ != nullptr;
      }
      break;
    case host::VK_RETURN:
      rendersAnyway = true;
      if (!DuoStyle_ && PopupMenu_ != nullptr) {
        PostShowDropDown(host::TMenuOpening::ByKeyboard);
        break;
      }
      key = 0;
      Part_.Release();
      PaintButton();
      ClickStyle_ = csEnter;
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
  if (PopupMenu_ == nullptr) return;
  OnBeforePopup(this);
  const TPopupAlignment alignment = ShownDropDownAlignment();
  int anchorX = 0;
  switch (alignment) {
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
  Part_.MenuShowing();
  OnPopup(this);
  // A handler may have taken the menu away (or destroyed it) meanwhile.
  if (PopupMenu_ != nullptr) {
    // Right to left the offset runs leftwards, as the menu's alignment is mirrored.
    PopupMenu_->SetAlignment(alignment);
    PopupMenu_->Popup(anchor.X + (RightToLeft_ ? -PopupOff_ : PopupOff_), anchor.Y, opening);
  }
  Part_.MenuClosed();
  Invalidate();
}

void TluGlassButton::ShowPopup() {
  TakeFocusFromInput();
  if (PopupMenu_ == nullptr) return;
  // A menu shown with no input since is not opened again.
  const bool menuShown = Part_.MenuShown();
  Part_.Press(MenuPart());
  PaintButton();
  if (!menuShown) PostShowDropDown(host::TMenuOpening::ByPointer);
  Part_.Release();
  Invalidate();
}

}  // namespace lu
