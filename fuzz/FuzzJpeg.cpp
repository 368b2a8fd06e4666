// JPEG decoding: any bytes either decode into a picture of the size the header gives or
// raise EInvalidGraphic.
#include "fuzz/FuzzSupport.h"
#include "host/codecs/ImageCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  host::TRgbImage image;
  try {
    image = host::DecodeJpeg({data, size});
  } catch (const host::EInvalidGraphic&) {
    return 0;
  }
  if (image.Width <= 0 || image.Height <= 0 ||
      image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height)
    glassfuzz::Fault("a decoded JPEG's pixels do not match its size");
  return 0;
}
