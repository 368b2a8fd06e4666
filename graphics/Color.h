// Colours: the 32-bit TColor, system colours, resolution to RGB and the integer blends
// that every renderer shares.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/PixelRows.h"

namespace gfx {

// 0x00BBGGRR for a plain colour; 0xFF0000ii for system colour index ii.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clMaroon = 0x00000080;
constexpr TColor clGreen = 0x00008000;
constexpr TColor clOlive = 0x00008080;
constexpr TColor clNavy = 0x00800000;
constexpr TColor clPurple = 0x00800080;
constexpr TColor clTeal = 0x00808000;
constexpr TColor clGray = 0x00808080;
constexpr TColor clSilver = 0x00C0C0C0;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clLime = 0x0000FF00;
constexpr TColor clYellow = 0x0000FFFF;
constexpr TColor clBlue = 0x00FF0000;
constexpr TColor clFuchsia = 0x00FF00FF;
constexpr TColor clAqua = 0x00FFFF00;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// System colour indices (low byte of a system colour).
enum TSystemColorIndex : std::uint8_t {
  COLOR_SCROLLBAR = 0,
  COLOR_BACKGROUND = 1,
  COLOR_ACTIVECAPTION = 2,
  COLOR_INACTIVECAPTION = 3,
  COLOR_MENU = 4,
  COLOR_WINDOW = 5,
  COLOR_WINDOWFRAME = 6,
  COLOR_MENUTEXT = 7,
  COLOR_WINDOWTEXT = 8,
  COLOR_CAPTIONTEXT = 9,
  COLOR_ACTIVEBORDER = 10,
  COLOR_INACTIVEBORDER = 11,
  COLOR_APPWORKSPACE = 12,
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
  COLOR_BTNFACE = 15,
  COLOR_BTNSHADOW = 16,
  COLOR_GRAYTEXT = 17,
  COLOR_BTNTEXT = 18,
  COLOR_INACTIVECAPTIONTEXT = 19,
  COLOR_BTNHIGHLIGHT = 20,
  COLOR_3DDKSHADOW = 21,
  COLOR_3DLIGHT = 22,
  COLOR_INFOTEXT = 23,
  COLOR_INFOBK = 24,
  COLOR_HOTLIGHT = 26,
  COLOR_GRADIENTACTIVECAPTION = 27,
  COLOR_GRADIENTINACTIVECAPTION = 28,
  COLOR_MENUHILIGHT = 29,
  COLOR_MENUBAR = 30,
};
constexpr int SystemColorCount = 31;

constexpr TColor SystemColor(TSystemColorIndex index) { return 0xFF000000u | index; }

constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SystemColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SystemColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SystemColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SystemColor(COLOR_MENU);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SystemColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SystemColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SystemColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SystemColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SystemColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SystemColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SystemColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);
constexpr TColor clHotLight = SystemColor(COLOR_HOTLIGHT);
constexpr TColor clGradientActiveCaption = SystemColor(COLOR_GRADIENTACTIVECAPTION);
constexpr TColor clGradientInactiveCaption = SystemColor(COLOR_GRADIENTINACTIVECAPTION);
constexpr TColor clMenuHighlight = SystemColor(COLOR_MENUHILIGHT);
constexpr TColor clMenuBar = SystemColor(COLOR_MENUBAR);

constexpr bool IsSystemColor(TColor c) { return (c & 0xFF000000u) == 0xFF000000u; }

// The RGB value of every system colour index. Which table is current is the application's
// business (the framework resolves through it); these functions take the table to use.
using TSystemColorTable = std::array<TColor, SystemColorCount>;

// The fixed light table: grey 0xF0 faces, black text, blue selection.
const TSystemColorTable& StandardSystemColors();
// A fixed dark table: dark grey faces, light text, blue selection.
const TSystemColorTable& DarkSystemColors();

// The RGB value of a system colour index in a table; indices without a colour give black.
TColor SystemColorRGB(int index, const TSystemColorTable& table);

// A system colour becomes its RGB value in the table; a plain colour keeps its low 24 bits.
TColor ColorToRGB(TColor color, const TSystemColorTable& table);

constexpr std::uint8_t GetRValue(TColor c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GetGValue(TColor c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(TColor c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }
// A plain colour (its low 24 bits) as a pixel.
constexpr TRGB24 PixelOf(TColor rgb) { return TRGB24{GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)}; }
constexpr TColor RGB(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// b + ((a - b) * w) >> 8 with an arithmetic shift: always between a and b for w in 0..255.
constexpr std::uint8_t MixChannel(int a, int b, int w) {
  return static_cast<std::uint8_t>(b + (((a - b) * w) >> 8));
}

// Round(percent * 2.55) with ties to even: 25 -> 64, 50 -> 128, 75 -> 191.
int PercentToWeight(int percent);

// Percent of A over B, channel by channel, on colours resolved through the table.
TColor BlendColor(TColor a, TColor b, int percent, const TSystemColorTable& table);

// The two colours of a disabled glyph: its silhouette, and the edge drawn beneath it one
// step right and down. A disabled glyph reads as greyed when its silhouette lies between the
// button face and the button text: the table's button shadow does in a light table, while a
// dark table's shadow is darker than its face under light text and would stand out more than
// the text itself. The silhouette is the button shadow where it lies between face and text,
// else the grey text where that does, else the mix halfway; the edge is the button highlight.
struct TDisabledGlyphColors {
  TColor Silhouette = 0;
  TColor Edge = 0;
};
TDisabledGlyphColors DisabledGlyphColors(const TSystemColorTable& table);

// x * y / z with a 64-bit intermediate, rounded half away from zero; -1 when z is 0
// or the result does not fit in 32 bits.
int MulDiv(int x, int y, int z);

}  // namespace gfx
