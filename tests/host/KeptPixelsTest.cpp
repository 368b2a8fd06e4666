// Kept pixels: an expose copies what windows kept instead of painting them, a translucent
// window repaints over the parent image it kept, and every change that reaches a window's
// pixels repaints it, so the screen always equals a repaint from nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "FrameworkFixture.h"
#include "PixelTestSupport.h"
#include "host/drawing/Bitmap.h"
#include "host/drawing/PaintScopes.h"
#include "host/window/ParentImage.h"

namespace host::testing {
namespace {

// The frame and clipping a shape of the fixture gives a window, on top of its class's.
struct TFrameStyle {
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  bool ClipsChildren = true;
};

// A control of class Base whose window takes the frame style it is given before its handle
// is made.
template <class Base>
class TStyled : public Base {
 public:
  using Base::Base;
  TFrameStyle Frame;

 protected:
  void CreateParams(TCreateParams& params) override {
    Base::CreateParams(params);
    params.Style |= Frame.Style;
    params.ExStyle |= Frame.ExStyle;
    if (Frame.ClipsChildren)
      params.Style |= WS_CLIPCHILDREN;
    else
      params.Style &= ~WS_CLIPCHILDREN;
  }
};

// Paints the client area in one colour with a dark cross off its centre, so that a copy
// shifted either way shows.
void PaintFillWithCross(TCanvas& canvas, gfx::TColor fill, int width, int height) {
  canvas.Brush().SetColor(fill);
  canvas.FillRect(gfx::TRect{0, 0, width, height});
  canvas.Brush().SetColor(gfx::clNavy);
  canvas.FillRect(gfx::TRect{width / 3, 0, width / 3 + 3, height});
  canvas.FillRect(gfx::TRect{0, height * 2 / 3, width, height * 2 / 3 + 2});
}

// An opaque parent, a white band and a cross over its colour and a spot where one is set,
// that counts its paints, captures included.
class TCountingPanel : public TCustomControl {
 public:
  explicit TCountingPanel(TComponent* owner) : TCustomControl(owner) {
    ControlStyle() = ControlStyle() + TControlStyle{TControlStyleFlag::csOpaque, TControlStyleFlag::csAcceptsControls};
  }
  gfx::TColor Fill = gfx::clYellow;
  gfx::TRect Spot;  // client coordinates; empty for none
  gfx::TColor SpotColor = gfx::clRed;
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
    PaintFillWithCross(Canvas(), Fill, ClientWidth(), ClientHeight());
    Canvas().Brush().SetColor(gfx::clWhite);
    Canvas().FillRect(gfx::TRect{0, 0, ClientWidth(), ClientHeight() / 3});
    if (!Spot.IsEmpty()) {
      Canvas().Brush().SetColor(SpotColor);
      Canvas().FillRect(Spot);
    }
  }
};

// An opaque control with the cross over its colour, that counts its paints.
class TCrossedProbe : public TCustomControl {
 public:
  TCrossedProbe(TComponent* owner, gfx::TColor fill) : TCustomControl(owner), Fill(fill) {}
  gfx::TColor Fill;
  int Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    PaintFillWithCross(Canvas(), Fill, ClientWidth(), ClientHeight());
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

// Where the fixture's windows lie and how they are framed: each shape is a way the windows
// of a form differ from the plain case of windows inside the form, without borders, every
// parent clipping its children.
struct TKeptShape {
  const char* Name;
  gfx::TPoint PanelAt;  // in the form, whose client area is 200 x 150
  bool Borders;         // a client edge on the panel, a single border on each window in it
  bool ClipsChildren;   // the panel and the window above clip their children
};

void PrintTo(const TKeptShape& shape, std::ostream* out) { *out << shape.Name; }

const TKeptShape KeptShapes[] = {
    {"inside the form", {10, 10}, false, true},
    // The panel and the translucent window reach past the left and top edges, the window
    // above and the one inside it past the top edge; the inner window lies inside.
    {"across the left and top edges", {-45, -25}, false, true},
    // The inner translucent window reaches past the right and bottom edges.
    {"across the right and bottom edges", {100, 85}, false, true},
    {"with borders", {10, 10}, true, true},
    {"parents painting over their children", {10, 10}, false, false},
    {"all of these", {-45, -25}, true, false},
};

// A test name made of a row's name.
std::string Identifier(std::string_view text) {
  std::string name;
  for (const char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// Where two screens of the same form first differ, "" when they are equal.
std::string FirstDifference(const std::vector<gfx::TRGB24>& a, const std::vector<gfx::TRGB24>& b, int width) {
  if (a.size() != b.size()) return "screens of other sizes";
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i])) {
      std::ostringstream out;
      out << "at " << i % static_cast<std::size_t>(width) << "," << i / static_cast<std::size_t>(width) << ": ";
      PrintTo(a[i], &out);
      out << " instead of ";
      PrintTo(b[i], &out);
      return out.str();
    }
  return {};
}

// A form with a panel holding a translucent control, an opaque one stacked above it with a
// window of its own inside, and a second translucent control, shown and painted once.
struct TKeptFixture : TFrameworkFixture {
  TStyled<TCountingPanel>* Panel = TComponent::Create<TStyled<TCountingPanel>>(Form);
  TStyled<TTranslucentProbe>* Glass = TComponent::Create<TStyled<TTranslucentProbe>>(Form);
  TStyled<TCrossedProbe>* Above = TComponent::Create<TStyled<TCrossedProbe>>(Form, gfx::clLime);
  TStyled<TCrossedProbe>* Nested = TComponent::Create<TStyled<TCrossedProbe>>(Form, gfx::clPurple);
  TStyled<TTranslucentProbe>* Inner = TComponent::Create<TStyled<TTranslucentProbe>>(Form);

