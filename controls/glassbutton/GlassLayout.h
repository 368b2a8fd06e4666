// Placement of a glass button's drop-down arrow, glyph and caption rectangle.
#pragma once

#include "controls/glassbutton/GlassTypes.h"
#include "graphics/Geometry.h"

namespace lu {

struct TGlassLayoutInput {
  int Width = 0;
  int Height = 0;
  bool HasGlyph = false;  // an image list is assigned and the image index is not -1
  int ImageWidth = 0;
  int ImageHeight = 0;
  TGlyphPos GlyphPos = gpLeft;
  int ImageOffset = 4;   // distance of the glyph from the button edge on its side
  int ImageSpacing = 4;  // gap between glyph and caption rectangle
  bool Arrow = false;
  bool DuoStyle = false;
};

struct TGlassLayout {
  int ArrowX = 0;  // origin of the arrow symbol
  int ArrowY = 0;
  int GlyphX = 0;  // top-left corner of the glyph
  int GlyphY = 0;
  gfx::TRect TextRect;  // caption rectangle, not clamped: may be empty or inverted
};

// Width of the drop-down zone kept free at the right edge for Arrow or DuoStyle buttons.
constexpr int ArrowZoneWidth = 18;
// The arrow origin lies this far left of the right edge.
constexpr int ArrowInset = 15;

// Writes every field of layout; without a glyph GlyphX and GlyphY keep their values.
void CalcGlassLayout(const TGlassLayoutInput& input, TGlassLayout& layout);

}  // namespace lu
