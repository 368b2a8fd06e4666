// Outlines of the shapes the artwork is made of, added to the current cairo path.
#pragma once

#include <cairo.h>

namespace artwork {

// A star of `points` tips around (cx, cy), the first tip straight up.
void StarPath(cairo_t* cr, double cx, double cy, double outerRadius, double innerRadius,
              int points);
void CirclePath(cairo_t* cr, double cx, double cy, double radius);
void RoundedRectPath(cairo_t* cr, double x, double y, double width, double height,
                     double radius);
// An open-ended spanner centred on (cx, cy), its handle running down-left, its jaw up-right.
void SpannerPath(cairo_t* cr, double cx, double cy);
// A block arrow centred on (cx, cy), pointing left (direction -1) or right (+1).
void ArrowPath(cairo_t* cr, double cx, double cy, int direction);

}  // namespace artwork
