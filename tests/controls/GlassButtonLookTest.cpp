// The glass button's look painted directly, without a window: against the reference
// renderer, twice over the same parent, with values it does not use changed, and as the
// button describes itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GlassButtonRenderFixture.h"
#include "controls/glassbutton/GlassButtonLook.h"
#include "host/drawing/ImgList.h"
#include "host/window/ParentImage.h"

namespace lu::testing {
namespace {

// The size of the reference cases. LookOf writes it into the look and PatternedParent takes it as
// its default, so look and parent agree only while both use these constants.
constexpr int W = 40;
constexpr int H = 24;

// A parent whose every channel varies, so that no two corners of the button agree.
TImage PatternedParent(int w = W, int h = H) {
  // At 40 x 24 the corners get Rgb(40, 40, 0) at the top left, (235, 213, 39) at the top right,
  // (109, 40, 207) at the bottom left and (48, 213, 246) at the bottom right. The remainder by 256
  // keeps each channel within a byte: the last red is 195 + 69 + 40 = 304, hence 48.
  TImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.At(x, y) = Rgb((x * 5 + y * 3 + 40) % 256, (x * 11 + 40) % 256, (y * 9 + x) % 256);
  return img;
}

// Paints look over parent into a bitmap of the parent's size.
TImage Paint(const TGlassButtonLook& look, const TImage& parent, TGlassLookCache& cache) {
  host::TBitmap bitmap;
  // The parent's pixels go in first, because the look is painted over what the bitmap already
  // holds.
  PaintImage(bitmap, parent);
  PaintGlassButtonLook(look, bitmap, cache);
  return ImageOf(bitmap);
}

// Paints with a cache of its own, so nothing kept from an earlier paint can influence the result.
TImage Paint(const TGlassButtonLook& look, const TImage& parent) {
  TGlassLookCache cache;
  return Paint(look, parent, cache);
}

// The look of the reference renderer's button without caption and glyph.
TGlassButtonLook LookOf(const TRefLook& ref) {
  // Starts from a default look; what is not assigned below, such as caption, images and font,
  // keeps its default.
  TGlassButtonLook look;
  look.Width = W;
  look.Height = H;
  // Below 0 no part is hot, 0 is the main part and any other index the drop-down part.
  look.HotPart = ref.BtnIdx < 0 ? TButtonPart::None : ref.BtnIdx == 0 ? TButtonPart::Main : TButtonPart::DropDown;
  // Held is the press in progress and Down the toggled state; the two are separate inputs and must
  // not be swapped.
  look.Held = ref.ButtonDown;
  look.Down = ref.Down;
  look.Focused = ref.Focused;
  look.Designing = ref.Designing;
  look.Enabled = ref.Enabled;
  look.Flat = ref.Flat;
  look.Arrow = ref.Arrow;
  look.DuoStyle = ref.DuoStyle;
  look.SingleBorder = ref.SingleBorder;
  look.FlatDown = ref.FlatDown;
  look.Glossy = ref.Glossy;
  look.AltRender = ref.AltRender;
  look.AltFocus = ref.AltFocus;
  // Whatever is neither None nor Glow becomes a drop shadow, so a further reference style would
  // need its own branch here.
  look.ShadowStyle = ref.Shadow == TRefShadow::None   ? TShadowStyle::ssNone
                     : ref.Shadow == TRefShadow::Glow ? TShadowStyle::ssGlow
                                                      : TShadowStyle::ssDrop;
  // Narrowed to a byte: a gloss above 255 would wrap, 256 becoming 0.
  look.FillAlpha = static_cast<std::uint8_t>(ref.Gloss);
  look.LightHeight = ref.LightHeight;
  look.Color = ToColor(ref.Color);
  look.ColorDown = ToColor(ref.ColorDown);
  look.ColorFocused = ToColor(ref.ColorFocused);
  look.ColorFrame = ToColor(ref.ColorFrame);
  look.ColorDisabled = ToColor(ref.ColorDisabled);
  look.FontColor = ToColor(ref.FontColor);
  // Copied without ToColor: the look keeps its shadow colour as a pixel made by Rgb, unlike its
  // other colours, which are made by gfx::RGB.
  look.ShadowColor = ref.ColorShadow;
  return look;
}

// A named change to a default TRefLook; the test derives the look from the changed reference, so a
// row is described only once.
struct TRefCase {
  const char* Name;
  std::function<void(TRefLook&)> Set;
};

const TRefCase RefCases[] = {
    {"IdleFlat", [](TRefLook&) {}},
    {"IdleFocusedLight", [](TRefLook& l) { l.Focused = true; }},
    {"HotGlossy", [](TRefLook& l) { l.Flat = false, l.BtnIdx = 0, l.Glossy = true; }},
    {"FocusedAltFocusAltRender",
     [](TRefLook& l) { l.Focused = true, l.AltFocus = true, l.AltRender = true, l.Glossy = true; }},
    {"PressedDuoDropDownGlow",
     [](TRefLook& l) { l.DuoStyle = true, l.BtnIdx = 1, l.ButtonDown = true, l.Shadow = TRefShadow::Glow; }},
    {"PressedDuoMainFlatDown", [](TRefLook& l) { l.DuoStyle = true, l.BtnIdx = 0, l.ButtonDown = true, l.FlatDown = true; }},
    {"ToggledDownSingleBorder", [](TRefLook& l) { l.Down = true, l.SingleBorder = true; }},
    {"DesigningDropArrow", [](TRefLook& l) { l.Designing = true, l.Arrow = true, l.Shadow = TRefShadow::Drop; }},
    {"DisabledArrow", [](TRefLook& l) { l.Enabled = false, l.Arrow = true; }},
};

class GlassButtonLookReference : public ::testing::TestWithParam<TRefCase> {};

// Both painters get the same parent and the same description, so a difference comes from the
// painting or from LookOf's translation.
TEST_P(GlassButtonLookReference, PaintsWhatTheReferenceDraws) {
  TRefLook ref;
  GetParam().Set(ref);
  const TImage parent = PatternedParent();
  EXPECT_TRUE(SameImage(Paint(LookOf(ref), parent), TReferenceButton(parent, ref).Render()));
}

// The row names become test name suffixes, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Looks, GlassButtonLookReference, ::testing::ValuesIn(RefCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Adds a 16 x 16 glyph: an opaque square of varying colour in a transparent frame.
void AddGlyph(host::TCustomImageList& images) {
  // All zero is fully transparent; the loops then make the 10 x 10 square from 3 to 12 opaque.
  std::vector<std::uint8_t> rgba(16 * 16 * 4, 0);
  for (int y = 3; y < 13; ++y)
    for (int x = 3; x < 13; ++x) {
      // Four bytes a pixel, row by row: the first opaque one, (3, 3), starts at (3 * 16 + 3) * 4 =
      // 204.
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * 16 + x) * 4)];
      // Red and blue run from 3 * 16 = 48 to 12 * 16 = 192, which fits a byte, so every opaque
      // pixel has a colour of its own.
      p[0] = static_cast<std::uint8_t>(x * 16), p[1] = 0x40, p[2] = static_cast<std::uint8_t>(y * 16), p[3] = 255;
    }
  // The strip is exactly one image wide, so it adds a single glyph, which has index 0 in a list
  // that was empty.
  images.AddStrip(16, 16, rgba);
}

