// TluGlassButton: a push button that draws every pixel of itself — a translucent, glossy
// face over whatever its parent shows beneath it, an anti-aliased rounded frame, a glyph
// from an image list, a caption, a drop-down arrow and a glow or drop shadow — with an
// input state machine for hover, press, keyboard focus, two-part buttons and a drop-down
// menu.
// Implemented in luGlassButton.cpp (properties, links), GlassButtonPaint.cpp (the render),
// GlassLookPaint.cpp and GlassLookContent.cpp (the look: frame, fills, glyph, caption, halo)
// and GlassButtonInput.cpp (mouse, keys, drop-down menu).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "controls/glass/PressablePart.h"
#include "controls/glassbutton/GlassTypes.h"
#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/Scale.h"
#include "host/drawing/Bitmap.h"
#include "host/drawing/ImgList.h"
#include "host/window/Controls.h"
#include "host/window/Menus.h"

namespace lu {

using host::TPopupAlignment;
struct TGlassButtonLook;
struct TGlassButtonRender;

// The message a button posts to itself to open its drop-down menu.
constexpr unsigned WM_SHOWDROPDOWN = host::WM_USER + 0x514;

class TluGlassButton : public host::TCustomControl {
 public:
  explicit TluGlassButton(host::TComponent* owner);
  ~TluGlassButton() override;
  std::string_view ClassName() const override { return "TluGlassButton"; }

  // Published properties (reading returns the field).
  bool AltFocus() const { return FAltFocus; }
  void SetAltFocus(bool value);
  bool AltRender() const { return FAltRender; }
  void SetAltRender(bool value);
  bool Arrow() const { return FArrow; }
  void SetArrow(bool value);
  gfx::TColor Color() const { return FColor; }
  void SetColor(gfx::TColor value);
  gfx::TColor ColorDown() const { return FColorDown; }
  void SetColorDown(gfx::TColor value);
  gfx::TColor ColorFocused() const { return FColorFocused; }
  void SetColorFocused(gfx::TColor value);
  gfx::TColor ColorFrame() const { return FColorFrame; }
  void SetColorFrame(gfx::TColor value);
  gfx::TColor ColorShadow() const { return FColorGlow; }
  void SetColorShadow(gfx::TColor value);
  gfx::TColor ColorDisabled() const { return FDisabledColor; }
  void SetColorDisabled(gfx::TColor value);
  bool Down() const { return FPart.Down(); }
  void SetDown(bool value);
  TPopupAlignment DropDownAlignment() const { return FPopupAlignment; }
  void SetDropDownAlignment(TPopupAlignment value) { FPopupAlignment = value; }
  host::TPopupMenu* DropDownMenu() const { return FPopupMenu; }
  void SetDropDownMenu(host::TPopupMenu* value);
  bool DuoStyle() const { return FDuoStyle; }
  void SetDuoStyle(bool value);
  void SetEnabled(bool value) override;
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  bool FlatDown() const { return FFlatDown; }
  void SetFlatDown(bool value);
  bool Glossy() const { return FGlossy; }
  void SetGlossy(bool value);
  std::uint8_t GlossyLevel() const { return FGlossyLevel; }
  // Held to 0..kMaxGlossyLevel.
  void SetGlossyLevel(int value);
  static constexpr int kMaxGlossyLevel = 100;
  // False only for a button whose level was never assigned: it reads 37 and paints with gloss
  // strength 0, where an assigned 37 paints with 72.
  bool GlossyLevelAssigned() const { return FGloss != 0 || FGlossyLevel != kNewGlossyLevel; }
  static constexpr std::uint8_t kNewGlossyLevel = 37;
  TGlyphPos GlyphPos() const { return FGlyphPos; }
  void SetGlyphPos(TGlyphPos value);
  TImageIndex ImageIndex() const { return FImageIndex; }
  // Held to at least kNoImage.
  void SetImageIndex(TImageIndex value);
  static constexpr TImageIndex kNoImage = -1;
  // The distances (ImageOffset, ImageSpacing, PopupOffset) are held to ±kMaxDistance and
  // LightHeight to 0..kMaxDistance: no layout sum of them can overflow.
  static constexpr int kMaxDistance = host::MaxControlSide;
  int ImageOffset() const { return FImageOffset; }
  void SetImageOffset(int value);
  host::TCustomImageList* Images() const { return FImages; }
  void SetImages(host::TCustomImageList* value);
  int ImageSpacing() const { return FImageSpacing; }
  void SetImageSpacing(int value);
  int LightHeight() const { return FLightHeight; }
  void SetLightHeight(int value);
  int PopupOffset() const { return FPopupOff; }
  void SetPopupOffset(int value) { FPopupOff = std::clamp(value, -kMaxDistance, kMaxDistance); }
  TShadowStyle ShadowStyle() const { return FShadowStyle; }
  void SetShadowStyle(TShadowStyle value);
  TTextAlign TextAlign() const { return FTextAlign; }
  void SetTextAlign(TTextAlign value);
  bool SingleBorder() const { return FSingleBorder; }
  void SetSingleBorder(bool value);

