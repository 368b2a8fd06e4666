// The glass button laid out right to left: over a backdrop that is the same both ways, a
// button whose content is the same both ways (no caption, no glyph or a symmetric one)
// renders as the exact mirror image of its left-to-right render, in every state; captions
// take the mirrored alignment; the pointer finds the drop-down part at the left edge; and the
// menu opens aligned with the right edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "GlassButtonInputFixture.h"
#include "GlassButtonRenderFixture.h"
#include "host/drawing/ImgList.h"

namespace lu::testing {
namespace {

constexpr int PanelW = 60, PanelH = 40;
constexpr int ButtonW = 40, ButtonH = 24;
constexpr int ButtonLeft = (PanelW - ButtonW) / 2, ButtonTop = 7;

// A parent whose pixels differ in every channel from row to row and from the middle outwards,
// and are the same at equal distances left and right of the middle: the button centred on it
// has the same backdrop both ways, but no two of its corners agree top to bottom.
class TSymmetricPanel : public host::TCustomControl {
 public:
  using TCustomControl::TCustomControl;

 protected:
  void Paint() override {
    for (int y = 0; y < ClientHeight(); ++y)
      for (int x = 0; x < ClientWidth(); ++x) {
        const int d = std::abs(2 * x - (ClientWidth() - 1));
        Canvas().SetPixels(x, y, gfx::RGB((d * 5 + y * 3) % 256, (d * 11 + 40) % 256, (y * 9 + d) % 256));
      }
  }
};

TImage MirrorOf(const TImage& img) {
  TImage mirrored(img.W, img.H);
  for (int y = 0; y < img.H; ++y)
    for (int x = 0; x < img.W; ++x) mirrored.At(img.W - 1 - x, y) = img.At(x, y);
  return mirrored;
}

enum class TState { IdleFlat, Idle, IdleFocused, HotMain, HotDropDown, HotFocused, PressedMain, PressedDropDown,
                    ToggledDown, Designing, Disabled };

struct TStateCase {
  const char* Name;
  TState State;
};

const TStateCase States[] = {
    {"IdleFlat", TState::IdleFlat},         {"Idle", TState::Idle},
    {"IdleFocused", TState::IdleFocused},   {"HotMain", TState::HotMain},
    {"HotDropDown", TState::HotDropDown},   {"HotFocused", TState::HotFocused},
    {"PressedMain", TState::PressedMain},   {"PressedDropDown", TState::PressedDropDown},
    {"ToggledDown", TState::ToggledDown},   {"Designing", TState::Designing},
    {"Disabled", TState::Disabled},
};

struct TOptionCase {
  const char* Name;
  bool DuoStyle = false;
  bool FlatDown = false;
  bool Glossy = false;
  bool AltRender = false;
  bool AltFocus = false;
  bool Arrow = false;
  TShadowStyle Shadow = TShadowStyle::ssNone;
  bool Glyph = false;  // a glyph the same both ways, a red square in the middle of its image
  TGlyphPos GlyphPos = TGlyphPos::gpLeft;
};

const TOptionCase Options[] = {
    {"Plain"},
    {"Duo", true},
    {"FlatDown", false, true},
    {"DuoFlatDown", true, true},
    {"Glossy", false, false, true},
    {"AltRenderGlossy", false, false, true, true},
    {"AltFocus", false, false, false, false, true},
    {"Arrow", false, false, false, false, false, true},
    {"GlowArrow", false, false, false, false, false, true, TShadowStyle::ssGlow},
    {"DropArrow", false, false, false, false, false, true, TShadowStyle::ssDrop},
    {"DuoGlow", true, false, true, false, false, false, TShadowStyle::ssGlow},
    {"DuoDrop", true, false, false, false, false, false, TShadowStyle::ssDrop},
    {"GlyphLeft", false, false, false, false, false, false, TShadowStyle::ssNone, true, TGlyphPos::gpLeft},
    {"DuoGlyphRightDrop", true, false, false, false, false, false, TShadowStyle::ssDrop, true, TGlyphPos::gpRight},
    {"ArrowGlyphTopGlow", false, false, false, false, false, true, TShadowStyle::ssGlow, true, TGlyphPos::gpTop},
    {"DuoGlyphBottom", true, false, false, false, false, false, TShadowStyle::ssNone, true, TGlyphPos::gpBottom},
};

void AddSymmetricGlyph(TButtonFixture& f, TluGlassButton& b, TGlyphPos pos) {
  auto* images = host::TComponent::Create<host::TImageList>(f.Form);
  std::vector<std::uint8_t> rgba(16 * 16 * 4, 0);
  for (int y = 3; y < 13; ++y)
    for (int x = 3; x < 13; ++x) {
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * 16 + x) * 4)];
      p[0] = 255, p[3] = 255;
    }
  images->AddStrip(16, 16, rgba);
  b.SetImages(images);
  b.SetImageIndex(0);
  b.SetGlyphPos(pos);
  b.SetImageOffset(3);
  b.SetImageSpacing(2);
}

