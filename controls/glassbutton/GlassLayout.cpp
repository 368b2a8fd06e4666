#include "controls/glassbutton/GlassLayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lu {

using enum TGlyphPos;

namespace {

// Positions are formed in 64 bits and saturated, so that no property value overflows them.
using TWide = std::int64_t;

int Saturate(TWide value) {
  return static_cast<int>(std::clamp<TWide>(value, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()));
}

// Start of a glyph centred in a span, then moved back by shift. A glyph larger than the
// span starts at the span's edge instead of before it, unshifted.
TWide CentredStart(TWide span, TWide glyphExtent, TWide shift) {
  const TWide room = span - glyphExtent;
  return room < 0 ? 0 : (room >> 1) - shift;
}

gfx::TRect WideRect(TWide left, TWide top, TWide right, TWide bottom) {
  return gfx::Rect(Saturate(left), Saturate(top), Saturate(right), Saturate(bottom));
}

}  // namespace

TArrowMetrics ArrowMetrics(gfx::TScale scale) {
  const TArrowMetrics one;
  if (scale.IsOne()) return one;
  return TArrowMetrics{scale.Apply(one.Zone),      scale.Apply(one.Inset),      scale.Apply(one.Rise),
                       scale.Apply(one.PartWidth), scale.Apply(one.InputWidth), scale.Apply(one.HaloWidth)};
}

namespace {

// Mirrors what the layout placed (the glyph only with a glyph: without one its place is kept
// as it was) across the button's width.
void Mirror(const TGlassLayoutInput& input, TGlassLayout& layout) {
  const TWide w = input.Width;
  layout.ArrowX = MirroredArrowX(layout.ArrowX, input.Width, input.Scale);
  if (input.HasGlyph) layout.GlyphX = Saturate(w - layout.GlyphX - input.ImageWidth);
  const gfx::TRect text = layout.TextRect;
  layout.TextRect = WideRect(w - text.Right, text.Top, w - text.Left, text.Bottom);
}

void LayOutLeftToRight(const TGlassLayoutInput& input, TGlassLayout& layout) {
  const TWide w = input.Width;
  const TWide h = input.Height;
  const TArrowMetrics& arrow = input.ArrowPart;
  const TWide zone = (input.Arrow || input.DuoStyle) ? arrow.Zone : 0;

  layout.ArrowX = Saturate(w - arrow.Inset);
  layout.ArrowY = Saturate((h >> 1) - arrow.Rise);

  if (!input.HasGlyph) {
    layout.TextRect = WideRect(0, 0, w - zone, h);
    return;
  }

  const TWide offset = input.ImageOffset;
  const TWide spacing = input.ImageSpacing;
  // The glyph's extent along the direction in which glyph and caption are stacked.
  const bool stackedVertically = input.GlyphPos == gpTop || input.GlyphPos == gpBottom;
  const TWide stackExtent = stackedVertically ? input.ImageHeight : input.ImageWidth;

  switch (input.GlyphPos) {
    case gpTop:
      layout.GlyphX = Saturate(CentredStart(w, input.ImageWidth, zone / 2));
      layout.GlyphY = Saturate(offset);
      layout.TextRect = WideRect(offset, offset + stackExtent + spacing, w - offset - zone, h);
      break;
    case gpBottom:
      layout.GlyphX = Saturate(CentredStart(w, input.ImageWidth, zone / 2));
      layout.GlyphY = Saturate(h - stackExtent - offset);
      layout.TextRect = WideRect(offset, 0, w - offset - zone, (h - stackExtent - offset) - spacing);
      break;
    case gpLeft:
      layout.GlyphX = Saturate(offset);
      layout.GlyphY = Saturate(CentredStart(h, input.ImageHeight, 0));
      layout.TextRect = WideRect(offset + stackExtent + spacing, 0, w - offset - zone, h);
      break;
    case gpRight:
      layout.GlyphX = Saturate(w - offset - stackExtent - zone);
      layout.GlyphY = Saturate(CentredStart(h, input.ImageHeight, 0));
      layout.TextRect = WideRect(offset, 0, w - stackExtent - offset - spacing - zone, h);
      break;
    default:
      layout.TextRect = WideRect(0, 0, w, h);
      break;
  }
}

}  // namespace

int MirroredArrowX(int x, int width, gfx::TScale scale) {
  // The symbol's columns run from x + Apply(2) up to x + Apply(9), exclusive.
  return Saturate(TWide{width} - x - scale.Apply(2) - scale.Apply(9));
}

void CalcGlassLayout(const TGlassLayoutInput& input, TGlassLayout& layout) {
  LayOutLeftToRight(input, layout);
  if (input.Mirrored) Mirror(input, layout);
}

}  // namespace lu
