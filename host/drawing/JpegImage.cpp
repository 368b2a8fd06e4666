/*
 * Decodes JPEG bytes into a bitmap for drawing and keeps the compressed bytes for saving.
 */
#include "host/drawing/JpegImage.h"

#include <algorithm>

#include "host/codecs/ImageCodecs.h"

namespace host {

void TJPEGImage::LoadFromBytes(std::span<const std::uint8_t> data) {
  const TRgbImage image = DecodeJpeg(data);
  TBitmap decoded(image.Width, image.Height);
  const gfx::TPixelRows rows = decoded.Rows();
  for (int y = 0; y < rows.Height; ++y)
    std::copy_n(image.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.Width, image.Width, rows.Row(y));
  // Members change only here, so a throw while decoding leaves the old picture.
  Decoded_ = decoded;
  Data_.assign(data.begin(), data.end());
}

}  // namespace host
