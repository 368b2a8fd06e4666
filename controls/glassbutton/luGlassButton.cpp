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

// Render_ is created in the initializer list because the body already writes through it. SetBounds
// has to run before the lines that read Height(), since the text rectangle and the focus light
// both start at the full button height.
TluGlassButton::TluGlassButton(host::TComponent* owner)
    : host::TCustomControl(owner), Render_(std::make_unique<TGlassButtonRender>()) {
  InCreate_ = true;
  SetBounds(Left(), Top(), 75, 25);
  ControlStyle().Include(host::TControlStyleFlag::csSetCaption);
  ControlStyle().Include(host::TControlStyleFlag::csDoubleClicks);
  // Color_ and ColorFrame_ hold resolved RGB values, while ColorSource_ and ColorFrameSource_ hold
  // the values as assigned. The two defaults are plain RGB, so both members of each pair start out
  // equal.
  Color_ = 0x00FFFFFF;
  ColorFrame_ = 0x00808080;
  ColorSource_ = Color_;
  ColorFrameSource_ = ColorFrame_;
  ColorDown_ = 0x00000000;
  ColorFocused_ = 0x0000FFFF;
  ColorGlow_ = 0x00000000;
  Render_->Cache.Layout.TextRect.Top = 0;
  Render_->Cache.Layout.TextRect.Bottom = Height();
  // This binding has to agree with AltRender_, which starts false; SetAltRender later changes the
  // two together.
  AlphaRender_ = TAlphaRender::Bind(this, &TluGlassButton::RenderAlpha);
  AltFocus_ = false;
  AltRender_ = false;
  Bmp_ = std::make_unique<host::TBitmap>();
  Arrow_ = false;
  BlurLevel_ = 1;
  DisabledColor_ = 0x00C0C0C0;
  DuoStyle_ = false;
  Flat_ = true;
  FlatDown_ = false;
  Glossy_ = false;
  GlossyLevel_ = kNewGlossyLevel;
  GlyphPos_ = gpLeft;
  ImageChangeLink_ = std::make_unique<host::TChangeLink>();
  ImageChangeLink_->OnChange = host::TNotifyEvent::Bind(this, &TluGlassButton::ImageListChange);
  ImageOffset_ = 4;
  ImageSpacing_ = 4;
  PopupAlignment_ = paLeft;
  PopupOff_ = 0;
  ShadowStyle_ = ssNone;
  SingleBorder_ = false;
  TextAlign_ = taCenter;
  LightHeight_ = Height();
  SetParentFont(true);
  InCreate_ = false;
}