using TParam = std::tuple<TStateCase, TOptionCase, bool>;

class GlassButtonMirroredRender : public ::testing::TestWithParam<TParam> {};

TEST_P(GlassButtonMirroredRender, IsTheMirrorImageOfTheNormalRender) {
  const auto& [stateCase, option, patterned] = GetParam();
  const TState state = stateCase.State;

  TButtonFixture f(PanelW + 10, PanelH + 5);
  TluGlassButton& b = *f.Button;
  host::TWinControl* parent = f.Form;
  int left = ButtonLeft, top = ButtonTop;
  if (patterned) {
    auto* panel = host::TComponent::Create<TSymmetricPanel>(f.Form);
    panel->SetBounds(3, 2, PanelW, PanelH);
    panel->SetParent(f.Form);
    parent = panel;
  } else {
    left = (PanelW + 10 - ButtonW) / 2;
  }
  b.SetParent(parent);
  b.SetBounds(left, top, ButtonW, ButtonH);
  b.SetColor(gfx::RGB(90, 160, 220));
  b.SetColorDown(gfx::RGB(20, 60, 110));
  b.SetColorFocused(gfx::RGB(250, 220, 40));
  b.SetColorFrame(gfx::RGB(60, 60, 60));
  b.SetColorShadow(gfx::RGB(30, 10, 90));
  b.SetGlossyLevel(50);
  b.SetFlat(state == TState::IdleFlat);
  b.SetDuoStyle(option.DuoStyle);
  b.SetFlatDown(option.FlatDown);
  b.SetGlossy(option.Glossy);
  b.SetAltRender(option.AltRender);
  b.SetAltFocus(option.AltFocus);
  b.SetArrow(option.Arrow);
  b.SetDown(state == TState::ToggledDown);
  b.SetShadowStyle(option.Shadow);
  if (option.Glyph) AddSymmetricGlyph(f, b, option.GlyphPos);
  f.Show();
  if (state == TState::IdleFocused || state == TState::HotFocused) {
    b.SetFocus();
    f.App.ProcessMessages();
  }
  if (state == TState::Disabled) {
    b.SetEnabled(false);
    f.App.ProcessMessages();
  }
  b.SetDesigning(state == TState::Designing);
  switch (state) {
    case TState::HotMain:
    case TState::HotFocused:
    case TState::PressedMain: TluGlassButtonAccess::BtnIdx(b) = 0; break;
    case TState::HotDropDown:
    case TState::PressedDropDown: TluGlassButtonAccess::BtnIdx(b) = 1; break;
    default: break;
  }
  TluGlassButtonAccess::ButtonDown(b) = state == TState::PressedMain || state == TState::PressedDropDown;

  const TImage normal = f.Render();
  b.SetRightToLeft(true);
  const TImage mirrored = f.Render();
  EXPECT_TRUE(SameImage(mirrored, MirrorOf(normal)));
  b.SetRightToLeft(false);
  EXPECT_TRUE(SameImage(f.Render(), normal)) << "back to left to right";
}

std::string ParamName(const ::testing::TestParamInfo<TParam>& info) {
  return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name +
         (std::get<2>(info.param) ? "_Patterned" : "_Uniform");
}

