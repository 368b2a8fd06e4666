// The glass button on a desktop: its mnemonic clicks it, its underline hides while the
// display shows accelerators only with Alt, its own distances scale with the form, and
// colours given as system colours follow a new system colour table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlassButtonRenderFixture.h"
#include "host/gdi/SystemColors.h"
#include "host/window/Menus.h"

namespace lu {

namespace test {
namespace {

// Collects the captions of the buttons clicked.
struct TClickLog : host::TObject {
  std::vector<std::string> Clicks;
  void Clicked(host::TObject* sender) { Clicks.push_back(dynamic_cast<TluGlassButton*>(sender)->Caption()); }
};

// A form with a few glass buttons that log their clicks.
struct TMnemonicForm : TButtonFixture {
  TClickLog Log;
  std::vector<std::string>& Clicks = Log.Clicks;

  TMnemonicForm() : TButtonFixture(300, 100) { Button->SetCaption("Plain"); }

  TluGlassButton* Add(std::string_view caption) {
    auto* button = host::TComponent::Create<TluGlassButton>(Form);
    button->SetParent(Form);
    button->SetBounds(0, 40, 75, 25);
    button->SetName("b" + std::to_string(Form->ComponentCount()));
    button->SetCaption(caption);
    button->SetTabStop(true);
    button->OnClick = host::TNotifyEvent::Bind(&Log, &TClickLog::Clicked);
    return button;
  }
};

TEST(GlassButtonMnemonic, AltLetterClicksTheButtonThatMarksItAndTakesTheFocus) {
  TMnemonicForm f;
  TluGlassButton* fish = f.Add("Fish && &Chips");
  TluGlassButton* duo = f.Add("&Two parts");
  duo->SetDuoStyle(true);
  f.Show();
  f.Display.Key(f.Form->Handle(), 'C', {host::ssAlt});
  f.Display.Key(f.Form->Handle(), 'T', {host::ssAlt});
  // "&&" is a literal "&": F is no mnemonic of "Fish && &Chips".
  f.Display.Key(f.Form->Handle(), 'F', {host::ssAlt});
  EXPECT_EQ(f.Clicks, (std::vector<std::string>{"Fish && &Chips", "&Two parts"}));
  EXPECT_TRUE(duo->Focused());
  EXPECT_FALSE(fish->Focused());
}

// The letter alone works too, since the glass button takes no characters.
TEST(GlassButtonMnemonic, TheLetterAloneClicksWhileAGlassButtonHasTheFocus) {
  TMnemonicForm f;
  f.Add("&Go");
  f.Show();
  f.Add("Other")->SetFocus();
  f.Display.Key(f.Form->Handle(), 'G');
  EXPECT_EQ(f.Clicks, (std::vector<std::string>{"&Go"}));
}

TEST(GlassButtonMnemonic, DisabledAndHiddenButtonsAreNotClicked) {
  TMnemonicForm f;
  f.Add("&Go")->SetEnabled(false);
  f.Add("&Go")->SetVisible(false);
  f.Show();
  f.Display.Key(f.Form->Handle(), 'G', {host::ssAlt});
  EXPECT_TRUE(f.Clicks.empty());
}

// A one-part button with a menu opens it, as a click on it does.
TEST(GlassButtonMnemonic, AButtonWithAMenuOpensIt) {
  TMnemonicForm f;
  auto* menu = host::TComponent::Create<host::TPopupMenu>(f.Form);
  auto* item = host::TComponent::Create<host::TMenuItem>(f.Form);
  item->SetCaption("one");
  menu->Add(item);
  f.Add("&Menu")->SetDropDownMenu(menu);
  f.Show();
  f.Display.Key(f.Form->Handle(), 'M', {host::ssAlt});
  ASSERT_EQ(f.Display.Menus().size(), 1u);
  EXPECT_EQ(f.Clicks, (std::vector<std::string>{"&Menu"}));
}

// A display that underlines accelerators only while Alt is held.
class TAltCueDisplay : public host::THeadlessDisplay {
 public:
  bool AcceleratorsOnlyWithAlt() const override { return true; }
};

// The caption of "&Funny" without its underline is exactly that of "Funny"; with Alt held
// the underline is back.
TEST(GlassButtonMnemonic, UnderlineShowsOnlyWhileAltIsHeldWhereTheDisplaySaysSo) {
  TAltCueDisplay display;
  host::TApplication app(display);
  host::TForm* form = app.CreateForm<host::TForm>();
  form->SetBounds(0, 0, 120, 60);
  auto* button = host::TComponent::Create<TluGlassButton>(form);
  button->SetParent(form);
  button->SetBounds(10, 10, 90, 30);
  button->SetCaption("&Funny");
  form->Show();
  app.ProcessMessages();
  display.Activate(form->Handle());
  const auto render = [&] {
    TluGlassButtonAccess::Render(*button);
    return ImageOf(TluGlassButtonAccess::Bitmap(*button));
  };
  const TImage hidden = render();
  display.KeyDown(form->Handle(), host::VK_MENU, {host::ssAlt});
  const TImage shown = render();
  display.KeyUp(form->Handle(), host::VK_MENU);
  button->SetCaption("Funny");
  const TImage plain = render();
  EXPECT_TRUE(SameImage(hidden, plain));
  EXPECT_FALSE(SameImage(shown, plain));
}

TEST(GlassButtonScale, ItsOwnDistancesScaleWithTheForm) {
  TButtonFixture f;
  f.Button->SetParent(f.Form);
  f.Button->SetImageOffset(4);
  f.Button->SetImageSpacing(3);
  f.Button->SetLightHeight(25);
  f.Button->SetPopupOffset(-5);
  f.Display.SetPixelsPerInch(192);
  f.Show();
  EXPECT_EQ(f.Button->ImageOffset(), 8);
  EXPECT_EQ(f.Button->ImageSpacing(), 6);
  EXPECT_EQ(f.Button->LightHeight(), 50);
  EXPECT_EQ(f.Button->PopupOffset(), -10);
  EXPECT_EQ(f.Button->Width(), 150);
  EXPECT_EQ(TluGlassButtonAccess::Bitmap(*f.Button).Width(), 150);
}

// Color and ColorFrame read back resolved; given as system colours they take the new table's
// values, as does the glow of a system-coloured ColorShadow. Plain colours stay.
TEST(GlassButtonSystemColours, FollowANewTable) {
  TButtonFixture f;
  f.Button->SetParent(f.Form);
  f.Button->SetColor(gfx::clBtnFace);
  f.Button->SetColorFrame(0x00123456);
  f.Button->SetColorShadow(gfx::clBtnShadow);
  f.Show();
  EXPECT_EQ(f.Button->Color(), gfx::RGB(0xF0, 0xF0, 0xF0));
  const int renders = TluGlassButtonAccess::RenderCount(*f.Button);
  f.App.SetSystemColors(gfx::DarkSystemColors());
  f.App.ProcessMessages();
  EXPECT_EQ(f.Button->Color(), gfx::RGB(0x35, 0x35, 0x35));
  EXPECT_EQ(f.Button->ColorFrame(), 0x00123456u);
  EXPECT_EQ(f.Button->ColorShadow(), gfx::clBtnShadow);
  EXPECT_EQ(TluGlassButtonAccess::GlowColor(*f.Button), (gfx::TRGB24{0x1B, 0x1B, 0x1B}));
  EXPECT_GT(TluGlassButtonAccess::RenderCount(*f.Button), renders);
}

}  // namespace
}  // namespace test
}  // namespace lu
