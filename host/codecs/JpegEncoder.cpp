// JPEG encoding with libjpeg, for the artwork generator and tests. Same error discipline as the
// decoder: CompressJpeg arms the trap and holds nothing with a destructor.
#include <cstdlib>
#include <string>

#include "host/codecs/ImageCodecs.h"
#include "host/codecs/JpegErrorTrap.h"

namespace host {

namespace {

struct TJpegCompression {
  TJpegCompression() = default;
  ~TJpegCompression() {
    jpeg_destroy_compress(&Info);
    std::free(Output);  // the memory destination allocates with malloc and leaves it to us
  }
  TJpegCompression(const TJpegCompression&) = delete;
  TJpegCompression& operator=(const TJpegCompression&) = delete;

  TJpegErrorTrap Trap;
  jpeg_compress_struct Info{};
  unsigned char* Output = nullptr;
  unsigned long OutputSize = 0;
};

bool CompressJpeg(TJpegCompression& jpeg, const TRgbImage& image, int quality, bool progressive,
                  TJpegComponents components) {
  jpeg.Info.err = ArmJpegErrorTrap(jpeg.Trap);
  if (setjmp(jpeg.Trap.Jump)) return false;
  jpeg_create_compress(&jpeg.Info);
  jpeg_mem_dest(&jpeg.Info, &jpeg.Output, &jpeg.OutputSize);
  jpeg.Info.image_width = static_cast<JDIMENSION>(image.Width);
  jpeg.Info.image_height = static_cast<JDIMENSION>(image.Height);
  jpeg.Info.input_components = 3;
  jpeg.Info.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&jpeg.Info);
  if (components == TJpegComponents::Greyscale) jpeg_set_colorspace(&jpeg.Info, JCS_GRAYSCALE);
  jpeg_set_quality(&jpeg.Info, quality, TRUE);
  // Full-resolution colour: small artwork and sharp colour edges suffer most from subsampling.
  jpeg.Info.comp_info[0].h_samp_factor = 1;
  jpeg.Info.comp_info[0].v_samp_factor = 1;
  jpeg.Info.optimize_coding = TRUE;
  if (progressive) jpeg_simple_progression(&jpeg.Info);
  jpeg_start_compress(&jpeg.Info, TRUE);
  while (jpeg.Info.next_scanline < jpeg.Info.image_height) {
    // libjpeg takes non-const rows but only reads them.
    JSAMPROW row = const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(
        image.Pixels.data() + std::size_t{jpeg.Info.next_scanline} * jpeg.Info.image_width));
    jpeg_write_scanlines(&jpeg.Info, &row, 1);
  }
  jpeg_finish_compress(&jpeg.Info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const TRgbImage& image, int quality, bool progressive,
                                     TJpegComponents components) {
  if (image.Width <= 0 || image.Height <= 0)
    throw std::invalid_argument("cannot encode an empty image as JPEG");
  if (image.Pixels.size() != std::size_t(image.Width) * std::size_t(image.Height))
    throw std::invalid_argument("RGB image of " + std::to_string(image.Width) + " x " +
                                std::to_string(image.Height) + " pixels holds " +
                                std::to_string(image.Pixels.size()) + " pixels");
  if (quality < 1 || quality > 100)
    throw std::invalid_argument("JPEG quality " + std::to_string(quality) +
                                " is outside 1..100");
  TJpegCompression jpeg;
  if (!CompressJpeg(jpeg, image, quality, progressive, components))
    throw std::runtime_error(std::string("JPEG encoding failed: ") + jpeg.Trap.Message);
  return {jpeg.Output, jpeg.Output + jpeg.OutputSize};
}

}  // namespace host
