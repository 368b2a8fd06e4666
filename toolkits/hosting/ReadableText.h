// Whether a caption's colour reads against what lies beneath a widget: relative luminance and
// contrast as accessibility guidelines measure them, so that a toolkit's widgets can fall back
// to black text where a dark theme's light text would vanish on a pale control.
#pragma once

#include <optional>

#include "graphics/Geometry.h"
#include "graphics/PixelRows.h"

namespace glass::hosting {

// The contrast text needs against its background to read (4.5:1).
inline constexpr double ReadableContrast = 4.5;

// The relative luminance (0 black .. 1 white) of an sRGB colour.
double RelativeLuminance(int red, int green, int blue);

// The contrast of two luminances, 1 (none) .. 21 (black on white).
double Contrast(double a, double b);

// The mean luminance of area in rows, sampled on a grid of step pixels (the mean of a
// background decides, not its detail); nothing when the area holds no pixel.
std::optional<double> MeanLuminance(const gfx::TPixelRows& rows, const gfx::TRect& area, int step = 4);

// Whether black reads better than text of this colour over a background of this luminance,
// the text colour reading below the readable contrast.
bool BlackReadsBetter(int red, int green, int blue, double beneathLuminance);

}  // namespace glass::hosting
