// The hosting layer on the headless display: the backdrop form's parts, the session's deferred
// frees and error reports, and the one-control form's lifetime.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDisplay.h"
#include "controls/glassbutton/luGlassButton.h"
#include "toolkits/hosting/HostedForm.h"

namespace glass::hosting::testing {
namespace {

constexpr gfx::TRGB24 White{255, 255, 255};
constexpr gfx::TRGB24 Red{0, 0, 255};
constexpr gfx::TRGB24 Blue{255, 0, 0};

// Pixels of one colour, rows top-down.
struct TImage {
  TImage(int width, int height, gfx::TRGB24 colour)
      : Pixels(static_cast<std::size_t>(width) * height, colour), Width(width), Height(height) {}
  gfx::TPixelRows Rows() {
    return {reinterpret_cast<std::uint8_t*>(Pixels.data()), static_cast<std::ptrdiff_t>(Width) * 3, Width, Height};
  }
  std::vector<gfx::TRGB24> Pixels;
  int Width, Height;
};

// A component that says when it is destroyed.
class TWatched : public host::TComponent {
 public:
  TWatched(host::TComponent* owner, bool* gone) : TComponent(owner), Gone_(gone) {}
  ~TWatched() override { *Gone_ = true; }

 private:
  bool* Gone_;
};

struct HostingTest : ::testing::Test {
  TSession Session{std::make_unique<host::THeadlessDisplay>()};
};

struct BackdropFormTest : HostingTest {
  TBackdropForm* Form = host::TComponent::Create<TBackdropForm>(&Session.Application());
  BackdropFormTest() {
    Form->SetBounds(0, 0, 20, 10);
    Form->SetColor(gfx::clWhite);
    Session.ShowForm(*Form);
    Session.Pump();
  }
  gfx::TRGB24 Pixel(int x, int y) { return Form->Screen().Rows().Row(y)[x]; }
};

TEST_F(BackdropFormTest, PartsComposeAndTheFormsColourShowsWhereNoneWasHandedIn) {
  TImage red(10, 10, Red), blue(8, 8, Blue);
  EXPECT_TRUE(Form->SetBackdrop(red.Rows(), gfx::TRect{0, 0, 10, 10}, gfx::TPoint{0, 0}));
  // A part that runs past the client area is cut to it.
  EXPECT_TRUE(Form->SetBackdrop(blue.Rows(), gfx::TRect{2, 2, 8, 8}, gfx::TPoint{15, 5}));
  Session.Pump();
  const struct {
    int X, Y;
    gfx::TRGB24 Expected;
  } cases[] = {{0, 0, Red}, {9, 9, Red}, {10, 0, White}, {14, 5, White}, {15, 4, White}, {15, 5, Blue}, {19, 9, Blue}};
  for (const auto& c : cases) EXPECT_EQ(Pixel(c.X, c.Y), c.Expected) << c.X << "," << c.Y;
}

TEST_F(BackdropFormTest, TheSamePixelsAgainChangeNothing) {
  TImage red(20, 10, Red);
  ASSERT_TRUE(Form->SetBackdrop(red.Rows(), gfx::TRect{0, 0, 20, 10}, gfx::TPoint{0, 0}));
  Session.Pump();
  EXPECT_FALSE(Form->SetBackdrop(red.Rows(), gfx::TRect{5, 0, 10, 10}, gfx::TPoint{5, 0}));
  red.Pixels[0] = Blue;
  EXPECT_TRUE(Form->SetBackdrop(red.Rows(), gfx::TRect{0, 0, 1, 1}, gfx::TPoint{0, 0}));
  Session.Pump();
  EXPECT_EQ(Pixel(0, 0), Blue);
  EXPECT_EQ(Pixel(1, 0), Red);
}

TEST_F(BackdropFormTest, APartOutsideTheImageOrTheFormIsIgnored) {
  TImage red(4, 4, Red);
  EXPECT_FALSE(Form->SetBackdrop(red.Rows(), gfx::TRect{4, 4, 8, 8}, gfx::TPoint{0, 0}));
  EXPECT_FALSE(Form->SetBackdrop(red.Rows(), gfx::TRect{0, 0, 4, 4}, gfx::TPoint{30, 30}));
  Session.Pump();
  EXPECT_EQ(Pixel(0, 0), White);
}

TEST_F(HostingTest, AFreeWhileFrameworkCodeRunsWaitsForTheOutermostRun) {
  bool gone = false;
  auto* watched = host::TComponent::Create<TWatched>(&Session.Application(), &gone);
  Session.Run([&] {
    Session.Run([&] { Session.FreeWhenIdle(watched); });
    EXPECT_FALSE(gone);
  });
  EXPECT_TRUE(gone);
  bool goneAtOnce = false;
  Session.FreeWhenIdle(host::TComponent::Create<TWatched>(&Session.Application(), &goneAtOnce));
  EXPECT_TRUE(goneAtOnce);
}

TEST_F(HostingTest, AnErrorGoesToTheReportOrOnToTheCaller) {
  const auto fail = [] { throw std::runtime_error("no such thing"); };
  EXPECT_THROW(Session.Run(fail), std::runtime_error);
  // The failed run is over: a free now is done at once.
  bool gone = false;
  Session.FreeWhenIdle(host::TComponent::Create<TWatched>(&Session.Application(), &gone));
  EXPECT_TRUE(gone);

  std::vector<std::string> reported;
  Session.SetErrorReport([&](std::string_view error) { reported.emplace_back(error); });
  EXPECT_NO_THROW(Session.Run(fail));
  EXPECT_EQ(reported, std::vector<std::string>{"no such thing"});
}

TEST_F(HostingTest, AHostedFormGoesWithItsWidgetOnceNoFrameworkCodeRuns) {
  const int widget = 0;  // stands for the toolkit's widget
  auto hosted = std::make_unique<THostedForm>(Session, &widget, 50, 40);
  lu::TluGlassButton& button = hosted->Fill<lu::TluGlassButton>();
  EXPECT_EQ(Session.HostedFormOf(&widget), hosted.get());
  EXPECT_EQ(button.Parent(), &hosted->Form());
  // The size the control was made with, before it filled the form.
  EXPECT_EQ(hosted->NaturalWidth(), 75);
  EXPECT_EQ(hosted->NaturalHeight(), 25);
  Session.ShowForm(hosted->Form());
  Session.Pump();
  EXPECT_EQ(button.Width(), 50);

  bool gone = false;
  host::TComponent::Create<TWatched>(&hosted->Form(), &gone);
  Session.Run([&] {
    hosted.reset();
    EXPECT_EQ(Session.HostedFormOf(&widget), nullptr);
    EXPECT_FALSE(gone);
  });
  EXPECT_TRUE(gone);
}

// The toolkit's direction reaches a glass button: right to left its pixels are the mirror
// image of left to right (a two-part button, no caption, a plain form), and back; a panel has
// nothing to mirror.
TEST_F(HostingTest, RightToLeftMirrorsAHostedGlassButtonAndLeavesAPanel) {
  const int widget = 0;
  THostedForm hosted(Session, &widget, 60, 24);
  lu::TluGlassButton& button = hosted.Fill<lu::TluGlassButton>();
  button.SetCaption("");
  button.SetDuoStyle(true);
  button.SetFlat(false);
  hosted.Form().SetColor(gfx::RGB(200, 180, 160));
  Session.ShowForm(hosted.Form());
  Session.Pump();
  const auto pixels = [&] {
    Session.Pump();
    const gfx::TPixelRows rows = hosted.Form().Screen().Rows();
    std::vector<gfx::TRGB24> all;
    for (int y = 0; y < rows.Height; ++y) all.insert(all.end(), rows.Row(y), rows.Row(y) + rows.Width);
    return all;
  };
  const auto mirrored = [](std::vector<gfx::TRGB24> image, int width) {
    for (auto row = image.begin(); row != image.end(); row += width) std::reverse(row, row + width);
    return image;
  };
  const std::vector<gfx::TRGB24> normal = pixels();
  hosted.SetRightToLeft(true);
  EXPECT_TRUE(button.RightToLeft());
  EXPECT_EQ(pixels(), mirrored(normal, 60));
  hosted.SetRightToLeft(false);
  EXPECT_EQ(pixels(), normal);

  const int panelWidget = 0;
  THostedForm panelForm(Session, &panelWidget, 40, 20);
  panelForm.Fill<host::TCustomControl>();
  panelForm.SetRightToLeft(true);  // nothing to mirror, nothing happens
}

}  // namespace
}  // namespace glass::hosting::testing
