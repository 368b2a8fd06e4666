// The glass button's look cache, kept out of its published header: the blurred halo masks
// of its content and of its drop-down arrow, each with what it was drawn from, and the
// scratch the blur works in. A paint whose sources did not change reuses the masks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/glass/GlassBlur.h"
#include "controls/glassbutton/GlassTypes.h"
#include "graphics/BoxBlur.h"
#include "graphics/Geometry.h"
#include "graphics/Scale.h"
#include "host/drawing/ImgList.h"
#include "host/gdi/FontDesc.h"

namespace lu {

// What a halo mask is drawn from; a kept mask serves while this stays the same.
struct TGlassHaloSource {
  std::string Caption;
  host::TFontDesc Font;
  std::uint64_t FontGeneration = 0;
  gfx::TRect TextRect;
  TTextAlign Align = TTextAlign::taLeft;
  unsigned Format = 0;  // the caption's text flags, the accelerator's underline among them
  const host::TCustomImageList* Images = nullptr;
  std::int32_t ImageIndex = -1;
  gfx::TScale Scale;
  int ImagesVersion = 0;
  gfx::TPoint Glyph;
  bool WithArrow = false;
  gfx::TPoint Arrow;
  TShadowStyle Style = TShadowStyle::ssNone;
  int Blur = 0;
  bool Mirrored = false;  // the mask lies at the other end and a drop shadow falls left
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TGlassHaloSource&, const TGlassHaloSource&) = default;
};

// A blurred halo mask, one byte a pixel, with its source.
struct TGlassHalo {
  bool Valid = false;
  TGlassHaloSource Source;
  std::vector<std::uint8_t> Mask;
};

struct TGlassHaloCache {
  TGlassHalo Content;
  TGlassHalo Arrow;
  TGlassHaloSource ContentSource;  // refilled on every paint
  TBlurRowsScratch BlurScratch;
};

}  // namespace lu
