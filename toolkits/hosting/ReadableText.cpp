#include "toolkits/hosting/ReadableText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "controls/glassbutton/luGlassButton.h"
#include "host/drawing/Bitmap.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"
#include "host/window/Controls.h"
#include "host/window/ParentImage.h"

namespace glass::hosting {
namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Linear of each channel value, made once.
const std::array<double, 256>& LinearTable() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> values{};
    for (int i = 0; i < 256; ++i) values[static_cast<std::size_t>(i)] = Linear(i);
    return values;
  }();
  return table;
}

}  // namespace

double RelativeLuminance(int red, int green, int blue) {
  const std::array<double, 256>& linear = LinearTable();
  auto at = [&linear](int channel) { return linear[static_cast<std::size_t>(std::clamp(channel, 0, 255))]; };
  return 0.2126 * at(red) + 0.7152 * at(green) + 0.0722 * at(blue);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::optional<double> MeanLuminance(const gfx::TPixelRows& rows, const gfx::TRect& area, int step) {
  step = std::max(step, 1);
  double sum = 0;
  int count = 0;
  for (int y = std::max(area.Top, 0); y < std::min(area.Bottom, rows.Height); y += step) {
    const gfx::TRGB24* row = rows.Row(y);
    for (int x = std::max(area.Left, 0); x < std::min(area.Right, rows.Width); x += step, ++count)
      sum += RelativeLuminance(row[x].R, row[x].G, row[x].B);
  }
  if (count == 0) return std::nullopt;
  return sum / count;
}

bool BlackReadsBetter(int red, int green, int blue, double beneathLuminance) {
  const double own = Contrast(RelativeLuminance(red, green, blue), beneathLuminance);
  return own < ReadableContrast && Contrast(0, beneathLuminance) > own;
}

gfx::TColor ReadableCaptionColor(gfx::TColor themeColor, gfx::TColor shown, double beneathLuminance) {
  const int red = static_cast<int>(shown & 0xFF), green = static_cast<int>((shown >> 8) & 0xFF),
            blue = static_cast<int>((shown >> 16) & 0xFF);
  return BlackReadsBetter(red, green, blue, beneathLuminance) ? gfx::clBlack : themeColor;
}

std::optional<double> LuminanceBeneath(const host::TControl& control) {
  if (control.Parent() == nullptr || control.Width() <= 0 || control.Height() <= 0) return std::nullopt;
  host::TBitmap picture;
  picture.SetWidth(control.Width());
  picture.SetHeight(control.Height());
  host::DrawParentImage(control, picture.Canvas());
  return MeanLuminance(picture.Rows(), gfx::TRect{0, 0, control.Width(), control.Height()});
}

void KeepCaptionsReadable(host::TCustomForm& form, TThemeCaptionColors& kept) {
  host::TApplication* app = form.Application();
  if (app == nullptr) return;
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* button = dynamic_cast<lu::TluGlassButton*>(form.Components(i));
    if (button == nullptr) continue;
    const auto found = kept.find(button);
    const gfx::TColor theme = found != kept.end() ? found->second : button->Font().Color();
    // A colour the description chose is the author's.
    if (!gfx::IsSystemColor(theme)) continue;
    kept.emplace(button, theme);
    const std::optional<double> luminance = LuminanceBeneath(*button);
    if (!luminance) continue;
    const gfx::TColor wanted = ReadableCaptionColor(theme, gfx::ColorToRGB(theme, app->SystemColors()), *luminance);
    if (button->Font().Color() != wanted) button->Font().SetColor(wanted);
  }
}

}  // namespace glass::hosting
