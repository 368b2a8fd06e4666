// Image file formats: PNG and JPEG to and from plain pixel buffers, and writing bytes to a file.
// Implemented in PngCodec.cpp, JpegDecoder.cpp and JpegEncoder.cpp; WriteFile in FileOutput.h.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/PixelRows.h"
#include "host/codecs/FileOutput.h"

namespace host {

// Raised for image data that cannot be decoded: corrupt, truncated, unsupported or too large.
class EInvalidGraphic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decoders refuse images beyond these sizes before allocating any pixels.
inline constexpr int MaxImageSide = 32768;
inline constexpr std::int64_t MaxImagePixels = std::int64_t{64} * 1024 * 1024;
// A progressive JPEG may hold many scans, each a pass over the whole image; the decoder
// refuses one with more.
inline constexpr int MaxJpegScans = 1000;

// 8-bit RGBA, four bytes a pixel in the order R, G, B, A; rows top-down; alpha not premultiplied.
struct TRgbaImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;
};

// 24-bit pixels in blue, green, red order; rows top-down.
struct TRgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<gfx::TRGB24> Pixels;
};

// Any PNG (palette, grey, 8 or 16 bits, with or without alpha) as 8-bit RGBA.
TRgbaImage DecodePng(std::span<const std::uint8_t> data);
// A 24-bit RGB PNG of the rows, whatever the sign of their stride.
std::vector<std::uint8_t> EncodePngRgb(const gfx::TPixelRows& rows);
// A 32-bit RGBA PNG.
std::vector<std::uint8_t> EncodePngRgba(const TRgbaImage& image);

// Baseline or progressive, greyscale or colour JPEG data as 24-bit pixels.
TRgbImage DecodeJpeg(std::span<const std::uint8_t> data);

enum class TJpegComponents { Colour, Greyscale };
// JPEG data at the given quality (1..100); Colour writes three components, Greyscale one.
std::vector<std::uint8_t> EncodeJpeg(const TRgbImage& image, int quality, bool progressive,
                                     TJpegComponents components = TJpegComponents::Colour);

}  // namespace host