// Every state with every option over both backdrops, but a disabled glyph: that is the image
// list's embossed form (a light copy one pixel right and down), which like a caption reads the
// same way in both directions and so is no mirror image.
std::vector<TParam> MirrorCases() {
  std::vector<TParam> cases;
  for (const TStateCase& state : States)
    for (const TOptionCase& option : Options)
      for (const bool patterned : {false, true})
        if (!(state.State == TState::Disabled && option.Glyph)) cases.emplace_back(state, option, patterned);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(StatesAndOptions, GlassButtonMirroredRender, ::testing::ValuesIn(MirrorCases()), ParamName);

// A caption reads the same way in both directions; its alignment mirrors. A button without
// an arrow zone lays its caption over its whole width, so right to left taLeft shows what
// left to right taRight shows, and the other way round, pixel for pixel.
TEST(GlassButtonMirroredCaption, TakesTheMirroredAlignment) {
  struct Case {
    TTextAlign Given, ShownAs;
  };
  const Case cases[] = {
      {TTextAlign::taLeft, TTextAlign::taRight},
      {TTextAlign::taRight, TTextAlign::taLeft},
      {TTextAlign::taCenter, TTextAlign::taCenter},
  };
  const auto render = [](TTextAlign align, bool rightToLeft) {
    TButtonFixture f(120, 40, gfx::RGB(230, 230, 230));
    f.Button->SetBounds(10, 5, 100, 28);
    f.Button->SetFlat(false);
    f.Button->SetCaption("Caption");
    f.Button->SetTextAlign(align);
    f.Button->SetRightToLeft(rightToLeft);
    f.Button->SetParent(f.Form);
    f.Show();
    return f.Render();
  };
  ASSERT_FALSE(SameImage(render(TTextAlign::taLeft, false), render(TTextAlign::taRight, false)));
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Given));
    EXPECT_TRUE(SameImage(render(c.Given, true), render(c.ShownAs, false)));
  }
}

// A drop shadow under a centred caption lies on the other side right to left, although the
// caption's rectangle is the same: the kept halo of the normal render is not reused.
TEST(GlassButtonMirroredCaption, DropShadowFallsToTheOtherSide) {
  const auto render = [](bool firstLeftToRight) {
    TButtonFixture f(120, 40, gfx::RGB(230, 230, 230));
    f.Button->SetBounds(10, 5, 100, 28);
    f.Button->SetCaption("Caption");
    f.Button->SetShadowStyle(TShadowStyle::ssDrop);
    f.Button->SetColorShadow(gfx::RGB(0, 255, 0));
    f.Button->SetParent(f.Form);
    f.Show();
    if (firstLeftToRight) f.Render();
    f.Button->SetRightToLeft(true);
    return f.Render();
  };
  const TImage fresh = render(false);
  EXPECT_TRUE(SameImage(render(true), fresh));
  // The green shadow reaches further left of the caption's ink than right of it.
  int shadowLeft = fresh.W, shadowRight = -1, inkLeft = fresh.W, inkRight = -1;
  for (int y = 0; y < fresh.H; ++y)
    for (int x = 0; x < fresh.W; ++x) {
      const gfx::TRGB24 p = fresh.At(x, y);
      if (p.G > p.R + 40 && p.G > p.B + 40) shadowLeft = std::min(shadowLeft, x), shadowRight = std::max(shadowRight, x);
      if (p.R < 100) inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
    }
  ASSERT_LE(inkLeft, inkRight);
  EXPECT_GT(inkLeft - shadowLeft, shadowRight - inkRight);
}

struct TLayoutCase {
  const char* Name;
  int Width, Height;
  bool HasGlyph;
  TGlyphPos Pos;
  int Offset, Spacing;
  bool Duo;
  int GlyphX;
  gfx::TRect Text;
  int ArrowX;
};

// Left-to-right rows of the layout's reference table, mirrored: the glyph at the other edge,
// the arrow zone at the left.
const TLayoutCase MirroredLayouts[] = {
    {"RightGlyphDuoStandsLeftOfTheCaption", 119, 30, true, TGlyphPos::gpRight, 6, 4, true, 119 - 79 - 16,
     gfx::TRect{119 - 75, 0, 119 - 6, 30}, 4},
    {"LeftGlyphStandsAtTheRightEdge", 121, 38, true, TGlyphPos::gpLeft, 8, 4, false, 121 - 8 - 16,
     gfx::TRect{121 - 113, 0, 121 - 28, 38}, 121 - 106 - 11},
    {"TopGlyphDuoMovesRightOfTheMiddle", 69, 38, true, TGlyphPos::gpTop, 4, 0, true, 69 - 17 - 16,
     gfx::TRect{69 - 47, 20, 69 - 4, 38}, 69 - 54 - 11},
    {"NoGlyphDuoLeavesTheZoneAtTheLeft", 72, 30, false, TGlyphPos::gpLeft, 4, 4, true, 0,
     gfx::TRect{18, 0, 72, 30}, 4},
};

