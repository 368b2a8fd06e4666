/*
 * Checks the box blur and the glow mix against slow versions written out pixel by pixel. Bitmaps
 * filled with a fixed pattern go through BlurRows and through DirectBlur, and must come out equal
 * byte for byte. The one-channel BlurGreyBytes is then held against BlurRows on a grey image, and
 * its output feeds MixGreyMask, which must match MixMaskRows, defined here. The GlassMask tests
 * pin MixMaskRows itself to hand-worked values, so a change to that reference shows there first.
 */
#include "controls/glass/GlassBlur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <vector>

#include "BottomUpBitmap.h"
#include "graphics/Color.h"

namespace lu {
namespace {

// The mix written pixel by pixel over a mask held as RGB rows (its red byte the weight):
// the reference the mask kernel is held against.
void MixMaskRows(const gfx::TPixelRows& bitmap, const gfx::TPixelRows& mask, int dx, int dy,
                 gfx::TRGB24 glow) {
  if (bitmap.Empty() || mask.Empty()) return;
  // Mask coordinates whose bitmap pixel exists, in 64 bits so that no offset overflows.
  const std::int64_t left = std::max<std::int64_t>(0, -std::int64_t{dx});
  // For dx = -3, a mask 5 wide and a bitmap 8 wide, left is 3 and right is min(5, 11) = 5, so mask
  // columns 3 and 4 land on bitmap columns 0 and 1.
  const std::int64_t right = std::min<std::int64_t>(mask.Width, std::int64_t{bitmap.Width} - dx);
  const std::int64_t top = std::max<std::int64_t>(0, -std::int64_t{dy});
  const std::int64_t bottom = std::min<std::int64_t>(mask.Height, std::int64_t{bitmap.Height} - dy);
  // This must come before the casts to int below: once left < right and top < bottom hold, both
  // starts lie inside the mask and fit an int, and mx + dx and my + dy lie inside the bitmap.
  if (left >= right || top >= bottom) return;

  for (auto my = static_cast<int>(top); my < bottom; ++my) {
    const gfx::TRGB24* maskRow = mask.Row(my);
    gfx::TRGB24* target = bitmap.Row(my + dy);
    for (auto mx = static_cast<int>(left); mx < right; ++mx) {
      const int weight = maskRow[mx].R;
      gfx::TRGB24& p = target[mx + dx];
      p.B = gfx::MixChannel(p.B, glow.B, weight);
      p.G = gfx::MixChannel(p.G, glow.G, weight);
      p.R = gfx::MixChannel(p.R, glow.R, weight);
    }
  }
}



using testing::Black;
using testing::Grey;
using testing::TBottomUpBitmap;
using testing::Toward;
using testing::White;

// The three channels follow different formulas, so swapped channels, rows or columns change the
// result. The values are fixed, which makes a failure repeatable.
TBottomUpBitmap Pattern(int w, int h) {
  TBottomUpBitmap bmp(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bmp.At(x, y) = {static_cast<std::uint8_t>((x * 37 + y * 101) % 256),
                      static_cast<std::uint8_t>((x * x * 5 + y * 17 + 3) % 256),
                      static_cast<std::uint8_t>(((x + 1) * (y + 2) * 23) % 256)};
  return bmp;
}

// The box filter written out directly: each output sums its 2r + 1 neighbours, positions
// beyond the line's ends taking the end pixel.
void DirectBoxPass(std::vector<gfx::TRGB24>& line, int r) {
  const int n = static_cast<int>(line.size());
  // The sums must read the line as it was before this pass; reading from the line being written
  // would mix finished outputs into later neighbours.
  const std::vector<gfx::TRGB24> source = line;
  for (int x = 0; x < n; ++x) {
    int b = 0, g = 0, red = 0;
    for (int i = x - r; i <= x + r; ++i) {
      const gfx::TRGB24& p = source[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
      b += p.B;
      g += p.G;
      red += p.R;
    }
    // The division drops the remainder in every pass, so several passes cannot be merged into one
    // wider filter without changing results: with r = 1, a black pixel beside two white ones gives
    // 510 / 3 = 170.
    line[static_cast<std::size_t>(x)] = {static_cast<std::uint8_t>(b / (2 * r + 1)),
                                         static_cast<std::uint8_t>(g / (2 * r + 1)),
                                         static_cast<std::uint8_t>(red / (2 * r + 1))};
  }
}

// Works on its own copy, rows first, then columns with one pass more, and last the mean of the
// three channels. Because each step truncates, this order is part of the expected result. It turns
// pixels grey even at radius 0, where BlurRows must leave them alone, so it is no reference for
// that radius.
TBottomUpBitmap DirectBlur(TBottomUpBitmap bmp, int r, int passes) {
  for (int y = 0; y < bmp.Height(); ++y) {
    std::vector<gfx::TRGB24> line;
    for (int x = 0; x < bmp.Width(); ++x) line.push_back(bmp.At(x, y));
    for (int pass = 0; pass < passes; ++pass) DirectBoxPass(line, r);
    for (int x = 0; x < bmp.Width(); ++x) bmp.At(x, y) = line[static_cast<std::size_t>(x)];
  }
  for (int x = 0; x < bmp.Width(); ++x) {
    std::vector<gfx::TRGB24> line;
    for (int y = 0; y < bmp.Height(); ++y) line.push_back(bmp.At(x, y));
    for (int pass = 0; pass < passes + 1; ++pass) DirectBoxPass(line, r);
    for (int y = 0; y < bmp.Height(); ++y) bmp.At(x, y) = line[static_cast<std::size_t>(y)];
  }
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) {
      const gfx::TRGB24 p = bmp.At(x, y);
      bmp.At(x, y) = Grey((p.B + p.G + p.R) / 3);
    }
  return bmp;
}

// Radius 1 reaches one pixel further per pass: three horizontal passes give 7 columns, four
// vertical ones 9 rows. Truncation keeps even the block's corner off white: across, the outermost
// pixel goes 170, 226, 245, then down 251, 253, 254, 254. The block stays clear of the edges, so
// padding plays no part.
TEST(GlassBlur, OneBlackPixelSpreadsOverSevenByNine) {
  TBottomUpBitmap bmp(15, 17, White);
  bmp.At(7, 8) = Black;
  BlurRows(bmp.Rows(), 1, 3);
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) {
      const bool inBlock = std::abs(x - 7) <= 3 && std::abs(y - 8) <= 4;
      EXPECT_EQ(bmp.At(x, y) != White, inBlock) << x << "," << y;
    }
  EXPECT_LT(bmp.At(7, 8).R, 255);
  EXPECT_TRUE(bmp.GuardsIntact());
}

// Passes counts the horizontal passes; the vertical ones are one more.
struct TBlurCase {
  int Width, Height, Radius, Passes;
};

TEST(GlassBlur, MatchesTheDirectBoxFilterWithEdgePadding) {
  const TBlurCase cases[] = {
      {22, 13, 1, 3}, {9, 31, 2, 3}, {7, 5, 3, 1}, {3, 2, 4, 2},  // radius beyond the bitmap
      {1, 6, 1, 3},   {6, 1, 1, 3},  {1, 1, 2, 3}, {10, 10, 1, 0},  // no horizontal pass, one vertical
      {117, 28, 1, 3},                                              // the demo button's halo
      {40, 12, 8, 1}, {40, 12, 9, 2},                               // both kinds of row pass
      {30, 300, 130, 1},                                            // taps beyond the reciprocal
  };
  for (const TBlurCase& c : cases) {
    TBottomUpBitmap bmp = Pattern(c.Width, c.Height);
    const TBottomUpBitmap expected = DirectBlur(bmp, c.Radius, c.Passes);
    BlurRows(bmp.Rows(), c.Radius, c.Passes);
    // The comparison includes the guard bytes, so a write past the end of a row fails here too.
    EXPECT_TRUE(bmp == expected) << c.Width << "x" << c.Height << " r " << c.Radius << " passes "
                                 << c.Passes;
  }
}

// The one-channel blur of a grey image equals the three-channel one, and mixing its result as
// a one-channel mask equals mixing the grey bitmap.
TEST(GlassBlur, OneChannelBlurAndMixEqualTheThreeChannelForms) {
  const TBlurCase cases[] = {{117, 28, 1, 3}, {9, 31, 2, 3}, {3, 2, 4, 2}, {40, 12, 9, 2}, {1, 1, 1, 3}};
  // The sizes go down and up again between cases, so anything left over from a larger image must
  // not leak into the next result.
  gfx::TBoxBlurScratch scratch;  // shared by all cases, as a button keeps it
  for (const TBlurCase& c : cases) {
    TBottomUpBitmap grey(c.Width, c.Height);
    std::vector<std::uint8_t> channel;
    for (int y = 0; y < c.Height; ++y)
      for (int x = 0; x < c.Width; ++x) {
        const auto level = static_cast<std::uint8_t>((x * 29 + y * y * 7) % 256);
        grey.At(x, y) = Grey(level);
        // The channel is packed row by row from the top with no padding, so pixel (x, y) is byte y
        // * Width + x, unlike the bottom-up bitmap beside it.
        channel.push_back(level);
      }
    BlurRows(grey.Rows(), c.Radius, c.Passes);
    BlurGreyBytes(channel, c.Width, c.Height, c.Radius, c.Passes, scratch);
    for (int y = 0; y < c.Height; ++y)
      for (int x = 0; x < c.Width; ++x)
        ASSERT_EQ(channel[static_cast<std::size_t>(y * c.Width + x)], grey.At(x, y).R)
            << x << "," << y << " of " << c.Width << "x" << c.Height << " r " << c.Radius;

    // The target is two pixels larger each way than the mask: at -2 the mask hangs over the top
    // left corner or misses the bitmap altogether, at 0 it touches that corner, at 1 it leaves a
    // border of one pixel all round.
    for (const int offset : {-2, 0, 1}) {
      TBottomUpBitmap viaRgb = Pattern(c.Width + 2, c.Height + 2), viaGrey = viaRgb;
      MixMaskRows(viaRgb.Rows(), grey.Rows(), offset, offset, gfx::TRGB24{10, 200, 90});
      MixGreyMask(viaGrey.Rows(), channel, c.Width, c.Height, offset, offset, gfx::TRGB24{10, 200, 90});
      EXPECT_TRUE(viaGrey == viaRgb) << c.Width << "x" << c.Height << " at " << offset;
    }
  }
  // Five bytes are one short of 3 x 2 but exactly right for 5 x 1, so the second call can fail
  // only for its negative radius.
  std::vector<std::uint8_t> tooFew(5);
  EXPECT_THROW(BlurGreyBytes(tooFew, 3, 2, 1, 3, scratch), std::invalid_argument);
  EXPECT_THROW(BlurGreyBytes(tooFew, 5, 1, -1, 3, scratch), std::invalid_argument);
}

TEST(GlassBlur, RadiusZeroOrEmptyBitmapLeavesPixelsAsTheyAre) {
  TBottomUpBitmap bmp = Pattern(8, 6);
  const TBottomUpBitmap before = bmp;
  BlurRows(bmp.Rows(), 0, 3);
  EXPECT_TRUE(bmp == before);  // not even turned grey

  TBottomUpBitmap empty(0, 0);
  BlurRows(empty.Rows(), 1, 3);
  // A width without rows is empty as well; like the bitmap above, it hands over a null pointer,
  // and the call must simply return.
  TBottomUpBitmap noRows(5, 0);
  BlurRows(noRows.Rows(), 1, 3);
}

TEST(GlassBlur, RejectsBadArgumentsWithoutTouchingTheBitmap) {
  TBottomUpBitmap bmp = Pattern(8, 6);
  const TBottomUpBitmap before = bmp;
  EXPECT_THROW(BlurRows(bmp.Rows(), -1, 3), std::invalid_argument);
  EXPECT_THROW(BlurRows(bmp.Rows(), 1, -1), std::invalid_argument);
  // For this radius 2r + 1 does not fit an int, so it has to be refused before any sum is formed.
  EXPECT_THROW(BlurRows(bmp.Rows(), std::numeric_limits<int>::max(), 3), std::invalid_argument);
  EXPECT_TRUE(bmp == before);
}

// Weights are divided by 256, not 255, so the full weight 255 does not keep the pixel: 255 * 255 /
// 256 rounds down to 254.
TEST(GlassMask, WhiteMaskStillMovesOneStepTowardsTheGlow) {
  TBottomUpBitmap bmp(4, 3, White);
  const TBottomUpBitmap mask(4, 3, White);
  // Rows() is not const, so a const mask has to be copied before its rows can be passed.
  TBottomUpBitmap maskCopy = mask;
  MixMaskRows(bmp.Rows(), maskCopy.Rows(), 0, 0, Black);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(bmp.At(x, y), Grey(254));
}

TEST(GlassMask, GreyLevelWeighsPixelAgainstGlowPerChannel) {
  const gfx::TRGB24 glow = testing::Rgb(200, 40, 90);
  TBottomUpBitmap bmp = Pattern(12, 9);
  TBottomUpBitmap expected = bmp;
  TBottomUpBitmap mask(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) mask.At(x, y) = Grey(x * 60 + y * 3);  // 0 gives the glow itself
  constexpr int dx = 6, dy = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      gfx::TRGB24& p = expected.At(x + dx, y + dy);
      // Pixel (7, 4) has red 80 and mask level 60: 200 + floor(-120 * 60 / 256) = 200 - 29 = 171.
      // Rounding toward zero would give 172, so the glow being brighter than the pixel matters
      // here.
      const int m = mask.At(x, y).R;
      p = {static_cast<std::uint8_t>(Toward(glow.B, p.B, m)), static_cast<std::uint8_t>(Toward(glow.G, p.G, m)),
           static_cast<std::uint8_t>(Toward(glow.R, p.R, m))};
    }
  MixMaskRows(bmp.Rows(), mask.Rows(), dx, dy, glow);
  EXPECT_TRUE(bmp == expected);
}

// Red 0 gives the glow exactly; taking the weight from green or blue would leave 254.
TEST(GlassMask, WeightIsTheMaskRedByte) {
  TBottomUpBitmap bmp(1, 1, White);
  TBottomUpBitmap mask(1, 1, testing::Rgb(0, 255, 255));
  MixMaskRows(bmp.Rows(), mask.Rows(), 0, 0, Black);
  EXPECT_EQ(bmp.At(0, 0), Black);
}

// A mask hanging over any edge mixes only the pixels it covers inside the bitmap.
TEST(GlassMask, PixelsOutsideTheBitmapAreSkipped) {
  struct TOffset {
    int Dx, Dy;
  };
  // The last offset is huge yet keeps x - o.Dx below the int limit in the check further down, at
  // most 2000000007.
  const TOffset offsets[] = {{-3, -2}, {5, 4}, {-2, 5}, {6, 0}, {-20, 0}, {0, 40}, {-2000000000, 2000000000}};
  for (const TOffset o : offsets) {
    TBottomUpBitmap bmp(8, 7, White);
    // A black mask has weight 0 throughout, so each covered pixel becomes the glow colour itself
    // and coverage can be read off directly.
    const TBottomUpBitmap mask(5, 4, Black);
    TBottomUpBitmap maskRows = mask;
    MixMaskRows(bmp.Rows(), maskRows.Rows(), o.Dx, o.Dy, testing::Rgb(1, 2, 3));
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool covered = x - o.Dx >= 0 && x - o.Dx < 5 && y - o.Dy >= 0 && y - o.Dy < 4;
        EXPECT_EQ(bmp.At(x, y), covered ? testing::Rgb(1, 2, 3) : White) << o.Dx << "," << o.Dy;
      }
    EXPECT_TRUE(bmp.GuardsIntact());
  }
}

}  // namespace
}  // namespace lu