  // The button's own events; OnMouseEnter and OnMouseLeave replace the base control's.
  host::TNotifyEvent OnBeforePopup;
  host::TNotifyEvent OnPopup;
  host::TNotifyEvent OnMouseEnter;
  host::TNotifyEvent OnMouseLeave;

  // Records the click's origin and runs the click hook.
  void DoClick(host::TObject* sender, TClickStyle clickStyle);
  // Opens the drop-down menu as input would.
  void ShowPopup();
  // Which part is hot or held, as a host toolkit reads it for its own state flags.
  const TPressablePart& Pressable() const { return FPart; }
  // Lets a host toolkit's own button state drive the part in place of the button's input
  // hooks (its press, release, cancel, checked state); the button repaints when the look
  // changed.
  template <class Change>
  void DrivePressable(Change&& change) {
    const TPressablePart before = FPart;
    std::forward<Change>(change)(FPart);
    if (!FPart.SameLook(before)) Invalidate();
  }
  // Handler of the image-list change link.
  void ImageListChange(host::TObject* sender);
  // Beyond the framework's share, the button takes the action's ImageIndex: always when
  // the action is bound or changes, and while loading unless a value was given to the index
  // by then (−1, no image, counts as none given).
  void ActionChange(host::TObject* sender, bool checkDefaults) override;
  void Loaded() override;

  // To a reader the button is a push button named by its caption, or a toggle button while
  // Down shows; "click" does what a click on it does, and "press" opens its drop-down menu.
  host::TAccessibleDescription Describe() const override;
  bool DoAccessibleAction(std::string_view action) override;

  // Rendering: describes the look, captures the parent into FBmp, paints the look over it
  // and copies FBmp to the window.
  void PaintButton();
  // The device scale the button draws its glyph and drop-down arrow at: its form's
  // (IFormSite::DeviceScale), 1 without a form.
  gfx::TScale DeviceScale() const;

  // Translucent fill renderers (bound into FAlphaRender by AltRender).
  void RenderAlpha(host::TBitmap* ABitmap, gfx::TRect ARect, gfx::TColor AColor, std::uint8_t Alpha);
  void RenderAltAlpha(host::TBitmap* ABitmap, gfx::TRect ARect, gfx::TColor AColor, std::uint8_t Alpha);

  void WndProc(host::TMessage& message) override;

 protected:
  void PaintWindow(host::HDC dc) override;
  void Click() override;
  void KeyDown(std::uint16_t& key, host::TShiftState shift) override;
  void KeyUp(std::uint16_t& key, host::TShiftState shift) override;
  void MouseDown(host::TMouseButton button, host::TShiftState shift, int x, int y) override;
  void MouseUp(host::TMouseButton button, host::TShiftState shift, int x, int y) override;
  void MouseMove(host::TShiftState shift, int x, int y) override;
  void Resize() override;
  void Notification(host::TComponent* component, host::TOperation operation) override;
  void Retire() override;
  // Scales the button's own distances (glyph offset and spacing, focus light height, menu
  // offset) with its bounds and font.
  void ChangeScale(int m, int d) override;

