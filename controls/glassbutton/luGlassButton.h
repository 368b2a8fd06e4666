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
  bool AltFocus() const { return AltFocus_; }
  void SetAltFocus(bool value);
  bool AltRender() const { return AltRender_; }
  void SetAltRender(bool value);
  bool Arrow() const { return Arrow_; }
  void SetArrow(bool value);
  gfx::TColor Color() const { return Color_; }
  void SetColor(gfx::TColor value);
  gfx::TColor ColorDown() const { return ColorDown_; }
  void SetColorDown(gfx::TColor value);
  gfx::TColor ColorFocused() const { return ColorFocused_; }
  void SetColorFocused(gfx::TColor value);
  gfx::TColor ColorFrame() const { return ColorFrame_; }
  void SetColorFrame(gfx::TColor value);
  gfx::TColor ColorShadow() const { return ColorGlow_; }
  void SetColorShadow(gfx::TColor value);
  gfx::TColor ColorDisabled() const { return DisabledColor_; }
  void SetColorDisabled(gfx::TColor value);
  bool Down() const { return Part_.Down(); }
  void SetDown(bool value);
  TPopupAlignment DropDownAlignment() const { return PopupAlignment_; }
  void SetDropDownAlignment(TPopupAlignment value) { PopupAlignment_ = value; }
  host::TPopupMenu* DropDownMenu() const { return PopupMenu_; }
  void SetDropDownMenu(host::TPopupMenu* value);
  bool DuoStyle() const { return DuoStyle_; }
  void SetDuoStyle(bool value);
  void SetEnabled(bool value) override;
  // Milliseconds a change of state (hot, pressed, focused, the drop-down part) takes to fade
  // from the old look to the new one; 0, the default, and a desktop without animations show
  // it at once. Held to 0..kMaxFadeTime (a minute).
  static constexpr int kMaxFadeTime = 60'000;
  int FadeTime() const { return FadeTime_; }
  void SetFadeTime(int value);
  bool Flat() const { return Flat_; }
  void SetFlat(bool value);
  bool FlatDown() const { return FlatDown_; }
  void SetFlatDown(bool value);
  bool Glossy() const { return Glossy_; }
  void SetGlossy(bool value);
  std::uint8_t GlossyLevel() const { return GlossyLevel_; }
  // Held to 0..kMaxGlossyLevel.
  void SetGlossyLevel(int value);
  static constexpr int kMaxGlossyLevel = 100;
  // False only for a button whose level was never assigned: it reads 37 and paints with gloss
  // strength 0, where an assigned 37 paints with 72.
  bool GlossyLevelAssigned() const { return Gloss_ != 0 || GlossyLevel_ != kNewGlossyLevel; }
  static constexpr std::uint8_t kNewGlossyLevel = 37;
  TGlyphPos GlyphPos() const { return GlyphPos_; }
  void SetGlyphPos(TGlyphPos value);
  TImageIndex ImageIndex() const { return ImageIndex_; }
  // Held to at least kNoImage.
  void SetImageIndex(TImageIndex value);
  static constexpr TImageIndex kNoImage = -1;
  // The distances (ImageOffset, ImageSpacing, PopupOffset) are held to ±kMaxDistance and
  // LightHeight to 0..kMaxDistance: no layout sum of them can overflow.
  static constexpr int kMaxDistance = host::MaxControlSide;
  int ImageOffset() const { return ImageOffset_; }
  void SetImageOffset(int value);
  host::TCustomImageList* Images() const { return Images_; }
  void SetImages(host::TCustomImageList* value);
  int ImageSpacing() const { return ImageSpacing_; }
  void SetImageSpacing(int value);
  int LightHeight() const { return LightHeight_; }
  void SetLightHeight(int value);
  int PopupOffset() const { return PopupOff_; }
  void SetPopupOffset(int value) { PopupOff_ = std::clamp(value, -kMaxDistance, kMaxDistance); }
  TShadowStyle ShadowStyle() const { return ShadowStyle_; }
  void SetShadowStyle(TShadowStyle value);
  TTextAlign TextAlign() const { return TextAlign_; }
  void SetTextAlign(TTextAlign value);
  bool SingleBorder() const { return SingleBorder_; }
  void SetSingleBorder(bool value);

  // The button's own events; OnMouseEnter and OnMouseLeave replace the base control's.
  host::TNotifyEvent OnBeforePopup;
  host::TNotifyEvent OnPopup;
  host::TNotifyEvent OnMouseEnter;
  host::TNotifyEvent OnMouseLeave;

  // The reading direction, set at run time by whatever shows the button (never published nor
  // stored): right to left lays the button out as the mirror image of itself — the drop-down
  // part and its arrow at the left edge, a left glyph on the right and the other way round,
  // a left caption aligned right and the other way round — and opens the menu aligned with
  // the button's right edge where DropDownAlignment says left (and the other way round).
  bool RightToLeft() const { return RightToLeft_; }
  void SetRightToLeft(bool value);
  // The part of the button at client column x, as the pointer finds it: the drop-down part
  // is the strip of InputWidth - 1 columns at the right edge, or mirrored at the left one.
  TButtonPart PartAt(int x) const;
  // The menu's alignment as it opens: DropDownAlignment, mirrored right to left.
  TPopupAlignment ShownDropDownAlignment() const;

  // Records the click's origin and runs the click hook.
  void DoClick(host::TObject* sender, TClickStyle clickStyle);
  // Opens the drop-down menu as input would.
  void ShowPopup();
  // Which part is hot or held, as a host toolkit reads it for its own state flags.
  const TPressablePart& Pressable() const { return Part_; }
  // Lets a host toolkit's own button state drive the part in place of the button's input
  // hooks (its press, release, cancel, checked state); the button repaints when the look
  // changed.
  template <class Change>
  void DrivePressable(Change&& change) {
    const TPressablePart before = Part_;
    std::forward<Change>(change)(Part_);
    if (!Part_.SameLook(before)) Invalidate();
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

  // Rendering: describes the look, captures the parent into Bmp_, paints the look over it
  // and copies Bmp_ to the window.
  void PaintButton();
  // The device scale the button draws its glyph and drop-down arrow at: its form's
  // (IFormSite::DeviceScale), 1 without a form.
  gfx::TScale DeviceScale() const;

  // Translucent fill renderers (bound into AlphaRender_ by AltRender).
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

  TAlphaRender AlphaRender_;
  bool InCreate_ = false;
  // Which part is hot or held, the menu, the mouse click, the pointer (controls/glass).
  TPressablePart Part_;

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
  // Fade steps (GlassButtonFade.cpp). What the render about to run does with the look it
  // described: paint it (None), start a fade to it from what shows, or show the next frame
  // of the fade under way to it. Decided before the bitmap changes, as it holds what shows.
  enum class TFadeStep { None, Start, Continue };
  TFadeStep PlanFade();
  bool MayAnimate() const;
  // After a render: the look it showed, and the next frame asked for while a fade runs.
  void NoteShownLook();
  void AnimationFrame();
  // Input steps.
  void ShowDropDown(host::TMenuOpening opening);
  void MoveFocus(bool forward);
  void MouseEntered(host::TMessage& message);
  void MouseLeft(host::TMessage& message);
  // The part whose menu opens.
  TButtonPart MenuPart() const;
  // Presses, clicks and ShowPopup take the focus when the button is a tab stop.
  void TakeFocusFromInput();
  // Opens the drop-down menu once the current message has been handled.
  void PostShowDropDown(host::TMenuOpening opening);
  // What a click on the main part does, for a mnemonic (ByKeyboard) or a reader's "click".
  void ClickByAccelerator(host::TMenuOpening opening);
  // The system colour table changed: colours given as system colours are resolved again.
  void SystemColorsChanged();

  bool AltFocus_ = false;
  bool AltRender_ = false;
  bool Arrow_ = false;
  int BlurLevel_ = 0;
  std::unique_ptr<host::TBitmap> Bmp_;
  TClickStyle ClickStyle_ = TClickStyle::csLeft;
  gfx::TColor Color_ = 0;
  // What Color and ColorFrame were given; a system colour among them follows the table.
  gfx::TColor ColorSource_ = 0;
  gfx::TColor ColorFrameSource_ = 0;
  gfx::TColor ColorDown_ = 0;
  gfx::TColor ColorFocused_ = 0;
  gfx::TColor ColorFrame_ = 0;
  gfx::TColor ColorGlow_ = 0;
  gfx::TColor DisabledColor_ = 0;
  bool DuoStyle_ = false;
  int FadeTime_ = 0;
  bool Flat_ = false;
  bool FlatDown_ = false;
  int Gloss_ = 0;
  bool Glossy_ = false;
  std::uint8_t GlossyLevel_ = 0;
  TGlyphPos GlyphPos_ = TGlyphPos::gpTop;
  std::unique_ptr<host::TChangeLink> ImageChangeLink_;
  TImageIndex ImageIndex_ = 0;
  bool ImageIndexGivenWhileLoading_ = false;
  host::TCustomImageList* Images_ = nullptr;
  int ImageOffset_ = 0;
  int ImageSpacing_ = 0;
  int LightHeight_ = 0;
  TPopupAlignment PopupAlignment_ = TPopupAlignment::paLeft;
  bool RightToLeft_ = false;
  host::TPopupMenu* PopupMenu_ = nullptr;
  int PopupOff_ = 0;
  TShadowStyle ShadowStyle_ = TShadowStyle::ssNone;
  bool SingleBorder_ = false;
  TTextAlign TextAlign_ = TTextAlign::taLeft;
  // Diagnostics: how many renders ran, to tell direct renders from requested repaints.
  int RenderCount_ = 0;
  int ImagesVersion_ = 0;  // counts changes of the image list's pictures
  // What the renders keep: the look, its layout, the halo masks, the resolved shadow colour
  // (GlassButtonLook.h).
  std::unique_ptr<TGlassButtonRender> Render_;
};

// Focus light rising from the bottom centre of the whole bitmap.
void DrawFocusLight(host::TBitmap* bitmap, std::uint16_t level, gfx::TColor color, int lightHeight);
// The drop-down arrow symbol in the canvas's pen colour, relative to (x, y); at a device
// scale every pixel of it becomes a block of the scaled pixel's size.
void DrawArrow(host::TCanvas& canvas, int x, int y);
void DrawArrow(host::TCanvas& canvas, int x, int y, gfx::TScale scale);

}  // namespace lu
