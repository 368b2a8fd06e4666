/*
 * Turns unusable image dimensions into an EInvalidGraphic that states the size.
 */
#include "host/codecs/ImageLimits.h"

#include <string>

#include "host/codecs/ImageCodecs.h"

namespace host {

void CheckDecodedImageSize(std::string_view format, std::int64_t width, std::int64_t height) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width <= 0 || height <= 0)
    throw EInvalidGraphic(std::string(format) + " image has an empty size: " + size);
  // The side tests come first, so the product is at most 32768 x 32768 and cannot overflow; 16384
  // x 8192 passes them but has too many pixels.
  if (width > MaxImageSide || height > MaxImageSide || width * height > MaxImagePixels)
    throw EInvalidGraphic(std::string(format) + " image too large: " + size +
                          " exceeds the limit of " + std::to_string(MaxImagePixels) +
                          " pixels and " + std::to_string(MaxImageSide) + " on a side");
}

}  // namespace host
