// Kept pixels: an expose copies what windows kept instead of painting them, a translucent
// window repaints over the parent image it kept, and every change that reaches a window's
// pixels repaints it, so the screen always equals a repaint from nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "PixelTestSupport.h"
#include "host/drawing/Bitmap.h"
#include "host/drawing/PaintScopes.h"
#include "host/window/ParentImage.h"

namespace host::testing {
namespace {

// An opaque parent, a white band over its colour, that counts its paints, captures included.
class TCountingPanel : public TCustomControl {
 public:
  explicit TCountingPanel(TComponent* owner) : TCustomControl(owner) {
    ControlStyle() = ControlStyle() + TControlStyle{TControlStyleFlag::csOpaque, TControlStyleFlag::csAcceptsControls};
  }
  gfx::TColor Fill = gfx::clYellow;
  int Paints = 0;

  // Draws itself at once through a context of its own, outside any paint.
  void DrawNow(TApplication& app) {
    const HDC dc = app.GetDC(Handle());
    {
      const TCanvasBinding binding(Canvas(), dc);
      Paint();
    }
    app.ReleaseDC(Handle(), dc);
  }

 protected:
  void Paint() override {
    ++Paints;
    Canvas().Brush().SetColor(Fill);
    Canvas().FillRect(ClientRect());
    Canvas().Brush().SetColor(gfx::clWhite);
    Canvas().FillRect(gfx::TRect{0, 0, ClientWidth(), ClientHeight() / 3});
  }
};

// A control that shows its parent through itself: the parent's image, every pixel halfway
// towards its tint.
class TTranslucentProbe : public TCustomControl {
 public:
  explicit TTranslucentProbe(TComponent* owner) : TCustomControl(owner) {}
  gfx::TRGB24 Tint{0, 0, 255};
  int Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    Picture_.SetWidth(Width());
    Picture_.SetHeight(Height());
    DrawParentImage(*this, Picture_.Canvas());
    for (int y = 0; y < Height(); ++y) {
      gfx::TRGB24* row = Picture_.ScanLine(y);
      for (int x = 0; x < Width(); ++x)
        row[x] = gfx::TRGB24{static_cast<std::uint8_t>((row[x].B + Tint.B) / 2),
                             static_cast<std::uint8_t>((row[x].G + Tint.G) / 2),
                             static_cast<std::uint8_t>((row[x].R + Tint.R) / 2)};
    }
    BitBlt(Canvas().Handle(), 0, 0, Width(), Height(), Picture_.Canvas().Handle(), 0, 0, SRCCOPY);
  }

 private:
  TBitmap Picture_;
};

// A form with a panel holding a translucent control, an opaque one stacked above it and a
// translucent panel of its own inside, shown and painted once.
struct TKeptFixture : TFrameworkFixture {
  TCountingPanel* Panel = TComponent::Create<TCountingPanel>(Form);
  TTranslucentProbe* Glass = TComponent::Create<TTranslucentProbe>(Form);
  TProbeControl* Above = TComponent::Create<TProbeControl>(Form, gfx::clLime);
  TTranslucentProbe* Inner = TComponent::Create<TTranslucentProbe>(Form);

  TKeptFixture() {
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 150, 100);
    Glass->SetParent(Panel);
    Glass->SetBounds(10, 10, 60, 30);
    Above->SetParent(Panel);
    Above->SetBounds(50, 20, 40, 40);  // over the right part of Glass
    Inner->SetParent(Panel);
    Inner->SetBounds(80, 60, 50, 30);
    Inner->Tint = gfx::TRGB24{0, 200, 0};
    ShowAndActivate();
    App.PaintPending();
  }
  std::vector<gfx::TRGB24> ScreenCopy() {
    const gfx::TPixelRows rows = Form->Screen().Rows();
    std::vector<gfx::TRGB24> pixels;
    for (int y = 0; y < rows.Height; ++y) pixels.insert(pixels.end(), rows.Row(y), rows.Row(y) + rows.Width);
    return pixels;
  }
  // What the screen shows when every window paints again with nothing kept.
  std::vector<gfx::TRGB24> RepaintFromNothing() {
    App.DiscardKeptPixels();
    Form->InvalidateControls();
    App.PaintPending();
    return ScreenCopy();
  }
};

