/*
 * Checks the kernels that mix, blend, fill and average rows of 24-bit pixels against plain
 * per-channel arithmetic. The mix tests build repeatable pixels, work out an expected copy with
 * MixChannel or with a kernel already checked that way, run the kernel in place on the other copy
 * and compare whole vectors, so one differing pixel anywhere fails. The two blend tests go through
 * all byte combinations and compare with a rounded division by 255. Tests share only the pixel
 * generator and the constant tables, so their order does not matter.
 */
#include "graphics/PixelKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/Color.h"

namespace gfx {
namespace {

// Deterministic, varied pixels: every byte value turns up, neighbours differ.
std::vector<TRGB24> Pixels(std::size_t count, unsigned seed) {
  std::vector<TRGB24> out(count);
  unsigned v = seed;
  for (TRGB24& p : out) {
    // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same pixels on every run, and a
    // short row is the start of a longer one with that seed.
    v = v * 1103515245u + 12345u;
    // The lowest byte stays unused because the low bits of such a generator repeat soonest: bit 0
    // merely alternates.
    p = TRGB24{static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
  }
  return out;
}

// Counts on both sides of the kernels' 64-pixel chunks, and none.
constexpr std::size_t Counts[] = {0, 1, 63, 64, 65, 200};
// The weights the controls use, the ends of the byte range, and weights outside it.
constexpr int Weights[] = {0, 1, 127, 128, 176, 196, 255, 256, -40, 300};

TEST(PixelKernelsTest, MixTowardEqualsThePixelByPixelMix) {
  for (const std::size_t count : Counts)
    for (const int weight : Weights) {
      // With count 0 the vectors are empty and data() may be null, so the kernel must cope with a
      // null pointer and no pixels.
      std::vector<TRGB24> pixels = Pixels(count, 1), expected = pixels;
      const std::vector<TRGB24> over = Pixels(count, 2);
      for (std::size_t i = 0; i < count; ++i) {
        // The first argument is the byte mixed toward, the second the pixel's own. MixChannel also
        // settles what the weights -40 and 300 give, and the kernel has to agree with it there
        // too.
        expected[i].B = MixChannel(over[i].B, expected[i].B, weight);
        expected[i].G = MixChannel(over[i].G, expected[i].G, weight);
        expected[i].R = MixChannel(over[i].R, expected[i].R, weight);
      }
      MixPixelsToward(pixels.data(), over.data(), count, weight);
      EXPECT_EQ(pixels, expected) << count << " pixels at weight " << weight;
    }
}

TEST(PixelKernelsTest, MixTowardAverageEqualsTheAverageThenTheMix) {
  for (const std::size_t count : Counts)
    for (const int weight : Weights) {
      const std::vector<TRGB24> a = Pixels(count, 5), b = Pixels(count, 6);
      std::vector<TRGB24> pixels = Pixels(count, 7), expected = pixels, averaged(count);
      // AverageBytes counts bytes, not pixels: 200 pixels are 600 bytes. This relies on TRGB24
      // being three bytes without padding.
      AverageBytes(reinterpret_cast<std::uint8_t*>(averaged.data()), reinterpret_cast<const std::uint8_t*>(a.data()),
                   reinterpret_cast<const std::uint8_t*>(b.data()), 3 * count);
      // The average is cut to a whole byte before it is mixed: 3 and 4 average to 3, not 3.5. A
      // one-pass kernel that carried the half into the mix would differ here.
      for (std::size_t i = 0; i < count; ++i) {
        expected[i].B = MixChannel(averaged[i].B, expected[i].B, weight);
        expected[i].G = MixChannel(averaged[i].G, expected[i].G, weight);
        expected[i].R = MixChannel(averaged[i].R, expected[i].R, weight);
      }
      MixPixelsTowardAverage(pixels.data(), a.data(), b.data(), count, weight);
      EXPECT_EQ(pixels, expected) << count << " pixels at weight " << weight;
    }
}

TEST(PixelKernelsTest, MixTowardColorEqualsThePixelByPixelMix) {
  const TRGB24 color{7, 130, 251};
  for (const std::size_t count : Counts)
    for (const int weight : Weights) {
      std::vector<TRGB24> pixels = Pixels(count, 3), expected = pixels;
      for (TRGB24& p : expected) {
        p.B = MixChannel(color.B, p.B, weight);
        p.G = MixChannel(color.G, p.G, weight);
        p.R = MixChannel(color.R, p.R, weight);
      }
      MixPixelsTowardColor(pixels.data(), count, color, weight);
      EXPECT_EQ(pixels, expected) << count << " pixels at weight " << weight;
    }
}

TEST(PixelKernelsTest, AKeptColorMixMixesAsTheColourAndWeightDo) {
  // Runs shorter than, as long as and longer than the mix's 32 pixels of shares.
  const TRGB24 color{7, 130, 251};
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{31}, std::size_t{32},
                                  std::size_t{33}, std::size_t{64}, std::size_t{65}, std::size_t{200}})
    for (const int weight : {0, 1, 127, 128, 196, 255, 256}) {
      std::vector<TRGB24> pixels = Pixels(count, 6), expected = pixels;
      // The expected row comes from MixPixelsTowardColor, which the test above holds to
      // MixChannel. If both tests fail, look at that kernel first.
      MixPixelsTowardColor(expected.data(), count, color, weight);
      MixPixelsByColorMix(pixels.data(), count, ColorMixOf(color, weight));
      EXPECT_EQ(pixels, expected) << count << " pixels at weight " << weight;
    }
}

TEST(PixelKernelsTest, MixRowsTowardColorEqualsThePixelByPixelMixOfEachRowAlone) {
  // Rows of a wider image, its stride going down or up, with counts on both sides of the
  // 32-pixel blocks; the pixels beside each run stay as they were.
  const TRGB24 color{7, 130, 251};
  constexpr std::size_t width = 210, rows = 3;
  for (const std::size_t count : {std::size_t{0}, std::size_t{15}, std::size_t{31}, std::size_t{32},
                                  std::size_t{33}, std::size_t{96}, std::size_t{117}, std::size_t{200}})
    for (const int weight : Weights)
      for (const bool upwards : {false, true}) {
        std::vector<TRGB24> image = Pixels(width * rows, 5), expected = image;
        for (std::size_t y = 0; y < rows; ++y)
          for (std::size_t x = 1; x < 1 + count && x < width; ++x) {
            TRGB24& p = expected[y * width + x];
            p.B = MixChannel(color.B, p.B, weight);
            p.G = MixChannel(color.G, p.G, weight);
            p.R = MixChannel(color.R, p.R, weight);
          }
        // The stride is in bytes, 210 * 3 = 630, and signed so that it can lead to the row before.
        const auto stride = static_cast<std::ptrdiff_t>(width * sizeof(TRGB24));
        // Upwards, the first row is the image's last: pixel 2 * 210 + 1 = 421, then 211, then 1.
        // Both directions cover the same pixels, so one expected image serves for both.
        TRGB24* first = image.data() + (upwards ? (rows - 1) * width : 0) + 1;
        MixRowsTowardColor(first, upwards ? -stride : stride, static_cast<int>(rows), std::min(count, width - 1), color,
                           weight);
        EXPECT_EQ(image, expected) << count << " pixels at weight " << weight << (upwards ? ", upwards" : "");
      }
}

TEST(PixelKernelsTest, MixByWeightsEqualsThePixelByPixelMix) {
  const TRGB24 glow{255, 0, 90};
  for (const std::size_t count : Counts) {
    std::vector<TRGB24> pixels = Pixels(count, 4), expected = pixels;
    std::vector<std::uint8_t> weights(count);
    // 37 is odd, so the weights do not repeat within 256 pixels: pixel 7 gets 259 - 256 = 3, and
    // pixel 83 of the longest row gets 255.
    for (std::size_t i = 0; i < count; ++i) weights[i] = static_cast<std::uint8_t>(i * 37);
    for (std::size_t i = 0; i < count; ++i) {
      // The pixel is the first argument here and the colour the second, the reverse of the tests
      // above, so a weight acts in the opposite direction.
      expected[i].B = MixChannel(expected[i].B, glow.B, weights[i]);
      expected[i].G = MixChannel(expected[i].G, glow.G, weights[i]);
      expected[i].R = MixChannel(expected[i].R, glow.R, weights[i]);
    }
    MixColorByWeights(pixels.data(), weights.data(), count, glow);
    EXPECT_EQ(pixels, expected) << count << " pixels";
  }
}

// Every destination byte, colour byte and coverage: the rounded blend of text coverage.
TEST(PixelKernelsTest, CoverageBlendEqualsTheRoundedDivisionForEveryInput) {
  for (int color = 0; color < 256; ++color) {
    // One pixel for each pair of destination and coverage, at index d * 256 + c. The blend
    // overwrites them, so they are built anew for each colour.
    std::vector<TRGB24> pixels(256 * 256);
    std::vector<std::uint8_t> coverage(pixels.size());
    for (int d = 0; d < 256; ++d)
      for (int c = 0; c < 256; ++c) {
        const auto v = static_cast<std::uint8_t>(d);
        pixels[static_cast<std::size_t>(d * 256 + c)] = TRGB24{v, v, v};
        coverage[static_cast<std::size_t>(d * 256 + c)] = static_cast<std::uint8_t>(c);
      }
    const auto v = static_cast<std::uint8_t>(color);
    BlendColorByCoverage(pixels.data(), coverage.data(), pixels.size(), TRGB24{v, v, v});
    for (int d = 0; d < 256; ++d)
      for (int c = 0; c < 256; ++c) {
        const int delta = (color - d) * c;
        // Integer division cuts toward zero, so a negative delta is rounded as its mirror image.
        // From 255 to 0 at coverage 128, delta is -32640 and the step -128, giving 127; adding 127
        // to the negative delta directly would give -127 and a result of 128.
        const int step = delta >= 0 ? (delta + 127) / 255 : -((-delta + 127) / 255);
        // ASSERT stops at the first mismatch; with 256^3 combinations, EXPECT could flood the log.
        ASSERT_EQ(pixels[static_cast<std::size_t>(d * 256 + c)].G, d + step)
            << "destination " << d << ", colour " << color << ", coverage " << c;
      }
  }
}

// Every destination byte, source byte and alpha: the rounded blend of an RGBA image.
TEST(PixelKernelsTest, RgbaBlendEqualsTheRoundedDivisionForEveryInput) {
  for (int alpha = 0; alpha < 256; ++alpha) {
    std::vector<TRGB24> pixels(256 * 256);
    std::vector<std::uint8_t> rgba(4 * pixels.size());
    for (int d = 0; d < 256; ++d)
      for (int c = 0; c < 256; ++c) {
        const std::size_t i = static_cast<std::size_t>(d * 256 + c);
        // Green runs against red and blue, and the source's blue is half its red, so a kernel that
        // confused channels would show: source 200 has red 200, green 55 and blue 100.
        pixels[i] = TRGB24{static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(255 - d), static_cast<std::uint8_t>(d)};
        rgba[4 * i] = static_cast<std::uint8_t>(c);  // red
        rgba[4 * i + 1] = static_cast<std::uint8_t>(255 - c);
        rgba[4 * i + 2] = static_cast<std::uint8_t>(c / 2);
        rgba[4 * i + 3] = static_cast<std::uint8_t>(alpha);
      }
    BlendRgbaOver(pixels.data(), rgba.data(), pixels.size());
    // Both products are non-negative, so adding 127 rounds to nearest without a sign case. Source
    // 255 over pixel 0 at alpha 128 gives 32767 / 255 = 128; alpha 0 gives back the pixel and
    // alpha 255 the source.
    const auto over = [alpha](int source, int pixel) { return (source * alpha + pixel * (255 - alpha) + 127) / 255; };
    for (int d = 0; d < 256; ++d)
      for (int c = 0; c < 256; ++c) {
        const TRGB24 p = pixels[static_cast<std::size_t>(d * 256 + c)];
        ASSERT_EQ(p.R, over(c, d)) << "pixel " << d << ", source " << c << ", alpha " << alpha;
        ASSERT_EQ(p.G, over(255 - c, 255 - d));
        ASSERT_EQ(p.B, over(c / 2, d));
      }
  }
}

TEST(PixelKernelsTest, FillAndAverageTouchExactlyTheirBytes) {
  for (const std::size_t count : Counts) {
    // One guard pixel on each side must survive.
    std::vector<TRGB24> row(count + 2, TRGB24{1, 2, 3});
    FillPixels(row.data() + 1, count, TRGB24{9, 8, 7});
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(row.front(), (TRGB24{1, 2, 3}));
    EXPECT_EQ(row.back(), (TRGB24{1, 2, 3}));
    for (std::size_t i = 1; i <= count; ++i) EXPECT_EQ(row[i], (TRGB24{9, 8, 7})) << i;

    const std::vector<TRGB24> a = Pixels(count, 5), b = Pixels(count, 6);
    std::vector<TRGB24> average(count);
    AverageBytes(reinterpret_cast<std::uint8_t*>(average.data()), reinterpret_cast<const std::uint8_t*>(a.data()),
                 reinterpret_cast<const std::uint8_t*>(b.data()), 3 * count);
    for (std::size_t i = 0; i < count; ++i) {
      // The bytes are promoted to int before adding, so 255 + 255 does not wrap, and an odd sum
      // rounds down.
      EXPECT_EQ(average[i].B, (a[i].B + b[i].B) / 2);
      EXPECT_EQ(average[i].R, (a[i].R + b[i].R) / 2);
    }
  }
}

TEST(PixelKernelsTest, AverageInPlaceEqualsAverageIntoAnotherRow) {
  const std::vector<TRGB24> a = Pixels(100, 7), b = Pixels(100, 8);
  std::vector<TRGB24> apart(100), inPlace = a;
  const auto bytes = [](const std::vector<TRGB24>& v) { return reinterpret_cast<const std::uint8_t*>(v.data()); };
  AverageBytes(reinterpret_cast<std::uint8_t*>(apart.data()), bytes(a), bytes(b), 300);
  // Destination and first source are the same row. A kernel that read bytes again after writing
  // them, say by redoing an overlapping last block, would average them twice.
  AverageBytes(reinterpret_cast<std::uint8_t*>(inPlace.data()), bytes(inPlace), bytes(b), 300);
  EXPECT_EQ(inPlace, apart);
}

}  // namespace
}  // namespace gfx
