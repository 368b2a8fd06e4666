/*
 * Checks the resampling of RGBA images held as flat byte vectors, four bytes a pixel, row after
 * row. Small sources are built from a function of the coordinates, resized into a target the
 * caller has already allocated, and read back pixel by pixel. The cases cover enlarging, reducing,
 * the weight of transparent pixels, equal sizes, and sizes that do not fit their buffers.
 */
#include "graphics/Resample.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace gfx {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

// The colour source is a plain function pointer, so the lambdas passed in cannot capture anything.
std::vector<std::uint8_t> Image(int w, int h, Pixel (*at)(int x, int y)) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (std::uint8_t c : at(x, y)) rgba.push_back(c);
  return rgba;
}

Pixel At(const std::vector<std::uint8_t>& rgba, int w, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Enlarging by 3/2 blends the edge between black and white into greys: no blocks of the two
// source colours alone, and a ramp that only rises from left to right.
TEST(ResampleTest, EnlargingIsSmoothNotBlocky) {
  const auto source = Image(4, 4, [](int x, int) { return x < 2 ? Pixel{0, 0, 0, 255} : Pixel{255, 255, 255, 255}; });
  std::vector<std::uint8_t> target(6 * 6 * 4);
  ResampleRgba(source, 4, 4, target, 6, 6);
  std::set<int> greys;
  for (int x = 0; x < 6; ++x) {
    const Pixel p = At(target, 6, x, 3);
    EXPECT_EQ(p[3], 255);
    EXPECT_EQ(p[0], p[1]);
    greys.insert(p[0]);
    if (x > 0) {
      EXPECT_GE(p[0], At(target, 6, x - 1, 3)[0]) << x;
    }
    // Shows that all rows are alike, which is why looking at row 3 is enough for the ramp.
    for (int y = 0; y < 6; ++y) EXPECT_EQ(At(target, 6, x, y), p) << "columns stay the same down the image";
  }
  // The set is ordered, so its ends are the darkest and the lightest grey: pure black and white
  // must survive at the borders.
  EXPECT_EQ(*greys.begin(), 0);
  EXPECT_EQ(*greys.rbegin(), 255);
  EXPECT_GE(greys.size(), 4u) << "greys between black and white";
}

// Reducing takes the mean of what each target pixel covers.
TEST(ResampleTest, ReducingAveragesTheFootprint) {
  // Each 2 by 2 block holds two pixels of either colour, so red averages (200 + 200 + 0 + 0) / 4 =
  // 100, and blue likewise.
  const auto checker = Image(4, 4, [](int x, int y) { return (x + y) % 2 ? Pixel{200, 100, 0, 255} : Pixel{0, 100, 200, 255}; });
  std::vector<std::uint8_t> target(2 * 2 * 4);
  ResampleRgba(checker, 4, 4, target, 2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(At(target, 2, x, y), (Pixel{100, 100, 100, 255})) << x << "," << y;
}

// A transparent pixel's colour does not bleed into an opaque neighbour's edge.
TEST(ResampleTest, TransparentPixelsLendNoColour) {
  const auto source = Image(2, 1, [](int x, int) { return x == 0 ? Pixel{255, 0, 0, 255} : Pixel{0, 255, 0, 0}; });
  std::vector<std::uint8_t> target(5 * 1 * 4);
  ResampleRgba(source, 2, 1, target, 5, 1);
  for (int x = 0; x < 5; ++x) {
    const Pixel p = At(target, 5, x, 0);
    // Colour means nothing at zero alpha, so such pixels are skipped. The rest must be pure red,
    // whatever their alpha; any green would have come from the transparent pixel.
    if (p[3] > 0) {
      EXPECT_EQ((Pixel{p[0], p[1], p[2], 0}), (Pixel{255, 0, 0, 0})) << x;
    }
  }
  EXPECT_EQ(At(target, 5, 0, 0)[3], 255);
  // Target column 3 covers 1.2 to 1.6 of the source, inside the transparent pixel, so it cannot be
  // fully opaque.
  EXPECT_LT(At(target, 5, 3, 0)[3], 255);
}

TEST(ResampleTest, TheSameSizeCopiesAndBadSizesLeaveTheTarget) {
  const auto source = Image(2, 2, [](int x, int y) { return Pixel{std::uint8_t(x * 50), std::uint8_t(y * 70), 9, std::uint8_t(100 + x)}; });
  std::vector<std::uint8_t> same(2 * 2 * 4);
  ResampleRgba(source, 2, 2, same, 2, 2);
  EXPECT_EQ(same, source);
  struct Case {
    int SourceWidth, SourceHeight, TargetWidth, TargetHeight;
    std::size_t TargetBytes;
  };
  // In order: no source width, a negative target width, a source of 36 bytes where 16 are given,
  // and a target of 36 bytes where 16 are given.
  const Case cases[] = {{0, 2, 2, 2, 16}, {2, 2, -1, 2, 16}, {3, 3, 2, 2, 16}, {2, 2, 3, 3, 16}};
  for (const Case& c : cases) {
    // The filler 7 makes a partial write visible: the target must come back unchanged to the last
    // byte.
    std::vector<std::uint8_t> target(c.TargetBytes, 7);
    ResampleRgba(source, c.SourceWidth, c.SourceHeight, target, c.TargetWidth, c.TargetHeight);
    EXPECT_EQ(target, std::vector<std::uint8_t>(c.TargetBytes, 7)) << c.SourceWidth << "x" << c.SourceHeight;
  }
}

}  // namespace
}  // namespace gfx
