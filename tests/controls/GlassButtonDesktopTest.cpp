// The glass button on a desktop: its mnemonic clicks it, its underline hides while the
// display shows accelerators only with Alt, its own distances scale with the form, and
// colours given as system colours follow a new system colour table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GlassButtonRenderFixture.h"
#include "host/gdi/SystemColors.h"
#include "host/window/Menus.h"

namespace lu {

namespace testing {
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
  f.Display.Key(f.Form->Handle(), 'C', {host::TShiftFlag::ssAlt});
  f.Display.Key(f.Form->Handle(), 'T', {host::TShiftFlag::ssAlt});
  // "&&" is a literal "&": F is no mnemonic of "Fish && &Chips".
  f.Display.Key(f.Form->Handle(), 'F', {host::TShiftFlag::ssAlt});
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
  f.Display.Key(f.Form->Handle(), 'G', {host::TShiftFlag::ssAlt});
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
  f.Display.Key(f.Form->Handle(), 'M', {host::TShiftFlag::ssAlt});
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
  display.KeyDown(form->Handle(), host::VK_MENU, {host::TShiftFlag::ssAlt});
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

// The pixels of bitmap in the colour.
std::set<std::pair<int, int>> PixelsOf(host::TBitmap& bitmap, gfx::TRGB24 colour) {
  std::set<std::pair<int, int>> out;
  const gfx::TPixelRows rows = bitmap.Rows();
  for (int y = 0; y < rows.Height; ++y)
    for (int x = 0; x < rows.Width; ++x)
      if (rows.Row(y)[x] == colour) out.emplace(x, y);
  return out;
}

// At a whole scale every pixel of the arrow becomes a block of that many pixels a side; at
// 3/2 the arrow spans the scaled extent of its seven by four pixels.
TEST(GlassButtonScale, TheArrowIsDrawnAtTheScale) {
  const gfx::TRGB24 black{0, 0, 0};
  const auto arrow = [&](gfx::TScale scale) {
    host::TBitmap bitmap(40, 30);
    bitmap.Canvas().Pen().SetColor(gfx::clBlack);
    DrawArrow(bitmap.Canvas(), 1, 1, scale);
    return PixelsOf(bitmap, black);
  };
  const std::set<std::pair<int, int>> one = arrow(gfx::TScale{});
  ASSERT_EQ(one.size(), 16u);
  for (int k : {2, 3}) {
    std::set<std::pair<int, int>> blocks;
    for (const auto& [x, y] : one)
      for (int dy = 0; dy < k; ++dy)
        for (int dx = 0; dx < k; ++dx) blocks.emplace(1 + (x - 1) * k + dx, 1 + (y - 1) * k + dy);
    EXPECT_EQ(arrow(gfx::TScale(k, 1)), blocks) << k;
  }
  const std::set<std::pair<int, int>> half = arrow(gfx::TScale(3, 2));
  int left = 99, right = 0, top = 99, bottom = 0;
  for (const auto& [x, y] : half) {
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  }
  // From the origin (1, 1): columns 3 .. 14 (2 .. 9 times 3/2), rows 3 .. 9 (2 .. 6).
  EXPECT_EQ(left, 1 + 3);
  EXPECT_EQ(right, 1 + 14 - 1);
  EXPECT_EQ(top, 1 + 3);
  EXPECT_EQ(bottom, 1 + 9 - 1);
}

// A glass button on a form shown at 192 pixels per inch draws its glyph from the images held
// at scale 2, lays its arrow and drop-down part out at twice their distances and keeps its
// separator one pixel wide; a form that keeps its pixels keeps them for all of these.
TEST(GlassButtonScale, GlyphArrowAndDropDownPartFollowTheFormsScale) {
  struct Case {
    int PixelsPerInch;
    bool Scaled;
    int Scale;
  };
  for (const Case c : {Case{96, true, 1}, Case{192, true, 2}, Case{192, false, 1}}) {
    SCOPED_TRACE(std::to_string(c.PixelsPerInch) + (c.Scaled ? " scaled" : " unscaled"));
    TButtonFixture f(300, 120);
    auto* images = host::TComponent::Create<host::TImageList>(f.Form);
    images->AddStrip(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 255));
    std::vector<std::uint8_t> red(32 * 32 * 4);
    for (std::size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
    images->AddScaledStrip(2, 32, 32, red);
    f.Form->SetScaled(c.Scaled);
    f.Button->SetParent(f.Form);
    f.Button->SetBounds(0, 0, 120, 40);
    f.Button->SetImages(images);
    f.Button->SetImageIndex(0);
    f.Button->SetGlyphPos(TGlyphPos::gpLeft);
    f.Button->SetDuoStyle(true);
    f.Button->SetShadowStyle(TShadowStyle::ssNone);
    f.Display.SetPixelsPerInch(c.PixelsPerInch);
    f.Show();
    const int k = c.Scale, W = f.Button->Width(), H = f.Button->Height();
    EXPECT_EQ(f.Button->DeviceScale(), gfx::TScale(k, 1));
    f.Render();
    host::TBitmap& bitmap = TluGlassButtonAccess::Bitmap(*f.Button);
    // The glyph: red and k x 16 pixels a side at scale 2, white (its own images) otherwise.
    const gfx::TRGB24 glyph = k == 2 ? gfx::TRGB24{0, 0, 255} : gfx::TRGB24{255, 255, 255};
    const int gx = TluGlassButtonAccess::GlyphX(*f.Button), gy = TluGlassButtonAccess::GlyphY(*f.Button);
    EXPECT_EQ(gy, (H - 16 * k) / 2);
    const gfx::TPixelRows rows = bitmap.Rows();
    EXPECT_EQ(rows.Row(gy)[gx], glyph);
    EXPECT_EQ(rows.Row(gy + 16 * k - 1)[gx + 16 * k - 1], glyph);
    EXPECT_FALSE(rows.Row(gy + 16 * k)[gx + 16 * k] == glyph);
    EXPECT_EQ(TluGlassButtonAccess::TextRect(*f.Button).Left, gx + 16 * k + f.Button->ImageSpacing());
    EXPECT_EQ(TluGlassButtonAccess::TextRect(*f.Button).Right, W - f.Button->ImageOffset() - 18 * k);
    // The arrow: its origin 15 x k from the right edge, 4 x k above the middle; it spans 7 x k
    // by 4 x k pixels in the font's colour.
    EXPECT_EQ(TluGlassButtonAccess::ArrowX(*f.Button), W - 15 * k);
    EXPECT_EQ(TluGlassButtonAccess::ArrowY(*f.Button), H / 2 - 4 * k);
    const auto font = f.Button->Font().Color();
    const std::set<std::pair<int, int>> arrow =
        PixelsOf(bitmap, gfx::TRGB24{gfx::GetBValue(font), gfx::GetGValue(font), gfx::GetRValue(font)});
    EXPECT_EQ(arrow.size(), 16u * k * k);
    // The drop-down part starts right of a one-pixel separator 18 x k from the right edge; the
    // pointer is on it right of Width - 20 x k.
    f.Display.MovePointer(f.Form->Handle(), W - 20 * k, H / 2);
    EXPECT_EQ(TluGlassButtonAccess::BtnIdx(*f.Button), 0);
    f.Display.MovePointer(f.Form->Handle(), W - 20 * k + 1, H / 2);
    EXPECT_EQ(TluGlassButtonAccess::BtnIdx(*f.Button), 1);
    f.Render();
    const int separator = W - 18 * k - 1;
    EXPECT_FALSE(rows.Row(H / 2)[separator] == rows.Row(H / 2)[separator - 1]);
    EXPECT_FALSE(rows.Row(H / 2)[separator] == rows.Row(H / 2)[separator + 1]);
  }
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
}  // namespace testing
}  // namespace lu
