#include "PanelPattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "ArtPaths.h"
#include "CairoCanvas.h"
#include "Shading.h"

namespace artwork {

namespace {

using std::numbers::pi;

// A fixed seed and our own scaling keep the picture identical from run to run.
class TRandom {
 public:
  double Between(double low, double high) { return low + (high - low) * (Engine() / 4294967296.0); }

 private:
  std::mt19937 Engine{20240611u};
};

// Draws a shape at its place and at the eight neighbouring copies of the tile, so whatever
// leaves one edge comes back in at the opposite one.
template <typename Draw>
void DrawPeriodic(cairo_t* cr, Draw draw) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      cairo_save(cr);
      cairo_translate(cr, dx * PanelWidth, dy * PanelHeight);
      draw();
      cairo_restore(cr);
    }
}

void PaintClouds(cairo_t* cr, TRandom& random) {
  const TColour tints[] = {Hex(0x2D9FA6), Hex(0x24579A), Hex(0x7FC6DE), Hex(0x3A78C0),
                           Hex(0x4DB3B0), Hex(0x1F4F8A), Hex(0x9AD4E4)};
  for (const TColour& tint : tints) {
    const double x = random.Between(0, PanelWidth), y = random.Between(0, PanelHeight);
    const double radius = random.Between(45, 85), alpha = random.Between(0.35, 0.55);
    DrawPeriodic(cr, [&] {
      const TPattern cloud(cairo_pattern_create_radial(x, y, 0, x, y, radius));
      AddStop(cloud.get(), 0, tint, alpha);
      AddStop(cloud.get(), 0.6, tint, alpha * 0.45);
      AddStop(cloud.get(), 1, tint, 0);
      cairo_set_source(cr, cloud.get());
      cairo_paint(cr);
    });
  }
}

// Sine bands whose period divides the width.
void PaintWaves(cairo_t* cr, TRandom& random) {
  for (int wave = 0; wave < 3; ++wave) {
    const double baseline = random.Between(0, PanelHeight);
    const double amplitude = random.Between(8, 18), phase = random.Between(0, 2 * pi);
    const int periods = 1 + wave % 2;
    // The curve is periodic across the width already; only the vertical copies are drawn.
    for (int dy = -1; dy <= 1; ++dy) {
      cairo_save(cr);
      cairo_translate(cr, 0, dy * PanelHeight);
      cairo_new_path(cr);
      for (int x = -30; x <= PanelWidth + 30; x += 2)
        cairo_line_to(cr, x,
                      baseline + amplitude * std::sin(2 * pi * periods * x / PanelWidth + phase));
      // Wide faint strokes under narrow ones give the band a soft edge.
      for (const auto& [width, alpha] : {std::pair{22.0, 0.05}, {12.0, 0.06}, {4.0, 0.07}}) {
        cairo_set_line_width(cr, width);
        cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, alpha);
        cairo_stroke_preserve(cr);
      }
      cairo_new_path(cr);
      cairo_restore(cr);
    }
  }
}

void PaintBubbles(cairo_t* cr, TRandom& random) {
  for (int bubble = 0; bubble < 13; ++bubble) {
    const double x = random.Between(0, PanelWidth), y = random.Between(0, PanelHeight);
    const double radius = random.Between(8, 38);
    const double fill = random.Between(0.03, 0.09), ring = random.Between(0.07, 0.15);
    DrawPeriodic(cr, [&] {
      cairo_new_path(cr);
      CirclePath(cr, x, y, radius);
      cairo_set_source_rgba(cr, 0.8, 0.95, 1.0, fill);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 1.1);
      cairo_set_source_rgba(cr, 1, 1, 1, ring);
      cairo_stroke(cr);
    });
  }
}

// A faint per-pixel grain; being per pixel it tiles by itself.
void AddGrain(host::TRgbImage& image, TRandom& random) {
  for (gfx::TRGB24& pixel : image.Pixels) {
    const int grain = int(std::lround(random.Between(-1.5, 1.5)));
    for (std::uint8_t* channel : {&pixel.B, &pixel.G, &pixel.R})
      *channel = std::uint8_t(std::clamp(*channel + grain, 0, 255));
  }
}

}  // namespace

host::TRgbImage DrawPanelPattern() {
  TCairoCanvas canvas(PanelWidth, PanelHeight);
  cairo_t* cr = canvas.Context();
  SetColour(cr, Hex(0x3A7DAA));
  cairo_paint(cr);
  TRandom random;
  PaintClouds(cr, random);
  PaintWaves(cr, random);
  PaintBubbles(cr, random);
  host::TRgbImage image = canvas.ToRgb();
  AddGrain(image, random);
  return image;
}

TSizedJpeg EncodeJpegNearSize(const host::TRgbImage& image, std::size_t targetBytes) {
  TSizedJpeg best;
  for (int quality = 40; quality <= 100; ++quality) {
    std::vector<std::uint8_t> bytes = host::EncodeJpeg(image, quality, false);
    auto distance = [&](std::size_t size) {
      return size > targetBytes ? size - targetBytes : targetBytes - size;
    };
    if (best.Bytes.empty() || distance(bytes.size()) < distance(best.Bytes.size()))
      best = {std::move(bytes), quality};
  }
  return best;
}

}  // namespace artwork
