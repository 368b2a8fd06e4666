/*
 * Gives a flat outline a glassy look by laying gradients over each other. PaintGlassShape measures
 * the outline, fills the body, clips to it for the reflection and the gloss, then strokes the edge
 * with the clip gone. All gradients are placed from the measured extents, so one style suits
 * shapes of different sizes.
 */
#include "Shading.h"

namespace artwork {

namespace {

struct TExtents {
  double Left, Top, Right, Bottom;
  double Width() const { return Right - Left; }
  double Height() const { return Bottom - Top; }
  double CentreX() const { return (Left + Right) / 2; }
};

// Leaves the outline as the current path, which PaintBody then fills. The extents take no account
// of the edge's line width.
TExtents PathExtents(cairo_t* cr, const TPathMaker& addPath) {
  cairo_new_path(cr);
  addPath(cr);
  TExtents e{};
  cairo_path_extents(cr, &e.Left, &e.Top, &e.Right, &e.Bottom);
  return e;
}

void PaintBody(cairo_t* cr, const TExtents& e, const TGlassStyle& style) {
  TPattern body(cairo_pattern_create_linear(0, e.Top, 0, e.Bottom));
  AddStop(body.get(), 0.0, style.Light);
  AddStop(body.get(), 0.5, style.Base);
  AddStop(body.get(), 1.0, style.Dark);
  cairo_set_source(cr, body.get());
  // The path has to survive the fill, because PaintGlassShape clips to it next.
  cairo_fill_preserve(cr);
}

// Light bouncing back from below brightens the foot of the shape.
void PaintReflection(cairo_t* cr, const TExtents& e, const TGlassStyle& style) {
  const double radius = e.Width() * 0.55;
  TPattern glow(cairo_pattern_create_radial(e.CentreX(), e.Bottom, 0, e.CentreX(), e.Bottom,
                                            radius));
  AddStop(glow.get(), 0.0, style.Light, style.Reflection);
  AddStop(glow.get(), 1.0, style.Light, 0.0);
  cairo_set_source(cr, glow.get());
  // Paints everything the clip allows, so it relies on the caller having clipped to the shape.
  cairo_paint(cr);
}

// An ellipse whose lower rim draws the gloss line across the upper part of the shape.
void PaintGloss(cairo_t* cr, const TExtents& e, const TGlassStyle& style) {
  constexpr double Inset = 0.7;  // keeps the edge line visible above the highlight
  const double depth = e.Height() * style.GlossDepth;
  TPattern gloss(cairo_pattern_create_linear(0, e.Top + Inset, 0, e.Top + depth));
  AddStop(gloss.get(), 0.0, Hex(0xFFFFFF), style.Gloss);
  AddStop(gloss.get(), 1.0, Hex(0xFFFFFF), style.Gloss * 0.2);
  cairo_save(cr);
  // The ellipse reaches from Inset to depth below the top. For a height of 14 and a GlossDepth of
  // 0.5, depth is 7, the centre lies 3.85 down and the half height is 3.15.
  cairo_translate(cr, e.CentreX(), e.Top + Inset + (depth - Inset) / 2);
  cairo_scale(cr, e.Width() * 0.44, (depth - Inset) / 2);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
  // Restored before the source is set, so that the gradient is read in unscaled coordinates; the
  // path keeps its elliptical form.
  cairo_restore(cr);
  cairo_set_source(cr, gloss.get());
  cairo_fill(cr);
}

}  // namespace

TColour Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

void SetColour(cairo_t* cr, const TColour& colour, double alpha) {
  cairo_set_source_rgba(cr, colour.R, colour.G, colour.B, alpha);
}

void AddStop(cairo_pattern_t* pattern, double offset, const TColour& colour, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, colour.R, colour.G, colour.B, alpha);
}

void PaintGlassShape(cairo_t* cr, const TPathMaker& addPath, const TGlassStyle& style) {
  const TExtents e = PathExtents(cr, addPath);
  cairo_save(cr);
  PaintBody(cr, e, style);
  cairo_clip(cr);
  PaintReflection(cr, e, style);
  PaintGloss(cr, e, style);
  cairo_restore(cr);

  // The clip used up the outline and the gloss made a path of its own, so the shape is added
  // again. Inside the clip the outer half of the edge would be cut off.
  cairo_new_path(cr);
  addPath(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, style.EdgeWidth);
  SetColour(cr, style.Edge, style.EdgeAlpha);
  cairo_stroke(cr);
}

void PaintDropShadow(cairo_t* cr, const TPathMaker& addPath, double offsetY, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, 0, offsetY);
  cairo_new_path(cr);
  addPath(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgba(cr, 0, 0, 0, alpha);
  cairo_set_line_width(cr, 1.2);
  // The stroke widens the shadow by 0.6 all round. Where it overlaps the fill the two add up, so
  // an alpha of 0.22 becomes about 0.39 there.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace artwork
