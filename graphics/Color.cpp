#include "graphics/Color.h"

#include <cstdint>
#include <limits>

namespace gfx {
namespace {

// A light, current desktop theme: grey 0xF0 faces, black text, blue selection.
constexpr TSystemColorTable StandardColors = {
    RGB(0xC8, 0xC8, 0xC8),  // scroll bar
    RGB(0x00, 0x00, 0x00),  // desktop background
    RGB(0x99, 0xB4, 0xD1),  // active caption
    RGB(0xBF, 0xCD, 0xDB),  // inactive caption
    RGB(0xF0, 0xF0, 0xF0),  // menu
    RGB(0xFF, 0xFF, 0xFF),  // window
    RGB(0x64, 0x64, 0x64),  // window frame
    RGB(0x00, 0x00, 0x00),  // menu text
    RGB(0x00, 0x00, 0x00),  // window text
    RGB(0x00, 0x00, 0x00),  // caption text
    RGB(0xB4, 0xB4, 0xB4),  // active border
    RGB(0xF4, 0xF7, 0xFC),  // inactive border
    RGB(0xAB, 0xAB, 0xAB),  // application workspace
    RGB(0x00, 0x78, 0xD7),  // highlight
    RGB(0xFF, 0xFF, 0xFF),  // highlight text
    RGB(0xF0, 0xF0, 0xF0),  // button face
    RGB(0xA0, 0xA0, 0xA0),  // button shadow
    RGB(0x6D, 0x6D, 0x6D),  // grey text
    RGB(0x00, 0x00, 0x00),  // button text
    RGB(0x00, 0x00, 0x00),  // inactive caption text
    RGB(0xFF, 0xFF, 0xFF),  // button highlight
    RGB(0x69, 0x69, 0x69),  // 3-D dark shadow
    RGB(0xE3, 0xE3, 0xE3),  // 3-D light
    RGB(0x00, 0x00, 0x00),  // tooltip text
    RGB(0xFF, 0xFF, 0xE1),  // tooltip background
    RGB(0x00, 0x00, 0x00),  // index 25 has no colour
    RGB(0x00, 0x66, 0xCC),  // hot-tracked item
    RGB(0xB9, 0xD1, 0xEA),  // gradient active caption
    RGB(0xD7, 0xE4, 0xF2),  // gradient inactive caption
    RGB(0x00, 0x78, 0xD7),  // menu highlight
    RGB(0xF0, 0xF0, 0xF0),  // menu bar
};

// A dark desktop theme: 0x35 grey faces, near-white text, a deep blue selection (what the
// GTK display reads from the stock dark theme).
constexpr TSystemColorTable DarkColors = {
    RGB(0x28, 0x28, 0x28),  // scroll bar
    RGB(0x00, 0x00, 0x00),  // desktop background
    RGB(0x15, 0x53, 0x9E),  // active caption
    RGB(0x35, 0x35, 0x35),  // inactive caption
    RGB(0x2F, 0x2F, 0x2F),  // menu
    RGB(0x2D, 0x2D, 0x2D),  // window
    RGB(0x0E, 0x0E, 0x0E),  // window frame
    RGB(0xEE, 0xEE, 0xEC),  // menu text
    RGB(0xFF, 0xFF, 0xFF),  // window text
    RGB(0xFF, 0xFF, 0xFF),  // caption text
    RGB(0x35, 0x35, 0x35),  // active border
    RGB(0x35, 0x35, 0x35),  // inactive border
    RGB(0x1B, 0x1B, 0x1B),  // application workspace
    RGB(0x15, 0x53, 0x9E),  // highlight
    RGB(0xFF, 0xFF, 0xFF),  // highlight text
    RGB(0x35, 0x35, 0x35),  // button face
    RGB(0x1B, 0x1B, 0x1B),  // button shadow
    RGB(0x91, 0x91, 0x90),  // grey text
    RGB(0xEE, 0xEE, 0xEC),  // button text
    RGB(0x91, 0x91, 0x90),  // inactive caption text
    RGB(0x4F, 0x4F, 0x4F),  // button highlight
    RGB(0x0E, 0x0E, 0x0E),  // 3-D dark shadow
    RGB(0x42, 0x42, 0x42),  // 3-D light
    RGB(0xFF, 0xFF, 0xFF),  // tooltip text
    RGB(0x0B, 0x0B, 0x0B),  // tooltip background
    RGB(0x00, 0x00, 0x00),  // index 25 has no colour
    RGB(0x15, 0x53, 0x9E),  // hot-tracked item
    RGB(0x15, 0x53, 0x9E),  // gradient active caption
    RGB(0x35, 0x35, 0x35),  // gradient inactive caption
    RGB(0x15, 0x53, 0x9E),  // menu highlight
    RGB(0x35, 0x35, 0x35),  // menu bar
};

}  // namespace

const TSystemColorTable& StandardSystemColors() { return StandardColors; }

const TSystemColorTable& DarkSystemColors() { return DarkColors; }

TColor SystemColorRGB(int index, const TSystemColorTable& table) {
  if (index < 0 || index >= SystemColorCount) return clBlack;
  return table[static_cast<std::size_t>(index)];
}

TColor ColorToRGB(TColor color, const TSystemColorTable& table) {
  if (IsSystemColor(color)) return SystemColorRGB(static_cast<int>(color & 0xFF), table);
  return color & 0x00FFFFFFu;
}

int PercentToWeight(int percent) {
  // Exact rational rounding of percent * 255 / 100, ties to even.
  const long long n = static_cast<long long>(percent) * 255;
  long long q = n / 100;
  long long r = n % 100;
  if (r < 0) {
    r += 100;
    --q;
  }
  if (r > 50 || (r == 50 && (q & 1) != 0)) ++q;
  return static_cast<int>(q);
}

TColor BlendColor(TColor a, TColor b, int percent, const TSystemColorTable& table) {
  const TColor ra = ColorToRGB(a, table);
  const TColor rb = ColorToRGB(b, table);
  const int w = PercentToWeight(percent);
  return RGB(MixChannel(GetRValue(ra), GetRValue(rb), w), MixChannel(GetGValue(ra), GetGValue(rb), w),
             MixChannel(GetBValue(ra), GetBValue(rb), w));
}

namespace {

// Brightness as the eye weighs the channels (ITU-R BT.601), scaled by 1000.
int Luma(TColor rgb) { return 299 * GetRValue(rgb) + 587 * GetGValue(rgb) + 114 * GetBValue(rgb); }

// Strictly nearer to b than a is, on the way from a towards b.
bool LiesBetween(TColor candidate, TColor a, TColor b) {
  const int c = Luma(candidate), from = Luma(a), to = Luma(b);
  return from < to ? from < c && c < to : to < c && c < from;
}

}  // namespace

TDisabledGlyphColors DisabledGlyphColors(const TSystemColorTable& table) {
  const TColor face = SystemColorRGB(COLOR_BTNFACE, table);
  const TColor text = SystemColorRGB(COLOR_BTNTEXT, table);
  TDisabledGlyphColors colors;
  colors.Edge = SystemColorRGB(COLOR_BTNHIGHLIGHT, table);
  if (const TColor shadow = SystemColorRGB(COLOR_BTNSHADOW, table); LiesBetween(shadow, face, text))
    colors.Silhouette = shadow;
  else if (const TColor grey = SystemColorRGB(COLOR_GRAYTEXT, table); LiesBetween(grey, face, text))
    colors.Silhouette = grey;
  else
    colors.Silhouette = BlendColor(face, text, 50, table);
  return colors;
}

int MulDiv(int x, int y, int z) {
  if (z == 0) return -1;
  const std::int64_t p = static_cast<std::int64_t>(x) * y;
  const std::int64_t az = z < 0 ? -static_cast<std::int64_t>(z) : z;
  const std::int64_t ap = p < 0 ? -p : p;
  std::int64_t q = (ap + az / 2) / az;
  if ((p < 0) != (z < 0)) q = -q;
  if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min()) return -1;
  return static_cast<int>(q);
}

}  // namespace gfx
