// Construction, properties, links and the messages of the glass button. Input lives in
// GlassButtonInput.cpp, rendering in GlassButtonPaint.cpp and the look it paints in
// GlassLookPaint.cpp and GlassLookContent.cpp.
#include "controls/glassbutton/luGlassButton.h"

#include <algorithm>

#include "controls/glassbutton/GlassButtonLook.h"

#include "host/gdi/SystemColors.h"
#include "host/window/Accelerators.h"
#include "host/window/ActnList.h"

namespace lu {

using enum TGlyphPos;
using enum host::TPopupAlignment;
using enum TShadowStyle;
using enum TTextAlign;

TluGlassButton::TluGlassButton(host::TComponent* owner)
    : host::TCustomControl(owner), FRender(std::make_unique<TGlassButtonRender>()) {
  FInCreate = true;
  SetBounds(Left(), Top(), 75, 25);
  ControlStyle().Include(host::TControlStyleFlag::csSetCaption);
  ControlStyle().Include(host::TControlStyleFlag::csDoubleClicks);
  FColor = 0x00FFFFFF;
  FColorFrame = 0x00808080;
  FColorSource = FColor;
  FColorFrameSource = FColorFrame;
  FColorDown = 0x00000000;
  FColorFocused = 0x0000FFFF;
  FColorGlow = 0x00000000;
  FRender->Cache.Layout.TextRect.Top = 0;
  FRender->Cache.Layout.TextRect.Bottom = Height();
  FAlphaRender = TAlphaRender::Bind(this, &TluGlassButton::RenderAlpha);
  FAltFocus = false;
  FAltRender = false;
  FBmp = std::make_unique<host::TBitmap>();
  FArrow = false;
  FBlurLevel = 1;
  FDisabledColor = 0x00C0C0C0;
  FDuoStyle = false;
  FFlat = true;
  FFlatDown = false;
  FGlossy = false;
  FGlossyLevel = kNewGlossyLevel;
  FGlyphPos = gpLeft;
  FImageChangeLink = std::make_unique<host::TChangeLink>();
  FImageChangeLink->OnChange = host::TNotifyEvent::Bind(this, &TluGlassButton::ImageListChange);
  FImageOffset = 4;
  FImageSpacing = 4;
  FPopupAlignment = paLeft;
  FPopupOff = 0;
  FShadowStyle = ssNone;
  FSingleBorder = false;
  FTextAlign = taCenter;
  FLightHeight = Height();
  SetParentFont(true);
  FInCreate = false;
}

TluGlassButton::~TluGlassButton() {
  BeginDestroy();
  // The change link unregisters itself from the image list it is registered with.
  FImageChangeLink.reset();
  FBmp.reset();
}

void TluGlassButton::Retire() {
  BeginDestroy();
  // The button's own events, beside the base control's, reach no freed button.
  OnBeforePopup = nullptr;
  OnPopup = nullptr;
  OnMouseEnter = nullptr;
  OnMouseLeave = nullptr;
  host::TCustomControl::Retire();
}

void TluGlassButton::SetAltFocus(bool value) { StoreAndRepaint(FAltFocus, value); }

void TluGlassButton::SetAltRender(bool value) {
  FAltRender = value;
  FAlphaRender = value ? TAlphaRender::Bind(this, &TluGlassButton::RenderAltAlpha)
                      : TAlphaRender::Bind(this, &TluGlassButton::RenderAlpha);
  Invalidate();
}

void TluGlassButton::SetArrow(bool value) {
  StoreAndRepaint(FArrow, value);
  // An arrow makes Down ineffective.
  AccessibleChanged(host::TAccessibleChange::Role);
  AccessibleChanged(host::TAccessibleChange::States);
}

void TluGlassButton::SetColor(gfx::TColor value) {
  FColorSource = value;
  FColor = gfx::ColorToRGB(value, SystemColors());
  Invalidate();
}

void TluGlassButton::SetColorDown(gfx::TColor value) { StoreAndRepaint(FColorDown, value); }

void TluGlassButton::SetColorFocused(gfx::TColor value) { StoreAndRepaint(FColorFocused, value); }

void TluGlassButton::SetColorFrame(gfx::TColor value) {
  FColorFrameSource = value;
  FColorFrame = gfx::ColorToRGB(value, SystemColors());
  Invalidate();
}

void TluGlassButton::SetColorShadow(gfx::TColor value) {
  FColorGlow = value;
  const gfx::TColor c = gfx::ColorToRGB(value, SystemColors());
  gfx::TRGB24& shadow = FRender->ShadowColor;
  shadow.R = static_cast<std::uint8_t>(c & 0xFF);
  shadow.G = static_cast<std::uint8_t>((c >> 8) & 0xFF);
  shadow.B = static_cast<std::uint8_t>((c >> 16) & 0xFF);
  Invalidate();
}

void TluGlassButton::SetColorDisabled(gfx::TColor value) { StoreAndRepaint(FDisabledColor, value); }

void TluGlassButton::SetDown(bool value) {
  FPart.SetDown(value);
  Invalidate();
  AccessibleChanged(host::TAccessibleChange::Role);
  AccessibleChanged(host::TAccessibleChange::States);
}

void TluGlassButton::SetDropDownMenu(host::TPopupMenu* value) {
  // Watch the menu so that destroying it leaves no dangling reference.
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = value;
  if (FPopupMenu) FPopupMenu->FreeNotification(this);
  AccessibleChanged(host::TAccessibleChange::Actions);
  AccessibleChanged(host::TAccessibleChange::States);
}

void TluGlassButton::SetDuoStyle(bool value) { StoreAndRepaint(FDuoStyle, value); }

void TluGlassButton::SetEnabled(bool value) {
  host::TCustomControl::SetEnabled(value);
  Invalidate();
}

void TluGlassButton::SetFlat(bool value) { StoreAndRepaint(FFlat, value); }

void TluGlassButton::SetFlatDown(bool value) { StoreAndRepaint(FFlatDown, value); }

void TluGlassButton::SetGlossy(bool value) { StoreAndRepaint(FGlossy, value); }

void TluGlassButton::SetGlossyLevel(int value) {
  const int level = std::clamp(value, 0, kMaxGlossyLevel);
  FGlossyLevel = static_cast<std::uint8_t>(level);
  // Level × 2.55 truncated; for 0..100 this is exactly level × 255 div 100.
  const int strength = level * 255 / 100;
  FGloss = gfx::MulDiv(strength, 196, 255);
  Invalidate();
}

void TluGlassButton::SetGlyphPos(TGlyphPos value) { StoreAndRepaint(FGlyphPos, value); }

void TluGlassButton::SetImageIndex(TImageIndex value) {
  NoteGivenWhileLoading(FImageIndexGivenWhileLoading);
  value = std::max(value, kNoImage);
  if (value == FImageIndex) return;
  FImageIndex = value;
  if (FImages) Invalidate();
}

void TluGlassButton::SetImageOffset(int value) {
  StoreAndRepaint(FImageOffset, std::clamp(value, -kMaxDistance, kMaxDistance));
}

void TluGlassButton::SetImages(host::TCustomImageList* value) {
  if (FImages) {
    FImages->UnRegisterChanges(FImageChangeLink.get());
    FImages->RemoveFreeNotification(this);
  }
  FImages = value;
  if (FImages) {
    FImages->RegisterChanges(FImageChangeLink.get());
    FImages->FreeNotification(this);
  }
  Invalidate();
}

void TluGlassButton::SetImageSpacing(int value) {
  StoreAndRepaint(FImageSpacing, std::clamp(value, -kMaxDistance, kMaxDistance));
}

// The focus light's height shows at once, as every other look property: a screen that waited
// for the next render would show a state the button no longer has.
void TluGlassButton::SetLightHeight(int value) { StoreAndRepaint(FLightHeight, std::clamp(value, 0, kMaxDistance)); }

void TluGlassButton::SetShadowStyle(TShadowStyle value) { StoreAndRepaint(FShadowStyle, value); }

void TluGlassButton::SetTextAlign(TTextAlign value) { StoreAndRepaint(FTextAlign, value); }

void TluGlassButton::SetSingleBorder(bool value) { StoreAndRepaint(FSingleBorder, value); }

void TluGlassButton::ImageListChange(host::TObject* sender) {
  if (sender == nullptr || sender != FImages) return;
  ++FImagesVersion;
  Invalidate();
}

void TluGlassButton::ActionChange(host::TObject* sender, bool checkDefaults) {
  host::TCustomControl::ActionChange(sender, checkDefaults);
  auto* action = dynamic_cast<host::TCustomAction*>(sender);
  if (action == nullptr) return;
  if (!checkDefaults || FImageIndex == -1 || !FImageIndexGivenWhileLoading) SetImageIndex(action->ImageIndex());
}

void TluGlassButton::Loaded() {
  host::TCustomControl::Loaded();
  FImageIndexGivenWhileLoading = false;
}

void TluGlassButton::Notification(host::TComponent* component, host::TOperation operation) {
  host::TCustomControl::Notification(component, operation);
  if (operation != host::TOperation::opRemove) return;
  if (component == FImages) FImages = nullptr;
  if (component == FPopupMenu) {
    FPopupMenu = nullptr;
    AccessibleChanged(host::TAccessibleChange::Actions);
    AccessibleChanged(host::TAccessibleChange::States);
  }
}

void TluGlassButton::Resize() { Invalidate(); }

void TluGlassButton::ChangeScale(int m, int d) {
  host::TCustomControl::ChangeScale(m, d);
  auto scaled = [m, d](int distance, int min) { return std::clamp(host::ScaleValue(distance, m, d), min, kMaxDistance); };
  FImageOffset = scaled(FImageOffset, -kMaxDistance);
  FImageSpacing = scaled(FImageSpacing, -kMaxDistance);
  FLightHeight = scaled(FLightHeight, 0);
  FPopupOff = scaled(FPopupOff, -kMaxDistance);
  Invalidate();
}

void TluGlassButton::SystemColorsChanged() {
  if (gfx::IsSystemColor(FColorSource)) FColor = gfx::ColorToRGB(FColorSource, SystemColors());
  if (gfx::IsSystemColor(FColorFrameSource)) FColorFrame = gfx::ColorToRGB(FColorFrameSource, SystemColors());
  const gfx::TColor glow = gfx::ColorToRGB(FColorGlow, SystemColors());
  FRender->ShadowColor = gfx::PixelOf(glow);
  Invalidate();
}

void TluGlassButton::WndProc(host::TMessage& message) {
  switch (message.Msg) {
    case host::WM_SETFOCUS:
    case host::WM_KILLFOCUS:
      if (TabStop()) Invalidate();
      return;
    case host::WM_ERASEBKGND:
      message.Result = 1;
      return;
    case host::WM_WINDOWPOSCHANGED:
      Invalidate();
      host::TCustomControl::DefaultHandler(message);
      if (!ComponentState().Contains(host::TComponentStateFlag::csLoading)) {
        Resize();
        // A handler assigned to the published OnResize runs when the size really changed.
        if (message.WParam & host::SWP_SIZECHANGED) OnResize(this);
      }
      return;
    case host::WM_GETDLGCODE:
      host::TCustomControl::DefaultHandler(message);
      message.Result = host::DLGC_WANTARROWS;
      return;
    case WM_SHOWDROPDOWN:
      // WParam tells a keyboard opening from any other.
      ShowDropDown(message.WParam == static_cast<host::WPARAM>(host::TMenuOpening::ByKeyboard)
                       ? host::TMenuOpening::ByKeyboard
                       : host::TMenuOpening::ByPointer);
      return;
    case host::CM_FONTCHANGED:
    case host::CM_TEXTCHANGED:
      Invalidate();
      return;
    case host::CM_MOUSEENTER:
      MouseEntered(message);
      return;
    case host::CM_MOUSELEAVE:
      MouseLeft(message);
      return;
    case host::CM_CONTROLQUERY:
      message.Result = 1;
      return;
    case host::CM_DIALOGCHAR:
      if (host::IsAccel(static_cast<std::uint16_t>(message.WParam), Caption())) {
        message.Result = 1;
        ClickByAccelerator(host::TMenuOpening::ByKeyboard);
      }
      return;
    case host::CM_SYSCOLORCHANGE:
      SystemColorsChanged();
      return;
    default:
      host::TCustomControl::WndProc(message);
  }
}

}  // namespace lu
