/*
 * Derives the colours of a frame and its edges purely by chaining two-colour blends, without
 * touching any bitmap or keeping state.
 */
#include "controls/glass/GlassFrameColors.h"

#include "host/gdi/SystemColors.h"

namespace lu {

gfx::TColor AdaptiveFrameColor(gfx::TColor topLeft, gfx::TColor topRight, gfx::TColor bottomRight,
                               gfx::TColor bottomLeft, gfx::TColor colorFrame) {
  using host::BlendColor;
  const gfx::TColor leftEdge = BlendColor(bottomLeft, topLeft, 50);
  const gfx::TColor topEdge = BlendColor(topLeft, topRight, 50);
  const gfx::TColor rightEdge = BlendColor(topRight, bottomRight, 50);
  const gfx::TColor bottomEdge = BlendColor(bottomLeft, bottomRight, 50);
  const gfx::TColor firstHalf = BlendColor(leftEdge, topEdge, 50);
  const gfx::TColor secondHalf = BlendColor(rightEdge, bottomEdge, 50);
  // Each corner went into two edge averages, so all four weigh a quarter here, apart from
  // rounding. The last blend halves that to an eighth each, against one half for colorFrame.
  const gfx::TColor background = BlendColor(firstHalf, secondHalf, 50);
  return BlendColor(background, colorFrame, 50);
}

gfx::TColor InnerRingColor(gfx::TColor frameColor) {
  return host::BlendColor(frameColor, gfx::clWhite, 50);
}

TPressedEdgeColors PressedEdgeColors(gfx::TColor frameColor) {
  using host::BlendColor;
  TPressedEdgeColors colors{};
  colors.Dark = BlendColor(frameColor, gfx::clBlack, 75);
  colors.Light = BlendColor(frameColor, gfx::clWhite, 75);
  colors.Outline = BlendColor(frameColor, gfx::clWhite, 45);
  // Needs Outline to be set already. It blends two mixtures of the frame colour and white, so a
  // change to Outline also shifts Dot.
  colors.Dot = BlendColor(colors.Outline, BlendColor(frameColor, gfx::clWhite, 35), 25);
  return colors;
}

}  // namespace lu
