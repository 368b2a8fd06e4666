// The readable-caption rule: luminance and contrast at their known points, and when black text
// replaces a theme's light text over what lies beneath.
#include "toolkits/hosting/ReadableText.h"

#include <gtest/gtest.h>

#include <vector>

namespace glass::hosting::testing {
namespace {

TEST(ReadableText, LuminanceAndContrastAtTheirKnownPoints) {
  EXPECT_DOUBLE_EQ(RelativeLuminance(0, 0, 0), 0.0);
  EXPECT_NEAR(RelativeLuminance(255, 255, 255), 1.0, 1e-12);
  EXPECT_NEAR(Contrast(0.0, 1.0), 21.0, 1e-12);
  EXPECT_DOUBLE_EQ(Contrast(0.3, 0.3), 1.0);
  // Green weighs most, blue least.
  EXPECT_GT(RelativeLuminance(0, 255, 0), RelativeLuminance(255, 0, 0));
  EXPECT_GT(RelativeLuminance(255, 0, 0), RelativeLuminance(0, 0, 255));
}

struct TBeneathCase {
  const char* Name;
  int R, G, B;           // the theme's text colour
  gfx::TRGB24 Beneath;   // a uniform background
  bool Black;
};

TEST(ReadableText, BlackReplacesTextThatDoesNotRead) {
  const TBeneathCase cases[] = {
      {"light text on a pale panel", 238, 238, 236, gfx::TRGB24{230, 235, 240}, true},
      {"light text on a dark window", 238, 238, 236, gfx::TRGB24{40, 40, 40}, false},
      {"dark grey text on white reads", 60, 60, 60, gfx::TRGB24{255, 255, 255}, false},
      {"mid grey on mid grey, black better", 150, 150, 150, gfx::TRGB24{170, 170, 170}, true},
  };
  for (const TBeneathCase& c : cases) {
    std::vector<gfx::TRGB24> pixels(16 * 8, c.Beneath);
    const gfx::TPixelRows rows{reinterpret_cast<std::uint8_t*>(pixels.data()), 16 * 3, 16, 8};
    const std::optional<double> mean = MeanLuminance(rows, gfx::TRect{0, 0, 16, 8});
    ASSERT_TRUE(mean) << c.Name;
    EXPECT_EQ(BlackReadsBetter(c.R, c.G, c.B, *mean), c.Black) << c.Name;
  }
}

TEST(ReadableText, AnAreaOutsideThePixelsHasNoMean) {
  std::vector<gfx::TRGB24> pixels(4 * 4, gfx::TRGB24{255, 255, 255});
  const gfx::TPixelRows rows{reinterpret_cast<std::uint8_t*>(pixels.data()), 4 * 3, 4, 4};
  EXPECT_FALSE(MeanLuminance(rows, gfx::TRect{10, 10, 20, 20}));
  EXPECT_FALSE(MeanLuminance(rows, gfx::TRect{2, 2, 2, 2}));
  EXPECT_NEAR(*MeanLuminance(rows, gfx::TRect{-5, -5, 50, 50}), 1.0, 1e-12);
}

}  // namespace
}  // namespace glass::hosting::testing
