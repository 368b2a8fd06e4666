// JPEG decoding with libjpeg. The two routines that call into the library arm the error trap
// and hold nothing with a destructor; everything that must be released lives in
// TJpegDecompression, owned by DecodeJpeg, which raises the exception once the library is out.
#include <algorithm>
#include <cstdint>
#include <string>

#include "host/codecs/ImageCodecs.h"
#include "host/codecs/ImageLimits.h"
#include "host/codecs/JpegErrorTrap.h"

namespace host {

namespace {


struct TJpegDecompression {
  TJpegDecompression() = default;
  ~TJpegDecompression() { jpeg_destroy_decompress(&Info); }  // harmless before create
  TJpegDecompression(const TJpegDecompression&) = delete;
  TJpegDecompression& operator=(const TJpegDecompression&) = delete;

  TJpegErrorTrap Trap;
  jpeg_progress_mgr Progress{};
  jpeg_decompress_struct Info{};
};

void LimitScans(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxJpegScans)
    RaiseJpegError(info, "too many scans");
}

bool ReadJpegHeader(TJpegDecompression& jpeg, std::span<const std::uint8_t> data) {
  jpeg.Info.err = ArmJpegErrorTrap(jpeg.Trap);
  if (setjmp(jpeg.Trap.Jump)) return false;
  jpeg_create_decompress(&jpeg.Info);
  jpeg.Progress.progress_monitor = LimitScans;
  jpeg.Info.progress = &jpeg.Progress;
  jpeg_mem_src(&jpeg.Info, data.data(), data.size());
  jpeg_read_header(&jpeg.Info, TRUE);
  return true;
}

// Decodes into Info.image_width x Info.image_height pixels at `pixels`, top row first.
bool ReadJpegPixels(TJpegDecompression& jpeg, gfx::TRGB24* pixels) {
  if (setjmp(jpeg.Trap.Jump)) return false;
  jpeg.Info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&jpeg.Info);
  while (jpeg.Info.output_scanline < jpeg.Info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(
        pixels + std::size_t{jpeg.Info.output_scanline} * jpeg.Info.output_width);
    jpeg_read_scanlines(&jpeg.Info, &row, 1);
  }
  jpeg_finish_decompress(&jpeg.Info);
  return true;
}

EInvalidGraphic DecodingFailure(const TJpegErrorTrap& trap) {
  if (trap.Truncated) return EInvalidGraphic(std::string("JPEG data is truncated: ") + trap.Message);
  return EInvalidGraphic(std::string("JPEG data is invalid: ") + trap.Message);
}

// Every block of a component whose DC coefficients are coded takes at least one bit, and
// some component's DC comes first in every image (an AC scan before it is an error), so
// Huffman-coded data shorter than the fewest blocks of a component, in bits, cannot hold the
// image: refused before its pixels are allocated. (Arithmetic coding may go below a bit.)
void CheckDataCanHoldImage(const jpeg_decompress_struct& info, std::size_t dataBytes) {
  if (info.arith_code || info.num_components <= 0) return;
  int maxH = 1, maxV = 1;
  for (int c = 0; c < info.num_components; ++c) {
    maxH = std::max(maxH, info.comp_info[c].h_samp_factor);
    maxV = std::max(maxV, info.comp_info[c].v_samp_factor);
  }
  std::uint64_t fewestBlocks = UINT64_MAX;
  for (int c = 0; c < info.num_components; ++c) {
    const auto side = [](std::uint64_t pixels, int factor, int most) {
      const std::uint64_t samples = (pixels * static_cast<std::uint64_t>(factor) + most - 1) / most;
      return (samples + 7) / 8;
    };
    fewestBlocks = std::min(fewestBlocks, side(info.image_width, info.comp_info[c].h_samp_factor, maxH) *
                                              side(info.image_height, info.comp_info[c].v_samp_factor, maxV));
  }
  if (std::uint64_t{dataBytes} * 8 < fewestBlocks)
    throw EInvalidGraphic("JPEG data is truncated: " + std::to_string(dataBytes) + " bytes cannot hold an image of " +
                          std::to_string(info.image_width) + " x " + std::to_string(info.image_height) + " pixels");
}

void CheckColourSpace(J_COLOR_SPACE space) {
  switch (space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      return;
    case JCS_CMYK:
    case JCS_YCCK:
      throw EInvalidGraphic("JPEG images in CMYK colour are not supported");
    default:
      throw EInvalidGraphic("JPEG image has an unknown colour space");
  }
}

}  // namespace

TRgbImage DecodeJpeg(std::span<const std::uint8_t> data) {
  if (data.empty()) throw EInvalidGraphic("JPEG data is empty");
  TJpegDecompression jpeg;
  if (!ReadJpegHeader(jpeg, data)) throw DecodingFailure(jpeg.Trap);
  CheckDecodedImageSize("JPEG", jpeg.Info.image_width, jpeg.Info.image_height);
  CheckColourSpace(jpeg.Info.jpeg_color_space);
  CheckDataCanHoldImage(jpeg.Info, data.size());

  TRgbImage image;
  image.Width = static_cast<int>(jpeg.Info.image_width);
  image.Height = static_cast<int>(jpeg.Info.image_height);
  image.Pixels.resize(std::size_t(image.Width) * std::size_t(image.Height));
  if (!ReadJpegPixels(jpeg, image.Pixels.data())) throw DecodingFailure(jpeg.Trap);
  return image;
}

}  // namespace host
