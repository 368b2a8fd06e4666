// What a glass button looks like at one render, as plain values, and the functions that
// paint such a look over the parent image already in a bitmap. The button describes itself
// (TluGlassButton::DescribeLook), captures its parent into its bitmap and paints the look;
// a look painted twice over the same parent image gives the same pixels. Kept out of the
// published header, like the cache the paint keeps between renders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/glass/LookFade.h"
#include "controls/glass/PressablePart.h"
#include "controls/glassbutton/GlassHaloCache.h"
#include "controls/glassbutton/GlassLayout.h"
#include "controls/glassbutton/GlassTypes.h"
#include "graphics/Color.h"
#include "graphics/PixelRows.h"
#include "graphics/Scale.h"
#include "host/drawing/Bitmap.h"
#include "host/drawing/ImgList.h"
#include "host/gdi/FontDesc.h"

namespace lu {

struct TGlassButtonLook {
  // The bounds the content is laid out in; the paint covers the bitmap's own size (the
  // client area), which the parent image was captured at.
  int Width = 0;
  int Height = 0;
  gfx::TScale Scale;  // the device scale of glyph, arrow and drop-down part

  // State: the pressable part, focus, design mode, enabled, toggled down.
  TButtonPart HotPart = TButtonPart::None;
  bool Held = false;
  bool Focused = false;
  bool Designing = false;
  bool Enabled = true;
  bool Down = false;

  // Shape.
  bool Flat = true;
  bool FlatDown = false;
  bool Arrow = false;
  bool DuoStyle = false;
  bool SingleBorder = false;

  // Fills: their strength (the low byte of the gloss strength), the gloss band, which of the
  // two fills, and how the focus shows.
  std::uint8_t FillAlpha = 0;
  bool Glossy = false;
  bool AltRender = false;
  bool AltFocus = false;
  int LightHeight = 0;

  // Colours, resolved to RGB except the font's.
  gfx::TColor Color = 0;
  gfx::TColor ColorDown = 0;
  gfx::TColor ColorFocused = 0;
  gfx::TColor ColorFrame = 0;
  gfx::TColor ColorDisabled = 0;
  gfx::TColor FontColor = 0;
  gfx::TRGB24 ShadowColor;

  // Content: glyph, caption and their halo.
  const host::TCustomImageList* Images = nullptr;
  TImageIndex ImageIndex = -1;
  int ImagesVersion = 0;  // changes whenever the image list's pictures do
  TGlyphPos GlyphPos = TGlyphPos::gpLeft;
  int ImageOffset = 4;
  int ImageSpacing = 4;
  // UTF-8, with its accelerator mark: a view of the text its describer holds, which must
  // outlive the paint.
  std::string_view Caption;
  host::TFontDesc Font;
  bool ShowAccelerators = false;
  TTextAlign TextAlign = TTextAlign::taCenter;
  TShadowStyle ShadowStyle = TShadowStyle::ssNone;
  int BlurLevel = 1;

  // Right to left: the look painted as the mirror image of the normal one — the drop-down
  // part, its arrow, the press offset and a drop shadow mirrored with it — with glyph and
  // caption placed mirrored but drawn as they read. TextAlign is the alignment as shown.
  bool Mirrored = false;

  bool HasGlyph() const { return Images != nullptr && ImageIndex != -1; }
  bool Pressed() const { return Held || (Down && !Arrow); }
  friend bool operator==(const TGlassButtonLook&, const TGlassButtonLook&) = default;
};

// Whether next differs from shown in its state (the hot or pressed part, the lasting press,
// the focus) and in nothing else: a change between two looks of one button, which may fade.
// shown is compared in place, without a copy, and left as it was.
bool OnlyStateDiffers(TGlassButtonLook& shown, const TGlassButtonLook& next);

// What the paint keeps from one render to the next: the layout (a look without a glyph
// leaves the glyph's place as it was), the caption in UTF-16, the halo masks and the blur's
// scratch. Nothing in it changes the pixels; it only saves work and allocations.
struct TGlassLookCache {
  TGlassLayout Layout;
  std::u16string CaptionText;
  TGlassHaloCache Halos;
};

// Lays the look out into cache.Layout.
void LayOutLook(const TGlassButtonLook& look, TGlassLookCache& cache);

// Lays out and paints look over the parent image in bitmap. fill paints the translucent
// fills; an empty one paints the look's own (AltRender, Glossy).
void PaintGlassButtonLook(const TGlassButtonLook& look, host::TBitmap& bitmap, TGlassLookCache& cache,
                          const TAlphaRender& fill = {});

// The content steps of PaintGlassButtonLook, over the layout in the cache: the arrow of a
// two-part button with its halo, and glyph, caption and (withArrow) arrow with theirs;
// pressed moves them one pixel down and right unless FlatDown. The arrow of a mirrored look is
// painted as the normal look's, on the bitmap while it is mirrored; its content in place,
// mirrored.
void PaintLookArrow(const TGlassButtonLook& look, host::TBitmap& bitmap, TGlassLookCache& cache, bool pressed);
void PaintLookContent(const TGlassButtonLook& look, host::TBitmap& bitmap, TGlassLookCache& cache, bool pressed,
                      bool withArrow);

// What a button keeps for its renders: the look it describes itself by (refilled in place
// on each render, so that the font's name keeps its storage), the paint's cache, and the shadow
// colour as resolved when it was set or the system colours changed.
struct TGlassButtonRender {
  TGlassButtonLook Look;
  TGlassLookCache Cache;
  gfx::TRGB24 ShadowColor;
  // With a fade time: the look the last render showed (its caption held here), and the fade
  // between looks (controls/glass/LookFade.h).
  TGlassButtonLook Shown;
  std::string ShownCaption;
  bool HasShown = false;
  TLookFade Fade;
};

}  // namespace lu
