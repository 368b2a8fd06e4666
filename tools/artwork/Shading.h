// The glass look shared by glyphs and icon: a shaded body, a gloss highlight over its upper
// part, a soft reflected light at its foot and a thin dark edge.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace artwork {

struct TColour {
  double R = 0, G = 0, B = 0;
};
// 0xRRGGBB as a colour.
TColour Hex(std::uint32_t rgb);
void SetColour(cairo_t* cr, const TColour& colour, double alpha = 1.0);
void AddStop(cairo_pattern_t* pattern, double offset, const TColour& colour, double alpha = 1.0);

struct TPatternRelease {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using TPattern = std::unique_ptr<cairo_pattern_t, TPatternRelease>;

// Adds a shape's outline to the current path.
using TPathMaker = std::function<void(cairo_t*)>;

struct TGlassStyle {
  TColour Light;          // top of the body
  TColour Base;           // middle
  TColour Dark;           // bottom
  TColour Edge;           // outline
  double Gloss = 0.75;    // opacity of the highlight at its top
  double Reflection = 0.35;
  double EdgeWidth = 0.9;
  double EdgeAlpha = 0.85;
  double GlossDepth = 0.55;  // how far down the highlight reaches, as a share of the height
};

void PaintGlassShape(cairo_t* cr, const TPathMaker& addPath, const TGlassStyle& style);

// A soft shadow of the shape, offset downwards, painted before the shape itself.
void PaintDropShadow(cairo_t* cr, const TPathMaker& addPath, double offsetY, double alpha);

}  // namespace artwork
