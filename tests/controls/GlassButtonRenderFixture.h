// A headless form with one glass button, reached into through the class's test friend,
// and conversions between the button's bitmap and plain test images.
#pragma once

#include <gtest/gtest.h>

#include "GlassButtonRenderReference.h"
#include "backends/headless/HeadlessDisplay.h"
#include "controls/glassbutton/GlassButtonLook.h"
#include "controls/glassbutton/luGlassButton.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace lu {

// The hot part as the index the tests set and read it by: -1 none, 0 main, 1 drop-down. Setting
// it keeps the press as it is.
struct TPartIndex {
  TPressablePart& Part;
  operator int() const { return Part.IsHot(TButtonPart::None) ? -1 : Part.IsHot(TButtonPart::Main) ? 0 : 1; }
  TPartIndex& operator=(int index) {
    Part.MakeHot(index < 0 ? TButtonPart::None : index == 0 ? TButtonPart::Main : TButtonPart::DropDown);
    return *this;
  }
};

// Whether a press is held on the hot part; setting it keeps the hot part.
struct TPartHeld {
  TPressablePart& Part;
  operator bool() const { return Part.Held(); }
  TPartHeld& operator=(bool held) {
    if (held)
      Part.Press(Part.Hot());
    else
      Part.LetGo();
    return *this;
  }
};

struct TluGlassButtonAccess {
  static TPartIndex BtnIdx(TluGlassButton& b) { return TPartIndex{b.Part_}; }
  static TPartHeld ButtonDown(TluGlassButton& b) { return TPartHeld{b.Part_}; }
  static bool& InCreate(TluGlassButton& b) { return b.InCreate_; }
  static host::TBitmap& Bitmap(TluGlassButton& b) { return *b.Bmp_; }
  static int RenderCount(const TluGlassButton& b) { return b.RenderCount_; }
  static int ArrowX(const TluGlassButton& b) { return b.Render_->Cache.Layout.ArrowX; }
  static int ArrowY(const TluGlassButton& b) { return b.Render_->Cache.Layout.ArrowY; }
  static int GlyphX(const TluGlassButton& b) { return b.Render_->Cache.Layout.GlyphX; }
  static int GlyphY(const TluGlassButton& b) { return b.Render_->Cache.Layout.GlyphY; }
  static gfx::TRect TextRect(const TluGlassButton& b) { return b.Render_->Cache.Layout.TextRect; }
  static gfx::TRGB24 GlowColor(const TluGlassButton& b) { return b.Render_->ShadowColor; }
  static void Render(TluGlassButton& b) { b.PaintButton(); }
  static TGlassButtonLook Look(const TluGlassButton& b) {
    TGlassButtonLook look;
    b.DescribeLook(look);
    return look;
  }
  static void Paint(TluGlassButton& b, host::HDC dc) { b.PaintWindow(dc); }
};

namespace testing {

// Channels are passed by name because TRGB24 is laid out B, G, R while the packed colour has red
// in its lowest byte: B 0x40, G 0, R 0x80 becomes 0x00400080.
inline gfx::TColor ToColor(gfx::TRGB24 p) { return gfx::RGB(p.R, p.G, p.B); }

inline TImage ImageOf(host::TBitmap& bitmap) {
  TImage img(bitmap.Width(), bitmap.Height());
  const gfx::TPixelRows rows = bitmap.Rows();
  for (int y = 0; y < img.H; ++y)
    for (int x = 0; x < img.W; ++x) img.At(x, y) = rows.Row(y)[x];
  return img;
}

inline void PaintImage(host::TBitmap& bitmap, const TImage& img) {
  // Sizing comes first, since rows taken earlier would describe the old dimensions and the loops
  // below run to the new ones.
  bitmap.SetSize(img.W, img.H);
  const gfx::TPixelRows rows = bitmap.Rows();
  for (int y = 0; y < img.H; ++y)
    for (int x = 0; x < img.W; ++x) rows.Row(y)[x] = img.At(x, y);
}

// Lists the differing pixels (up to a few) for a readable failure.
inline ::testing::AssertionResult SameImage(const TImage& actual, const TImage& expected) {
  // The loops index both images by actual's size without a range check, so unequal sizes have to
  // end here.
  if (actual.W != expected.W || actual.H != expected.H)
    return ::testing::AssertionFailure() << "size " << actual.W << "x" << actual.H << ", expected " << expected.W
                                         << "x" << expected.H;
  int differences = 0;
  auto failure = ::testing::AssertionFailure();
  for (int y = 0; y < actual.H; ++y)
    for (int x = 0; x < actual.W; ++x) {
      const gfx::TRGB24 a = actual.At(x, y), e = expected.At(x, y);
      if (a == e) continue;
      // Only the first eight are listed but counting goes on, so 20 differing pixels give eight
      // lines and a closing total of 20.
      if (++differences <= 8)
        failure << "(" << x << ", " << y << "): got " << ::testing::PrintToString(a) << ", expected "
                << ::testing::PrintToString(e) << "\n";
    }
  if (differences == 0) return ::testing::AssertionSuccess();
  return failure << differences << " pixels differ";
}

// A headless application with one shown form holding one glass button.
struct TButtonFixture {
  // Declaration order matters: the application takes a reference to the display and then creates
  // the form, so each must exist before the next.
  host::THeadlessDisplay Display;
  host::TApplication App{Display};
  host::TForm* Form = App.CreateForm<host::TForm>();
  TluGlassButton* Button = nullptr;

  // The button gets an owner here but no parent or bounds; a test sets those before Show.
  explicit TButtonFixture(int formWidth = 120, int formHeight = 80, gfx::TColor formColor = gfx::RGB(200, 180, 160)) {
    Form->SetBounds(0, 0, formWidth, formHeight);
    Form->SetColor(formColor);
    Button = host::TComponent::Create<TluGlassButton>(Form);
    Button->SetCaption("");
    // The same colour as the default FontColor in TRefLook; both have to change together or the
    // arrows stop matching.
    Button->Font().SetColor(gfx::RGB(0x20, 0x40, 0x80));
  }
  void Show() {
    Form->Show();
    App.ProcessMessages();
    // The first message run lets the showing finish before activation, and the second handles what
    // activation caused, so a test starts with that work done.
    Display.Activate(Form->Handle());
    App.ProcessMessages();
  }
  TImage Render() {
    TluGlassButtonAccess::Render(*Button);
    return ImageOf(TluGlassButtonAccess::Bitmap(*Button));
  }
};

}  // namespace testing
}  // namespace lu