  TAlphaRender FAlphaRender;
  bool FInCreate = false;
  // Which part is hot or held, the menu, the mouse click, the pointer (controls/glass).
  TPressablePart FPart;

 private:
  // Stores a property value and requests a repaint, without comparing with the old one.
  template <class T>
  void StoreAndRepaint(T& field, T value) {
    field = value;
    Invalidate();
  }
  friend struct TluGlassButtonAccess;  // test access to the private fields
  friend struct TluGlassButtonStateAccess;  // test access for the state and input tests

  // Rendering steps: what the button shows now, as the plain look the paint draws
  // (GlassButtonLook.h), filled in place; and its parent's image beneath it.
  void DescribeLook(TGlassButtonLook& look) const;
  void DrawParentImage(host::TCanvas& canvas);
  // Input steps.
  void ShowDropDown(host::TMenuOpening opening);
  void MoveFocus(bool forward);
  void MouseEntered(host::TMessage& message);
  void MouseLeft(host::TMessage& message);
  // The part of the button at client column x for input; the part whose menu opens.
  TButtonPart PartAt(int x) const;
  TButtonPart MenuPart() const;
  // Presses, clicks and ShowPopup take the focus when the button is a tab stop.
  void TakeFocusFromInput();
  // Opens the drop-down menu once the current message has been handled.
  void PostShowDropDown(host::TMenuOpening opening);
  // What a click on the main part does, for a mnemonic (ByKeyboard) or a reader's "click".
  void ClickByAccelerator(host::TMenuOpening opening);
  // The system colour table changed: colours given as system colours are resolved again.
  void SystemColorsChanged();

  bool FAltFocus = false;
  bool FAltRender = false;
  bool FArrow = false;
  int FBlurLevel = 0;
  std::unique_ptr<host::TBitmap> FBmp;
  TClickStyle FClickStyle = TClickStyle::csLeft;
  gfx::TColor FColor = 0;
  // What Color and ColorFrame were given; a system colour among them follows the table.
  gfx::TColor FColorSource = 0;
  gfx::TColor FColorFrameSource = 0;
  gfx::TColor FColorDown = 0;
  gfx::TColor FColorFocused = 0;
  gfx::TColor FColorFrame = 0;
  gfx::TColor FColorGlow = 0;
  gfx::TColor FDisabledColor = 0;
  bool FDuoStyle = false;
  bool FFlat = false;
  bool FFlatDown = false;
  int FGloss = 0;
  bool FGlossy = false;
  std::uint8_t FGlossyLevel = 0;
  TGlyphPos FGlyphPos = TGlyphPos::gpTop;
  std::unique_ptr<host::TChangeLink> FImageChangeLink;
  TImageIndex FImageIndex = 0;
  bool FImageIndexGivenWhileLoading = false;
  host::TCustomImageList* FImages = nullptr;
  int FImageOffset = 0;
  int FImageSpacing = 0;
  int FLightHeight = 0;
  TPopupAlignment FPopupAlignment = TPopupAlignment::paLeft;
  host::TPopupMenu* FPopupMenu = nullptr;
  int FPopupOff = 0;
  TShadowStyle FShadowStyle = TShadowStyle::ssNone;
  bool FSingleBorder = false;
  TTextAlign FTextAlign = TTextAlign::taLeft;
  // Diagnostics: how many renders ran, to tell direct renders from requested repaints.
  int FRenderCount = 0;
  int FImagesVersion = 0;  // counts changes of the image list's pictures
  // What the renders keep: the look, its layout, the halo masks, the resolved shadow colour
  // (GlassButtonLook.h).
  std::unique_ptr<TGlassButtonRender> FRender;
};

// Focus light rising from the bottom centre of the whole bitmap.
void DrawFocusLight(host::TBitmap* bitmap, std::uint16_t level, gfx::TColor color, int lightHeight);
// The drop-down arrow symbol in the canvas's pen colour, relative to (x, y); at a device
// scale every pixel of it becomes a block of the scaled pixel's size.
void DrawArrow(host::TCanvas& canvas, int x, int y);
void DrawArrow(host::TCanvas& canvas, int x, int y, gfx::TScale scale);

}  // namespace lu