std::unique_ptr<host::TImageList> GlyphList() {
  // Created without an owner, so the unique_ptr alone destroys it.
  auto images = std::make_unique<host::TImageList>(nullptr);
  AddGlyph(*images);
  return images;
}

// A 119 x 30 button with glyph, accelerated caption and glow, like the demo's.
TGlassButtonLook ContentLook(const host::TImageList& images) {
  TGlassButtonLook look;
  look.Width = 119;
  look.Height = 30;
  look.Flat = false;
  look.FillAlpha = 147;
  look.Glossy = true;
  look.Color = gfx::RGB(230, 240, 250);
  look.ColorFrame = gfx::RGB(90, 100, 110);
  look.FontColor = gfx::RGB(0x20, 0x40, 0x80);
  look.ColorDisabled = gfx::RGB(0xC0, 0xC0, 0xC0);
  look.ShadowColor = Rgb(255, 200, 0);
  look.ShadowStyle = TShadowStyle::ssGlow;
  // The look only points to the list, so the caller has to keep the list alive for as long as it
  // paints the look.
  look.Images = &images;
  look.ImageIndex = 0;
  look.Caption = "&Funny";
  look.ShowAccelerators = true;
  return look;
}

struct TContentCase {
  const char* Name;
  std::function<void(TGlassButtonLook&)> Set;
};

