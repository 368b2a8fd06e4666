// The program icon, a small glossy rounded button with a star: drawn on a 32-unit grid and
// scaled to any pixel size, or written as a scalable SVG document.
#pragma once

#include <array>
#include <string>

#include "host/codecs/ImageCodecs.h"

namespace artwork {

// The grid the icon is designed on; at this size it is drawn unscaled.
inline constexpr int IconDesignSize = 32;
// The sizes an icon theme gets, in pixels a side.
inline constexpr std::array<int, 7> IconThemeSizes{16, 24, 32, 48, 64, 128, 256};

// size x size pixels, 1 to 4096.
host::TRgbaImage DrawProgramIcon(int size = IconDesignSize);
// The same drawing as vector graphics, 32 x 32 px.
std::string DrawProgramIconSvg();

}  // namespace artwork
