// The eight 16 x 16 glyphs of the demo's image list, four a row in a 64 x 48 RGBA strip, and
// the same glyphs drawn for screens of a higher scale (32 x 32 in a 128 x 96 strip at 2).
#pragma once

#include "host/codecs/ImageCodecs.h"

namespace artwork {

inline constexpr int GlyphSize = 16;
inline constexpr int GlyphsPerRow = 4;
inline constexpr int GlyphCount = 8;
// The strip has room for a third row, left empty.
inline constexpr int StripWidth = 64;
inline constexpr int StripHeight = 48;

// The scales the demo provides its glyphs at besides 1.
inline constexpr int GlyphScales[] = {2};

// The strip at a scale: every length of the drawing times the scale, so the glyphs are drawn
// anew at that size rather than enlarged.
host::TRgbaImage DrawGlyphStrip(int scale = 1);

}  // namespace artwork
