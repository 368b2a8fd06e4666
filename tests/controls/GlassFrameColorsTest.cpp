#include "controls/glass/GlassFrameColors.h"

#include <gtest/gtest.h>

#include "BottomUpBitmap.h"

namespace lu {
namespace {

constexpr gfx::TColor GreyColor(int v) { return gfx::RGB(v, v, v); }

// Half of a over b, each channel rounded down, written without shifts.
gfx::TColor Half(gfx::TColor a, gfx::TColor b) {
  const auto mix = [](int x, int y) { return y + testing::FloorDiv((x - y) * 128, 256); };
  return gfx::RGB(mix(gfx::GetRValue(a), gfx::GetRValue(b)), mix(gfx::GetGValue(a), gfx::GetGValue(b)),
                  mix(gfx::GetBValue(a), gfx::GetBValue(b)));
}

struct TFrameCase {
  const char* Name;
  gfx::TColor TopLeft, TopRight, BottomRight, BottomLeft, ColorFrame;
  gfx::TColor Frame, Ring, Dark, Light;
};

TEST(GlassFrameColors, FrameRingAndSunkenEdge) {
  const TFrameCase cases[] = {
      {"white behind, black frame", gfx::clWhite, gfx::clWhite, gfx::clWhite, gfx::clWhite, gfx::clBlack,
       GreyColor(127), GreyColor(191), GreyColor(94), GreyColor(159)},
      {"white behind, grey frame", gfx::clWhite, gfx::clWhite, gfx::clWhite, gfx::clWhite, GreyColor(128),
       GreyColor(191), GreyColor(223), GreyColor(142), GreyColor(207)},
      // Blue, green, red and white corners average to grey 127.
      {"four corners", gfx::RGB(0, 0, 255), gfx::RGB(0, 255, 0), gfx::RGB(255, 0, 0), gfx::clWhite,
       gfx::clBlack, GreyColor(63), GreyColor(159), GreyColor(47), GreyColor(111)},
  };
  for (const TFrameCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const gfx::TColor fc = AdaptiveFrameColor(c.TopLeft, c.TopRight, c.BottomRight, c.BottomLeft, c.ColorFrame);
    EXPECT_EQ(fc, c.Frame);
    EXPECT_EQ(InnerRingColor(fc), c.Ring);
    const TPressedEdgeColors edge = PressedEdgeColors(fc);
    EXPECT_EQ(edge.Dark, c.Dark);
    EXPECT_EQ(edge.Light, c.Light);
  }
}

TEST(GlassFrameColors, FlatPressedOutlineAndDots) {
  const TPressedEdgeColors edge = PressedEdgeColors(GreyColor(127));
  EXPECT_EQ(edge.Outline, GreyColor(197));
  EXPECT_EQ(edge.Dot, GreyColor(206));
}

// Each corner enters the average through its own two edges, so distinct corners, the blend
// order and the rounding all show in the result.
TEST(GlassFrameColors, CornersAreAveragedAlongTheEdges) {
  const gfx::TColor tl = gfx::RGB(10, 200, 33);
  const gfx::TColor tr = gfx::RGB(250, 7, 90);
  const gfx::TColor br = gfx::RGB(61, 129, 255);
  const gfx::TColor bl = gfx::RGB(0, 77, 148);
  const gfx::TColor frame = gfx::RGB(99, 1, 180);
  const gfx::TColor left = Half(bl, tl), top = Half(tl, tr), right = Half(tr, br), bottom = Half(bl, br);
  const gfx::TColor expected = Half(Half(Half(left, top), Half(right, bottom)), frame);
  EXPECT_EQ(AdaptiveFrameColor(tl, tr, br, bl, frame), expected);
}

TEST(GlassFrameColors, SystemFrameColourIsResolved) {
  // Button face is grey 240: half of white over it is 247.
  EXPECT_EQ(AdaptiveFrameColor(gfx::clWhite, gfx::clWhite, gfx::clWhite, gfx::clWhite, gfx::clBtnFace),
            GreyColor(247));
}

}  // namespace
}  // namespace lu