// The last row doubles width and height together with the scale, 119 x 30 becoming 238 x 60, so
// the layout is exercised at twice the size.
const TContentCase ContentCases[] = {
    {"GlyphCaptionGlow", [](TGlassButtonLook&) {}},
    {"PressedDropShadowArrow",
     [](TGlassButtonLook& l) { l.Held = true, l.HotPart = TButtonPart::Main, l.Arrow = true, l.ShadowStyle = TShadowStyle::ssDrop; }},
    {"DuoPressedDropDownGlyphRight",
     [](TGlassButtonLook& l) { l.DuoStyle = true, l.Held = true, l.HotPart = TButtonPart::DropDown, l.GlyphPos = TGlyphPos::gpRight; }},
    {"DisabledRightAligned", [](TGlassButtonLook& l) { l.Enabled = false, l.TextAlign = TTextAlign::taRight; }},
    {"ScaleTwoArrowBlurThree",
     [](TGlassButtonLook& l) { l.Scale = gfx::TScale{2, 1}, l.Arrow = true, l.BlurLevel = 3, l.Width = 238, l.Height = 60; }},
};

class GlassButtonLookContent : public ::testing::TestWithParam<TContentCase> {};

// The kept halo masks and layout serve the next paint of the same look exactly, and a paint
// leaves the look it was given as it was.
TEST_P(GlassButtonLookContent, TheSameLookPaintsTheSamePixels) {
  const auto images = GlyphList();
  TGlassButtonLook look = ContentLook(*images);
  GetParam().Set(look);
  // Sized after Set has run, because a row may change the look's size.
  const TImage parent = PatternedParent(look.Width, look.Height);
  TGlassLookCache kept;
  const TImage first = Paint(look, parent, kept);
  // Without this, a painter that did nothing would pass the comparisons below.
  EXPECT_FALSE(SameImage(first, parent)) << "the look paints something";
  // Proves that the first paint filled the cache, so that the next one really meets kept masks.
  EXPECT_TRUE(kept.Halos.Content.Valid);
  EXPECT_TRUE(SameImage(Paint(look, parent, kept), first)) << "with the kept masks";
  // Paints from the look as two paints have left it; had they altered it, a fresh cache would show
  // the difference.
  EXPECT_TRUE(SameImage(Paint(look, parent), first)) << "with a fresh cache";
}

