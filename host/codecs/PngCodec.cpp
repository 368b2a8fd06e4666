// PNG through libpng's simplified interface, which keeps its own error recovery inside the
// library and reports failures as a message in the image control structure.
#include <png.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "host/codecs/ImageCodecs.h"
#include "host/codecs/ImageLimits.h"

namespace host {

namespace {

constexpr std::uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The control structure of one read or write, released on every path.
class TPngImage {
 public:
  TPngImage() {
    Image.version = PNG_IMAGE_VERSION;
  }
  ~TPngImage() { png_image_free(&Image); }
  TPngImage(const TPngImage&) = delete;
  TPngImage& operator=(const TPngImage&) = delete;

  std::string Message() const { return Image.message; }

  png_image Image{};
};

// Compresses once, into a buffer of the largest size the stream can take; only should that
// bound be short (it can overflow for huge images) does a second write into the size libpng
// asked for follow. The bytes are those of any other write of the same image.
std::vector<std::uint8_t> WritePng(TPngImage& png, const void* firstRowInMemory,
                                   png_int_32 rowStrideBytes) {
  png_alloc_size_t capacity = PNG_IMAGE_PNG_SIZE_MAX(png.Image);
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    png_alloc_size_t size = capacity;
    if (png_image_write_to_memory(&png.Image, buffer.get(), &size, 0, firstRowInMemory,
                                  rowStrideBytes, nullptr))
      return std::vector<std::uint8_t>(buffer.get(), buffer.get() + size);
    if (size <= capacity) break;  // failed for another reason than room
    capacity = size;
  }
  throw std::runtime_error("PNG encoding failed: " + png.Message());
}

// libpng only warns about a damaged ancillary chunk and drops it; a checksum that does not
// match says the data was damaged, which is refused like damage anywhere else. Other
// warnings (a colour profile it does not trust, say) leave the pixels intact.
void RefuseDamage(const TPngImage& png) {
  if ((png.Image.warning_or_error & PNG_IMAGE_WARNING) != 0 && png.Message().find("CRC") != std::string::npos)
    throw EInvalidGraphic("PNG data is invalid: " + png.Message());
}

}  // namespace

TRgbaImage DecodePng(std::span<const std::uint8_t> data) {
  if (data.size() < sizeof PngSignature ||
      !std::equal(std::begin(PngSignature), std::end(PngSignature), data.begin()))
    throw EInvalidGraphic("not a PNG image");

  TPngImage png;
  if (!png_image_begin_read_from_memory(&png.Image, data.data(), data.size()))
    throw EInvalidGraphic("PNG data is invalid: " + png.Message());
  RefuseDamage(png);
  CheckDecodedImageSize("PNG", png.Image.width, png.Image.height);

  // 16-bit samples without gamma information are sRGB like 8-bit ones, not linear light.
  png.Image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  png.Image.format = PNG_FORMAT_RGBA;

  TRgbaImage image;
  image.Width = static_cast<int>(png.Image.width);
  image.Height = static_cast<int>(png.Image.height);
  image.Pixels.resize(PNG_IMAGE_SIZE(png.Image));
  if (!png_image_finish_read(&png.Image, nullptr, image.Pixels.data(), 0, nullptr))
    throw EInvalidGraphic("PNG data is invalid: " + png.Message());
  RefuseDamage(png);
  return image;
}

std::vector<std::uint8_t> EncodePngRgb(const gfx::TPixelRows& rows) {
  if (rows.Empty()) throw std::invalid_argument("cannot encode an empty image as PNG");
  const std::ptrdiff_t rowBytes = std::ptrdiff_t{rows.Width} * 3;
  if (std::abs(rows.Stride) < rowBytes)
    throw std::invalid_argument("pixel rows overlap: stride " + std::to_string(rows.Stride) +
                                " is shorter than a row of " + std::to_string(rowBytes) +
                                " bytes");
  TPngImage png;
  png.Image.width = static_cast<png_uint_32>(rows.Width);
  png.Image.height = static_cast<png_uint_32>(rows.Height);
  png.Image.format = PNG_FORMAT_BGR;
  // A negative stride tells libpng that the bottom row comes first in memory.
  const std::uint8_t* firstInMemory =
      rows.Stride >= 0 ? rows.Top : rows.Top + rows.Stride * (rows.Height - 1);
  return WritePng(png, firstInMemory, static_cast<png_int_32>(rows.Stride));
}

std::vector<std::uint8_t> EncodePngRgba(const TRgbaImage& image) {
  if (image.Width <= 0 || image.Height <= 0)
    throw std::invalid_argument("cannot encode an empty image as PNG");
  const std::size_t expected = std::size_t(image.Width) * std::size_t(image.Height) * 4;
  if (image.Pixels.size() != expected)
    throw std::invalid_argument("RGBA image of " + std::to_string(image.Width) + " x " +
                                std::to_string(image.Height) + " pixels holds " +
                                std::to_string(image.Pixels.size()) + " bytes, expected " +
                                std::to_string(expected));
  TPngImage png;
  png.Image.width = static_cast<png_uint_32>(image.Width);
  png.Image.height = static_cast<png_uint_32>(image.Height);
  png.Image.format = PNG_FORMAT_RGBA;
  return WritePng(png, image.Pixels.data(), 0);
}

}  // namespace host
