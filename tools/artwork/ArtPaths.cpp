/*
 * Builds closed outlines from lines and arcs and adds them to the caller's current cairo path,
 * leaving the fill or stroke to the caller. Each shape opens a new sub-path first, so no line runs
 * to it from the point where an earlier shape ended. Angles grow clockwise on screen under cairo's
 * default axes, where y points down.
 */
#include "ArtPaths.h"

#include <cmath>
#include <numbers>

namespace artwork {

using std::numbers::pi;

void StarPath(cairo_t* cr, double cx, double cy, double outerRadius, double innerRadius,
              int points) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * points; ++i) {
    const double radius = i % 2 == 0 ? outerRadius : innerRadius;
    // Tips and notches alternate at half the tip spacing: five points give ten corners 36 degrees
    // apart, starting at -90 degrees, which is straight up.
    const double angle = -pi / 2 + i * pi / points;
    cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
  }
  cairo_close_path(cr);
}

void CirclePath(cairo_t* cr, double cx, double cy, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * pi);
  cairo_close_path(cr);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double width, double height,
                     double radius) {
  cairo_new_sub_path(cr);
  // cairo_arc draws a line from the current point to its start, which supplies the straight sides
  // between corners. The radius should be at most half the shorter side, or the corners overlap.
  cairo_arc(cr, x + width - radius, y + radius, radius, -pi / 2, 0);
  cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, pi / 2);
  cairo_arc(cr, x + radius, y + height - radius, radius, pi / 2, pi);
  cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void SpannerPath(cairo_t* cr, double cx, double cy) {
  // Drawn along the x axis (handle at -x, head at +x) and turned to the diagonal.
  constexpr double HandleEnd = -5.5, HandleHalf = 1.7;
  constexpr double HeadCentre = 3.6, HeadRadius = 3.7;
  constexpr double JawBottom = 3.9, JawHalf = 1.45;
  // Where the handle's edge meets the head circle: 3.6 - sqrt(3.7² - 1.7²) is about 0.31.
  const double handleJoin = HeadCentre - std::sqrt(HeadRadius * HeadRadius - HandleHalf * HandleHalf);
  const double jawOpening = std::sqrt(HeadRadius * HeadRadius - JawHalf * JawHalf);
  const double jawAngle = std::atan2(JawHalf, jawOpening);
  const double handleAngle = std::atan2(HandleHalf, handleJoin - HeadCentre);

  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -pi / 4);
  cairo_new_sub_path(cr);
  cairo_arc(cr, HandleEnd, 0, HandleHalf, pi / 2, 3 * pi / 2);
  cairo_line_to(cr, handleJoin, -HandleHalf);
  cairo_arc(cr, HeadCentre, 0, HeadRadius, -handleAngle, -jawAngle);
  cairo_line_to(cr, JawBottom, -JawHalf);
  // Runs backwards from 270 to 90 degrees, so the jaw's rounded bottom cuts in towards the handle,
  // reaching x = 2.45.
  cairo_arc_negative(cr, JawBottom, 0, JawHalf, 3 * pi / 2, pi / 2);
  cairo_line_to(cr, HeadCentre + jawOpening, JawHalf);
  cairo_arc(cr, HeadCentre, 0, HeadRadius, jawAngle, handleAngle);
  cairo_close_path(cr);
  // Restoring brings back the caller's transformation but keeps the path, whose points were
  // already turned when they were added.
  cairo_restore(cr);
}

void ArrowPath(cairo_t* cr, double cx, double cy, int direction) {
  constexpr double Tip = 4.4, HeadBase = 0.3, HeadHalf = 4.0, Tail = 3.9, ShaftHalf = 1.6;
  // Zero counts as right; a negative direction mirrors every x offset.
  const double d = direction < 0 ? -1.0 : 1.0;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx + d * Tip, cy);
  cairo_line_to(cr, cx + d * HeadBase, cy - HeadHalf);
  cairo_line_to(cr, cx + d * HeadBase, cy - ShaftHalf);
  cairo_line_to(cr, cx - d * Tail, cy - ShaftHalf);
  cairo_line_to(cr, cx - d * Tail, cy + ShaftHalf);
  cairo_line_to(cr, cx + d * HeadBase, cy + ShaftHalf);
  cairo_line_to(cr, cx + d * HeadBase, cy + HeadHalf);
  cairo_close_path(cr);
}

}  // namespace artwork