INSTANTIATE_TEST_SUITE_P(Looks, GlassButtonLookContent, ::testing::ValuesIn(ContentCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A value the look holds but its state does not use leaves the pixels alone; a value it
// uses changes them.
struct TChangeCase {
  const char* Name;
  // Brings the look into the state under test, before the first paint.
  std::function<void(TGlassButtonLook&)> Base;
  // Alters one or more values of that same look between the two paints. Where several are altered
  // and no change is expected, a single one that shows is enough to fail the row.
  std::function<void(TGlassButtonLook&)> Change;
  bool ChangesPixels;
};

void Idle(TGlassButtonLook&) {}
// Undoes the flatness that the test sets before it calls Base.
void Raised(TGlassButtonLook& l) { l.Flat = false; }
void Hot(TGlassButtonLook& l) { l.HotPart = TButtonPart::Main; }
// Needs both values: the held button and the part it is held on.
void Pressed(TGlassButtonLook& l) { l.HotPart = TButtonPart::Main, l.Held = true; }
void Focused(TGlassButtonLook& l) { l.Focused = true, l.LightHeight = 30; }
void Disabled(TGlassButtonLook& l) { l.Enabled = false; }
void NoShadow(TGlassButtonLook& l) { l.ShadowStyle = TShadowStyle::ssNone; }
// Without caption and glyph there is nothing to align or to set in a font; the button is raised so
// that its face still gets painted.
void NoContent(TGlassButtonLook& l) { l.Caption = {}, l.Images = nullptr, l.Flat = false; }

// Many rows form pairs that make the same change in two states: a red ColorDown must leave a hot
// button alone and alter a pressed one. The second row shows that the change is big enough to be
// seen, which gives the first its meaning.
const TChangeCase ChangeCases[] = {
    {"FlatIdleIgnoresItsColours", Idle,
     [](TGlassButtonLook& l) { l.Color = gfx::clRed, l.ColorFrame = gfx::clBlue, l.FillAlpha = 9; }, false},
    {"RaisedIdleShowsItsColour", Raised, [](TGlassButtonLook& l) { l.Color = gfx::clRed; }, true},
    {"HotIgnoresColorDown", Hot, [](TGlassButtonLook& l) { l.ColorDown = gfx::clRed; }, false},
    {"PressedShowsColorDown", Pressed, [](TGlassButtonLook& l) { l.ColorDown = gfx::clRed; }, true},
    {"UnfocusedIgnoresTheFocusColour", Raised, [](TGlassButtonLook& l) { l.ColorFocused = gfx::clRed; }, false},
    {"FocusedShowsTheFocusColour", Focused, [](TGlassButtonLook& l) { l.ColorFocused = gfx::clRed; }, true},
    {"AltFocusIgnoresTheLightHeight", [](TGlassButtonLook& l) { l.Focused = true, l.AltFocus = true; },
     [](TGlassButtonLook& l) { l.LightHeight = 7; }, false},
    {"FocusLightFollowsItsHeight", [](TGlassButtonLook& l) { l.Focused = true, l.LightHeight = 30; },
     [](TGlassButtonLook& l) { l.LightHeight = 7; }, true},
    {"EnabledIgnoresTheDisabledColour", Idle, [](TGlassButtonLook& l) { l.ColorDisabled = gfx::clRed; }, false},
    {"DisabledShowsTheDisabledColour", Disabled, [](TGlassButtonLook& l) { l.ColorDisabled = gfx::clRed; }, true},
    {"DisabledIgnoresTheFontColour", Disabled, [](TGlassButtonLook& l) { l.FontColor = gfx::clRed; }, false},
    {"WithoutShadowIgnoresShadowColourAndBlur", NoShadow,
     [](TGlassButtonLook& l) { l.ShadowColor = Rgb(255, 0, 0), l.BlurLevel = 4; }, false},
    {"GlowShowsTheShadowColour", Idle, [](TGlassButtonLook& l) { l.ShadowColor = Rgb(255, 0, 0); }, true},
    {"ArrowMakesDownIneffective", [](TGlassButtonLook& l) { l.Arrow = true; },
     [](TGlassButtonLook& l) { l.Down = true; }, false},
    {"DownShowsPressedWithoutArrow", Idle, [](TGlassButtonLook& l) { l.Down = true; }, true},
    {"NoContentIgnoresFontAlignmentAndGlyphPlace", NoContent,
     [](TGlassButtonLook& l) {
       // The font height of -20 is also used in the caption row below, where it has to show.
       l.Font.Height = -20, l.TextAlign = TTextAlign::taLeft, l.GlyphPos = TGlyphPos::gpTop, l.ImageSpacing = 9;
     },
     false},
    {"CaptionFollowsTheFont", Idle, [](TGlassButtonLook& l) { l.Font.Height = -20; }, true},
};

class GlassButtonLookChange : public ::testing::TestWithParam<TChangeCase> {};

TEST_P(GlassButtonLookChange, ChangesPixelsOnlyWhereTheLookUsesTheValue) {
  const TChangeCase& c = GetParam();
  const auto images = GlyphList();
  TGlassButtonLook look = ContentLook(*images);
  // ContentLook gives a raised button; flat is the starting point here. It is set before Base, so
  // that Raised and NoContent can override it.
  look.Flat = true;
  c.Base(look);
  const TImage parent = PatternedParent(look.Width, look.Height);
  // Each of the two paints uses a fresh cache, so neither a stale mask nor a kept layout can hide
  // or cause a difference.
  const TImage before = Paint(look, parent);
  c.Change(look);
  const TImage after = Paint(look, parent);
  if (c.ChangesPixels)
    EXPECT_FALSE(SameImage(after, before));
  else
    EXPECT_TRUE(SameImage(after, before));
}

INSTANTIATE_TEST_SUITE_P(Values, GlassButtonLookChange, ::testing::ValuesIn(ChangeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A button's renders tint through its bound fill renderer; the look it describes, painted
// with the look's own fill over its parent's image, must give the same pixels: the look
// carries what the renderers read (AltRender, Glossy, the fill strength).
struct TButtonCase {
  const char* Name;
  // Runs on a button that is already shown, on top of the settings the test makes.
  std::function<void(TluGlassButton&)> Set;
};

const TButtonCase ButtonCases[] = {
    {"GlossyFill", [](TluGlassButton& b) { b.SetFlat(false); }},
    {"AltFillGlossyDuoPressed",
     [](TluGlassButton& b) {
       b.SetAltRender(true), b.SetDuoStyle(true), b.SetShadowStyle(TShadowStyle::ssDrop);
       // Writes the press straight into the button's state instead of sending input: index 1 is
       // the drop-down part, as in LookOf.
       TluGlassButtonAccess::BtnIdx(b) = 1;
       TluGlassButtonAccess::ButtonDown(b) = true;
     }},
    {"AltFillWithoutGloss", [](TluGlassButton& b) { b.SetAltRender(true), b.SetGlossy(false), b.SetFlat(false); }},
    {"FocusedAltFocusNoGlyph",
     [](TluGlassButton& b) {
       b.SetImages(nullptr), b.SetAltFocus(true), b.SetTextAlign(TTextAlign::taLeft);
       b.SetColorFocused(gfx::RGB(0, 200, 90));
       // Works only because Set runs after the form is shown; the test asserts that the focus
       // arrived.
       b.SetFocus();
     }},
};

class GlassButtonDescribedLook : public ::testing::TestWithParam<TButtonCase> {};

// Renders the button through its own path, then paints the look it reports over a separately drawn
// parent image, and compares the two.
TEST_P(GlassButtonDescribedLook, IsWhatTheButtonRenders) {
  TButtonFixture f(200, 80);
  // Owned by the form, so it lives as long as the button that uses it.
  host::TImageList* images = host::TComponent::Create<host::TImageList>(f.Form);
  AddGlyph(*images);
  TluGlassButton& b = *f.Button;
  b.SetParent(f.Form);
  b.SetBounds(7, 9, 119, 30);
  b.SetCaption("&Funny");
  b.SetGlossy(true);
  b.SetGlossyLevel(75);
  b.SetImages(images);
  b.SetImageIndex(0);
  b.SetShadowStyle(TShadowStyle::ssGlow);
  b.SetColorShadow(gfx::RGB(255, 200, 0));
  f.Show();
  GetParam().Set(b);
  f.App.ProcessMessages();
  // The row's name decides whether the focus is checked: renaming a row so that it no longer
  // starts with "Focused" would silently drop the check.
  if (std::string_view(GetParam().Name).starts_with("Focused")) {
    ASSERT_TRUE(b.Focused());
  }
  const TImage rendered = f.Render();

  host::TBitmap bitmap;
  bitmap.SetSize(b.ClientWidth(), b.ClientHeight());
  bitmap.Canvas().Brush().SetStyle(host::TBrushStyle::bsClear);
  // Has to come before the look is painted, which blends with the parent's pixels.
  host::DrawParentImage(b, bitmap.Canvas());
  // A cache apart from the button's, so the look must carry everything needed for the same pixels.
  TGlassLookCache cache;
  PaintGlassButtonLook(TluGlassButtonAccess::Look(b), bitmap, cache);
  EXPECT_TRUE(SameImage(ImageOf(bitmap), rendered));
}

INSTANTIATE_TEST_SUITE_P(Buttons, GlassButtonDescribedLook, ::testing::ValuesIn(ButtonCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A render that input runs at once, right after a font change and before the repaint the
// change asks for, draws the caption (and its halo) in the new font, as that repaint does.
TEST(GlassButtonDirectRender, DrawsTheCaptionInTheFontJustSet) {
  TButtonFixture f(160, 60, gfx::clWhite);
  TluGlassButton& b = *f.Button;
  b.SetParent(f.Form);
  b.SetBounds(5, 5, 119, 30);
  b.SetCaption("Funny");
  b.Font().SetColor(gfx::clBlack);
  f.Show();
  // Changed only after the form was shown, with no messages processed before Render, so that
  // anything prepared for the old font is now out of date.
  b.Font().SetHeight(-18);
  b.Font().SetStyle(host::TFontStyles{host::TFontStyle::fsBold});
  // Taken before the pending repaint and kept as a separate image, so that the repaint can't alter
  // it.
  const TImage direct = f.Render();
  f.App.ProcessMessages();
  // By now the messages have run the repaint, and the button's own bitmap holds the result to
  // compare with.
  EXPECT_TRUE(SameImage(direct, ImageOf(TluGlassButtonAccess::Bitmap(b))));
}

}  // namespace
}  // namespace lu::testing
