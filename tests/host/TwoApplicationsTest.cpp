// Two applications on two headless displays in one process: each has its own windows,
// input, focus, system colours and text cache, whichever was made last.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "FrameworkFixture.h"
#include "host/gdi/DrawingScope.h"
#include "host/gdi/TextEngine.h"

namespace host::testing {
namespace {

// A probe that also writes its caption, so that painting it lays out text.
class TCaptionProbe : public TProbeControl {
 public:
  using TProbeControl::TProbeControl;

 protected:
  // The caption goes on after the base class has painted, so the base painting cannot cover it.
  // Drawing it is what puts entries into the text cache that a later test counts.
  void Paint() override {
    TProbeControl::Paint();
    Canvas().TextOut(2, 2, Caption());
  }
};

// Members initialise in declaration order: App is built on Display, and Form is made by App, so
// Display must stay first. Destruction runs the other way, so App goes while its display still
// exists.
struct TOneApplication {
  explicit TOneApplication(const gfx::TSystemColorTable& colours, const char* caption) {
    App.SetSystemColors(colours);
    Form->SetBounds(0, 0, 120, 80);
    Probe = TComponent::Create<TCaptionProbe>(Form, gfx::clBtnFace);
    Probe->SetCaption(caption);
    Probe->SetParent(Form);
    Probe->SetBounds(10, 10, 60, 30);
    Form->Show();
    // Lets the pending paint happen here, so that pixels and text cache entries exist before a
    // test reads them.
    App.ProcessMessages();
    Display.Activate(Form->Handle());
  }
  // The probe covers x 10 to 69 and y 10 to 39 of the form, so column 65 of row 35 lies inside it
  // near the bottom right corner, away from the caption that starts at its top left.
  gfx::TRGB24 ProbePixel() { return Form->Screen().Rows().Row(35)[65]; }

  THeadlessDisplay Display;
  TApplication App{Display};
  TForm* Form = App.CreateForm<TForm>();
  TCaptionProbe* Probe = nullptr;
};

gfx::TRGB24 Pixel(gfx::TColor rgb) { return gfx::PixelOf(rgb); }

// Light is declared first, so Dark is the application made last in each test. State that followed
// the newest application would therefore show up as a failure on Light.
class TwoApplications : public ::testing::Test {
 protected:
  TOneApplication Light{gfx::StandardSystemColors(), "light"};
  TOneApplication Dark{gfx::DarkSystemColors(), "dark"};
};

TEST_F(TwoApplications, EachPaintsInItsOwnSystemColours) {
  const gfx::TRGB24 lightFace = Pixel(gfx::StandardSystemColors()[gfx::COLOR_BTNFACE]);
  const gfx::TRGB24 darkFace = Pixel(gfx::DarkSystemColors()[gfx::COLOR_BTNFACE]);
  // If both tables gave the same face colour, the pixel checks below could not tell the
  // applications apart, so the test stops here.
  ASSERT_NE(lightFace, darkFace);
  EXPECT_EQ(Light.ProbePixel(), lightFace);
  EXPECT_EQ(Dark.ProbePixel(), darkFace);
  // Repainted after the newer one painted, the older still uses its own.
  Light.Probe->Invalidate();
  Light.App.ProcessMessages();
  EXPECT_EQ(Light.ProbePixel(), lightFace);
  EXPECT_EQ(Light.Probe->SystemColors(), gfx::StandardSystemColors());
  EXPECT_EQ(Dark.Probe->SystemColors(), gfx::DarkSystemColors());
}

TEST_F(TwoApplications, EachKeepsItsWindowsInItsOwnTable) {
  EXPECT_EQ(Light.Probe->Application(), &Light.App);
  EXPECT_EQ(Dark.Probe->Application(), &Dark.App);
  EXPECT_EQ(Light.App.FindControl(Light.Probe->Handle()), Light.Probe);
  EXPECT_EQ(Dark.App.FindControl(Dark.Probe->Handle()), Dark.Probe);
  // A handle is looked up in the other application's table. The check allows null or a control of
  // that application's own, because two separate tables may hand out equal handle values.
  EXPECT_NE(Dark.App.FindControl(Light.Probe->Handle()), Light.Probe);
  EXPECT_NE(Light.App.FindControl(Dark.Probe->Handle()), Dark.Probe);
}

bool Clicked(const TProbeControl& probe) { return std::ranges::find(probe.Log, "click") != probe.Log.end(); }

TEST_F(TwoApplications, InputAndFocusStayWithTheApplicationTheyAreGivenTo) {
  Light.Probe->Log.clear();
  Dark.Probe->Log.clear();
  // Recorded rather than assumed, since the check is only that a click in Light leaves it
  // unchanged.
  const HWND darkFocus = Dark.App.Focus();
  // The point (20, 20) falls within the probe's bounds, so the form's click reaches the probe.
  Light.Display.Click(Light.Form->Handle(), 20, 20);
  EXPECT_TRUE(Clicked(*Light.Probe));
  EXPECT_TRUE(Dark.Probe->Log.empty());
  EXPECT_EQ(Light.App.FindControl(Light.App.Focus()), Light.Probe);
  EXPECT_EQ(Dark.App.Focus(), darkFocus);
  Dark.Display.Click(Dark.Form->Handle(), 20, 20);
  EXPECT_TRUE(Clicked(*Dark.Probe));
  EXPECT_EQ(Light.App.FindControl(Light.App.Focus()), Light.Probe);
}

TEST_F(TwoApplications, EachLaysOutTextInItsOwnCache) {
  // TextCacheStats takes no application, so the scope makes this application's drawing environment
  // current for the call and ends when the lambda returns.
  const auto entriesOf = [](TApplication& app) {
    const TDrawingScope scope(app.DrawingEnvironment());
    return TextCacheStats().Entries;
  };
  const std::size_t light = entriesOf(Light.App), dark = entriesOf(Dark.App);
  EXPECT_GT(light, 0u);
  EXPECT_GT(dark, 0u);
  // A new caption is laid out in the light application's cache only.
  Light.Probe->SetCaption("light again");
  Light.App.ProcessMessages();
  EXPECT_GT(entriesOf(Light.App), light);
  EXPECT_EQ(entriesOf(Dark.App), dark);
}

TEST(TwoApplicationsGoing, TheOlderKeepsWorkingAfterTheNewerHasGone) {
  TOneApplication light{gfx::StandardSystemColors(), "light"};
  // Held by pointer so that the newer application can be destroyed in mid-test while the older one
  // lives on.
  auto dark = std::make_unique<TOneApplication>(gfx::DarkSystemColors(), "dark");
  dark.reset();
  light.Probe->Log.clear();
  light.Display.Click(light.Form->Handle(), 20, 20);
  EXPECT_TRUE(Clicked(*light.Probe));
  light.Probe->Invalidate();
  light.App.ProcessMessages();
  EXPECT_EQ(light.ProbePixel(), Pixel(gfx::StandardSystemColors()[gfx::COLOR_BTNFACE]));
}

}  // namespace
}  // namespace host::testing
