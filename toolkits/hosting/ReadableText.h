// Whether a caption's colour reads against what lies beneath a widget: relative luminance and
// contrast as accessibility guidelines measure them, so that a toolkit's widgets can fall back
// to black text where a dark theme's light text would vanish on a pale control.
#pragma once

#include <optional>
#include <unordered_map>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/PixelRows.h"

namespace host {
class TControl;
class TCustomForm;
}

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

// The caption colour to draw with: black where the theme's colour (shown: resolved to RGB)
// reads below the readable contrast over a background of this luminance and black reads
// better; the theme's colour otherwise.
gfx::TColor ReadableCaptionColor(gfx::TColor themeColor, gfx::TColor shown, double beneathLuminance);

// The mean luminance of what the control's parent paints beneath it (its parent's image, as the
// control captures it); none without a parent or a size.
std::optional<double> LuminanceBeneath(const host::TControl& control);

// The theme's caption colours of a form's glass buttons, kept to give them back when the theme
// changes again.
using TThemeCaptionColors = std::unordered_map<const host::TControl*, gfx::TColor>;
// Gives each glass button of the form whose caption colour is the theme's (a system colour)
// the readable caption colour over what its parent paints beneath it. kept holds the theme's
// colours from call to call; a new form starts with an empty one.
void KeepCaptionsReadable(host::TCustomForm& form, TThemeCaptionColors& kept);

}  // namespace glass::hosting
