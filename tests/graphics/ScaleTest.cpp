/*
 * Checks TScale, a ratio of two whole numbers built up step by step and applied to integers.
 * Chained steps have to cancel exactly while the terms are small, and once a term reaches 2^24 the
 * ratio may only be approximated, within a relative error of 0.001. The remaining tests fix
 * rounding, saturation and what becomes of ratios that are not positive.
 */
#include "graphics/Scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace gfx {
namespace {

TEST(ScaleTest, StepsThereAndBackComeBackToOne) {
  EXPECT_TRUE(TScale{}.Then(192, 96).Then(96, 192).IsOne());
  // 120/96 * 144/120 * 96/144 is exactly 1, though no single step undoes another.
  EXPECT_TRUE(TScale{}.Then(120, 96).Then(144, 120).Then(96, 144).IsOne());
  // 144/96 is kept in lowest terms, as 3/2.
  const TScale half = TScale{}.Then(144, 96);
  EXPECT_EQ(half.Numerator(), 3);
  EXPECT_EQ(half.Denominator(), 2);
}

TEST(ScaleTest, AppliesRoundingHalfAwayFromZero) {
  struct Case {
    TScale Scale;
    int Value, Scaled;
  };
  // 15 * 3/2 = 22.5 goes to 23 and -4.5 to -5; doubling the largest int stays at that int instead
  // of overflowing.
  const Case cases[] = {
      {TScale(3, 2), 16, 24}, {TScale(3, 2), 15, 23}, {TScale(3, 2), -3, -5}, {TScale(5, 4), 16, 20},
      {TScale(2, 1), 7, 14},  {TScale(1, 3), 1, 0},   {TScale(2, 1), std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Scale.Apply(c.Value), c.Scaled) << c.Value << " at " << c.Scale.Numerator() << "/" << c.Scale.Denominator();
}

TEST(ScaleTest, RatiosThatAreNotPositiveCountAsOneAndStepsThatAreNotAreIgnored) {
  EXPECT_TRUE(TScale(0, 5).IsOne());
  EXPECT_TRUE(TScale(5, -1).IsOne());
  // A bad step leaves the scale as it was, while a bad ratio given to the constructor becomes 1.
  EXPECT_EQ(TScale(3, 2).Then(0, 4), TScale(3, 2));
  EXPECT_EQ(TScale(3, 2).Then(4, -1), TScale(3, 2));
}

// A long chain of odd steps keeps its terms bounded and its value close.
TEST(ScaleTest, ALongChainOfOddStepsStaysBoundedAndClose) {
  TScale scale;
  for (int i = 0; i < 200; ++i) scale = scale.Then(97 + i % 7, 96 + i % 5);
  EXPECT_LT(scale.Numerator(), std::int64_t{1} << 24);
  EXPECT_LT(scale.Denominator(), std::int64_t{1} << 24);
  long double exact = 1;
  for (int i = 0; i < 200; ++i) exact = exact * (97 + i % 7) / (96 + i % 5);
  const long double value = static_cast<long double>(scale.Numerator()) / scale.Denominator();
  // Dividing by the exact value makes the tolerance relative, whatever size the chain has grown
  // to.
  EXPECT_NEAR(static_cast<double>(value / exact), 1.0, 1e-3);
}

// A chain in which one term grows while the other stays is held to bounded terms as soon as
// that one term reaches the bound, and keeps its value.
TEST(ScaleTest, AChainThatGrowsOneTermStaysBounded) {
  constexpr std::int64_t Bound = std::int64_t{1} << 24;
  struct Case {
    const char* What;
    TScale Start;
    int M, D, Steps;
  };
  // 3^15 = 14348907 is still below 2^24 = 16777216, so only the last step crosses it; likewise
  // 2^23 before 2^24. The terms share no factor, so reducing cannot help.
  const Case cases[] = {
      {"the numerator past the bound", TScale(1, 5764801), 3, 1, 16},   // 3^16 / 7^8
      {"the denominator past the bound", TScale(5764801, 1), 1, 3, 16},  // 7^8 / 3^16
      {"the numerator onto the bound", TScale(1, 531441), 2, 1, 24},    // 2^24 / 3^12
      {"the denominator onto the bound", TScale(531441, 1), 1, 2, 24},  // 3^12 / 2^24
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TScale scale = c.Start;
    long double exact = static_cast<long double>(c.Start.Numerator()) / c.Start.Denominator();
    for (int i = 0; i < c.Steps; ++i) {
      scale = scale.Then(c.M, c.D);
      exact = exact * c.M / c.D;
    }
    // Strictly less: a term that lands exactly on 2^24 must be brought down too.
    EXPECT_LT(scale.Numerator(), Bound);
    EXPECT_LT(scale.Denominator(), Bound);
    const long double value = static_cast<long double>(scale.Numerator()) / scale.Denominator();
    EXPECT_NEAR(static_cast<double>(value / exact), 1.0, 1e-3);
  }
}

TEST(ScaleTest, NearestWholeIsAtLeastOne) {
  EXPECT_EQ(TScale(3, 2).NearestWhole(), 2);
  EXPECT_EQ(TScale(5, 4).NearestWhole(), 1);
  // 0.25 would round to 0; the result is held at 1.
  EXPECT_EQ(TScale(1, 4).NearestWhole(), 1);
  EXPECT_EQ(TScale(3, 1).NearestWhole(), 3);
}

}  // namespace
}  // namespace gfx
