/*
 * Measures how well text reads over a background: channels become linear light, their weighted sum
 * a luminance, and two luminances a contrast. BlackReadsBetter draws the verdict from a text
 * colour and a background luminance such as MeanLuminance gives.
 */
#include "toolkits/hosting/ReadableText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace glass::hosting {
namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Linear of each channel value, made once.
const std::array<double, 256>& LinearTable() {
  // Built on the first call, so sampling many pixels costs lookups rather than powers.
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
  // The weights add up to 1, so white gives 1.
  return 0.2126 * at(red) + 0.7152 * at(green) + 0.0722 * at(blue);
}

// The order of the arguments does not matter; 0.05 keeps the divisor above zero.
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::optional<double> MeanLuminance(const gfx::TPixelRows& rows, const gfx::TRect& area, int step) {
  // A step of 0 would never end the loops below.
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
  // Over luminance 0.18 white text has 1.05 / 0.23, about 4.57, and stays, though black would
  // reach 4.6.
  return own < ReadableContrast && Contrast(0, beneathLuminance) > own;
}

}  // namespace glass::hosting
