// Whole renders of a button without caption and glyph, compared pixel for pixel with the
// reference renderer, over a uniform and over a patterned parent, in every state.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "GlassButtonRenderFixture.h"

namespace lu::testing {
namespace {

// The button spans x 9 to 48 and y 7 to 30 of its parent, so it lies wholly inside the 60 by 40
// patterned panel. The offsets also shift the expected background, so the two uses must stay the
// same numbers.
constexpr int ButtonW = 40;
constexpr int ButtonH = 24;
constexpr int ButtonLeft = 9;
constexpr int ButtonTop = 7;

// The patterned parent's pixel at (x, y) of its client area: every channel varies, so
// that no two corners of the button agree.
gfx::TRGB24 PatternAt(int x, int y) { return Rgb((x * 5 + y * 3) % 256, (x * 11 + 40) % 256, (y * 9 + x) % 256); }

// Paints its client area from PatternAt in its own client coordinates. The expected background
// calls the same function, so what the button lets through can be predicted without reading the
// screen.
class TPatternPanel : public host::TCustomControl {
 public:
  using TCustomControl::TCustomControl;

 protected:
  void Paint() override {
    for (int y = 0; y < ClientHeight(); ++y)
      for (int x = 0; x < ClientWidth(); ++x) Canvas().SetPixels(x, y, ToColor(PatternAt(x, y)));
  }
};

// These are situations rather than single flags, and the test body turns each into flags of the
// look. HotFocused, for example, means focused with part 0 hot, and DesigningPressed means
// designing, held down and part 0 hot.
enum class TState { IdleFlat, Idle, IdleFocused, HotMain, HotArrowPart, HotFocused, PressedMain, PressedArrowPart,
                    ToggledDown, Designing, DesigningPressed, Disabled };

// Name becomes part of the test's name, so it must be unique among the states and hold characters
// that GoogleTest accepts there.
struct TStateCase {
  const char* Name;
  TState State;
};

const TStateCase States[] = {
    {"IdleFlat", TState::IdleFlat},       {"Idle", TState::Idle},
    {"IdleFocused", TState::IdleFocused}, {"HotMain", TState::HotMain},
    {"HotArrowPart", TState::HotArrowPart}, {"HotFocused", TState::HotFocused},
    {"PressedMain", TState::PressedMain}, {"PressedArrowPart", TState::PressedArrowPart},
    {"ToggledDown", TState::ToggledDown}, {"Designing", TState::Designing},
    {"DesigningPressed", TState::DesigningPressed}, {"Disabled", TState::Disabled},
};

// The rows below fill these fields by position and leave the rest at their defaults. Moving or
// inserting a field silently changes what existing rows mean, so a new one belongs at the end.
struct TOptionCase {
  const char* Name;
  bool DuoStyle = false;
  bool SingleBorder = false;
  bool FlatDown = false;
  bool Glossy = false;
  bool AltRender = false;
  bool AltFocus = false;
  bool Arrow = false;
  TRefShadow Shadow = TRefShadow::None;
};

// A name need not list all that its row sets: DuoGlow turns on DuoStyle and the glow shadow, but
// its fourth flag is Glossy as well.
const TOptionCase Options[] = {
    {"Plain"},
    {"Duo", true},
    {"SingleBorder", false, true},
    {"DuoSingleBorder", true, true},
    {"FlatDown", false, false, true},
    {"DuoFlatDown", true, false, true},
    {"Glossy", false, false, false, true},
    {"AltRender", false, false, false, false, true},
    {"AltRenderGlossy", false, false, false, true, true},
    {"AltFocusGlossy", false, false, false, true, false, true},
    {"Arrow", false, false, false, false, false, false, true},
    {"GlowArrow", false, false, false, false, false, false, true, TRefShadow::Glow},
    {"DropArrow", false, false, false, false, false, false, true, TRefShadow::Drop},
    {"DropArrowFlatDown", false, false, true, false, false, false, true, TRefShadow::Drop},
    {"DuoGlow", true, false, false, true, false, false, false, TRefShadow::Glow},
    {"DuoDrop", true, false, false, false, false, false, false, TRefShadow::Drop},
};

using TParam = std::tuple<TStateCase, TOptionCase, bool>;

class GlassButtonWholeRender : public ::testing::TestWithParam<TParam> {};

// State and option are first merged into one TRefLook, which then configures the real button and
// drives the reference renderer. Because both sides read the same look, a mismatch points to the
// rendering and not to two differing setups.
TEST_P(GlassButtonWholeRender, MatchesReference) {
  const auto& [stateCase, option, patterned] = GetParam();
  const TState state = stateCase.State;

  TButtonFixture f(70, 45);
  TluGlassButton& b = *f.Button;
  host::TWinControl* parent = f.Form;
  if (patterned) {
    auto* panel = host::TComponent::Create<TPatternPanel>(f.Form);
    panel->SetBounds(3, 2, 60, 40);
    panel->SetParent(f.Form);
    parent = panel;
  }
  b.SetParent(parent);
  b.SetBounds(ButtonLeft, ButtonTop, ButtonW, ButtonH);

  // The colours are not assigned here: the look's own defaults are copied to the button further
  // down.
  TRefLook look;
  look.DuoStyle = option.DuoStyle;
  look.SingleBorder = option.SingleBorder;
  look.FlatDown = option.FlatDown;
  look.Glossy = option.Glossy;
  look.AltRender = option.AltRender;
  look.AltFocus = option.AltFocus;
  look.Arrow = option.Arrow;
  look.Shadow = option.Shadow;
  look.Flat = state == TState::IdleFlat;
  look.Focused = state == TState::IdleFocused || state == TState::HotFocused;
  look.Designing = state == TState::Designing || state == TState::DesigningPressed;
  look.Enabled = state != TState::Disabled;
  look.Down = state == TState::ToggledDown;
  look.ButtonDown = state == TState::PressedMain || state == TState::PressedArrowPart || state == TState::DesigningPressed;
  // The index is -1 for no hot part, 0 for the main part and 1 for the arrow part. The arrow
  // states are also combined with options that have no arrow, so index 1 is rendered without one
  // too.
  switch (state) {
    case TState::HotMain:
    case TState::HotFocused:
    case TState::PressedMain:
    case TState::DesigningPressed: look.BtnIdx = 0; break;
    case TState::HotArrowPart:
    case TState::PressedArrowPart: look.BtnIdx = 1; break;
    default: look.BtnIdx = -1; break;
  }

  b.SetColor(ToColor(look.Color));
  b.SetColorDown(ToColor(look.ColorDown));
  b.SetColorFocused(ToColor(look.ColorFocused));
  b.SetColorFrame(ToColor(look.ColorFrame));
  b.SetColorShadow(ToColor(look.ColorShadow));
  // The constructor leaves the derived gloss at 0 until a level is written, so the glossy cases
  // need this call.
  b.SetGlossyLevel(50);
  b.SetFlat(look.Flat);
  b.SetDuoStyle(look.DuoStyle);
  b.SetSingleBorder(look.SingleBorder);
  b.SetFlatDown(look.FlatDown);
  b.SetGlossy(look.Glossy);
  b.SetAltRender(look.AltRender);
  b.SetAltFocus(look.AltFocus);
  b.SetArrow(look.Arrow);
  b.SetDown(look.Down);
  b.SetShadowStyle(look.Shadow == TRefShadow::None   ? TShadowStyle::ssNone
                   : look.Shadow == TRefShadow::Glow ? TShadowStyle::ssGlow
                                                     : TShadowStyle::ssDrop);
  f.Show();
  if (look.Focused) {
    b.SetFocus();
    f.App.ProcessMessages();
  }
  // Checked in both directions: a button that gained focus merely by being shown would spoil the
  // comparison as much as one that failed to get it.
  ASSERT_EQ(b.Focused(), look.Focused);
  if (!look.Enabled) {
    b.SetEnabled(false);
    f.App.ProcessMessages();
  }
  // The designing flag, the hot part and the held flag are written after the last message pump of
  // this body, so that no message handled there can change them again.
  b.SetDesigning(look.Designing);
  TluGlassButtonAccess::BtnIdx(b) = look.BtnIdx;
  TluGlassButtonAccess::ButtonDown(b) = look.ButtonDown;

  // The uniform case keeps this fill. In the patterned case pixel (0, 0) becomes PatternAt(9, 7),
  // which is Rgb(66, 139, 72).
  TImage background(ButtonW, ButtonH, Rgb(200, 180, 160));
  if (patterned)
    for (int y = 0; y < ButtonH; ++y)
      for (int x = 0; x < ButtonW; ++x) background.At(x, y) = PatternAt(ButtonLeft + x, ButtonTop + y);

  const TImage expected = TReferenceButton(background, look).Render();
  EXPECT_TRUE(SameImage(f.Render(), expected));
}

// Builds names such as HotMain_DuoGlow_Patterned, so a failing combination can be read off and
// filtered by name.
std::string ParamName(const ::testing::TestParamInfo<TParam>& info) {
  return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name +
         (std::get<2>(info.param) ? "_Patterned" : "_Uniform");
}

// Twelve states, sixteen options and two parents give 384 renders.
INSTANTIATE_TEST_SUITE_P(StatesAndOptions, GlassButtonWholeRender,
                         ::testing::Combine(::testing::ValuesIn(States), ::testing::ValuesIn(Options),
                                            ::testing::Bool()),
                         ParamName);

}  // namespace
}  // namespace lu::testing