TluGlassButton::~TluGlassButton() {
  BeginDestroy();
  // The change link unregisters itself from the image list it is registered with.
  ImageChangeLink_.reset();
  // Pixels are reclaimed only if a window handle already exists, and the existing one is passed
  // along, so destruction never creates a window just to clean up after it.
  if (host::IControlServices* services = Services(); services != nullptr && HandleAllocated())
    services->ReclaimKeptPixels(ExistingHandle());
  Bmp_.reset();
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

void TluGlassButton::SetAltFocus(bool value) { StoreAndRepaint(AltFocus_, value); }

// The flag and the bound renderer change together, because a look painter that is given a fill
// event calls that event and consults its own alternate flag only when the event is empty.
// Whatever AlphaRender_ was bound to before is replaced.
void TluGlassButton::SetAltRender(bool value) {
  AltRender_ = value;
  AlphaRender_ = value ? TAlphaRender::Bind(this, &TluGlassButton::RenderAltAlpha)
                      : TAlphaRender::Bind(this, &TluGlassButton::RenderAlpha);
  Invalidate();
}

void TluGlassButton::SetArrow(bool value) {
  StoreAndRepaint(Arrow_, value);
  // An arrow makes Down ineffective.
  AccessibleChanged(host::TAccessibleChange::Role);
  AccessibleChanged(host::TAccessibleChange::States);
}

// The assigned value is kept beside the resolved one so that SystemColorsChanged can resolve a
// system colour again; with only the RGB result, the button would stay in the old theme's colour.
void TluGlassButton::SetColor(gfx::TColor value) {
  ColorSource_ = value;
  Color_ = gfx::ColorToRGB(value, SystemColors());
  Invalidate();
}

void TluGlassButton::SetColorDown(gfx::TColor value) { StoreAndRepaint(ColorDown_, value); }

void TluGlassButton::SetColorFocused(gfx::TColor value) { StoreAndRepaint(ColorFocused_, value); }

void TluGlassButton::SetColorFrame(gfx::TColor value) {
  ColorFrameSource_ = value;
  ColorFrame_ = gfx::ColorToRGB(value, SystemColors());
  Invalidate();
}

// ColorGlow_ keeps the value as assigned, and the renderer gets the resolved pixel. Red sits in
// the lowest byte of a TColor: 0x00804020 gives R 0x20, G 0x40 and B 0x80.
void TluGlassButton::SetColorShadow(gfx::TColor value) {
  ColorGlow_ = value;
  const gfx::TColor c = gfx::ColorToRGB(value, SystemColors());
  gfx::TRGB24& shadow = Render_->ShadowColor;
  shadow.R = static_cast<std::uint8_t>(c & 0xFF);
  shadow.G = static_cast<std::uint8_t>((c >> 8) & 0xFF);
  shadow.B = static_cast<std::uint8_t>((c >> 16) & 0xFF);
  Invalidate();
}

void TluGlassButton::SetColorDisabled(gfx::TColor value) { StoreAndRepaint(DisabledColor_, value); }

void TluGlassButton::SetDown(bool value) {
  Part_.SetDown(value);
  Invalidate();
  AccessibleChanged(host::TAccessibleChange::Role);
  AccessibleChanged(host::TAccessibleChange::States);
}

// The old menu is released before the new one is stored, so the button is registered with at most
// the menu it points to. Assigning the same menu again removes and restores the registration, and
// null simply detaches.
void TluGlassButton::SetDropDownMenu(host::TPopupMenu* value) {
  // Watch the menu so that destroying it leaves no dangling reference.
  if (PopupMenu_) PopupMenu_->RemoveFreeNotification(this);
  PopupMenu_ = value;
  if (PopupMenu_) PopupMenu_->FreeNotification(this);
  AccessibleChanged(host::TAccessibleChange::Actions);
  AccessibleChanged(host::TAccessibleChange::States);
}

void TluGlassButton::SetDuoStyle(bool value) { StoreAndRepaint(DuoStyle_, value); }

void TluGlassButton::SetEnabled(bool value) {
  host::TCustomControl::SetEnabled(value);
  Invalidate();
}

void TluGlassButton::SetFlat(bool value) { StoreAndRepaint(Flat_, value); }

void TluGlassButton::SetFlatDown(bool value) { StoreAndRepaint(FlatDown_, value); }

void TluGlassButton::SetGlossy(bool value) { StoreAndRepaint(Glossy_, value); }

void TluGlassButton::SetGlossyLevel(int value) {
  const int level = std::clamp(value, 0, kMaxGlossyLevel);
  GlossyLevel_ = static_cast<std::uint8_t>(level);
  // Level × 2.55 truncated; for 0..100 this is exactly level × 255 div 100.
  const int strength = level * 255 / 100;
  // The strength is scaled down so that its top value is 196 instead of 255. Level 100 gives 255
  // and then 196; level 50 gives 127 and then about 97.6, which gfx::MulDiv turns into a whole
  // number.
  Gloss_ = gfx::MulDiv(strength, 196, 255);
  Invalidate();
}

void TluGlassButton::SetGlyphPos(TGlyphPos value) { StoreAndRepaint(GlyphPos_, value); }

void TluGlassButton::SetImageIndex(TImageIndex value) {
  // Noted before the early return below, so that a value streamed in during loading counts as
  // given even when it equals the current index.
  NoteGivenWhileLoading(ImageIndexGivenWhileLoading_);
  value = std::max(value, kNoImage);
  if (value == ImageIndex_) return;
  ImageIndex_ = value;
  if (Images_) Invalidate();
}

void TluGlassButton::SetImageOffset(int value) {
  StoreAndRepaint(ImageOffset_, std::clamp(value, -kMaxDistance, kMaxDistance));
}

// One change link serves whichever list is current, so it has to leave the old list before it
// joins the new one. Otherwise the old list would keep reporting to this button. Null leaves the
// button without images.
void TluGlassButton::SetImages(host::TCustomImageList* value) {
  if (Images_) {
    Images_->UnRegisterChanges(ImageChangeLink_.get());
    Images_->RemoveFreeNotification(this);
  }
  Images_ = value;
  if (Images_) {
    Images_->RegisterChanges(ImageChangeLink_.get());
    Images_->FreeNotification(this);
  }
  Invalidate();
}

void TluGlassButton::SetImageSpacing(int value) {
  StoreAndRepaint(ImageSpacing_, std::clamp(value, -kMaxDistance, kMaxDistance));
}

// The focus light's height shows at once, as every other look property: a screen that waited
// for the next render would show a state the button no longer has.
void TluGlassButton::SetLightHeight(int value) { StoreAndRepaint(LightHeight_, std::clamp(value, 0, kMaxDistance)); }

void TluGlassButton::SetShadowStyle(TShadowStyle value) { StoreAndRepaint(ShadowStyle_, value); }

void TluGlassButton::SetTextAlign(TTextAlign value) { StoreAndRepaint(TextAlign_, value); }

void TluGlassButton::SetRightToLeft(bool value) {
  if (value != RightToLeft_) StoreAndRepaint(RightToLeft_, value);
}

void TluGlassButton::SetSingleBorder(bool value) { StoreAndRepaint(SingleBorder_, value); }

// Reports from anything but the current list are ignored. The list pointer stays the same when its
// pictures change, so the counter is what marks the contents as new.
void TluGlassButton::ImageListChange(host::TObject* sender) {
  if (sender == nullptr || sender != Images_) return;
  ++ImagesVersion_;
  Invalidate();
}

void TluGlassButton::ActionChange(host::TObject* sender, bool checkDefaults) {
  host::TCustomControl::ActionChange(sender, checkDefaults);
  auto* action = dynamic_cast<host::TCustomAction*>(sender);
  if (action == nullptr) return;
  // With checkDefaults set, the action's index gives way only to a real index that was given while
  // loading. An index of 3 from loading stays, whereas a 3 assigned afterwards, or -1 from any
  // source, is replaced. Without checkDefaults the action always wins.
  if (!checkDefaults || ImageIndex_ == -1 || !ImageIndexGivenWhileLoading_) SetImageIndex(action->ImageIndex());
}

void TluGlassButton::Loaded() {
  host::TCustomControl::Loaded();
  // Cleared after the base call, so that an ActionChange arriving during that call still sees
  // which index was given. From here on, an action may override the index.
  ImageIndexGivenWhileLoading_ = false;
}

// The pointers are cleared directly instead of through the setters, which would call back into the
// component being removed to unregister from it.
void TluGlassButton::Notification(host::TComponent* component, host::TOperation operation) {
  host::TCustomControl::Notification(component, operation);
  if (operation != host::TOperation::opRemove) return;
  if (component == Images_) Images_ = nullptr;
  if (component == PopupMenu_) {
    PopupMenu_ = nullptr;
    AccessibleChanged(host::TAccessibleChange::Actions);
    AccessibleChanged(host::TAccessibleChange::States);
  }
}

void TluGlassButton::Resize() { Invalidate(); }

// Distances scale by m/d and keep the limits their setters apply: an ImageOffset_ of 4 at 144/96
// becomes 6. The light height may not go below 0, while the other three may be negative. Writing
// the fields directly leaves one repaint at the end.
void TluGlassButton::ChangeScale(int m, int d) {
  host::TCustomControl::ChangeScale(m, d);
  auto scaled = [m, d](int distance, int min) { return std::clamp(host::ScaleValue(distance, m, d), min, kMaxDistance); };
  ImageOffset_ = scaled(ImageOffset_, -kMaxDistance);
  ImageSpacing_ = scaled(ImageSpacing_, -kMaxDistance);
  LightHeight_ = scaled(LightHeight_, 0);
  PopupOff_ = scaled(PopupOff_, -kMaxDistance);
  Invalidate();
}

// Only colours assigned as system colours are resolved again; fixed ones keep their RGB. The
// shadow needs no such test, because ColorGlow_ still holds the assigned value and a fixed colour
// resolves to itself.
void TluGlassButton::SystemColorsChanged() {
  if (gfx::IsSystemColor(ColorSource_)) Color_ = gfx::ColorToRGB(ColorSource_, SystemColors());
  if (gfx::IsSystemColor(ColorFrameSource_)) ColorFrame_ = gfx::ColorToRGB(ColorFrameSource_, SystemColors());
  const gfx::TColor glow = gfx::ColorToRGB(ColorGlow_, SystemColors());
  Render_->ShadowColor = gfx::PixelOf(glow);
  Invalidate();
}

// A case that returns without calling DefaultHandler ends the message here, and the base control's
// WndProc sees only what reaches the default branch.
void TluGlassButton::WndProc(host::TMessage& message) {
  switch (message.Msg) {
    case host::WM_SETFOCUS:
    case host::WM_KILLFOCUS:
      if (TabStop()) Invalidate();
      return;
    case host::WM_ERASEBKGND:
      // A nonzero result tells Windows that the background is taken care of, so it is not erased
      // before painting, which would flicker.
      message.Result = 1;
      return;
    case host::WM_WINDOWPOSCHANGED:
      Invalidate();
      // Default handling comes first, so that Resize and OnResize run after the base control has
      // processed the new position. Resize runs on every such message outside loading, even for a
      // mere move.
      host::TCustomControl::DefaultHandler(message);
      if (!ComponentState().Contains(host::TComponentStateFlag::csLoading)) {
        Resize();
        // A handler assigned to the published OnResize runs when the size really changed.
        if (message.WParam & host::SWP_SIZECHANGED) OnResize(this);
      }
      return;
    case host::WM_GETDLGCODE:
      host::TCustomControl::DefaultHandler(message);
      // Set after the default handler so that it replaces that handler's answer. It makes a dialog
      // send arrow keys to the button instead of using them to move the focus.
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
      // On a match, such as S for the caption "&Save", the result 1 marks the character as
      // handled. Otherwise the result is left untouched, so that the search can go on to other
      // controls.
      if (host::IsAccel(static_cast<std::uint16_t>(message.WParam), Caption())) {
        message.Result = 1;
        ClickByAccelerator(host::TMenuOpening::ByKeyboard);
      }
      return;
    case host::CM_SYSCOLORCHANGE:
      SystemColorsChanged();
      return;
    case host::CM_ANIMATIONFRAME:
      AnimationFrame();
      return;
    default:
      host::TCustomControl::WndProc(message);
  }
}

}  // namespace lu
