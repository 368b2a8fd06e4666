/*
 * Checks how a vista panel behaves as a windowed control: its starting values, when it recreates
 * its window, what makes it repaint and how it answers messages. The tests share one panel at (10,
 * 10), 100 x 50, on the fixture's form. Most of them call Settle first, which shows the form and
 * handles pending messages, so that an update region or a new handle found later comes from the
 * step under test. Pending paints run only in ProcessMessages, so a test looks for the update
 * region before that call and at the pixels after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "VistaPanelFixture.h"

namespace lu {
namespace {

using testing::VistaPanelFixture;

class VistaPanelControl : public VistaPanelFixture {
 protected:
  // Initialised after the base fixture is built, so Form already exists and has its size and
  // colour.
  TluVistaPanel* Panel = AddPanel(Form, gfx::Bounds(10, 10, 100, 50));

  // Shows the form and paints everything, so that no window has an update region left.
  void Settle() {
    ShowForm();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_FALSE(App.HasUpdateRegion(Panel->Handle()));
  }
};

TEST_F(VistaPanelControl, ConstructionValues) {
  EXPECT_EQ(Panel->BorderStyle(), host::TBorderStyle::bsNone);
  EXPECT_FALSE(Panel->Center());
  EXPECT_EQ(Panel->Color1(), gfx::clWhite);
  EXPECT_EQ(Panel->Color2(), gfx::clSilver);
  EXPECT_EQ(Panel->Color3(), gfx::clYellow);
  EXPECT_EQ(Panel->Color4(), gfx::clTeal);
  EXPECT_EQ(Panel->ColorFrame(), gfx::clGreen);
  EXPECT_TRUE(Panel->Frames().Empty());
  EXPECT_EQ(Panel->Opacity(), 255);
  EXPECT_TRUE(Panel->Picture().Empty());
  EXPECT_EQ(Panel->Style(), TvgStyle::vgVista);
  // The flags that must be present. Multiplying the two sets keeps what they share, so further
  // flags in the panel's style do not fail the check.
  const host::TControlStyle own{host::TControlStyleFlag::csAcceptsControls, host::TControlStyleFlag::csOpaque,
                                host::TControlStyleFlag::csReplicatable, host::TControlStyleFlag::csNeedsBorderPaint};
  EXPECT_EQ(Panel->ControlStyle() * own, own);
  // A container clips its children out of its own painting.
  Panel->Handle();
  EXPECT_NE(Panel->WindowStyle() & host::WS_CLIPCHILDREN, 0u);
}

TEST_F(VistaPanelControl, BorderStyleRecreatesTheWindowOnlyForANewValue) {
  Settle();
  const host::HWND first = Panel->Handle();
  Panel->SetBorderStyle(host::TBorderStyle::bsNone);
  // An unchanged handle is the evidence that the window was not recreated.
  EXPECT_EQ(Panel->Handle(), first);
  EXPECT_FALSE(App.HasUpdateRegion(first));

  Panel->SetBorderStyle(host::TBorderStyle::bsSingle);
  const host::HWND second = Panel->Handle();
  EXPECT_NE(second, first);
  // The old handle must no longer lead to the panel, or messages for a destroyed window could
  // still reach it.
  EXPECT_EQ(App.FindControl(first), nullptr);
  Panel->SetBorderStyle(host::TBorderStyle::bsSingle);
  EXPECT_EQ(Panel->Handle(), second);
}

struct TBorderCase {
  host::TBorderStyle Border;
  bool Ctl3D;
  bool HasBorder;
  bool HasClientEdge;
  // The flat border takes one pixel on each side, 100 - 2 = 98, and the client edge takes two, 100
  // - 4 = 96.
  int ClientWidth;  // of a 100 pixel wide panel
};

TEST_F(VistaPanelControl, WindowBorderFollowsBorderStyleAndThreeDLook) {
  const TBorderCase cases[] = {
      {host::TBorderStyle::bsNone, true, false, false, 100},
      {host::TBorderStyle::bsNone, false, false, false, 100},
      {host::TBorderStyle::bsSingle, true, false, true, 96},
      {host::TBorderStyle::bsSingle, false, true, false, 98},
  };
  Settle();
  for (const TBorderCase& c : cases) {
    SCOPED_TRACE("bsSingle " + std::to_string(c.Border == host::TBorderStyle::bsSingle) + ", Ctl3D " +
                 std::to_string(c.Ctl3D));
    // Starting from bsNone makes bsSingle a new value in each such row, so the window is rebuilt
    // with the Ctl3D setting already in place.
    Panel->SetBorderStyle(host::TBorderStyle::bsNone);
    Panel->SetCtl3D(c.Ctl3D);
    Panel->SetBorderStyle(c.Border);
    EXPECT_EQ((Panel->WindowStyle() & host::WS_BORDER) != 0, c.HasBorder);
    EXPECT_EQ((Panel->WindowExStyle() & host::WS_EX_CLIENTEDGE) != 0, c.HasClientEdge);
    EXPECT_EQ(Panel->ClientWidth(), c.ClientWidth);
  }
}

TEST_F(VistaPanelControl, SwitchingThreeDLookRecreatesOnlyASingleBorder) {
  Settle();
  const host::HWND before = Panel->Handle();
  Form->SetCtl3D(false);  // the panel takes the form's setting
  EXPECT_FALSE(Panel->Ctl3D());
  // Without a border the look has no effect on the window, so the handle stays.
  EXPECT_EQ(Panel->Handle(), before);

  Panel->SetBorderStyle(host::TBorderStyle::bsSingle);
  const host::HWND single = Panel->Handle();
  EXPECT_NE(single, before);
  EXPECT_NE(Panel->WindowStyle() & host::WS_BORDER, 0u);
  // With a single border the look selects the style bits, so the window is rebuilt: the flat
  // border goes and the client edge comes.
  Form->SetCtl3D(true);
  EXPECT_NE(Panel->Handle(), single);
  EXPECT_EQ(Panel->WindowStyle() & host::WS_BORDER, 0u);
  EXPECT_NE(Panel->WindowExStyle() & host::WS_EX_CLIENTEDGE, 0u);
}

struct TWriteCase {
  const char* Property;
  std::function<void(TluVistaPanel&)> Write;
};

TEST_F(VistaPanelControl, EveryWriteRepaintsEvenWithTheCurrentValue) {
  // Each row writes back what it has just read, so a setter that returned early on an equal value
  // would fail here, unlike SetBorderStyle, which must do so.
  const TWriteCase cases[] = {
      {"Center", [](TluVistaPanel& p) { p.SetCenter(p.Center()); }},
      {"Color1", [](TluVistaPanel& p) { p.SetColor1(p.Color1()); }},
      {"Color2", [](TluVistaPanel& p) { p.SetColor2(p.Color2()); }},
      {"Color3", [](TluVistaPanel& p) { p.SetColor3(p.Color3()); }},
      {"Color4", [](TluVistaPanel& p) { p.SetColor4(p.Color4()); }},
      {"ColorFrame", [](TluVistaPanel& p) { p.SetColorFrame(p.ColorFrame()); }},
      {"Frames", [](TluVistaPanel& p) { p.SetFrames(p.Frames()); }},
      {"Opacity", [](TluVistaPanel& p) { p.SetOpacity(p.Opacity()); }},
      {"Style", [](TluVistaPanel& p) { p.SetStyle(p.Style()); }},
  };
  Settle();
  for (const TWriteCase& c : cases) {
    SCOPED_TRACE(c.Property);
    c.Write(*Panel);
    EXPECT_TRUE(App.HasUpdateRegion(Panel->Handle()));
    // Paints the panel and clears its update region; otherwise the first write would satisfy the
    // check for the rows after it.
    App.ProcessMessages();
  }
}

TEST_F(VistaPanelControl, PictureRepaintsOnlyInTheImageStyleAndIsCopied) {
  Settle();
  host::TPicture picture = testing::MakeTestPicture(4, 3);
  Panel->SetPicture(picture);
  // The panel still has the vgVista style, which does not show the picture.
  EXPECT_FALSE(App.HasUpdateRegion(Panel->Handle()));
  EXPECT_EQ(Panel->Picture().Width(), 4);

  // The caller keeps its own picture: clearing it leaves the panel's copy.
  picture.SetGraphic(nullptr);
  EXPECT_EQ(Panel->Picture().Width(), 4);

  // The stored picture shows once the style asks for it.
  Panel->SetStyle(TvgStyle::vgImage);
  App.ProcessMessages();
  // The panel starts at (10, 10), so this is client pixel (5, 4). In 4 x 3 tiles that is 5 mod 4 =
  // 1 and 4 mod 3 = 1.
  EXPECT_EQ(ScreenPixel(10 + 5, 10 + 4), testing::PicturePixel(1, 1));

  Panel->SetPicture(testing::MakeTestPicture(2, 2));
  EXPECT_TRUE(App.HasUpdateRegion(Panel->Handle()));
}

TEST_F(VistaPanelControl, MovingOrResizingRepaints) {
  Settle();
  Panel->SetBounds(20, 10, 100, 50);
  EXPECT_TRUE(App.HasUpdateRegion(Panel->Handle()));
  // Clears the region left by the move, so the next check sees the resize alone.
  App.ProcessMessages();
  Panel->SetBounds(20, 10, 120, 60);
  EXPECT_TRUE(App.HasUpdateRegion(Panel->Handle()));
}

TEST_F(VistaPanelControl, OnResizeRunsWhenTheSizeChangesNotOnMoves) {
  struct TCounter : host::TObject {
    int Calls = 0;
    void Count(host::TObject*) { ++Calls; }
  } counter;
  Panel->OnResize = host::TNotifyEvent::Bind(&counter, &TCounter::Count);
  Settle();
  const gfx::TRect before = Panel->BoundsRect();
  Panel->SetBounds(before.Left + 5, before.Top + 5, before.Width(), before.Height());
  // The handler was bound before Settle, so showing the form must not count as a resize either.
  EXPECT_EQ(counter.Calls, 0);
  Panel->SetBounds(10, 10, 80, 40);
  // Width and height both change in one SetBounds call, which still gives one notification.
  EXPECT_EQ(counter.Calls, 1);
}

TEST_F(VistaPanelControl, AnswersTheHostQueryWithOne) {
  EXPECT_EQ(Panel->Perform(host::CM_CONTROLQUERY), 1);
  EXPECT_EQ(Panel->Perform(0xB032), 1);
}

TEST_F(VistaPanelControl, EraseBackgroundAnswersOneAndLeavesThePixels) {
  Settle();
  host::TBitmap bitmap(100, 50);
  testing::Fill(bitmap, testing::Rgb(1, 2, 3));
  // The device context travels in the WPARAM. A nonzero answer tells the system that the
  // background is taken care of.
  EXPECT_EQ(Panel->Perform(host::WM_ERASEBKGND, reinterpret_cast<host::WPARAM>(bitmap.Handle()), 0), 1);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(testing::At(bitmap, x, y), testing::Rgb(1, 2, 3)) << x << "," << y;

  // On screen, an invalidation that asks for erasing still shows only the panel's painting.
  const gfx::TRGB24 painted = ScreenPixel(10, 10);
  // The last argument asks for the background to be erased before the paint.
  App.InvalidateRect(Panel->Handle(), nullptr, true);
  App.ProcessMessages();
  EXPECT_EQ(ScreenPixel(10, 10), painted);
}

TEST_F(VistaPanelControl, PaintHoldsTheCanvasLockAndReleasesTheBinding) {
  Settle();
  host::TBitmap bitmap(100, 50);
  testing::PaintInto(*Panel, bitmap);
  // Looked at once the paint is over: a lock or handle left behind would tie the canvas to the
  // context of a bitmap that is about to go.
  EXPECT_EQ(Panel->Canvas().LockCount(), 0);
  EXPECT_EQ(Panel->Canvas().CurrentHandle(), nullptr);
}

}  // namespace
}  // namespace lu