class GlassLayoutMirrored : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(GlassLayoutMirrored, PlacesEverythingFromTheOtherEdge) {
  const TLayoutCase& c = GetParam();
  TGlassLayoutInput input;
  input.Width = c.Width;
  input.Height = c.Height;
  input.HasGlyph = c.HasGlyph;
  input.ImageWidth = input.ImageHeight = 16;
  input.GlyphPos = c.Pos;
  input.ImageOffset = c.Offset;
  input.ImageSpacing = c.Spacing;
  input.DuoStyle = c.Duo;
  input.Mirrored = true;
  TGlassLayout layout;
  CalcGlassLayout(input, layout);
  if (c.HasGlyph) {
    EXPECT_EQ(layout.GlyphX, c.GlyphX);
  }
  EXPECT_EQ(layout.TextRect, c.Text);
  EXPECT_EQ(layout.ArrowX, c.ArrowX);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlassLayoutMirrored, ::testing::ValuesIn(MirroredLayouts),
                         [](const auto& info) { return std::string(info.param.Name); });

// Input right to left, on the demo's two-part "Sample" button (72 x 30 at 20, 200).
class GlassButtonMirroredInput : public GlassButtonInputTest {
 protected:
  GlassButtonMirroredInput() {
    Button = AddButton(Form, 20, 200);
    Button->SetDuoStyle(true);
    ShowAndActivate();
    Log = std::make_unique<TButtonEventLog>(App, *Button);
    Button->SetDropDownMenu(AddMenu(Log.get()));
    Button->SetRightToLeft(true);
  }
  TProbedGlassButton* Button = nullptr;
  std::unique_ptr<TButtonEventLog> Log;
};

TEST_F(GlassButtonMirroredInput, TheDropDownPartIsTheStripAtTheLeftEdge) {
  struct Case {
    int X;
    TButtonPart Part;
  };
  // Left to right the strip is x > 72 - 20: the 19 columns 53..71; mirrored, 0..18.
  for (const Case& c : {Case{0, TButtonPart::DropDown}, Case{18, TButtonPart::DropDown}, Case{19, TButtonPart::Main},
                        Case{71, TButtonPart::Main}}) {
    SCOPED_TRACE(c.X);
    EXPECT_EQ(Button->PartAt(c.X), c.Part);
    MoveTo(*Button, c.X, 10);
    EXPECT_EQ(Access::BtnIdx(*Button), c.Part == TButtonPart::DropDown ? 1 : 0);
  }
}

TEST_F(GlassButtonMirroredInput, AClickAtTheLeftEndOpensTheMenuAndOneAtTheRightEndClicks) {
  int clicks = 0;
  Button->OnClick = [&clicks](host::TObject*) { ++clicks; };
  MoveTo(*Button, 4, 10);
  ClickOn(*Button, 4, 10);
  ASSERT_EQ(Display.Menus().size(), 1u);
  EXPECT_EQ(clicks, 0);
  Display.ClearRecords();
  MoveTo(*Button, 66, 10);
  ClickOn(*Button, 66, 10);
  EXPECT_TRUE(Display.Menus().empty());
  EXPECT_EQ(clicks, 1);
}

// The menu opens aligned with the button's right edge where the alignment says left, the
// offset running leftwards; centred stays centred.
TEST_F(GlassButtonMirroredInput, MenuAnchorIsMirrored) {
  struct Case {
    host::TPopupAlignment Given, Shown;
    int Offset;
    int ScreenX;
  };
  const Case cases[] = {
      {host::TPopupAlignment::paLeft, host::TPopupAlignment::paRight, 0, 226 + 72},
      {host::TPopupAlignment::paLeft, host::TPopupAlignment::paRight, 5, 226 + 72 - 5},
      {host::TPopupAlignment::paRight, host::TPopupAlignment::paLeft, 0, 226},
      {host::TPopupAlignment::paCenter, host::TPopupAlignment::paCenter, 10, 226 + 36 - 10},
  };
  Button->SetFocus();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Given));
    Display.ClearRecords();
    Button->SetDropDownAlignment(c.Given);
    Button->SetPopupOffset(c.Offset);
    EXPECT_EQ(Button->ShownDropDownAlignment(), c.Shown);
    Display.Key(Form->Handle(), host::VK_DOWN);
    ASSERT_EQ(Display.Menus().size(), 1u);
    const host::TPopupMenuRequest& shown = Display.Menus()[0].Request;
    EXPECT_EQ(shown.ScreenPoint, (gfx::TPoint{c.ScreenX, 384}));
    EXPECT_EQ(shown.Alignment, c.Shown);
    EXPECT_EQ(Button->DropDownAlignment(), c.Given) << "the stored alignment stays";
  }
}

}  // namespace
}  // namespace lu::testing
