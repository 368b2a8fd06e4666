// The headless display's record of presented areas: whatever was presented since the last
// look comes back joined, also after the display joined a long list on its own.
#include <gtest/gtest.h>

#include "backends/headless/HeadlessDisplay.h"

namespace host::testing {
namespace {

TEST(HeadlessPresent, ManyPresentsComeBackAsTheirUnion) {
  THeadlessDisplay display;
  const TWindowHandle window = 1;
  // 600 one-pixel presents in a checkerboard, more than the display lists before joining.
  gfx::TRegion expected;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      if ((x + y) % 2 == 0) {
        display.Present(window, gfx::TRegion(gfx::Rect(x, y, x + 1, y + 1)), gfx::TPixelRows{});
        expected.Union(gfx::Rect(x, y, x + 1, y + 1));
      }
  const gfx::TRegion presented = display.TakePresented();
  EXPECT_TRUE(presented.SameArea(expected));
  EXPECT_TRUE(display.TakePresented().IsEmpty());
}

TEST(HeadlessPresent, AnAreaInsideAnEarlierJoinAddsNothingAndATakeStartsAfresh) {
  THeadlessDisplay display;
  const TWindowHandle window = 1;
  // Rows of a 300 x 2 area, enough of them for the display to join them into one rectangle.
  for (int i = 0; i < 300; ++i)
    display.Present(window, gfx::TRegion(gfx::Rect(i, 0, i + 1, 2)), gfx::TPixelRows{});
  display.Present(window, gfx::TRegion(gfx::Rect(10, 0, 20, 1)), gfx::TPixelRows{});
  EXPECT_EQ(display.PresentCount(), 301);
  EXPECT_TRUE(display.TakePresented().SameArea(gfx::TRegion(gfx::Rect(0, 0, 300, 2))));
  // After the take, only what is presented from then on comes back.
  display.Present(window, gfx::TRegion(gfx::Rect(10, 0, 20, 1)), gfx::TPixelRows{});
  EXPECT_TRUE(display.TakePresented().SameArea(gfx::TRegion(gfx::Rect(10, 0, 20, 1))));
}

}  // namespace
}  // namespace host::testing
