// The decoder's scan limit at its edge: a progressive JPEG of exactly MaxJpegScans valid
// scans decodes, one of a scan more is refused. The scans are a legal progression (each AC
// coefficient of each component on its own, refined bit by bit), so nothing but their number
// stands in the way.
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdlib>
#include <vector>

#include "host/codecs/ImageCodecs.h"

namespace {

// Successive approximation goes from this bit down to 0 for 8-bit samples.
constexpr int kHighestBit = 10;

// DC of all components first, then for each component and coefficient a first scan at the
// highest bit and its refinements, until the count is reached.
std::vector<jpeg_scan_info> ScanScript(int scans) {
  std::vector<jpeg_scan_info> script;
  jpeg_scan_info dc{};
  dc.comps_in_scan = 3;
  for (int c = 0; c < 3; ++c) dc.component_index[c] = c;
  script.push_back(dc);
  for (int component = 0; component < 3; ++component)
    for (int k = 1; k < 64; ++k)
      for (int bit = kHighestBit; bit >= 0; --bit) {
        if (static_cast<int>(script.size()) == scans) return script;
        jpeg_scan_info scan{};
        scan.comps_in_scan = 1;
        scan.component_index[0] = component;
        scan.Ss = k;
        scan.Se = k;
        scan.Ah = bit == kHighestBit ? 0 : bit + 1;
        scan.Al = bit;
        script.push_back(scan);
      }
  return script;
}

[[noreturn]] void EncoderFailed(j_common_ptr) { std::abort(); }

std::vector<std::uint8_t> ProgressiveJpeg(int scans) {
  constexpr int kSide = 16;
  std::vector<std::uint8_t> rgb(kSide * kSide * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 37 % 251);
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  errors.error_exit = EncoderFailed;
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = kSide;
  info.image_height = kSide;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  const std::vector<jpeg_scan_info> script = ScanScript(scans);
  info.scan_info = script.data();
  info.num_scans = static_cast<int>(script.size());
  jpeg_start_compress(&info, TRUE);
  for (int y = 0; y < kSide; ++y) {
    JSAMPROW row = rgb.data() + y * kSide * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> bytes(out, out + size);
  std::free(out);
  return bytes;
}

TEST(JpegScanLimit, TheLastScanAllowedDecodesAndOneMoreIsRefused) {
  EXPECT_EQ(host::DecodeJpeg(ProgressiveJpeg(host::MaxJpegScans)).Width, 16);
  try {
    host::DecodeJpeg(ProgressiveJpeg(host::MaxJpegScans + 1));
    ADD_FAILURE() << "a JPEG of " << host::MaxJpegScans + 1 << " scans was decoded";
  } catch (const host::EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "JPEG data is invalid: too many scans");
  }
}

}  // namespace
