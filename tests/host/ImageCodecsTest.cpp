/*
 * Tests the PNG and JPEG codecs from three sides: pictures that are encoded and decoded again, PNG
 * streams built byte by byte by MakePng, and valid streams that are then cut, patched or extended.
 * The small builders chain: StoredZlib wraps the scanlines, AppendChunk adds length and checksum,
 * and the patch helpers change a chosen part of the finished stream, so that a refusal can be
 * traced to its cause through the message text. Decoding failures are expected as EInvalidGraphic,
 * bad arguments to the encoders as std::invalid_argument. The end covers plain file writing and
 * the artwork in the source tree.
 */
#include "host/codecs/ImageCodecs.h"
#include "host/codecs/ImageLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- A minimal PNG writer, so tests can produce every colour type and corrupt any byte. ----

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // One step of the reflected polynomial without a branch: 0 - (crc & 1) is all ones when the
    // low bit is set and zero otherwise, so the polynomial is mixed in only when a one is shifted
    // out.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void AppendBigEndian32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

// The length field counts the data alone, while the checksum covers type and data but not the
// length. The array of five characters fits a four-letter literal; its closing NUL is left out.
void AppendChunk(Bytes& png, const char (&type)[5], const Bytes& data) {
  AppendBigEndian32(png, std::uint32_t(data.size()));
  const std::size_t typeAt = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  AppendBigEndian32(png, Crc32(png.data() + typeAt, png.size() - typeAt));
}

// zlib stream of stored (uncompressed) deflate blocks.
Bytes StoredZlib(const Bytes& raw) {
  Bytes z = {0x78, 0x01};
  std::size_t at = 0;
  // Runs at least once, so empty input still yields a final block of length 0.
  do {
    // The length field has 16 bits, so a stored block holds at most 65535 bytes.
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    // The block's first byte holds the final flag in bit 0 and the stored type as zeros; the
    // length follows low byte first, then its complement. A last block of 13 bytes starts 01 0D 00
    // F2 FF.
    z.push_back(last ? 1 : 0);
    z.push_back(std::uint8_t(n));
    z.push_back(std::uint8_t(n >> 8));
    z.push_back(std::uint8_t(~n));
    z.push_back(std::uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
    at += n;
  } while (at < raw.size());
  // Adler-32 over the uncompressed bytes: a starts at 1 and b sums the successive values of a. For
  // two zero bytes a stays 1 and b reaches 2, so the trailer is 00 02 00 01.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  AppendBigEndian32(z, (b << 16) | a);
  return z;
}

// BitDepth and ColourType go into the header as they are, and nothing here checks that Scanlines
// fits them; whoever fills the struct has to keep them in step.
struct TPngLayout {
  std::uint32_t Width, Height;
  std::uint8_t BitDepth, ColourType;
  Bytes Scanlines;               // each row led by its filter byte
  Bytes Palette, Transparency;   // PLTE and tRNS contents, when not empty
};

Bytes MakePng(const TPngLayout& layout) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  AppendBigEndian32(header, layout.Width);
  AppendBigEndian32(header, layout.Height);
  header.insert(header.end(), {layout.BitDepth, layout.ColourType, 0, 0, 0});
  AppendChunk(png, "IHDR", header);
  if (!layout.Palette.empty()) AppendChunk(png, "PLTE", layout.Palette);
  if (!layout.Transparency.empty()) AppendChunk(png, "tRNS", layout.Transparency);
  AppendChunk(png, "IDAT", StoredZlib(layout.Scanlines));
  AppendChunk(png, "IEND", {});
  return png;
}

// ---- PNG ----

struct TStrideCase {
  const char* Name;
  bool BottomUp;
  int PaddingBytes;
};

class PngRgbRoundTrip : public ::testing::TestWithParam<TStrideCase> {};

