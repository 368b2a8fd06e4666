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

}  // namespace
}  // namespace host::testing
