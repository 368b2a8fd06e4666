// Capture of a parent's image straight into a context: the white underlay where the parent
// might paint nothing, the parent's paint in a context's first drawing state, the caller's
// state given back, and the parent image a control keeps.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "PixelTestSupport.h"
#include "host/gdi/DeviceContext.h"
#include "host/window/ParentImage.h"

namespace host::testing {
namespace {

constexpr gfx::TRGB24 Marker{1, 2, 3};

// A parent that paints the left half of its client area blue and erases nothing; it records
// the text colour its context had when it painted.
class THalfPainter : public TCustomControl {
 public:
  explicit THalfPainter(TComponent* owner, bool opaque) : TCustomControl(owner) {
    if (opaque) ControlStyle() = ControlStyle() + TControlStyle{TControlStyleFlag::csOpaque};
  }
  gfx::TColor SeenTextColor = CLR_INVALID;

  void WndProc(TMessage& message) override {
    if (message.Msg == WM_ERASEBKGND) {
      message.Result = 1;
      return;
    }
    TCustomControl::WndProc(message);
  }

 protected:
  void PaintWindow(HDC dc) override {
    SeenTextColor = dc->Current().TextColor;
    FillRect(dc, gfx::Rect(0, 0, ClientWidth() / 2, ClientHeight()), gfx::clBlue);
  }
};

struct TCaptureCase {
  const char* Name;
  bool OpaqueParent;
  gfx::TRGB24 Unpainted;  // what the capture shows where the parent paints nothing
};

class CaptureParentImageTest : public ::testing::TestWithParam<TCaptureCase> {};

TEST_P(CaptureParentImageTest, UnderlaysWhiteUnlessTheParentIsOpaque) {
  TFrameworkFixture f;
  auto* parent = TComponent::Create<THalfPainter>(f.Form, GetParam().OpaqueParent);
  parent->SetParent(f.Form);
  parent->SetBounds(0, 0, 40, 20);
  auto* child = TComponent::Create<TProbeControl>(f.Form);
  child->SetParent(parent);
  child->SetBounds(10, 5, 20, 10);  // over both halves of the parent
  f.ShowAndActivate();

  TBitmap target(20, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) target.ScanLine(y)[x] = Marker;
  HDC dc = target.Handle();
  SetTextColor(dc, gfx::clRed);
  CaptureParentImage(*child, target.Canvas(), gfx::Rect(0, 0, 20, 10));

  EXPECT_EQ(parent->SeenTextColor, gfx::clBlack) << "the parent paints in a first drawing state";
  EXPECT_EQ(dc->Current().TextColor, gfx::clRed) << "the caller's state comes back";
  EXPECT_EQ(dc->SaveLevel(), 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(target.ScanLine(y)[x], x < 10 ? Rgb(0, 0, 255) : GetParam().Unpainted) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Parents, CaptureParentImageTest,
    ::testing::Values(TCaptureCase{"Plain", false, WhitePixel},
                      // An opaque parent promises to paint all of its client area itself; one
                      // that breaks the promise shows what the target held.
                      TCaptureCase{"Opaque", true, Marker}),
    [](const ::testing::TestParamInfo<TCaptureCase>& info) { return std::string(info.param.Name); });

TEST(CaptureParentImage, PartsOutsideAnOpaqueParentAreStillUnderlaid) {
  TFrameworkFixture f;
  auto* parent = TComponent::Create<THalfPainter>(f.Form, true);
  parent->SetParent(f.Form);
  parent->SetBounds(0, 0, 40, 20);
  auto* child = TComponent::Create<TProbeControl>(f.Form);
  child->SetParent(parent);
  child->SetBounds(30, 5, 20, 10);  // half of it beyond the parent's right edge
  f.ShowAndActivate();

  TBitmap target(20, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) target.ScanLine(y)[x] = Marker;
  CaptureParentImage(*child, target.Canvas(), gfx::Rect(0, 0, 20, 10));
  EXPECT_EQ(target.ScanLine(3)[2], WhitePixel);   // inside the parent, which paints nothing there
  EXPECT_EQ(target.ScanLine(3)[15], WhitePixel);  // beyond the parent
}

// An opaque parent that paints every pixel of its client area, each unlike its neighbours.
class TPatternPainter : public TCustomControl {
 public:
  explicit TPatternPainter(TComponent* owner) : TCustomControl(owner) {
    ControlStyle() = ControlStyle() + TControlStyle{TControlStyleFlag::csOpaque, TControlStyleFlag::csAcceptsControls};
  }

 protected:
  void PaintWindow(HDC dc) override {
    for (int y = 0; y < ClientHeight(); ++y)
      for (int x = 0; x < ClientWidth(); ++x) {
        const gfx::TRGB24 p = PatternPixel(x, y);
        FillRect(dc, gfx::Bounds(x, y, 1, 1), gfx::RGB(p.R, p.G, p.B));
      }
  }
};

// A capture that is not of the whole picture at its corner.
struct TPartialCapture {
  const char* Name;
  std::function<void(HDC)> Arrange;
};

void PrintTo(const TPartialCapture& capture, std::ostream* out) { *out << capture.Name; }

class KeptParentImageTest : public ::testing::TestWithParam<TPartialCapture> {};

// Only a capture into the control's whole picture, at its origin and unclipped, is kept for
// the next: one drawn shifted or through a clip of another shape would come back where the
// parent's pixels belong.
TEST_P(KeptParentImageTest, OnlyACaptureOfTheWholePictureServesTheNext) {
  TFrameworkFixture f;
  auto* parent = TComponent::Create<TPatternPainter>(f.Form);
  parent->SetParent(f.Form);
  parent->SetBounds(0, 0, 40, 20);
  auto* child = TComponent::Create<TProbeControl>(f.Form);
  child->SetParent(parent);
  child->SetBounds(10, 5, 20, 10);
  f.ShowAndActivate();
  const auto capture = [&](const std::function<void(HDC)>& arrange) {
    TBitmap picture(20, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) picture.ScanLine(y)[x] = Marker;
    arrange(picture.Handle());
    DrawParentImage(*child, picture.Canvas());
    return Snapshot(picture);
  };
  const std::vector<gfx::TRGB24> whole = capture([](HDC) {});
  ASSERT_EQ(whole[0], PatternPixel(10, 5));
  f.App.DiscardKeptPixels();
  capture(GetParam().Arrange);
  EXPECT_EQ(capture([](HDC) {}), whole);
}

INSTANTIATE_TEST_SUITE_P(
    Captures, KeptParentImageTest,
    ::testing::Values(TPartialCapture{"ShiftedOrigin", [](HDC dc) { SetViewportOrgEx(dc, 3, 2, nullptr); }},
                      // The clip's bounding box is the whole picture, its shape an L.
                      TPartialCapture{"LShapedClip", [](HDC dc) { ExcludeClipRect(dc, 15, 0, 20, 4); }}),
    [](const ::testing::TestParamInfo<TPartialCapture>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace host::testing