TEST_P(PngRgbRoundTrip, KeepsEveryPixelInTopDownOrder) {
  constexpr int Width = 5, Height = 3;
  const int strideBytes = Width * 3 + GetParam().PaddingBytes;
  // The fill is a value no channel takes, so padding that slips into the picture shows up.
  Bytes memory(std::size_t(strideBytes) * Height, 0xEE);
  gfx::TPixelRows rows;
  rows.Width = Width;
  rows.Height = Height;
  rows.Stride = GetParam().BottomUp ? -strideBytes : strideBytes;
  // Top is the first row of the picture, which in bottom-up memory lies last: with a stride of -16
  // it starts at offset 32, and rows 1 and 2 follow at 16 and 0.
  rows.Top = GetParam().BottomUp ? memory.data() + strideBytes * (Height - 1) : memory.data();
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      rows.Row(y)[x] = {std::uint8_t(10 + x), std::uint8_t(100 + y), std::uint8_t(200 + x + y)};

  const host::TRgbaImage decoded = host::DecodePng(host::EncodePngRgb(rows));

  ASSERT_EQ(decoded.Width, Width);
  ASSERT_EQ(decoded.Height, Height);
  // The three channels have separate ranges, 10 to 14, 100 to 102 and 200 to 206, so a swapped
  // channel cannot pass. TRGB24 is filled blue, green, red, while the decoded bytes run red,
  // green, blue, alpha.
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      const std::uint8_t* p = &decoded.Pixels[std::size_t(y * Width + x) * 4];
      EXPECT_EQ(p[0], 200 + x + y) << x << "," << y;
      EXPECT_EQ(p[1], 100 + y) << x << "," << y;
      EXPECT_EQ(p[2], 10 + x) << x << "," << y;
      EXPECT_EQ(p[3], 255) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Strides, PngRgbRoundTrip,
                         ::testing::Values(TStrideCase{"TopDownPadded", false, 1},
                                         TStrideCase{"BottomUpPadded", true, 1},
                                         TStrideCase{"BottomUpTight", true, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PngCodec, RgbaRoundTripKeepsStraightAlpha) {
  host::TRgbaImage image{3, 2, {}};
  image.Pixels = {255, 0, 0, 255,   0, 255, 0, 128,  0, 0, 255, 1,
                  12, 34, 56, 200,  90, 80, 70, 0,   255, 255, 255, 64};
  const host::TRgbaImage decoded = host::DecodePng(host::EncodePngRgba(image));
  EXPECT_EQ(decoded.Width, 3);
  EXPECT_EQ(decoded.Height, 2);
  // A fully transparent pixel carries no colour; everything else must survive exactly.
  for (std::size_t i = 0; i < image.Pixels.size(); i += 4) {
    EXPECT_EQ(decoded.Pixels[i + 3], image.Pixels[i + 3]) << "pixel " << i / 4;
    // The alpha is still compared above; only the colour is skipped, so the pixel {90, 80, 70, 0}
    // may come back with other colours.
    if (image.Pixels[i + 3] == 0) continue;
    for (std::size_t c = 0; c < 3; ++c)
      EXPECT_EQ(decoded.Pixels[i + c], image.Pixels[i + c]) << "pixel " << i / 4;
  }
}

// Noise does not compress: the stream comes close to the bound the encoder writes into at
// once, and must still be whole.
TEST(PngCodec, IncompressiblePixelsSurviveTheEncoding) {
  host::TRgbaImage image{257, 61, Bytes(257 * 61 * 4)};
  std::uint32_t state = 12345;
  // A fixed start value gives the same noise on every run; the top byte is taken because the low
  // bits of such a generator repeat with short periods.
  for (std::uint8_t& byte : image.Pixels) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  // Opaque throughout, so no pixel may lose its colour and the whole buffer can be compared.
  for (std::size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = 255;
  const Bytes encoded = host::EncodePngRgba(image);
  // Half of 62708 bytes: shows that the input really did resist compression, without which the
  // test would prove little.
  EXPECT_GT(encoded.size(), image.Pixels.size() / 2);
  EXPECT_EQ(host::DecodePng(encoded).Pixels, image.Pixels);
}

TEST(PngCodec, EncodersRejectInconsistentImages) {
  EXPECT_THROW(host::EncodePngRgba(host::TRgbaImage{2, 2, Bytes(15)}), std::invalid_argument);
  EXPECT_THROW(host::EncodePngRgba(host::TRgbaImage{0, 0, {}}), std::invalid_argument);
  // Large enough for two rows of 6 bytes, so only the stride of 5 is at fault.
  Bytes memory(12);
  EXPECT_THROW(host::EncodePngRgb(gfx::TPixelRows{memory.data(), 5, 2, 2}),
               std::invalid_argument);  // stride shorter than a row
}

struct TPngFormatCase {
  const char* Name;
  TPngLayout Png;
  Bytes ExpectedRgba;
  // 1 for the 16-bit cases, where 0x8000 scales to 127.5 and may round either way, and 0 for the
  // others, whose values must match exactly.
  int Tolerance;
};

class PngFormats : public ::testing::TestWithParam<TPngFormatCase> {};

TEST_P(PngFormats, DecodeToStraightRgba8) {
  const TPngFormatCase& c = GetParam();
  const host::TRgbaImage decoded = host::DecodePng(MakePng(c.Png));
  ASSERT_EQ(decoded.Width, int(c.Png.Width));
  ASSERT_EQ(decoded.Height, int(c.Png.Height));
  ASSERT_EQ(decoded.Pixels.size(), c.ExpectedRgba.size());
  for (std::size_t i = 0; i < decoded.Pixels.size(); ++i)
    EXPECT_NEAR(decoded.Pixels[i], c.ExpectedRgba[i], c.Tolerance)
        << "pixel " << i / 4 << " channel " << i % 4;
}

// In the palette case 0x1B is 00 01 10 11 in bits, one pixel for each of the entries 0 to 3. Its
// transparency lists two entries only, and the two left out count as opaque.
INSTANTIATE_TEST_SUITE_P(
    ColourTypes, PngFormats,
    ::testing::Values(
        TPngFormatCase{"Grey8", {2, 1, 8, 0, {0, 0, 0x80}, {}, {}},
                       {0, 0, 0, 255, 128, 128, 128, 255}, 0},
        // 16-bit samples are sRGB, not linear: 0x8000 stays mid grey.
        TPngFormatCase{"Grey16", {2, 1, 16, 0, {0, 0xFF, 0xFF, 0x80, 0x00}, {}, {}},
                       {255, 255, 255, 255, 128, 128, 128, 255}, 1},
        TPngFormatCase{"GreyAlpha8", {1, 1, 8, 4, {0, 200, 100}, {}, {}},
                       {200, 200, 200, 100}, 0},
        TPngFormatCase{"Palette2BitWithTransparency",
                       {4, 1, 2, 3, {0, 0x1B}, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30},
                        {255, 128}},
                       {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 255}, 0},
        TPngFormatCase{"Rgb16", {1, 1, 16, 2, {0, 0xFF, 0xFF, 0, 0, 0x80, 0}, {}, {}},
                       {255, 0, 128, 255}, 1},
        TPngFormatCase{"Rgba8TwoRows", {1, 2, 8, 6, {0, 1, 2, 3, 4, 0, 5, 6, 7, 8}, {}, {}},
                       {1, 2, 3, 4, 5, 6, 7, 8}, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- JPEG ----

// Flat 16 x 16 blocks, aligned to the coding units, so JPEG loses almost nothing.
host::TRgbImage ColourBlocks(int width, int height) {
  static constexpr std::array<gfx::TRGB24, 6> Palette = {{
      {40, 60, 200}, {200, 120, 30}, {90, 190, 90}, {250, 250, 250}, {20, 20, 20}, {160, 40, 150}}};
  host::TRgbImage image{width, height, std::vector<gfx::TRGB24>(std::size_t(width * height))};
  // The colour index is x/16 + 2 * (y/16), modulo 6: pixel (20, 35) takes 1 + 4 = 5, the last
  // colour. Steps of 1 sideways and 2 downwards keep neighbouring blocks different.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.Pixels[std::size_t(y * width + x)] = Palette[std::size_t((x / 16 + 2 * (y / 16)) % 6)];
  return image;
}

// Weights in thousandths, summing to 1000; adding 500 rounds to the nearest. The first block
// colour, red 200, green 60, blue 40, gives 100080 / 1000 = 100.
int Luma(const gfx::TRGB24& p) { return (299 * p.R + 587 * p.G + 114 * p.B + 500) / 1000; }

struct TJpegCase {
  const char* Name;
  int Width, Height;
  bool Progressive;
  host::TJpegComponents Components;
};

class JpegKnownPixels : public ::testing::TestWithParam<TJpegCase> {};

TEST_P(JpegKnownPixels, DecodeWithinCompressionLoss) {
  const TJpegCase& c = GetParam();
  const host::TRgbImage source = ColourBlocks(c.Width, c.Height);
  const host::TRgbImage decoded =
      host::DecodeJpeg(host::EncodeJpeg(source, 95, c.Progressive, c.Components));
  ASSERT_EQ(decoded.Width, c.Width);
  ASSERT_EQ(decoded.Height, c.Height);
  constexpr int Tolerance = 8;
  for (std::size_t i = 0; i < source.Pixels.size(); ++i) {
    const gfx::TRGB24 want = source.Pixels[i];
    const gfx::TRGB24 got = decoded.Pixels[i];
    const std::string where = "pixel " + std::to_string(i % std::size_t(c.Width)) + "," +
                              std::to_string(i / std::size_t(c.Width));
    if (c.Components == host::TJpegComponents::Greyscale) {
      EXPECT_EQ(got.R, got.G) << where;
      EXPECT_EQ(got.G, got.B) << where;
      EXPECT_NEAR(got.G, Luma(want), Tolerance) << where;
    } else {
      EXPECT_NEAR(got.B, want.B, Tolerance) << where;
      EXPECT_NEAR(got.G, want.G, Tolerance) << where;
      EXPECT_NEAR(got.R, want.R, Tolerance) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, JpegKnownPixels,
    ::testing::Values(TJpegCase{"BaselineColour", 64, 48, false, host::TJpegComponents::Colour},
                    TJpegCase{"ProgressiveColour", 64, 48, true, host::TJpegComponents::Colour},
                    TJpegCase{"BaselineGrey", 64, 48, false, host::TJpegComponents::Greyscale},
                    TJpegCase{"ProgressiveGrey", 64, 48, true, host::TJpegComponents::Greyscale},
                    // Sizes that are no multiple of the coding unit end in partial blocks.
                    TJpegCase{"OddSizeColour", 37, 21, false, host::TJpegComponents::Colour},
                    TJpegCase{"OddSizeProgressive", 23, 35, true, host::TJpegComponents::Colour}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(JpegCodec, EncoderRejectsBadArguments) {
  EXPECT_THROW(host::EncodeJpeg(ColourBlocks(16, 16), 0, false), std::invalid_argument);
  EXPECT_THROW(host::EncodeJpeg(ColourBlocks(16, 16), 101, false), std::invalid_argument);
  EXPECT_THROW(host::EncodeJpeg(host::TRgbImage{4, 4, {}}, 90, false), std::invalid_argument);
}

// ---- Broken input ----

std::size_t FindMarker(const Bytes& jpeg, std::uint8_t marker) {
  // Takes the first FF byte followed by the marker. A missing marker fails the test without
  // throwing, and the caller then works on from offset 0.
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
  ADD_FAILURE() << "marker " << int(marker) << " not found";
  return 0;
}

Bytes Prefix(const Bytes& data, std::size_t size) { return {data.begin(), data.begin() + std::ptrdiff_t(size)}; }

// The frame header (SOF0 baseline, SOF2 progressive) rewritten to declare another size.
Bytes WithDeclaredSize(Bytes jpeg, std::uint8_t frameMarker, std::uint16_t width, std::uint16_t height) {
  // Skips 2 bytes of marker, 2 of length and 1 of precision; height comes before width in the
  // header. Both are 16 bits, so a side of up to 65535 can be declared.
  const std::size_t at = FindMarker(jpeg, frameMarker) + 5;  // marker, length, precision
  jpeg[at] = std::uint8_t(height >> 8);
  jpeg[at + 1] = std::uint8_t(height);
  jpeg[at + 2] = std::uint8_t(width >> 8);
  jpeg[at + 3] = std::uint8_t(width);
  return jpeg;
}

// A progressive image whose last scan repeats many times: each repeat costs a full pass.
Bytes WithRepeatedLastScan(const Bytes& jpeg, int repeats) {
  std::size_t lastScan = 0;
  // Within the coded data an FF byte is followed by 00 or a restart marker, so the last FF DA is
  // the start of a scan and not picture data.
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) lastScan = i;
  // Stops 2 bytes before the end to leave out the end marker, which is put back once behind the
  // repeats.
  const Bytes scan(jpeg.begin() + std::ptrdiff_t(lastScan), jpeg.end() - 2);
  Bytes out = Prefix(jpeg, jpeg.size() - 2);
  for (int i = 0; i < repeats; ++i) out.insert(out.end(), scan.begin(), scan.end());
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

Bytes WithPngHeaderSize(Bytes png, std::uint32_t width, std::uint32_t height) {
  Bytes patched;
  AppendBigEndian32(patched, width);
  AppendBigEndian32(patched, height);
  // Signature 8, length 4 and type 4 put the width at offset 16. The checksum covers the 4 type
  // and 13 data bytes from offset 12 on and sits at 29; it is renewed so that the header is
  // refused for its size and not for its checksum.
  std::copy(patched.begin(), patched.end(), png.begin() + 16);
  const std::uint32_t crc = Crc32(png.data() + 12, 17);  // IHDR type and data
  for (int i = 0; i < 4; ++i) png[29 + std::size_t(i)] = std::uint8_t(crc >> (24 - 8 * i));
  return png;
}

// The PNG with a chunk put in before its IEND chunk, after the image data libpng reads.
Bytes WithChunkBeforeEnd(const Bytes& png, const char (&type)[5], const Bytes& data) {
  // IEND carries no data, so its chunk is 12 bytes: length, type and checksum of 4 each. The input
  // must end with it.
  Bytes out(png.begin(), png.end() - 12);
  AppendChunk(out, type, data);
  out.insert(out.end(), png.end() - 12, png.end());
  return out;
}

Bytes FlipByte(Bytes data, std::size_t at) {
  data[at] ^= 0x5A;
  return data;
}

enum class TDecoder { Png, Jpeg };

struct TBrokenCase {
  std::string Name;
  TDecoder Decoder;
  Bytes Data;
  // Text the error has to contain, which ties the refusal to the fault that was planted and not to
  // some other one.
  std::string MessagePart;
};

std::vector<TBrokenCase> BrokenInputs() {
  const Bytes jpeg = host::EncodeJpeg(ColourBlocks(64, 48), 90, false);
  const Bytes progressive = host::EncodeJpeg(ColourBlocks(32, 32), 90, true);
  // Start of the scan header, whose marker and length-counted part take 14 bytes for three
  // components; cutting right behind it leaves no coded data.
  const std::size_t scanStart = FindMarker(jpeg, 0xDA);
  const Bytes garbage = {0x13, 0x37, 0xC0, 0xDE, 0x00, 0xFF, 0xD8, 0x42, 0x99, 0x01};
  Bytes rows;
  for (int y = 0; y < 4; ++y) {
    rows.push_back(0);  // no filter
    rows.insert(rows.end(), 12, std::uint8_t(0x40 + y));
  }
  const Bytes png = MakePng({4, 4, 8, 2, rows, {}, {}});
  const std::size_t idat = 8 + 25;  // signature, IHDR chunk
  // Offsets from the end rely on the layout of png: the last 12 bytes are IEND, the 4 before them
  // the checksum of IDAT. So size - 14 keeps half of that checksum, size - 13 is its last byte,
  // and size - 12 drops IEND alone. In front, 29 starts the header's checksum, and 8 + 25 + 8 + 6
  // = 47 that of a tRNS chunk with 6 bytes of data.
  return {
      {"JpegEmpty", TDecoder::Jpeg, {}, "empty"},
      {"JpegGarbage", TDecoder::Jpeg, garbage, "Not a JPEG"},
      {"JpegStartMarkerOnly", TDecoder::Jpeg, Prefix(jpeg, 2), "truncated"},
      {"JpegCutInTables", TDecoder::Jpeg, Prefix(jpeg, 40), "truncated"},
      {"JpegCutAfterScanHeader", TDecoder::Jpeg, Prefix(jpeg, scanStart + 14), "truncated"},
      {"JpegCutInScan", TDecoder::Jpeg, Prefix(jpeg, (scanStart + jpeg.size()) / 2), "truncated"},
      {"JpegWithoutEndMarker", TDecoder::Jpeg, Prefix(jpeg, jpeg.size() - 2), "truncated"},
      {"ProgressiveCutInScans", TDecoder::Jpeg, Prefix(progressive, progressive.size() * 2 / 3),
       "truncated"},
      {"JpegBrokenFrameHeader", TDecoder::Jpeg, FlipByte(jpeg, FindMarker(jpeg, 0xC0) + 2),
       "invalid"},
      {"JpegDeclaring60000Square", TDecoder::Jpeg, WithDeclaredSize(jpeg, 0xC0, 60000, 60000),
       "too large"},
      {"JpegSideBeyondLimit", TDecoder::Jpeg, WithDeclaredSize(jpeg, 0xC0, 40000, 16),
       "too large"},
      {"ProgressiveDeclaring60000Square", TDecoder::Jpeg,
       WithDeclaredSize(progressive, 0xC2, 60000, 60000), "too large"},
      // A few hundred bytes under the header of the largest image allowed: refused before its
      // hundreds of megabytes are allocated.
      {"JpegTinyDataForTheLargestImage", TDecoder::Jpeg, WithDeclaredSize(jpeg, 0xC0, 8192, 8192),
       "cannot hold an image of 8192 x 8192 pixels"},
      {"ProgressiveTinyDataForTheLargestImage", TDecoder::Jpeg, WithDeclaredSize(progressive, 0xC2, 8192, 8192),
       "cannot hold an image of 8192 x 8192 pixels"},
      // A repeated refinement scan is out of sequence: refused at its first repeat.
      {"ProgressiveWithEndlessScans", TDecoder::Jpeg, WithRepeatedLastScan(progressive, 1100),
       "Inconsistent progression sequence"},
      // The data of a 9 x 5 image under the header of a 100 x 100 one: the library would warn
      // and paint the rest grey.
      {"JpegDataOfASmallerImage", TDecoder::Jpeg,
       WithDeclaredSize(host::EncodeJpeg(ColourBlocks(9, 5), 90, false), 0xC0, 100, 100), "invalid"},
      {"PngGivenToJpeg", TDecoder::Jpeg, png, "Not a JPEG"},
      {"PngEmpty", TDecoder::Png, {}, "not a PNG"},
      {"PngGarbage", TDecoder::Png, garbage, "not a PNG"},
      {"JpegGivenToPng", TDecoder::Png, jpeg, "not a PNG"},
      {"PngSignatureOnly", TDecoder::Png, Prefix(png, 8), "invalid"},
      {"PngCutInHeader", TDecoder::Png, Prefix(png, 20), "invalid"},
      {"PngCutInData", TDecoder::Png, Prefix(png, idat + 20), "invalid"},
      {"PngCutInDataCrc", TDecoder::Png, Prefix(png, png.size() - 14), "invalid"},
      {"PngBadHeaderCrc", TDecoder::Png, FlipByte(png, 29), "invalid"},
      {"PngBadDataCrc", TDecoder::Png, FlipByte(png, png.size() - 13), "invalid"},
      // An ancillary chunk (here tRNS, before the data) whose checksum does not match.
      {"PngBadAncillaryCrc", TDecoder::Png, FlipByte(MakePng({4, 4, 8, 2, rows, {}, {0, 1, 0, 1, 0, 1}}), 8 + 25 + 8 + 6),
       "CRC"},
      {"PngDeclaring100000Square", TDecoder::Png, WithPngHeaderSize(png, 100000, 100000),
       "too large"},
      // Beyond the image data: every chunk's checksum holds, and IEND ends the stream.
      {"PngBadEndCrc", TDecoder::Png, FlipByte(png, png.size() - 1), "chunk 'IEND' has a CRC that does not match"},
      {"PngWithoutEnd", TDecoder::Png, Prefix(png, png.size() - 12), "the data ends before its IEND chunk"},
      {"PngCutInEnd", TDecoder::Png, Prefix(png, png.size() - 2), "chunk 'IEND' is cut short"},
      {"PngBadCrcAfterData", TDecoder::Png, FlipByte(WithChunkBeforeEnd(png, "tEXt", {'a', 0, 'b'}), png.size() - 12 + 9),
       "chunk 'tEXt' has a CRC that does not match"},
      {"PngChunkClaimingFourGigabytes", TDecoder::Png,
       [&] {
         Bytes claiming = png;
         std::fill_n(claiming.begin() + std::ptrdiff_t(idat), 4, 0xFF);
         return claiming;
       }(),
       "chunk 'IDAT' claims 4294967295 bytes"},
  };
}

// The size limits at their edges, each on its own: the sides within MaxImageSide and only the
// total beyond MaxImagePixels, and the other way round.
struct TSizeEdge {
  const char* Name;
  std::int64_t Width, Height;
  bool Accepted;
};

class ImageSizeLimit : public ::testing::TestWithParam<TSizeEdge> {};

TEST_P(ImageSizeLimit, HoldsAtItsEdge) {
  const TSizeEdge& c = GetParam();
  // An accepted edge goes through the size check only; no picture of that size is built or
  // decoded.
  if (c.Accepted) {
    EXPECT_NO_THROW(host::CheckDecodedImageSize("PNG", c.Width, c.Height));
    return;
  }
  EXPECT_THROW(host::CheckDecodedImageSize("PNG", c.Width, c.Height), host::EInvalidGraphic);
  // The decoder refuses such a header before it allocates the pixels.
  const Bytes png = MakePng({1, 1, 8, 0, {0, 0}, {}, {}});
  try {
    host::DecodePng(WithPngHeaderSize(png, static_cast<std::uint32_t>(c.Width), static_cast<std::uint32_t>(c.Height)));
    ADD_FAILURE() << "decoded";
  } catch (const host::EInvalidGraphic& e) {
    EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
  }
}

// The division rounds down, so one row more than the quotient exceeds the total even if there is a
// remainder. 8192 x 8192 is 67108864 pixels and 8193 x 8192 is 67117056, so the total must be at
// least the first and below the second.
INSTANTIATE_TEST_SUITE_P(
    Edges, ImageSizeLimit,
    ::testing::Values(TSizeEdge{"WidestAtTheTotal", host::MaxImageSide, host::MaxImagePixels / host::MaxImageSide, true},
                    TSizeEdge{"WidestOneRowBeyondTheTotal", host::MaxImageSide,
                              host::MaxImagePixels / host::MaxImageSide + 1, false},
                    TSizeEdge{"SquareAtTheTotal", 8192, 8192, true},
                    TSizeEdge{"SquareOneColumnBeyondTheTotal", 8193, 8192, false},
                    TSizeEdge{"OneRowAtTheSide", host::MaxImageSide, 1, true},
                    TSizeEdge{"OneRowBeyondTheSide", host::MaxImageSide + 1, 1, false}),
    [](const ::testing::TestParamInfo<TSizeEdge>& info) { return std::string(info.param.Name); });

// The least data a real image can take still decodes: one colour over a large image, at the
// lowest quality, baseline and progressive, greyscale and colour.
TEST(JpegDecode, UniformImagesOfVeryFewBytesStillDecode) {
  // The counterpart of the tiny-data refusals in BrokenInputs: a flat picture shrinks to very
  // little, and a demand for too many bytes per pixel would refuse it.
  const host::TRgbImage uniform{1024, 1024, std::vector<gfx::TRGB24>(1024 * 1024, gfx::TRGB24{90, 90, 90})};
  for (const bool progressive : {false, true})
    for (const auto components : {host::TJpegComponents::Colour, host::TJpegComponents::Greyscale}) {
      const Bytes jpeg = host::EncodeJpeg(uniform, 1, progressive, components);
      SCOPED_TRACE(std::to_string(jpeg.size()) + " bytes");
      EXPECT_EQ(host::DecodeJpeg(jpeg).Width, 1024);
    }
}

TEST(BrokenImageData, RaisesInvalidGraphicAndDecodingGoesOn) {
  for (const TBrokenCase& c : BrokenInputs()) {
    SCOPED_TRACE(c.Name);
    try {
      if (c.Decoder == TDecoder::Png)
        host::DecodePng(c.Data);
      else
        host::DecodeJpeg(c.Data);
      ADD_FAILURE() << "decoded without error";
    } catch (const host::EInvalidGraphic& error) {
      EXPECT_NE(std::string(error.what()).find(c.MessagePart), std::string::npos) << error.what();
    }
  }
  // After all the refusals both decoders must still handle good data, so nothing of a failed call
  // may linger.
  EXPECT_EQ(host::DecodeJpeg(host::EncodeJpeg(ColourBlocks(16, 16), 90, false)).Width, 16);
  EXPECT_EQ(host::DecodePng(host::EncodePngRgba({1, 1, {1, 2, 3, 4}})).Width, 1);
}

// What the chunk check lets through: chunks of every kind with their checksums, and bytes
// after IEND, which belong to no chunk.
TEST(PngDecode, TakesWholeChunksAndIgnoresBytesAfterTheEnd) {
  const Bytes png = MakePng({2, 1, 8, 0, {0, 10, 20}, {}, {}});
  Bytes trailing = WithChunkBeforeEnd(png, "tEXt", {'a', 0, 'b'});
  trailing.insert(trailing.end(), {0x13, 0x37, 0x00});
  const host::TRgbaImage image = host::DecodePng(trailing);
  EXPECT_EQ(image.Pixels, (Bytes{10, 10, 10, 255, 20, 20, 20, 255}));
}

// ---- Files ----

Bytes ReadBytes(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty result
  // rather than an error, and the decoders then refuse the empty data.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WriteFile, StoresTheBytes) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("image_codecs_test_" + std::to_string(::getpid()) + ".bin");
  // Contains a NUL, 0xFF and a CR LF pair, which text handling could cut short or change.
  const Bytes bytes = {0, 1, 2, 255, 0x0D, 0x0A};
  host::WriteFile(path.string(), bytes);
  EXPECT_EQ(ReadBytes(path), bytes);
  std::filesystem::remove(path);
}

// The atomic replacement itself is tested in FileOutputTest.cpp.

// ---- The artwork the demo embeds ----

TEST(Artwork, FilesDecodeAtTheSizesTheFormUses) {
  const std::filesystem::path dir = std::filesystem::path(GLASS_SOURCE_DIR) / "app" / "artwork";
  const host::TRgbaImage glyphs = host::DecodePng(ReadBytes(dir / "glyphs.png"));
  EXPECT_EQ(glyphs.Width, 64);
  EXPECT_EQ(glyphs.Height, 48);
  const host::TRgbaImage icon = host::DecodePng(ReadBytes(dir / "icon.png"));
  EXPECT_EQ(icon.Width, 32);
  EXPECT_EQ(icon.Height, 32);
  const host::TRgbImage panel = host::DecodeJpeg(ReadBytes(dir / "panel.jpg"));
  EXPECT_EQ(panel.Width, 200);
  EXPECT_EQ(panel.Height, 132);
  // The same glyphs drawn for screens of scale 2, in the same places of a strip twice the size.
  const host::TRgbaImage glyphs2x = host::DecodePng(ReadBytes(dir / "glyphs@2x.png"));
  EXPECT_EQ(glyphs2x.Width, 128);
  EXPECT_EQ(glyphs2x.Height, 96);
  // Each glyph cell is drawn on a transparent ground with an opaque middle.
  for (const auto& [strip, size] : {std::pair{&glyphs, 16}, std::pair{&glyphs2x, 32}})
    for (int cell = 0; cell < 8; ++cell) {
      // Four cells to a row: cell 5 at size 16 starts at (16, 16), at size 32 at (32, 32). The
      // eight cells fill the first two rows, 32 of the 48 pixels of height in the smaller strip.
      const int left = cell % 4 * size, top = cell / 4 * size;
      auto alpha = [&](int x, int y) { return strip->Pixels[std::size_t((top + y) * strip->Width + left + x) * 4 + 3]; };
      EXPECT_EQ(alpha(0, 0), 0) << "glyph " << cell << " at " << size;
      EXPECT_EQ(alpha(size - 1, size - 1), 0) << "glyph " << cell << " at " << size;
      // An even cell has no single middle pixel, so (8,8) and (7,7) are taken at size 16, and one
      // of them with some alpha is enough.
      EXPECT_GT(alpha(size / 2, size / 2) + alpha(size / 2 - 1, size / 2 - 1), 0) << "glyph " << cell << " at " << size;
    }
}

}  // namespace
