// Smooth scaling of straight-alpha RGBA images, for glyphs drawn at a size they were not
// drawn at.
#pragma once

#include <cstdint>
#include <span>

namespace gfx {

// Scales source (sourceWidth x sourceHeight RGBA, rows top-down, no padding) into target
// (targetWidth x targetHeight, the same layout), each axis on its own: bilinear when
// enlarging, the mean over each target pixel's footprint when reducing, so that no size comes
// out blocky. The means are taken on premultiplied colour, so
// transparent pixels lend no colour to the edges. The same size copies. Spans smaller than
// their sizes say, or sizes that are not positive, leave target as it is.
void ResampleRgba(std::span<const std::uint8_t> source, int sourceWidth, int sourceHeight,
                  std::span<std::uint8_t> target, int targetWidth, int targetHeight);

}  // namespace gfx
