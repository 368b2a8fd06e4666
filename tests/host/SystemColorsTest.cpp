// The system colour table belongs to the application: colours resolve through it on every
// floor (window contexts, bitmaps, text), a display's theme colours replace the standard ones,
// and replacing the table while forms are shown tells every control and repaints.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "FrameworkFixture.h"
#include "host/drawing/Bitmap.h"
#include "host/gdi/SystemColors.h"

namespace host::testing {
namespace {

gfx::TRGB24 Pixel(gfx::TColor rgb) { return gfx::TRGB24{gfx::GetBValue(rgb), gfx::GetGValue(rgb), gfx::GetRValue(rgb)}; }

// A display whose desktop theme has green button faces.
class TThemedDisplay : public THeadlessDisplay {
 public:
  std::optional<gfx::TSystemColorTable> ThemeColors() const override {
    gfx::TSystemColorTable table = gfx::StandardSystemColors();
    table[gfx::COLOR_BTNFACE] = gfx::RGB(0, 0x80, 0);
    return table;
  }
};

TEST(SystemColors, TheApplicationsTableIsCurrentWhileItLives) {
  EXPECT_EQ(ColorToRGB(gfx::clBtnFace), gfx::RGB(0xF0, 0xF0, 0xF0));
  {
    TThemedDisplay display;
    TApplication app(display);
    EXPECT_EQ(ColorToRGB(gfx::clBtnFace), gfx::RGB(0, 0x80, 0));
    app.SetSystemColors(gfx::DarkSystemColors());
    EXPECT_EQ(ColorToRGB(gfx::clBtnFace), gfx::RGB(0x35, 0x35, 0x35));
    EXPECT_EQ(BlendColor(gfx::clBtnFace, gfx::clWhite, 50), gfx::RGB(0x9A, 0x9A, 0x9A));
  }
  EXPECT_EQ(ColorToRGB(gfx::clBtnFace), gfx::RGB(0xF0, 0xF0, 0xF0));
}

// A bitmap's context has no window: it still resolves through the application's table.
TEST(SystemColors, BitmapsAndTextResolveThroughTheApplicationsTable) {
  THeadlessDisplay display;
  TApplication app(display);
  app.SetSystemColors(gfx::DarkSystemColors());
  TBitmap bitmap(40, 20);
  bitmap.Canvas().Brush().SetColor(gfx::clWindow);
  bitmap.Canvas().FillRect(gfx::Rect(0, 0, 40, 20));
  EXPECT_EQ(bitmap.Rows().Row(5)[5], Pixel(gfx::RGB(0x2D, 0x2D, 0x2D)));
  bitmap.Canvas().Font().SetColor(gfx::clWindowText);
  bitmap.Canvas().TextOut(2, 2, "W");
  int brightest = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) brightest = std::max<int>(brightest, bitmap.Rows().Row(y)[x].G);
  EXPECT_GT(brightest, 0xC0) << "window text is white in the dark table";
}

class SystemColorChange : public ::testing::Test, public TFrameworkFixture {};

TEST_F(SystemColorChange, TellsEveryControlAndRepaintsInTheNewColours) {
  Form->SetColor(gfx::clBtnFace);
  auto* panel = TComponent::Create<TProbeControl>(Form, gfx::clBtnShadow);
  panel->ControlStyle().Include(TControlStyleFlag::csAcceptsControls);
  panel->SetParent(Form);
  panel->SetBounds(0, 0, 100, 50);
  auto* nested = TComponent::Create<TProbeControl>(Form, gfx::clHighlight);
  nested->SetParent(panel);
  nested->SetBounds(10, 10, 20, 20);
  ShowAndActivate();
  EXPECT_EQ(ScreenPixel(150, 100), Pixel(gfx::RGB(0xF0, 0xF0, 0xF0)));
  const int panelPaints = panel->Paints, nestedPaints = nested->Paints;
  panel->Log.clear();
  nested->Log.clear();

  App.SetSystemColors(gfx::DarkSystemColors());
  App.ProcessMessages();
  EXPECT_EQ(panel->Log, (std::vector<std::string>{"syscolorchange"}));
  EXPECT_EQ(nested->Log, (std::vector<std::string>{"syscolorchange"}));
  EXPECT_EQ(ScreenPixel(150, 100), Pixel(gfx::RGB(0x35, 0x35, 0x35)));
  EXPECT_EQ(ScreenPixel(50, 40), Pixel(gfx::RGB(0x1B, 0x1B, 0x1B)));
  EXPECT_EQ(ScreenPixel(15, 15), Pixel(gfx::RGB(0x15, 0x53, 0x9E)));
  EXPECT_EQ(panel->Paints, panelPaints + 1);
  EXPECT_EQ(nested->Paints, nestedPaints + 1);

  // The same table again changes nothing and paints nothing.
  App.SetSystemColors(gfx::DarkSystemColors());
  App.ProcessMessages();
  EXPECT_EQ(panel->Paints, panelPaints + 1);
}

}  // namespace
}  // namespace host::testing
