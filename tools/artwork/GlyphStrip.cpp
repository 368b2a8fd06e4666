/*
 * Paints eight small pictures into one transparent image, one cell at a time. DrawGlyphStrip walks
 * a table of painter functions, moves the origin to each one's cell and clips to it, so a painter
 * works in 16-unit coordinates and knows neither its place nor the scale. The painters differ
 * mainly in outline and colours, while the shading comes from PaintGlassShape.
 */
#include "GlyphStrip.h"

#include <array>

#include "ArtPaths.h"
#include "CairoCanvas.h"
#include "Shading.h"

namespace artwork {

namespace {

// Each glyph draws itself into the 16 x 16 cell at the origin.
using TGlyphPainter = void (*)(cairo_t*);

constexpr double Mid = GlyphSize / 2.0;

void PaintStar(cairo_t* cr, const TGlassStyle& style) {
  const TPathMaker star = [](cairo_t* c) { StarPath(c, Mid, Mid + 0.6, 7.3, 3.0, 5); };
  PaintGlassShape(cr, star, style);
}

void PaintGreenStar(cairo_t* cr) {
  PaintStar(cr, {.Light = Hex(0xB4F07A), .Base = Hex(0x55C230), .Dark = Hex(0x2A8A16),
                 .Edge = Hex(0x1B5A0C), .Gloss = 0.6, .Reflection = 0.3});
}

void PaintSpanner(cairo_t* cr) {
  const TPathMaker spanner = [](cairo_t* c) { SpannerPath(c, Mid, Mid); };
  PaintGlassShape(cr, spanner,
                  {.Light = Hex(0xC6E2FF), .Base = Hex(0x4F8FDB), .Dark = Hex(0x24569F),
                   .Edge = Hex(0x163766), .Gloss = 0.55, .Reflection = 0.25, .EdgeWidth = 0.8,
                   .GlossDepth = 0.5});
}

void PaintOrangeBall(cairo_t* cr) {
  const TPathMaker ball = [](cairo_t* c) { CirclePath(c, Mid, Mid, 6.9); };
  PaintGlassShape(cr, ball,
                  {.Light = Hex(0xFF9E2C), .Base = Hex(0xF07E0C), .Dark = Hex(0xB24A00),
                   .Edge = Hex(0x853600), .Gloss = 0.95, .Reflection = 0.7});
}

void PaintArrowButton(cairo_t* cr, int direction) {
  const TPathMaker button = [](cairo_t* c) { CirclePath(c, Mid, Mid, 6.9); };
  PaintGlassShape(cr, button,
                  {.Light = Hex(0x6FD24E), .Base = Hex(0x36A526), .Dark = Hex(0x1C6E12),
                   .Edge = Hex(0x144F0C), .Gloss = 0.8, .Reflection = 0.6,
                   .GlossDepth = 0.5});
  // The arrow sits 0.2 off the centre towards the side given by direction: x is 7.8 for -1 and 8.2
  // for +1.
  const TPathMaker arrow = [direction](cairo_t* c) {
    ArrowPath(c, Mid + direction * 0.2, Mid, direction);
  };
  // The shadow must go down before the white arrow, which then covers all of it but the rim and
  // the part that shows below.
  PaintDropShadow(cr, arrow, 0.7, 0.22);
  cairo_new_path(cr);
  arrow(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

void PaintLeftArrowButton(cairo_t* cr) { PaintArrowButton(cr, -1); }
void PaintRightArrowButton(cairo_t* cr) { PaintArrowButton(cr, +1); }

void PaintPaleBlueStar(cairo_t* cr) {
  PaintStar(cr, {.Light = Hex(0xF2F9FF), .Base = Hex(0xA9D2F5), .Dark = Hex(0x6AA4DC),
                 .Edge = Hex(0x3C6C9E), .Gloss = 0.9, .Reflection = 0.4});
}

void PaintPaleGoldStar(cairo_t* cr) {
  PaintStar(cr, {.Light = Hex(0xFFF8D2), .Base = Hex(0xF6D873), .Dark = Hex(0xD2A232),
                 .Edge = Hex(0x86600C), .Gloss = 0.9, .Reflection = 0.4});
}

void PaintOrangeBadge(cairo_t* cr) {
  const TPathMaker seal = [](cairo_t* c) { StarPath(c, Mid, Mid, 7.4, 5.9, 12); };
  PaintGlassShape(cr, seal,
                  {.Light = Hex(0xFFBE5C), .Base = Hex(0xF47E14), .Dark = Hex(0xC2500A),
                   .Edge = Hex(0x803000), .Gloss = 0.7, .Reflection = 0.35,
                   .EdgeWidth = 0.8});
  // An embossed ring inside the seal.
  cairo_new_path(cr);
  CirclePath(cr, Mid, Mid, 3.9);
  cairo_set_line_width(cr, 0.9);
  cairo_set_source_rgba(cr, 1, 0.93, 0.75, 0.85);
  cairo_stroke(cr);
  // The same circle again, 0.7 lower, thinner and in translucent brown, gives the pale ring its
  // shadow. The stroke above has already cleared the path, so only this circle is drawn.
  CirclePath(cr, Mid, Mid + 0.7, 3.9);
  cairo_set_line_width(cr, 0.6);
  cairo_set_source_rgba(cr, 0.45, 0.15, 0, 0.35);
  cairo_stroke(cr);
}

// The position in this table decides the cell: entry 5 lands in column 1 of row 1, counted from 0.
// The length is fixed by GlyphCount, so a table with too few painters would still compile and end
// in null pointers that the loop calls.
constexpr std::array<TGlyphPainter, GlyphCount> Painters = {
    PaintGreenStar,       PaintSpanner,          PaintOrangeBall,   PaintLeftArrowButton,
    PaintRightArrowButton, PaintPaleBlueStar,    PaintPaleGoldStar, PaintOrangeBadge};

}  // namespace

host::TRgbaImage DrawGlyphStrip(int scale) {
  TCairoCanvas canvas(StripWidth * scale, StripHeight * scale);
  cairo_t* cr = canvas.Context();
  const int cell = GlyphSize * scale;
  for (int index = 0; index < GlyphCount; ++index) {
    // Clip, translation and scale all add to what is already set, so each pass must start again
    // from the untouched state.
    cairo_save(cr);
    // Cells are measured in device pixels, so clip and translation have to come before the
    // scaling. At scale 2 a cell is 32 wide and index 6 starts at x = 64, y = 32.
    cairo_rectangle(cr, index % GlyphsPerRow * cell, index / GlyphsPerRow * cell, cell, cell);
    cairo_clip(cr);
    cairo_translate(cr, index % GlyphsPerRow * cell, index / GlyphsPerRow * cell);
    if (scale != 1) cairo_scale(cr, scale, scale);
    Painters[std::size_t(index)](cr);
    cairo_restore(cr);
  }
  return canvas.ToRgba();
}

}  // namespace artwork