TEST(KeptPixelsTest, AnExposeCopiesWhatWasKeptWithoutPainting) {
  TKeptFixture f;
  const std::vector<gfx::TRGB24> before = f.ScreenCopy();
  const int panelPaints = f.Panel->Paints, glassPaints = f.Glass->Paints, abovePaints = f.Above->Paints;
  f.Form->ExposeWindow();
  f.App.PaintPending();
  EXPECT_EQ(f.Panel->Paints, panelPaints);
  EXPECT_EQ(f.Glass->Paints, glassPaints);
  EXPECT_EQ(f.Above->Paints, abovePaints);
  EXPECT_EQ(f.ScreenCopy(), before);
  EXPECT_GT(f.App.KeptPixelBytes(), 0u);
}

TEST(KeptPixelsTest, ATranslucentWindowRepaintsOverTheParentImageItKept) {
  TKeptFixture f;
  const int panelPaints = f.Panel->Paints;
  f.Glass->Tint = gfx::TRGB24{255, 0, 0};
  f.Glass->Invalidate();
  f.App.PaintPending();
  EXPECT_EQ(f.Panel->Paints, panelPaints);  // neither painted nor captured again
  const std::vector<gfx::TRGB24> retained = f.ScreenCopy();
  EXPECT_EQ(retained, f.RepaintFromNothing());
}

struct TKeptChange {
  const char* Name;
  std::function<void(TKeptFixture&)> Apply;
};

void PrintTo(const TKeptChange& change, std::ostream* out) { *out << change.Name; }

class KeptPixelsChangeTest : public ::testing::TestWithParam<TKeptChange> {};

TEST_P(KeptPixelsChangeTest, TheScreenEqualsARepaintFromNothing) {
  TKeptFixture f;
  // A hover-like repaint first, so that the translucent windows have kept their parent image.
  f.Glass->Invalidate();
  f.Inner->Invalidate();
  f.App.PaintPending();
  GetParam().Apply(f);
  f.App.ProcessMessages();
  f.App.PaintPending();
  const std::vector<gfx::TRGB24> retained = f.ScreenCopy();
  EXPECT_EQ(retained, f.RepaintFromNothing()) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptPixelsChangeTest,
    ::testing::Values(
        TKeptChange{"the parent's colour", [](TKeptFixture& f) { f.Panel->Fill = gfx::clBlue; f.Panel->Invalidate(); }},
        TKeptChange{"the form's colour", [](TKeptFixture& f) { f.Form->SetColor(gfx::clGray); }},
        TKeptChange{"a window stacked above moves away", [](TKeptFixture& f) { f.Above->SetBounds(100, 5, 40, 40); }},
        TKeptChange{"the parent moves", [](TKeptFixture& f) { f.Panel->SetBounds(25, 17, 150, 100); }},
        TKeptChange{"a translucent window moves", [](TKeptFixture& f) { f.Glass->SetBounds(14, 30, 60, 30); }},
        TKeptChange{"a translucent window grows", [](TKeptFixture& f) { f.Inner->SetBounds(80, 60, 60, 35); }},
        TKeptChange{"the parent changes while a translucent window is hidden",
                    [](TKeptFixture& f) {
                      f.Glass->SetVisible(false);
                      f.App.PaintPending();
                      f.Panel->Fill = gfx::clFuchsia;
                      f.Panel->Invalidate();
                      f.App.PaintPending();
                      f.Glass->SetVisible(true);
                    }},
        TKeptChange{"a window above is hidden, then the parent changes",
                    [](TKeptFixture& f) {
                      f.Above->SetVisible(false);
                      f.Panel->Fill = gfx::clAqua;
                      f.Panel->Invalidate();
                    }},
        TKeptChange{"the parent draws at once", [](TKeptFixture& f) {
                      f.Panel->Fill = gfx::clMaroon;
                      f.Panel->DrawNow(f.App);
                    }}),
    [](const ::testing::TestParamInfo<TKeptChange>& info) {
      std::string name;
      for (const char c : std::string(info.param.Name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace host::testing
