/*
 * Puts probe windows on a form and checks what they record when messages and input reach them:
 * paint counts, a log of events, focus, tab places and pixels. Controls are created, parented and
 * placed first; ShowAndActivate then brings the form up, and only after that come posted messages,
 * keys or pointer moves. Posted messages and repaints wait until ProcessMessages runs. The log
 * keeps growing, so tests clear it just before the step whose events they compare.
 */
#include <gtest/gtest.h>

#include <limits>

#include "FrameworkFixture.h"

namespace host::testing {
namespace {

class WindowManagerTest : public ::testing::Test, public TFrameworkFixture {};

TEST_F(WindowManagerTest, InvalidationPaintsEachWindowOnce) {
  auto* a = TComponent::Create<TProbeControl>(Form);
  a->SetParent(Form);
  a->SetBounds(10, 10, 50, 30);
  ShowAndActivate();
  EXPECT_EQ(a->Paints, 1);
  // Three requests before one ProcessMessages merge into a single paint, so the count goes from 1
  // to 2 and not to 4.
  a->Invalidate();
  a->Invalidate();
  App.InvalidateRect(a->Handle(), nullptr, true);
  App.ProcessMessages();
  EXPECT_EQ(a->Paints, 2);
  // The bytes are blue, green, red, so this is the probe's red at its first pixel; one column to
  // the left the white form still shows.
  EXPECT_EQ(ScreenPixel(10, 10), (gfx::TRGB24{0, 0, 255}));
  EXPECT_EQ(ScreenPixel(9, 10), (gfx::TRGB24{255, 255, 255}));
}

TEST_F(WindowManagerTest, ParentWithClipChildrenDoesNotPaintOverChildren) {
  auto* panel = TComponent::Create<TProbeControl>(Form, gfx::clBlue);
  panel->ControlStyle().Include(TControlStyleFlag::csAcceptsControls);
  panel->SetParent(Form);
  panel->SetBounds(0, 0, 100, 100);
  auto* child = TComponent::Create<TProbeControl>(Form, gfx::clLime);
  child->SetParent(panel);
  child->SetBounds(20, 20, 10, 10);
  ShowAndActivate();
  // Only the panel is invalidated, so the child's lime has to survive the panel's paint. The child
  // covers 20 to 29 both ways: 25,25 is inside it, while 19,25 is the panel's blue just beside it.
  panel->Invalidate();
  App.ProcessMessages();
  EXPECT_EQ(ScreenPixel(25, 25), (gfx::TRGB24{0, 255, 0}));
  EXPECT_EQ(ScreenPixel(19, 25), (gfx::TRGB24{255, 0, 0}));
}

TEST_F(WindowManagerTest, PostedMessagesKeepOrderAndDestroyedWindowsDropThem) {
  auto* a = TComponent::Create<TProbeControl>(Form);
  a->SetParent(Form);
  auto* b = TComponent::Create<TProbeControl>(Form);
  b->SetParent(Form);
  ShowAndActivate();
  // The handle is read while the control lives, because it is needed after the control has been
  // freed.
  const HWND gone = b->Handle();
  App.PostMessage(a->Handle(), WM_USER + 1, 1, 0);
  App.PostMessage(gone, WM_USER + 1, 2, 0);
  App.PostMessage(a->Handle(), WM_USER + 1, 3, 0);
  // Freed while message 2 is still queued between two messages for the other window: it must
  // vanish without disturbing the order of 1 and 3.
  TComponent::Free(b);
  a->Log.clear();
  App.ProcessMessages();
  EXPECT_EQ(a->Log, (std::vector<std::string>{"user 1", "user 3"}));
  EXPECT_EQ(App.FindControl(gone), nullptr);
}

// TabOrder at the ends of the list: 0 is first, the last place is last, and anything outside
// (negative, past the end) goes last instead of before the start or beyond the end.
struct TTabOrderCase {
  const char* Name;
  int Order;
  std::vector<int> Expected;  // the probes' places after probe 1 is given Order
};

class TabOrderEdges : public WindowManagerTest, public ::testing::WithParamInterface<TTabOrderCase> {};

TEST_P(TabOrderEdges, PlaceTheControlWithinTheList) {
  std::vector<TProbeControl*> probes;
  for (int i = 0; i < 4; ++i) {
    probes.push_back(TComponent::Create<TProbeControl>(Form));
    probes.back()->SetParent(Form);
  }
  // Moving probe 1 to place 0 makes the list 1, 0, 2, 3. Moving it to place 3 makes the list 0, 2,
  // 3, 1, which read per probe gives the places 0, 3, 1, 2.
  probes[1]->SetTabOrder(GetParam().Order);
  std::vector<int> places;
  for (TProbeControl* probe : probes) places.push_back(probe->TabOrder());
  EXPECT_EQ(places, GetParam().Expected);
  // The control is moved within the list, neither entered twice nor lost when the order is out of
  // range.
  EXPECT_EQ(Form->TabList().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TabOrderEdges,
    ::testing::Values(TTabOrderCase{"First", 0, {1, 0, 2, 3}}, TTabOrderCase{"Last", 3, {0, 3, 1, 2}},
                      TTabOrderCase{"PastTheEnd", 4, {0, 3, 1, 2}}, TTabOrderCase{"MinusOne", -1, {0, 3, 1, 2}},
                      TTabOrderCase{"FarBelowTheStart", -5, {0, 3, 1, 2}},
                      TTabOrderCase{"Lowest", std::numeric_limits<int>::min(), {0, 3, 1, 2}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A windowed control freed while the form runs leaves its parent's controls and tab order
// at once; tabbing afterwards walks only what is left.
TEST_F(WindowManagerTest, AFreedWindowLeavesTheTabOrder) {
  std::vector<TProbeControl*> probes;
  for (int i = 0; i < 3; ++i) {
    probes.push_back(TComponent::Create<TProbeControl>(Form));
    probes.back()->SetParent(Form);
    probes.back()->SetBounds(10 + i * 30, 10, 20, 20);
  }
  ShowAndActivate();
  // The probe to be freed holds the focus, so that freeing it also has to leave the form in a
  // state from which Tab still works.
  probes[1]->SetFocus();
  TComponent::Free(probes[1]);
  EXPECT_EQ(Form->ControlCount(), 2);
  EXPECT_EQ(Form->TabList(), (std::vector<TWinControl*>{probes[0], probes[2]}));
  // Places close up: the last probe moves from 2 to 1.
  EXPECT_EQ(probes[2]->TabOrder(), 1);
  Display.Key(Form->Handle(), VK_TAB);
  Display.Key(Form->Handle(), VK_TAB);
  EXPECT_TRUE(probes[0]->Focused() || probes[2]->Focused());
}

TEST_F(WindowManagerTest, PaintMessageWithContextPaintsIntoItShiftedAndClipped) {
  auto* a = TComponent::Create<TProbeControl>(Form, gfx::clBlue);
  a->SetParent(Form);
  a->SetBounds(0, 0, 40, 40);
  ShowAndActivate();
  TBitmap target(10, 10);
  HDC dc = target.Handle();
  // The origin of -5,-5 puts the window's point 5,5 on the bitmap's pixel 0,0. The clip below is
  // given in these shifted coordinates, so 5 to 10 there means pixels 0 to 4: pixel 4,4 is the
  // last one painted and 5,5 keeps the bitmap's white.
  SetViewportOrgEx(dc, -5, -5, nullptr);
  IntersectClipRect(dc, 5, 5, 10, 10);
  a->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  EXPECT_EQ(target.ScanLine(0)[0], (gfx::TRGB24{255, 0, 0}));
  EXPECT_EQ(target.ScanLine(4)[4], (gfx::TRGB24{255, 0, 0}));
  EXPECT_EQ(target.ScanLine(5)[5], (gfx::TRGB24{255, 255, 255}));
}

TEST_F(WindowManagerTest, ClickNeedsPressAndReleaseInside) {
  auto* a = TComponent::Create<TProbeControl>(Form);
  a->SetParent(Form);
  a->SetBounds(10, 10, 50, 30);
  ShowAndActivate();
  a->Log.clear();
  // Positions are the form's here and the probe's in the log: 20,20 less the probe's corner 10,10
  // gives 10,10. The click is logged before the release that causes it.
  Display.Click(Form->Handle(), 20, 20);
  EXPECT_EQ(a->Log, (std::vector<std::string>{"enter", "down 0 10,10", "click", "up 0 10,10"}));
  a->Log.clear();
  Display.Press(Form->Handle(), TMouseButton::mbLeft, 20, 20);
  // The release at 150,100 lies outside the probe but still reaches it, as 140,90, because the
  // press captured the pointer. The leave waits until the capture ends, and no click is logged.
  Display.MovePointer(Form->Handle(), 150, 100);
  Display.Release(Form->Handle(), TMouseButton::mbLeft, 150, 100);
  EXPECT_EQ(a->Log, (std::vector<std::string>{"down 0 10,10", "up 0 140,90", "leave"}));
}

TEST_F(WindowManagerTest, DoubleClickSecondPressIsADoubleClickAndArmsNoClick) {
  auto* a = TComponent::Create<TProbeControl>(Form);
  a->SetParent(Form);
  a->SetBounds(10, 10, 50, 30);
  ShowAndActivate();
  // Moving the pointer in first keeps the "enter" out of the log compared below.
  Display.MovePointer(Form->Handle(), 20, 20);
  a->Log.clear();
  Display.DoubleClick(Form->Handle(), 20, 20);
  EXPECT_EQ(a->Log, (std::vector<std::string>{"down 0 10,10", "click", "up 0 10,10", "dblclick", "down2 0 10,10",
                                              "up 0 10,10"}));
}

TEST_F(WindowManagerTest, NoEnterOrLeaveWhileCaptured) {
  auto* a = TComponent::Create<TProbeControl>(Form);
  a->SetParent(Form);
  a->SetBounds(10, 10, 50, 30);
  auto* b = TComponent::Create<TProbeControl>(Form);
  b->SetParent(Form);
  b->SetBounds(100, 10, 50, 30);
  ShowAndActivate();
  Display.MovePointer(Form->Handle(), 20, 20);
  Display.Press(Form->Handle(), TMouseButton::mbLeft, 20, 20);
  b->Log.clear();
  a->Log.clear();
  // This point lies inside the second probe, yet it hears nothing while the first holds the
  // capture. The release ends that: the first gets its leave and the second its enter.
  Display.MovePointer(Form->Handle(), 110, 20);
  EXPECT_TRUE(b->Log.empty());
  Display.Release(Form->Handle(), TMouseButton::mbLeft, 110, 20);
  EXPECT_EQ(a->Log, (std::vector<std::string>{"up 0 100,10", "leave"}));
  EXPECT_EQ(b->Log, (std::vector<std::string>{"enter"}));
}

TEST_F(WindowManagerTest, TabOrderSkipsDisabledAndWrapsBothWays) {
  auto* first = TComponent::Create<TProbeControl>(Form);
  first->SetParent(Form);
  auto* panel = TComponent::Create<TProbeControl>(Form);
  panel->ControlStyle().Include(TControlStyleFlag::csAcceptsControls);
  // The panel is no stop itself, but tabbing still goes into its children.
  panel->SetTabStop(false);
  panel->SetParent(Form);
  auto* inner1 = TComponent::Create<TProbeControl>(Form);
  inner1->SetParent(panel);
  auto* disabled = TComponent::Create<TProbeControl>(Form);
  disabled->SetParent(panel);
  disabled->SetEnabled(false);
  auto* inner2 = TComponent::Create<TProbeControl>(Form);
  inner2->SetParent(panel);
  auto* last = TComponent::Create<TProbeControl>(Form);
  last->SetParent(Form);
  // Moved to the front of the form's order, this control gets the focus on activation, although it
  // was created last.
  last->SetTabOrder(0);
  ShowAndActivate();
  EXPECT_TRUE(last->Focused());
  // The full cycle is last, first, inner1, inner2. Starting from last, five Tabs pass the disabled
  // control by and wrap once, ending on first.
  const std::vector<TWinControl*> forward{first, inner1, inner2, last, first};
  for (TWinControl* expected : forward) {
    Display.Key(Form->Handle(), VK_TAB);
    EXPECT_TRUE(expected->Focused());
  }
  // Going back from first reaches last, the start of the cycle; the next step back wraps to inner2
  // at its end.
  Display.Key(Form->Handle(), VK_TAB, TShiftState{TShiftFlag::ssShift});
  EXPECT_TRUE(last->Focused());
  Display.Key(Form->Handle(), VK_TAB, TShiftState{TShiftFlag::ssShift});
  EXPECT_TRUE(inner2->Focused());
}

TEST_F(WindowManagerTest, DeactivationKillsAndActivationRestoresFocus) {
  auto* a = TComponent::Create<TProbeControl>(Form);
  a->SetParent(Form);
  ShowAndActivate();
  a->Log.clear();
  Display.Deactivate(Form->Handle());
  Display.Activate(Form->Handle());
  EXPECT_EQ(a->Log, (std::vector<std::string>{"killfocus", "setfocus"}));
}

}  // namespace
}  // namespace host::testing
