// The eight 16 x 16 glyphs of the demo's image list, four a row in a 64 x 48 RGBA strip.
#pragma once

#include "host/codecs/ImageCodecs.h"

namespace artwork {

inline constexpr int GlyphSize = 16;
inline constexpr int GlyphsPerRow = 4;
inline constexpr int GlyphCount = 8;
// The strip has room for a third row, left empty.
inline constexpr int StripWidth = 64;
inline constexpr int StripHeight = 48;

host::TRgbaImage DrawGlyphStrip();

}  // namespace artwork
