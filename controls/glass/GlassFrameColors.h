// Colours of a glass frame, its inner ring and its pressed edges.
#pragma once

#include "graphics/Color.h"

namespace lu {

// Frame colour that adapts to the background: the four corner pixels are averaged pairwise
// along the edges, then the edge averages, then the two halves, and the result is mixed half
// and half with colorFrame.
gfx::TColor AdaptiveFrameColor(gfx::TColor topLeft, gfx::TColor topRight, gfx::TColor bottomRight,
                               gfx::TColor bottomLeft, gfx::TColor colorFrame);

// The light ring inside the frame: half frame colour, half white.
gfx::TColor InnerRingColor(gfx::TColor frameColor);

struct TPressedEdgeColors {
  gfx::TColor Dark;     // top and left of the sunken edge
  gfx::TColor Light;    // right and bottom of the sunken edge
  gfx::TColor Outline;  // the flat pressed outline
  gfx::TColor Dot;      // the single pixels inside the flat outline's corners
};

TPressedEdgeColors PressedEdgeColors(gfx::TColor frameColor);

}  // namespace lu
