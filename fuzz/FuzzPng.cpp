// PNG decoding: any bytes either decode or raise EInvalidGraphic, and a decoded image comes
// back unchanged through the encoder and the decoder.
#include "fuzz/FuzzSupport.h"
#include "host/codecs/ImageCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  host::TRgbaImage image;
  try {
    image = host::DecodePng({data, size});
  } catch (const host::EInvalidGraphic&) {
    return 0;
  }
  if (image.Width <= 0 || image.Height <= 0 ||
      image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height * 4)
    glassfuzz::Fault("a decoded PNG's pixels do not match its size");
  const host::TRgbaImage again = host::DecodePng(host::EncodePngRgba(image));
  if (again.Width != image.Width || again.Height != image.Height || again.Pixels != image.Pixels)
    glassfuzz::Fault("a PNG changes through the encoder");
  return 0;
}
