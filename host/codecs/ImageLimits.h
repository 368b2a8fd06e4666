// The size guard every decoder applies before it allocates pixels.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

// Raises EInvalidGraphic naming the format when a side is not positive, a side exceeds
// MaxImageSide or the pixel count exceeds MaxImagePixels.
void CheckDecodedImageSize(std::string_view format, std::int64_t width, std::int64_t height);

}  // namespace host
