// PNG through libpng's simplified interface, which keeps its own error recovery inside the
// library and reports failures as a message in the image control structure.
#include <png.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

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

// The CRC-32 of PNG chunks (ISO 3309, reflected polynomial 0xEDB88320), a byte at a time.
constexpr std::array<std::uint32_t, 256> CrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

std::uint32_t ChunkCrc(std::span<const std::uint8_t> typeAndData) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t byte : typeAndData) crc = CrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

[[noreturn]] void RefuseData(const std::string& reason) { throw EInvalidGraphic("PNG data is invalid: " + reason); }

// Walks the chunks after the signature up to IEND, which must be there: each one whole and
// its checksum matching. libpng checks only the chunks it reads, and its simplified reader
// stops after the image data, so damage beyond it (or a stream cut short there) would pass;
// a checksum that does not match says the data was damaged, whichever chunk holds it.
// Bytes after IEND are not part of the image and are left alone, as other readers do.
void CheckChunks(std::span<const std::uint8_t> data) {
  constexpr std::size_t LengthAndType = 8;
  constexpr std::size_t CrcSize = 4;
  constexpr std::uint32_t MaxChunkLength = 0x7FFFFFFFu;
  std::span<const std::uint8_t> rest = data.subspan(sizeof PngSignature);
  while (true) {
    if (rest.size() < LengthAndType) RefuseData("the data ends before its IEND chunk");
    const std::uint32_t length = BigEndian32(rest);
    const std::string_view type(reinterpret_cast<const char*>(rest.data() + 4), 4);
    const auto chunk = [&] { return "chunk '" + std::string(type) + "'"; };
    if (length > MaxChunkLength) RefuseData(chunk() + " claims " + std::to_string(length) + " bytes");
    if (rest.size() - LengthAndType < std::size_t{length} + CrcSize) RefuseData(chunk() + " is cut short");
    const std::span<const std::uint8_t> typeAndData = rest.subspan(4, 4 + std::size_t{length});
    if (ChunkCrc(typeAndData) != BigEndian32(rest.subspan(LengthAndType + length)))
      RefuseData(chunk() + " has a CRC that does not match its contents");
    if (type == "IEND") return;
    rest = rest.subspan(LengthAndType + length + CrcSize);
  }
}

}  // namespace

TRgbaImage DecodePng(std::span<const std::uint8_t> data) {
  if (data.size() < sizeof PngSignature ||
      !std::equal(std::begin(PngSignature), std::end(PngSignature), data.begin()))
    throw EInvalidGraphic("not a PNG image");
  CheckChunks(data);

  TPngImage png;
  if (!png_image_begin_read_from_memory(&png.Image, data.data(), data.size()))
    throw EInvalidGraphic("PNG data is invalid: " + png.Message());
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
