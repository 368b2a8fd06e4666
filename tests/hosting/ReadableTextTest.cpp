// The readable-caption rule: luminance and contrast at their known points, and when black text
// replaces a theme's light text over what lies beneath.
#include "toolkits/hosting/ReadableText.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backends/headless/HeadlessDisplay.h"
#include "controls/glassbutton/luGlassButton.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "host/window/Forms.h"
#include "toolkits/hosting/ReadableCaptions.h"
#include "toolkits/hosting/Session.h"

namespace glass::hosting::testing {
namespace {

TEST(ReadableText, LuminanceAndContrastAtTheirKnownPoints) {
  EXPECT_DOUBLE_EQ(RelativeLuminance(0, 0, 0), 0.0);
  EXPECT_NEAR(RelativeLuminance(255, 255, 255), 1.0, 1e-12);
  EXPECT_NEAR(Contrast(0.0, 1.0), 21.0, 1e-12);
  EXPECT_DOUBLE_EQ(Contrast(0.3, 0.3), 1.0);
  // Green weighs most, blue least.
  EXPECT_GT(RelativeLuminance(0, 255, 0), RelativeLuminance(255, 0, 0));
  EXPECT_GT(RelativeLuminance(255, 0, 0), RelativeLuminance(0, 0, 255));
}

struct TBeneathCase {
  const char* Name;
  int R, G, B;           // the theme's text colour
  gfx::TRGB24 Beneath;   // a uniform background
  bool Black;
};

TEST(ReadableText, BlackReplacesTextThatDoesNotRead) {
  const TBeneathCase cases[] = {
      {"light text on a pale panel", 238, 238, 236, gfx::TRGB24{230, 235, 240}, true},
      {"light text on a dark window", 238, 238, 236, gfx::TRGB24{40, 40, 40}, false},
      {"dark grey text on white reads", 60, 60, 60, gfx::TRGB24{255, 255, 255}, false},
      {"mid grey on mid grey, black better", 150, 150, 150, gfx::TRGB24{170, 170, 170}, true},
  };
  for (const TBeneathCase& c : cases) {
    std::vector<gfx::TRGB24> pixels(16 * 8, c.Beneath);
    const gfx::TPixelRows rows{reinterpret_cast<std::uint8_t*>(pixels.data()), 16 * 3, 16, 8};
    const std::optional<double> mean = MeanLuminance(rows, gfx::TRect{0, 0, 16, 8});
    ASSERT_TRUE(mean) << c.Name;
    EXPECT_EQ(BlackReadsBetter(c.R, c.G, c.B, *mean), c.Black) << c.Name;
  }
}

TEST(ReadableText, AnAreaOutsideThePixelsHasNoMean) {
  std::vector<gfx::TRGB24> pixels(4 * 4, gfx::TRGB24{255, 255, 255});
  const gfx::TPixelRows rows{reinterpret_cast<std::uint8_t*>(pixels.data()), 4 * 3, 4, 4};
  EXPECT_FALSE(MeanLuminance(rows, gfx::TRect{10, 10, 20, 20}));
  EXPECT_FALSE(MeanLuminance(rows, gfx::TRect{2, 2, 2, 2}));
  EXPECT_NEAR(*MeanLuminance(rows, gfx::TRect{-5, -5, 50, 50}), 1.0, 1e-12);
}

// A form under the dark table: a button on a pale panel, one on the dark form, one whose
// caption colour the description chose.
struct TDarkForm {
  TSession Session{std::make_unique<host::THeadlessDisplay>()};
  host::TForm* Form = host::TComponent::Create<host::TForm>(&Session.Application());
  lu::TluVistaPanel* Panel = host::TComponent::Create<lu::TluVistaPanel>(Form);
  lu::TluGlassButton* OnPanel = Button(Panel, 10, "OnPanel");
  lu::TluGlassButton* OnForm = Button(Form, 60, "OnForm");
  lu::TluGlassButton* Chosen = Button(Panel, 110, "Chosen");
  TDarkForm() {
    Session.Application().SetSystemColors(gfx::DarkSystemColors());
    Form->SetBounds(0, 0, 300, 100);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 0, 200, 100);
    Panel->SetStyle(lu::TvgStyle::vgSimple);
    Panel->SetColor1(0x00F0F0F0);
    Panel->SetColor2(0x00E0E0E0);
    OnForm->SetLeft(220);
    Chosen->Font().SetColor(0x00F0F0F0);
  }
  lu::TluGlassButton* Button(host::TWinControl* parent, int top, const char* name) {
    auto* button = host::TComponent::Create<lu::TluGlassButton>(Form);
    button->SetName(name);
    button->SetParent(parent);
    button->SetBounds(10, top % 100, 60, 20);
    return button;
  }
};

TEST(ReadableText, DarkThemeCaptionsOnAPalePanelTurnBlackAndComeBack) {
  TDarkForm f;
  const gfx::TColor theme = f.OnPanel->Font().Color();
  ASSERT_TRUE(gfx::IsSystemColor(theme));
  TReadableCaptions captions;
  captions.Apply(*f.Form, f.Session.Application().SystemColors());
  EXPECT_EQ(f.OnPanel->Font().Color(), gfx::clBlack);
  EXPECT_EQ(f.OnForm->Font().Color(), theme) << "light text over the dark form reads";
  EXPECT_EQ(f.Chosen->Font().Color(), 0x00F0F0F0u) << "a chosen colour is the author's";
  // Back to the light table: the theme's colour (black there) is the button's again, as it
  // was, taken from its parent.
  f.Session.Application().SetSystemColors(gfx::StandardSystemColors());
  captions.Apply(*f.Form, f.Session.Application().SystemColors());
  EXPECT_EQ(f.OnPanel->Font().Color(), theme);
  EXPECT_TRUE(f.OnPanel->ParentFont());
}

}  // namespace
}  // namespace glass::hosting::testing
