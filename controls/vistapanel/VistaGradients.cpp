#include "controls/vistapanel/VistaGradients.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "host/gdi/SystemColors.h"

namespace lu {
namespace {

// Channels of a resolved colour as signed values, so that differences keep their sign.
struct TChannels {
  std::int64_t R = 0;
  std::int64_t G = 0;
  std::int64_t B = 0;
};

TChannels ChannelsOf(gfx::TColor color) {
  const gfx::TColor rgb = host::ColorToRGB(color);
  return {gfx::GetRValue(rgb), gfx::GetGValue(rgb), gfx::GetBValue(rgb)};
}

std::uint8_t ToByte(std::int64_t value) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255)); }

gfx::TRGB24 PixelOf(const TChannels& c) { return {ToByte(c.B), ToByte(c.G), ToByte(c.R)}; }

// from + trunc((to - from) * num / den), channel by channel; den is positive.
TChannels Interpolate(const TChannels& from, const TChannels& to, std::int64_t num, std::int64_t den) {
  return {from.R + (to.R - from.R) * num / den, from.G + (to.G - from.G) * num / den,
          from.B + (to.B - from.B) * num / den};
}

// The two-part gradient of both styles: rows 0 .. h - 1 run from c1 towards c2, rows
// h .. height - 1 from the overshoot towards c2.
void SteppedGradient(std::vector<gfx::TRGB24>& rows, const TChannels& c1, const TChannels& c2,
                     const TChannels& overshoot, int height) {
  rows.resize(static_cast<std::size_t>(std::max(height, 0)));
  const int half = height / 2;
  for (int y = 0; y < height; ++y) {
    rows[static_cast<std::size_t>(y)] =
        PixelOf(y < half ? Interpolate(c1, c2, y, half) : Interpolate(overshoot, c2, y, height));
  }
}

// c1 + trunc(numerator * (c2 - c1) / denominator), clamped to a channel's range.
TChannels Overshoot(const TChannels& c1, const TChannels& c2, std::int64_t numerator,
                    std::int64_t denominator) {
  const auto channel = [&](std::int64_t a, std::int64_t b) {
    return std::clamp<std::int64_t>(a + numerator * (b - a) / denominator, 0, 255);
  };
  return {channel(c1.R, c2.R), channel(c1.G, c2.G), channel(c1.B, c2.B)};
}

}  // namespace

void FillVistaProfile(std::vector<gfx::TRGB24>& out, gfx::TColor c1, gfx::TColor c2, int height) {
  const TChannels from = ChannelsOf(c1);
  const TChannels to = ChannelsOf(c2);
  // Red alone decides whether the lower half starts from c2 instead of the overshoot.
  const TChannels overshoot = to.R > from.R ? to : Overshoot(from, to, 7, 2);
  SteppedGradient(out, from, to, overshoot, height);
}

gfx::TRGB24 VistaColumnColor(gfx::TColor c3, gfx::TColor c4, int x, int wn) {
  if (wn <= 0) throw std::invalid_argument("VistaColumnColor: the column count must be positive");
  return PixelOf(Interpolate(ChannelsOf(c3), ChannelsOf(c4), x, wn));
}

void FillGlassGradientColumn(std::vector<gfx::TRGB24>& out, gfx::TColor c1, gfx::TColor c2, int rows) {
  const TChannels from = ChannelsOf(c1);
  const TChannels to = ChannelsOf(c2);
  SteppedGradient(out, from, to, Overshoot(from, to, 15, 9), rows);
}

}  // namespace lu
