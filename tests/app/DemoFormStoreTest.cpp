// Storing the demo form back as a description and reading it again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "host/streaming/FormReader.h"
#include "host/streaming/FormStore.h"
#include "tests/app/DemoFormExpectations.h"
#include "tests/app/DemoFormFixture.h"

namespace glassapp::testing {
namespace {

class DemoFormStore : public ::testing::Test, public TDemoForm {
 protected:
  // Reads a description into a fresh TForm1 that is not one of the application's forms.
  TForm1& ReadBack(const std::string& text) {
    Again = std::make_unique<TForm1>(nullptr);
    host::ReadFormText(Registry, text, *Again, "stored.form");
    return *Again;
  }
  std::unique_ptr<TForm1> Again;
};

TEST_F(DemoFormStore, StoredFormReadsBackWithEveryValue) {
  const std::string stored = host::StoreFormText(Registry, Form);
  TForm1& again = ReadBack(stored);
  ExpectWholeDemoForm(again);
  EXPECT_EQ(host::StoreFormText(Registry, again), stored);
}

// What the action supplies (luGlassButton2's click event) and what has no effect (design
// metrics, designer positions) is not written; the action binding is.
TEST_F(DemoFormStore, LeavesOutWhatTheActionSuppliesAndDesignerValues) {
  const std::string stored = host::StoreFormText(Registry, Form);
  EXPECT_EQ(stored.find("OnClick"), std::string::npos);
  EXPECT_NE(stored.find("Action = Action1"), std::string::npos);
  EXPECT_NE(stored.find("OnExecute = Action1Execute"), std::string::npos);
  EXPECT_EQ(stored.find("TextHeight"), std::string::npos);
  EXPECT_EQ(stored.find("ExplicitLeft"), std::string::npos);
  EXPECT_NE(stored.find("Caption = 'This '"), std::string::npos);
}

struct TPanelDefaultCase {
  const char* Property;
  std::function<void(lu::TluVistaPanel&, gfx::TColor)> Set;
  std::function<gfx::TColor(const lu::TluVistaPanel&)> Get;
  gfx::TColor OtherValue;  // the declared default of earlier releases, which the writer left out
  gfx::TColor ConstructorValue;
};

void PrintTo(const TPanelDefaultCase& c, std::ostream* out) { *out << c.Property; }

class DemoFormPanelDefaults : public DemoFormStore, public ::testing::WithParamInterface<TPanelDefaultCase> {};

// A colour is left out exactly when it is the one a new panel has, so each comes back as set.
TEST_P(DemoFormPanelDefaults, ColourComesBackAsSetAndIsLeftOutOnlyAsTheConstructorsValue) {
  const TPanelDefaultCase& c = GetParam();
  const auto storedPanel = [&] {
    const std::string stored = host::StoreFormText(Registry, Form);
    const std::size_t panel = stored.find("object luVistaPanel5: TluVistaPanel");
    const std::size_t firstChild = stored.find("object luGlassButton20", panel);
    EXPECT_NE(panel, std::string::npos);
    return std::pair(stored, stored.substr(panel, firstChild - panel));
  };
  for (const gfx::TColor value : {c.OtherValue, c.ConstructorValue}) {
    c.Set(*Form.luVistaPanel5, value);
    const auto [stored, panel] = storedPanel();
    EXPECT_EQ(panel.find(std::string(c.Property) + " =") == std::string::npos, value == c.ConstructorValue) << panel;
    TForm1& again = ReadBack(stored);
    EXPECT_EQ(c.Get(*again.luVistaPanel5), value);
    EXPECT_EQ(c.Get(*again.luVistaPanel4), c.Get(*Form.luVistaPanel4));
  }
}

using P = lu::TluVistaPanel;
INSTANTIATE_TEST_SUITE_P(
    Colours, DemoFormPanelDefaults,
    ::testing::Values(TPanelDefaultCase{"Color1", &P::SetColor1, &P::Color1, 0x00000000, 0x00FFFFFF},
                      TPanelDefaultCase{"Color2", &P::SetColor2, &P::Color2, 0x00000000, 0x00C0C0C0},
                      TPanelDefaultCase{"Color3", &P::SetColor3, &P::Color3, 0x00000000, 0x0000FFFF},
                      TPanelDefaultCase{"Color4", &P::SetColor4, &P::Color4, 0x00000000, 0x00808000},
                      TPanelDefaultCase{"ColorFrame", &P::SetColorFrame, &P::ColorFrame, 0x00C8BA90, 0x00008000}),
    [](const auto& info) { return std::string(info.param.Property); });

// Likewise for a button: GlossyLevel 20 and ShadowStyle ssGlow come back as set, and so does
// the gloss strength an assigned level gives.
TEST_F(DemoFormStore, ButtonValuesComeBackAsSet) {
  Form.luGlassButton1->SetGlossyLevel(20);
  Form.luGlassButton1->SetShadowStyle(lu::TShadowStyle::ssGlow);
  TForm1& again = ReadBack(host::StoreFormText(Registry, Form));
  EXPECT_EQ(again.luGlassButton1->GlossyLevel(), 20);
  EXPECT_TRUE(again.luGlassButton1->GlossyLevelAssigned());
  EXPECT_EQ(again.luGlassButton1->ShadowStyle(), lu::TShadowStyle::ssGlow);
  EXPECT_EQ(again.luGlassButton3->GlossyLevel(), 25);
}

// luGlassButton2 follows Action1 (caption '&Funnier', image 2, enabled, visible). Whatever
// of the properties they share the button holds comes back from its stored form as it was,
// whether it equals the action's or not, and is stored alike once more; only the values that
// count as none given — an empty caption, the button's name as caption, an empty hint,
// ImageIndex -1 — take the action's on loading.
struct TLinkedCase {
  const char* Name;
  std::function<void(TForm1&)> Change;
  std::function<std::string(const TForm1&)> Read;
  const char* FromAction = nullptr;  // the value loading gives instead of the stored one
};

void PrintTo(const TLinkedCase& c, std::ostream* out) { *out << c.Name; }

class DemoFormActionLinks : public DemoFormStore, public ::testing::WithParamInterface<TLinkedCase> {};

TEST_P(DemoFormActionLinks, ValueComesBackAsItWasUnlessItCountsAsNoneGiven) {
  const TLinkedCase& c = GetParam();
  c.Change(Form);
  const std::string before = c.Read(Form);
  const std::string stored = host::StoreFormText(Registry, Form);
  TForm1& again = ReadBack(stored);
  EXPECT_EQ(c.Read(again), c.FromAction ? std::string(c.FromAction) : before);
  if (!c.FromAction) {
    EXPECT_TRUE(host::StoreFormText(Registry, again) == stored) << "stored otherwise the second time";
  }
}

std::string Flag(bool value) { return value ? "true" : "false"; }
std::string ImageIndex(const TForm1& f) { return std::to_string(f.luGlassButton2->ImageIndex()); }
std::string Caption(const TForm1& f) { return f.luGlassButton2->Caption(); }
std::string Hint(const TForm1& f) { return f.luGlassButton2->Hint(); }
std::string Enabled(const TForm1& f) { return Flag(f.luGlassButton2->Enabled()); }
std::string Visible(const TForm1& f) { return Flag(f.luGlassButton2->Visible()); }

INSTANTIATE_TEST_SUITE_P(
    Properties, DemoFormActionLinks,
    ::testing::Values(
        TLinkedCase{"ImageIndexOfItsOwn", [](TForm1& f) { f.luGlassButton2->SetImageIndex(3); }, ImageIndex},
        TLinkedCase{"ImageIndexOfTheAction", [](TForm1& f) { f.luGlassButton2->SetImageIndex(2); }, ImageIndex},
        TLinkedCase{"ImageIndexZero", [](TForm1& f) { f.luGlassButton2->SetImageIndex(0); }, ImageIndex},
        TLinkedCase{"ImageIndexNone", [](TForm1& f) { f.luGlassButton2->SetImageIndex(-1); }, ImageIndex, "2"},
        TLinkedCase{"ImageIndexFollowingTheAction",
                    [](TForm1& f) { f.Action1->SetImageIndex(4); }, ImageIndex},
        TLinkedCase{"CaptionOfItsOwn", [](TForm1& f) { f.luGlassButton2->SetCaption("Own"); }, Caption},
        TLinkedCase{"CaptionOfTheAction", [](TForm1& f) { f.luGlassButton2->SetCaption("&Funnier"); }, Caption},
        TLinkedCase{"CaptionEmpty", [](TForm1& f) { f.luGlassButton2->SetCaption(""); }, Caption, "&Funnier"},
        TLinkedCase{"CaptionItsName", [](TForm1& f) { f.luGlassButton2->SetCaption("luGlassButton2"); }, Caption,
                    "&Funnier"},
        TLinkedCase{"HintOfItsOwn", [](TForm1& f) { f.luGlassButton2->SetHint("Own|hint"); }, Hint},
        TLinkedCase{"HintFollowingTheAction", [](TForm1& f) { f.Action1->SetHint("Action|hint"); }, Hint},
        TLinkedCase{"DisabledUnderAnEnabledAction", [](TForm1& f) { f.luGlassButton2->SetEnabled(false); }, Enabled},
        TLinkedCase{"DisabledWithItsAction", [](TForm1& f) { f.Action1->SetEnabled(false); }, Enabled},
        TLinkedCase{"EnabledUnderADisabledAction",
                    [](TForm1& f) {
                      f.Action1->SetEnabled(false);
                      f.luGlassButton2->SetEnabled(true);
                    },
                    Enabled},
        TLinkedCase{"HiddenUnderAVisibleAction", [](TForm1& f) { f.luGlassButton2->SetVisible(false); }, Visible},
        TLinkedCase{"HiddenWithItsAction", [](TForm1& f) { f.Action1->SetVisible(false); }, Visible},
        TLinkedCase{"VisibleUnderAHiddenAction",
                    [](TForm1& f) {
                      f.Action1->SetVisible(false);
                      f.luGlassButton2->SetVisible(true);
                    },
                    Visible}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace glassapp::testing
