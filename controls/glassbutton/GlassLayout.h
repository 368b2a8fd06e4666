// Placement of a glass button's drop-down arrow, glyph and caption rectangle.
#pragma once

#include "controls/glassbutton/GlassTypes.h"
#include "graphics/Geometry.h"
#include "graphics/Scale.h"

namespace lu {

// The drop-down arrow and the part it sits in, at a device scale: each distance is its
// figure at scale 1 times the scale, so that the arrow keeps its place in a part that grows
// with it. Frame lines stay one device pixel whatever the scale.
struct TArrowMetrics {
  int Zone = 18;        // kept free of the caption at the right edge for Arrow or DuoStyle
  int Inset = 15;       // the arrow's origin lies this far left of the right edge
  int Rise = 4;         // and this far above the middle
  int PartWidth = 18;   // the drop-down part of a two-part button, right of its separator
  int InputWidth = 20;  // the pointer is on the drop-down part right of Width - InputWidth
  int HaloWidth = 24;   // the mask that carries a two-part button's arrow halo
};
TArrowMetrics ArrowMetrics(gfx::TScale scale);

struct TGlassLayoutInput {
  int Width = 0;
  int Height = 0;
  bool HasGlyph = false;  // an image list is assigned and the image index is not -1
  int ImageWidth = 0;
  int ImageHeight = 0;
  TGlyphPos GlyphPos = TGlyphPos::gpLeft;
  int ImageOffset = 4;   // distance of the glyph from the button edge on its side
  int ImageSpacing = 4;  // gap between glyph and caption rectangle
  bool Arrow = false;
  bool DuoStyle = false;
  TArrowMetrics ArrowPart;
  // Right to left: every place mirrored across the button's width (the arrow zone at the
  // left edge, a left glyph at the right one).
  bool Mirrored = false;
  gfx::TScale Scale;  // the device scale the arrow is drawn at
};

struct TGlassLayout {
  int ArrowX = 0;  // origin of the arrow symbol
  int ArrowY = 0;
  int GlyphX = 0;  // top-left corner of the glyph
  int GlyphY = 0;
  gfx::TRect TextRect;  // caption rectangle, not clamped: may be empty or inverted
};

// Writes every field of layout; without a glyph GlyphX and GlyphY keep their values.
void CalcGlassLayout(const TGlassLayoutInput& input, TGlassLayout& layout);

// The arrow's origin mirrored across a button width wide at a device scale: the symbol
// covers the same columns counted from the other edge. Mirroring twice gives x again.
int MirroredArrowX(int x, int width, gfx::TScale scale);

}  // namespace lu
