// Named colours of real renders: frame, corner blends, inner ring, pressed edges, the
// four-corner frame colour, the white-mask step and the press shift of the content.
#include <gtest/gtest.h>

#include "GlassButtonRenderFixture.h"

namespace lu::testing {
namespace {

// Size of the button, and so of its rendered image, in every test here. Sampled positions are
// relative to the button: the last column is W - 1 = 39, the last row H - 1 = 23.
constexpr int W = 40;
constexpr int H = 24;

// Both pressed looks set BtnIdx to 0 and ButtonDown to true and differ only in FlatDown; Idle has
// BtnIdx -1, Hot 0 with the button up.
enum class TLook { Idle, Hot, Pressed, PressedFlatDown };

struct TColourCase {
  const char* What;
  TLook Look;
  int Frame;  // grey level of ColorFrame
  int X, Y;
  int Expected;  // grey level
};

class GlassButtonFrameColours : public ::testing::TestWithParam<TColourCase> {};

// Form, pressed colour and frame are all grey levels, so one number per case describes all three
// channels.
TEST_P(GlassButtonFrameColours, OverWhite) {
  const TColourCase& c = GetParam();
  TButtonFixture f(80, 50, gfx::clWhite);
  TluGlassButton& b = *f.Button;
  b.SetParent(f.Form);
  b.SetBounds(5, 5, W, H);
  b.SetFlat(false);
  b.SetColorFrame(ToColor(Grey(c.Frame)));
  b.SetColorDown(gfx::clWhite);
  b.SetFlatDown(c.Look == TLook::PressedFlatDown);
  f.Show();
  // The state is written straight into the button after Show, without pointer input, and the
  // render that follows draws it.
  TluGlassButtonAccess::BtnIdx(b) = c.Look == TLook::Idle ? -1 : 0;
  TluGlassButtonAccess::ButtonDown(b) = c.Look == TLook::Pressed || c.Look == TLook::PressedFlatDown;
  EXPECT_EQ(f.Render().At(c.X, c.Y), Grey(c.Expected));
}

// The frame line lies halfway between ColorFrame and the white below, rounded down: (0 + 255) / 2
// = 127, (128 + 255) / 2 = 191. The inner ring is halfway again from there to white: 191 and 223.
// Pressed, the left and top edges are the dark ones, the right and bottom the light ones.
const TColourCase ColourCases[] = {
    {"frame line", TLook::Idle, 0, 2, 0, 127},
    {"frame line bottom", TLook::Idle, 0, W - 3, H - 1, 127},
    {"corner neighbour 33", TLook::Idle, 0, 0, 1, 169},
    {"corner neighbour 33 right", TLook::Idle, 0, W - 2, H - 1, 169},
    {"inner corner 25", TLook::Idle, 0, 1, 1, 159},
    {"corner untouched", TLook::Idle, 0, 0, 0, 255},
    {"inner ring", TLook::Hot, 0, 5, 1, 191},
    {"sunken dark", TLook::Pressed, 0, 1, 5, 94},
    {"sunken light", TLook::Pressed, 0, W - 2, 5, 159},
    {"flat outline", TLook::PressedFlatDown, 0, 5, H - 2, 197},
    {"flat dot", TLook::PressedFlatDown, 0, W - 3, H - 3, 206},
    {"grey frame line", TLook::Idle, 128, 0, 5, 191},
    {"grey inner ring", TLook::Hot, 128, W - 2, 5, 223},
    {"grey sunken dark", TLook::Pressed, 128, 5, 1, 142},
    {"grey sunken light", TLook::Pressed, 128, 5, H - 2, 207},
};

INSTANTIATE_TEST_SUITE_P(Cases, GlassButtonFrameColours, ::testing::ValuesIn(ColourCases),
                         [](const ::testing::TestParamInfo<TColourCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in parameter
                           // names, and they must be unique within the suite, so two rows may not
                           // share a What.
                           std::string name = info.param.What;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

// A parent that is white but for four given pixels.
class TFourPixelPanel : public host::TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  // Position in the panel's own client coordinates.
  struct TDot {
    int X, Y;
    gfx::TRGB24 Colour;
  };
  std::vector<TDot> Dots;

 protected:
  void Paint() override {
    for (const TDot& d : Dots) Canvas().SetPixels(d.X, d.Y, ToColor(d.Colour));
  }
};

TEST(GlassButtonFrameColour, AveragesTheFourCorners) {
  TButtonFixture f(100, 60, gfx::clWhite);
  auto* panel = host::TComponent::Create<TFourPixelPanel>(f.Form);
  panel->SetBounds(0, 0, 90, 50);
  panel->SetColor(gfx::clWhite);
  panel->SetParent(f.Form);
  constexpr int left = 10, top = 8;
  // The dots lie exactly under the button's four corner pixels, and are set before Show so that
  // the first paint has them.
  panel->Dots = {{left, top, Rgb(0, 0, 255)},
                 {left + W - 1, top, Rgb(0, 255, 0)},
                 {left + W - 1, top + H - 1, Rgb(255, 0, 0)},
                 {left, top + H - 1, Rgb(255, 255, 255)}};
  TluGlassButton& b = *f.Button;
  b.SetParent(panel);
  b.SetBounds(left, top, W, H);
  b.SetFlat(false);
  b.SetColorFrame(gfx::clBlack);
  f.Show();
  const TImage img = f.Render();
  // The frame leaves the outermost corner pixels alone, so the parent's dots show through
  // unchanged.
  EXPECT_EQ(img.At(0, 0), Rgb(0, 0, 255));
  EXPECT_EQ(img.At(W - 1, H - 1), Rgb(255, 0, 0));
  // In each channel two corners hold 255 and two hold 0: 510 / 4 gives 127, and mixing that half
  // and half with the black frame gives 63. Sampling the top and the right side shows that one
  // average serves the whole frame.
  EXPECT_EQ(img.At(W / 2, 0), Grey(63));
  EXPECT_EQ(img.At(W - 1, H / 2), Grey(63));
}

// With no caption, glyph or arrow set, the halo has nothing to surround, yet blending its blank
// mask still darkens white from 255 to 254.
TEST(GlassButtonHalo, WhiteMaskMovesEveryPixelUnderItOneStep) {
  TButtonFixture f(80, 50, gfx::clWhite);
  TluGlassButton& b = *f.Button;
  b.SetParent(f.Form);
  b.SetBounds(5, 5, W, H);
  b.SetShadowStyle(TShadowStyle::ssGlow);
  b.SetColorShadow(gfx::clBlack);
  f.Show();
  const TImage img = f.Render();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // The mask is two pixels narrower and lower than the button, so columns 38 and 39 and rows
      // 22 and 23 stay at 255.
      const bool underMask = x < W - 2 && y < H - 2;
      ASSERT_EQ(img.At(x, y), Grey(underMask ? 254 : 255)) << x << ", " << y;
    }
}

struct TShiftCase {
  const char* Name;
  bool FlatDown;
  int Shift;
};

class GlassButtonPressShift : public ::testing::TestWithParam<TShiftCase> {};

// Pressed, the arrow and its drop shadow move one pixel right and down; FlatDown keeps them.
TEST_P(GlassButtonPressShift, MovesArrowAndHalo) {
  const TShiftCase& c = GetParam();
  TButtonFixture f(80, 50, gfx::clWhite);
  TluGlassButton& b = *f.Button;
  b.SetParent(f.Form);
  b.SetBounds(5, 5, W, H);
  b.SetArrow(true);
  b.SetShadowStyle(TShadowStyle::ssDrop);
  b.SetColorShadow(gfx::clBlack);
  // White like the form, so that pressing does not tint the background and the pixel comparison
  // below sees only the content move.
  b.SetColorDown(gfx::clWhite);
  b.SetFlatDown(c.FlatDown);
  b.Font().SetColor(gfx::clRed);
  f.Show();
  TluGlassButtonAccess::BtnIdx(b) = 0;
  const TImage hot = f.Render();
  TluGlassButtonAccess::ButtonDown(b) = true;
  // Only ButtonDown has changed since the hot render. The comparison reads hot up to (35, 19), so
  // pressed up to (36, 20) when shifted, which stays clear of the pressed edges at column 38 and
  // row 22.
  const TImage pressed = f.Render();

  // ArrowX and ArrowY do not include the press shift, so it is added here.
  const int ax = TluGlassButtonAccess::ArrowX(b) + c.Shift;
  const int ay = TluGlassButtonAccess::ArrowY(b) + c.Shift;
  // Three points of the arrow in the font's red: two on one row, six pixels apart, and one midway
  // between them three rows lower.
  EXPECT_EQ(pressed.At(ax + 2, ay + 2), Rgb(255, 0, 0));
  EXPECT_EQ(pressed.At(ax + 8, ay + 2), Rgb(255, 0, 0));
  EXPECT_EQ(pressed.At(ax + 5, ay + 5), Rgb(255, 0, 0));
  // Inside the ring nothing but the content differs between hot and pressed.
  for (int y = 3; y < H - 4; ++y)
    for (int x = W - 20; x < W - 4; ++x)
      ASSERT_EQ(pressed.At(x + c.Shift, y + c.Shift), hot.At(x, y)) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Cases, GlassButtonPressShift,
                         ::testing::Values(TShiftCase{"Sunken", false, 1}, TShiftCase{"FlatDown", true, 0}),
                         [](const ::testing::TestParamInfo<TShiftCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace lu::testing
