// The demo window on desktops that differ from the plain one: a screen of twice the pixels
// per inch, a dark system colour table, and the "&Funny" mnemonic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/MainForm.h"
#include "app/Resources.h"
#include "backends/headless/HeadlessDisplay.h"
#include "host/codecs/ImageCodecs.h"
#include "tests/app/DemoFormFixture.h"

namespace glassapp::testing {
namespace {

gfx::TRGB24 Pixel(gfx::TColor rgb) { return gfx::TRGB24{gfx::GetBValue(rgb), gfx::GetGValue(rgb), gfx::GetRValue(rgb)}; }

// The demo shown and activated on a headless screen of some pixels per inch.
struct TDemoAt : TDemoForm {
  explicit TDemoAt(int pixelsPerInch) {
    Display.SetPixelsPerInch(pixelsPerInch);
    ShowAndActivate();
  }
  gfx::TRGB24 At(int x, int y) { return Form.Screen().Rows().Row(y)[x]; }
  // The control's rectangle in the form's client coordinates.
  gfx::TRect RectOf(const host::TControl& control) const {
    const gfx::TPoint origin = InForm(control, 0, 0);
    return gfx::Bounds(origin.X, origin.Y, control.Width(), control.Height());
  }
};

// Of the row pairs (2k, 2k + 1) inside rect, the share in thousandths that are the same
// pixel for pixel: 1000 for a picture doubled from one of half the size.
int DoubledRowShare(TDemoAt& demo, const gfx::TRect& rect) {
  int pairs = 0, same = 0;
  for (int y = rect.Top; y + 1 < rect.Bottom; y += 2) {
    ++pairs;
    bool equal = true;
    for (int x = rect.Left; x < rect.Right && equal; ++x) equal = demo.At(x, y) == demo.At(x, y + 1);
    same += equal ? 1 : 0;
  }
  return pairs == 0 ? 0 : same * 1000 / pairs;
}

// Rows of rect holding a pixel darker than the button's face there: the caption's ink.
int InkRows(TDemoAt& demo, const gfx::TRect& rect) {
  int first = -1, last = -1;
  for (int y = rect.Top; y < rect.Bottom; ++y)
    for (int x = rect.Left; x < rect.Right; ++x)
      if (demo.At(x, y).G < 0x80) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

TEST(DemoFormScaleTwo, LaysOutAtTwiceThePixels) {
  TDemoAt demo(192);
  EXPECT_EQ(demo.Form.ClientWidth(), 850);
  EXPECT_EQ(demo.Form.ClientHeight(), 478);
  EXPECT_EQ(demo.Form.Left(), 206);
  EXPECT_EQ(demo.Form.luVistaPanel4->Height(), 388);
  EXPECT_EQ(demo.RectOf(*demo.Form.luGlassButton2), gfx::Bounds(556, 132, 238, 60));
  EXPECT_EQ(demo.Form.Font().Height(), -22);
  EXPECT_EQ(demo.Form.luGlassButton2->Font().Height(), -24);
  EXPECT_EQ(demo.FocusedName(), "luGlassButton1");
}

// Painted at the new size with the button's own whole-pixel algorithms, not blown up: the
// frame is one device pixel (its outermost row and column differ from the next ones), few
// row pairs repeat, and the caption is a caption of twice the height, not a doubled one.
TEST(DemoFormScaleTwo, FramesStayOnePixelAndCaptionsAreDrawnAnew) {
  TDemoAt one(96), two(192);
  const gfx::TRect small = one.RectOf(*one.Form.luGlassButton2), large = two.RectOf(*two.Form.luGlassButton2);
  for (TDemoAt* demo : {&one, &two}) {
    const gfx::TRect r = demo == &one ? small : large;
    const int midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2;
    EXPECT_NE(demo->At(midX, r.Top), demo->At(midX, r.Top + 1));
    EXPECT_NE(demo->At(r.Left, midY), demo->At(r.Left + 1, midY));
    EXPECT_NE(demo->At(midX, r.Bottom - 1), demo->At(midX, r.Bottom - 2));
  }
  EXPECT_LT(DoubledRowShare(two, large), 500);
  EXPECT_LT(DoubledRowShare(two, gfx::Rect(0, 0, 850, 478)), 500);

  // The caption band: the middle third of the button's height, left of its glyph.
  const auto band = [](const gfx::TRect& r) {
    return gfx::Rect(r.Left + 4, r.Top + r.Height() / 4, r.Right - r.Width() / 5, r.Bottom - r.Height() / 4);
  };
  const int inkOne = InkRows(one, band(small)), inkTwo = InkRows(two, band(large));
  ASSERT_GT(inkOne, 4);
  EXPECT_GE(inkTwo, 2 * inkOne - 2);
  EXPECT_LE(inkTwo, 2 * inkOne + 2);
  int differing = 0;
  const gfx::TRect b = band(large);
  for (int y = b.Top; y < b.Bottom; ++y)
    for (int x = b.Left; x < b.Right; ++x)
      differing += two.At(x, y) == one.At(small.Left + (x - large.Left) / 2, small.Top + (y - large.Top) / 2) ? 0 : 1;
  EXPECT_GT(differing, 100) << "the caption at scale 2 is the one at scale 1 doubled";
}

// Where a glyph of the strip is opaque, the glyph drawn at (x, y) of the form shows its pixel
// exactly.
bool GlyphAt(TDemoAt& demo, const host::TRgbaImage& strip, int size, int index, int x, int y) {
  const int left = index % 4 * size, top = index / 4 * size;
  int opaque = 0;
  for (int gy = 0; gy < size; ++gy)
    for (int gx = 0; gx < size; ++gx) {
      const std::uint8_t* p = &strip.Pixels[(static_cast<std::size_t>(top + gy) * strip.Width + left + gx) * 4];
      if (p[3] != 255) continue;
      ++opaque;
      if (!(demo.At(x + gx, y + gy) == gfx::TRGB24{p[2], p[1], p[0]})) return false;
    }
  return opaque > size;
}

// Where in rect glyph index of the strip shows, or none.
std::optional<gfx::TPoint> FindGlyph(TDemoAt& demo, const host::TRgbaImage& strip, int size, int index,
                                     const gfx::TRect& rect) {
  for (int y = rect.Top; y + size <= rect.Bottom; ++y)
    for (int x = rect.Left; x + size <= rect.Right; ++x)
      if (GlyphAt(demo, strip, size, index, x, y)) return gfx::TPoint{x, y};
  return std::nullopt;
}

// At scale 2 the demo's glyphs are its 32 x 32 drawings (app/artwork/glyphs@2x.png), not the
// 16 x 16 ones; at scale 1 the 16 x 16 ones, as stored in the description.
TEST(DemoFormScaleTwo, GlyphsAreTheirDrawingsAtTwiceTheSize) {
  const host::TRgbaImage one = host::DecodePng(resources::Glyphs());
  const host::TRgbaImage two = host::DecodePng(resources::Glyphs2x());
  TDemoAt small(96), large(192);
  EXPECT_EQ(large.Form.ImageList1->Scales(), (std::vector<int>{2}));
  // "Funny" carries the orange ball (image 2), "Left Caption" the left arrow (image 3).
  for (const auto& [button, index] : {std::pair{&TForm1::luGlassButton2, 2}, std::pair{&TForm1::luGlassButton6, 3}}) {
    SCOPED_TRACE(index);
    EXPECT_TRUE(FindGlyph(small, one, 16, index, small.RectOf(*(small.Form.*button))));
    EXPECT_TRUE(FindGlyph(large, two, 32, index, large.RectOf(*(large.Form.*button))));
  }
}

// A description of TForm1 whose image list holds other pictures keeps them alone: larger
// drawings of the demo's glyphs would not be drawings of its.
TEST(DemoFormScaleTwo, OtherGlyphsGetNoDrawingsOfTheDemos) {
  std::string text(resources::Unit1FormText());
  const std::size_t bitmap = text.find("Bitmap = {");
  ASSERT_NE(bitmap, std::string::npos);
  const std::size_t end = text.find('}', bitmap);
  host::TImageList other(nullptr);
  other.AddStrip(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 200));
  std::string hex;
  for (std::uint8_t b : other.SaveToPng()) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    hex += Digits[b >> 4];
    hex += Digits[b & 15];
  }
  text.replace(bitmap, end + 1 - bitmap, "Bitmap = {" + hex + "}");
  host::THeadlessDisplay display;
  host::TApplication application(display);
  host::TClassRegistry registry;
  RegisterDemoClasses(registry);
  auto& form = dynamic_cast<TForm1&>(LoadFormText(application, registry, text, "other.form"));
  EXPECT_EQ(form.ImageList1->Count(), 1);
  EXPECT_TRUE(form.ImageList1->Scales().empty());
}

// Below the panels the form shows its own colour, clBtnFace; the panels have colours of
// their own.
TEST(DemoFormDarkTable, TheFormBackgroundFollowsTheTableAndThePanelsKeepTheirColours) {
  TDemoAt light(96);
  const gfx::TRGB24 panelPixel = light.At(415, 185);
  EXPECT_EQ(light.At(400, 230), Pixel(gfx::RGB(0xF0, 0xF0, 0xF0)));

  light.App.SetSystemColors(gfx::DarkSystemColors());
  light.App.ProcessMessages();
  EXPECT_EQ(light.At(400, 230), Pixel(gfx::RGB(0x35, 0x35, 0x35)));
  EXPECT_EQ(light.At(415, 185), panelPixel);
}

class DemoFormMnemonic : public ::testing::Test, public TDemoForm {
 protected:
  DemoFormMnemonic() { ShowAndActivate(); }
};

// As a click on it: the action runs (its checked state toggles, the message shows) and the
// button takes the focus.
TEST_F(DemoFormMnemonic, AltFClicksFunny) {
  Display.Key(Form.Handle(), 'F', {host::TShiftFlag::ssAlt});
  ASSERT_EQ(Display.Messages().size(), 1u);
  EXPECT_EQ(Display.Messages()[0].Text, "This is a messagge");
  EXPECT_TRUE(Form.Action1->Checked());
  EXPECT_EQ(FocusedName(), "luGlassButton2");
}

// The glass button takes no characters, so with the focus on one F alone does the same.
TEST_F(DemoFormMnemonic, FAloneClicksFunnyWhileAButtonHasTheFocus) {
  ASSERT_EQ(FocusedName(), "luGlassButton1");
  Display.Key(Form.Handle(), 'F');
  ASSERT_EQ(Display.Messages().size(), 1u);
  EXPECT_TRUE(Form.Action1->Checked());
}

TEST_F(DemoFormMnemonic, NothingWhileFunnyIsDisabledOrHidden) {
  Form.luGlassButton2->SetEnabled(false);
  Display.Key(Form.Handle(), 'F', {host::TShiftFlag::ssAlt});
  Form.luGlassButton2->SetEnabled(true);
  Form.luGlassButton2->SetVisible(false);
  Display.Key(Form.Handle(), 'F', {host::TShiftFlag::ssAlt});
  EXPECT_TRUE(Display.Messages().empty());
  EXPECT_FALSE(Form.Action1->Checked());
}

}  // namespace
}  // namespace glassapp::testing