  explicit TKeptFixture(const TKeptShape& shape) {
    const TFrameStyle bordered{shape.Borders ? WS_BORDER : 0u, 0u, shape.ClipsChildren};
    Panel->Frame = TFrameStyle{0u, shape.Borders ? WS_EX_CLIENTEDGE : 0u, shape.ClipsChildren};
    Glass->Frame = bordered;
    Above->Frame = bordered;
    Nested->Frame = bordered;
    Inner->Frame = bordered;
    Panel->SetParent(Form);
    Panel->SetBounds(shape.PanelAt.X, shape.PanelAt.Y, 150, 100);
    Glass->SetParent(Panel);
    Glass->SetBounds(10, 10, 60, 30);
    Above->SetParent(Panel);
    Above->SetBounds(50, 20, 40, 40);  // over the right part of Glass
    Nested->SetParent(Above);
    Nested->SetBounds(6, 4, 20, 24);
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
  std::string Differs(const std::vector<gfx::TRGB24>& shown, const std::vector<gfx::TRGB24>& expected) {
    return FirstDifference(shown, expected, Form->Screen().Rows().Width);
  }
  std::vector<int> PaintCounts() const {
    return {Panel->Paints, Glass->Paints, Above->Paints, Nested->Paints, Inner->Paints};
  }
  // The screen lost (overwritten by another colour) and every window exposed: what each
  // kept goes back, and what none kept is painted.
  std::vector<gfx::TRGB24> ExposeAfterLoss() {
    const gfx::TPixelRows rows = Form->Screen().Rows();
    for (int y = 0; y < rows.Height; ++y) std::fill(rows.Row(y), rows.Row(y) + rows.Width, gfx::TRGB24{0xFF, 0x00, 0xFF});
    Form->ScreenOverwritten();
    Form->ExposeWindow();
    App.PaintPending();
    return ScreenCopy();
  }
  // What the screen shows when every window paints again with nothing kept.
  std::vector<gfx::TRGB24> RepaintFromNothing() {
    App.DiscardKeptPixels();
    Form->InvalidateControls();
    App.PaintPending();
    return ScreenCopy();
  }
};

class KeptPixelsShapeTest : public ::testing::TestWithParam<TKeptShape> {};

TEST_P(KeptPixelsShapeTest, ATranslucentWindowRepaintsOverTheParentImageItKept) {
  TKeptFixture f(GetParam());
  const int panelPaints = f.Panel->Paints;
  f.Glass->Tint = gfx::TRGB24{255, 0, 0};
  f.Glass->Invalidate();
  f.App.PaintPending();
  EXPECT_EQ(f.Panel->Paints, panelPaints);  // neither painted nor captured again
  const std::vector<gfx::TRGB24> retained = f.ScreenCopy();
  EXPECT_EQ(f.Differs(retained, f.RepaintFromNothing()), "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, KeptPixelsShapeTest, ::testing::ValuesIn(KeptShapes),
                         [](const ::testing::TestParamInfo<TKeptShape>& info) { return Identifier(info.param.Name); });

// What happened since the first paint, before the expose.
struct TKeptHistory {
  const char* Name;
  std::function<void(TKeptFixture&)> Apply;
};

void PrintTo(const TKeptHistory& history, std::ostream* out) { *out << history.Name; }

class KeptPixelsExposeTest : public ::testing::TestWithParam<std::tuple<TKeptShape, TKeptHistory>> {};

// Whatever a window painted in parts since its content last changed, an expose copies it
// back without painting, from a screen that still holds it or from one that was lost.
TEST_P(KeptPixelsExposeTest, CopiesWhatWasKeptWithoutPainting) {
  TKeptFixture f(std::get<0>(GetParam()));
  std::get<1>(GetParam()).Apply(f);
  f.App.ProcessMessages();
  f.App.PaintPending();
  const std::vector<gfx::TRGB24> before = f.ScreenCopy();
  const std::vector<int> paints = f.PaintCounts();
  f.Form->ExposeWindow();
  f.App.PaintPending();
  EXPECT_EQ(f.PaintCounts(), paints) << "an expose of a screen that holds the pixels";
  EXPECT_EQ(f.Differs(f.ScreenCopy(), before), "") << "an expose of a screen that holds the pixels";
  EXPECT_EQ(f.Differs(f.ExposeAfterLoss(), before), "") << "an expose of a screen that lost them";
  EXPECT_EQ(f.PaintCounts(), paints) << "an expose of a screen that lost them";
  EXPECT_GT(f.App.KeptPixelBytes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    ShapesAndHistories, KeptPixelsExposeTest,
    ::testing::Combine(
        ::testing::ValuesIn(KeptShapes),
        ::testing::Values(
            TKeptHistory{"as first painted", [](TKeptFixture&) {}},
            // The windows beneath painted what it covered: a second part of the same content.
            TKeptHistory{"a window above hidden", [](TKeptFixture& f) { f.Above->SetVisible(false); }})),
    [](const ::testing::TestParamInfo<std::tuple<TKeptShape, TKeptHistory>>& info) {
      return Identifier(std::get<0>(info.param).Name) + "_" + Identifier(std::get<1>(info.param).Name);
    });

struct TKeptChange {
  const char* Name;
  std::function<void(TKeptFixture&)> Apply;
  // Drawn at once over the children of a parent that does not clip them: they show again
  // only when exposed, so the screen right after is not a repaint.
  bool CoversChildren = false;
};

void PrintTo(const TKeptChange& change, std::ostream* out) { *out << change.Name; }

class KeptPixelsChangeTest : public ::testing::TestWithParam<std::tuple<TKeptShape, TKeptChange>> {};

// After the change the screen equals a repaint from nothing, and so does the screen rebuilt
// from what the windows kept.
TEST_P(KeptPixelsChangeTest, TheScreenEqualsARepaintFromNothing) {
  TKeptFixture f(std::get<0>(GetParam()));
  // A hover-like repaint first, so that the translucent windows have kept their parent image.
  f.Glass->Invalidate();
  f.Inner->Invalidate();
  f.App.PaintPending();
  std::get<1>(GetParam()).Apply(f);
  f.App.ProcessMessages();
  f.App.PaintPending();
  const std::vector<gfx::TRGB24> retained = f.ScreenCopy();
  const std::vector<gfx::TRGB24> rebuilt = f.ExposeAfterLoss();
  const std::vector<gfx::TRGB24> fresh = f.RepaintFromNothing();
  const bool childrenCovered = std::get<1>(GetParam()).CoversChildren && !std::get<0>(GetParam()).ClipsChildren;
  if (!childrenCovered) {
    EXPECT_EQ(f.Differs(retained, fresh), "") << "the screen after the change";
  }
  EXPECT_EQ(f.Differs(rebuilt, fresh), "") << "the screen rebuilt from the kept pixels";
}

// A spot of the panel that changes: over the right edge of the translucent window's client
// area, the part of it that lies inside that area only a few pixels wide.
void MoveSpotOverGlassEdge(TKeptFixture& f) {
  const int b = f.Glass->BorderWidth();
  const int clientRight = f.Glass->Left() + b + f.Glass->ClientWidth();
  f.Panel->Spot = gfx::TRect{clientRight - 3, f.Glass->Top() + b + 4, clientRight + 2, f.Glass->Top() + b + 9};
  const gfx::TRect spot = f.Panel->Spot;
  f.App.InvalidateRect(f.Panel->Handle(), &spot, true);
}

INSTANTIATE_TEST_SUITE_P(
    ShapesAndChanges, KeptPixelsChangeTest,
    ::testing::Combine(
        ::testing::ValuesIn(KeptShapes),
        ::testing::Values(
            TKeptChange{"the parent's colour", [](TKeptFixture& f) { f.Panel->Fill = gfx::clBlue; f.Panel->Invalidate(); }},
            TKeptChange{"the form's colour", [](TKeptFixture& f) { f.Form->SetColor(gfx::clGray); }},
            TKeptChange{"a window stacked above moves away", [](TKeptFixture& f) { f.Above->SetBounds(100, 5, 40, 40); }},
            TKeptChange{"the parent moves", [](TKeptFixture& f) { f.Panel->SetBounds(f.Panel->Left() + 15, f.Panel->Top() + 7, 150, 100); }},
            TKeptChange{"the parent moves up and left in steps",
                        [](TKeptFixture& f) {
                          for (int step = 0; step < 3; ++step) {
                            f.Panel->SetBounds(f.Panel->Left() - 9, f.Panel->Top() - 5, 150, 100);
                            f.App.PaintPending();
                          }
                        }},
            TKeptChange{"a translucent window moves", [](TKeptFixture& f) { f.Glass->SetBounds(14, 30, 60, 30); }},
            TKeptChange{"a translucent window grows", [](TKeptFixture& f) { f.Inner->SetBounds(80, 60, 60, 35); }},
            TKeptChange{"a spot of the parent changes at a translucent window's edge", MoveSpotOverGlassEdge},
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
            TKeptChange{"the parent draws at once",
                        [](TKeptFixture& f) {
                          f.Panel->Fill = gfx::clMaroon;
                          f.Panel->DrawNow(f.App);
                        },
                        true},
            TKeptChange{"the parent draws at once, then is exposed",
                        [](TKeptFixture& f) {
                          f.Panel->Fill = gfx::clMaroon;
                          f.Panel->DrawNow(f.App);
                          f.App.PaintPending();
                          f.App.ExposeRect(f.Panel->Handle(), nullptr);
                        }})),
    [](const ::testing::TestParamInfo<std::tuple<TKeptShape, TKeptChange>>& info) {
      return Identifier(std::get<0>(info.param).Name) + "_" + Identifier(std::get<1>(info.param).Name);
    });

}  // namespace
}  // namespace host::testing
