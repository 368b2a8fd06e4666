// What the user can do on the demo form, through pointer and key input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/Messages.h"
#include "host/drawing/Bitmap.h"
#include "tests/app/DemoFormFixture.h"

namespace glassapp::testing {
namespace {

// Records the events a control fires.
struct TEventRecorder : host::TObject {
  std::vector<std::string> Events;
  void Clicked(host::TObject*) { Events.push_back("click"); }
  void MouseDown(host::TObject*, host::TMouseButton, host::TShiftState, int, int) { Events.push_back("down"); }
  void MouseUp(host::TObject*, host::TMouseButton, host::TShiftState, int, int) { Events.push_back("up"); }
  void KeyDown(host::TObject*, std::uint16_t&, host::TShiftState) { Events.push_back("key"); }
  void Entered(host::TObject*) { Events.push_back("enter"); }

  void Watch(lu::TluGlassButton& button) {
    button.OnMouseDown = host::TMouseEvent::Bind(this, &TEventRecorder::MouseDown);
    button.OnMouseUp = host::TMouseEvent::Bind(this, &TEventRecorder::MouseUp);
    button.OnKeyDown = host::TKeyEvent::Bind(this, &TEventRecorder::KeyDown);
    button.OnEnter = host::TNotifyEvent::Bind(this, &TEventRecorder::Entered);
  }
};

class DemoFormScenario : public ::testing::Test, public TDemoForm {
 protected:
  DemoFormScenario() { ShowAndActivate(); }

  void ClickAt(gfx::TPoint p) {
    Display.Wait(1000);
    Display.Click(Form.Handle(), p.X, p.Y);
  }
};

TEST_F(DemoFormScenario, ClickingTheActionButtonTogglesTheActionAndShowsTheMessage) {
  ClickAt(CentreInForm(*Form.luGlassButton2));
  ASSERT_EQ(Display.Messages().size(), 1u);
  EXPECT_EQ(Display.Messages()[0].Text, kActionMessage);
  EXPECT_TRUE(Form.Action1->Checked());

  ClickAt(CentreInForm(*Form.luGlassButton2));
  EXPECT_EQ(Display.Messages().size(), 2u);
  EXPECT_FALSE(Form.Action1->Checked());
  // Toggling the action's checked state shows nowhere: the button keeps its own caption.
  EXPECT_EQ(Form.luGlassButton2->Caption(), "&Funny");
}

// Enter calls the click event directly, which is the action's handler: the message shows,
// the action does not run, so its checked state stays.
TEST_F(DemoFormScenario, EnterOnTheActionButtonShowsTheMessageWithoutToggling) {
  Form.luGlassButton2->SetFocus();
  ASSERT_EQ(FocusedName(), "luGlassButton2");
  Display.Key(Form.Handle(), host::VK_RETURN);
  ASSERT_EQ(Display.Messages().size(), 1u);
  EXPECT_EQ(Display.Messages()[0].Text, kActionMessage);
  EXPECT_FALSE(Form.Action1->Checked());
}

// luGlassButton7 is a two-part button without click event or menu: a press and release on
// either part fires nothing.
TEST_F(DemoFormScenario, TwoPartButtonWithoutHandlersFiresNothingOnEitherPart) {
  lu::TluGlassButton& button = *Form.luGlassButton7;
  const std::vector<std::pair<const char*, int>> parts = {{"main part", button.Width() - 20 - 10},
                                                          {"drop-down part", button.Width() - 10}};
  for (const auto& [part, x] : parts) {
    SCOPED_TRACE(part);
    ClickAt(InForm(button, x, button.Height() / 2));
    EXPECT_EQ(FocusedName(), "luGlassButton7");
  }
  EXPECT_TRUE(Display.Messages().empty());
  EXPECT_TRUE(Display.Menus().empty());
  EXPECT_FALSE(Form.Action1->Checked());
}

// Held down, luGlassButton7 tints only the pressed part towards ColorDown (silver); the other
// part keeps the face colour (red and green 0xFF). The lower rows are tinted evenly, so a
// pixel there shows which colour its part received.
TEST_F(DemoFormScenario, TwoPartButtonShowsColorDownOnThePressedPartOnly) {
  lu::TluGlassButton& button = *Form.luGlassButton7;
  const int y = button.Height() - 4;
  const gfx::TPoint mainPixel = InForm(button, 5, y);
  const gfx::TPoint dropDownPixel = InForm(button, button.Width() - 5, y);
  const auto redAt = [this](gfx::TPoint p) { return Form.Screen().Rows().Row(p.Y)[p.X].R; };
  const auto pressedRed = [&](int x) {
    const gfx::TPoint at = InForm(button, x, button.Height() / 2);
    Display.Wait(1000);
    Display.Press(Form.Handle(), host::TMouseButton::mbLeft, at.X, at.Y);
    const std::pair<int, int> red{redAt(mainPixel), redAt(dropDownPixel)};
    Display.Release(Form.Handle(), host::TMouseButton::mbLeft, at.X, at.Y);
    return red;
  };
  const auto [mainWhenMain, dropWhenMain] = pressedRed(button.Width() - 20);
  const auto [mainWhenDrop, dropWhenDrop] = pressedRed(button.Width() - 19);
  EXPECT_LT(mainWhenMain, mainWhenDrop);
  EXPECT_LT(dropWhenDrop, dropWhenMain);
  EXPECT_TRUE(Display.Messages().empty());
  EXPECT_TRUE(Display.Menus().empty());
}

// A flat button at rest shows what its parent paints beneath it: on the translucent inner
// panel that is the panel's gradient blended over the outer panel's picture.
TEST_F(DemoFormScenario, FlatButtonOnTheInnerPanelShowsThatPanelBlendedOverThePicture) {
  lu::TluGlassButton& button = *Form.luGlassButton21;
  lu::TluVistaPanel& panel = *Form.luVistaPanel5;
  host::TBitmap expected(panel.Width(), panel.Height());
  panel.Perform(host::WM_PAINT, reinterpret_cast<host::WPARAM>(expected.Handle()), 0);
  const gfx::TPixelRows screen = Form.Screen().Rows();
  const gfx::TPoint origin = InForm(button, 0, 0);
  for (const gfx::TPoint corner : {gfx::TPoint{0, 0}, gfx::TPoint{button.Width() - 1, button.Height() - 1}}) {
    const gfx::TRGB24 shown = screen.Row(origin.Y + corner.Y)[origin.X + corner.X];
    EXPECT_EQ(shown, expected.ScanLine(button.Top() + corner.Y)[button.Left() + corner.X]);
  }
}

// Pointer input over a disabled button goes to the panel beneath it, and a disabled button
// never has the focus that keys go to.
TEST_F(DemoFormScenario, DisabledButtonsGetNoInput) {
  TEventRecorder recorder;
  const std::vector<lu::TluGlassButton*> disabled = {Form.luGlassButton10, Form.luGlassButton11};
  for (lu::TluGlassButton* button : disabled) {
    recorder.Watch(*button);
    button->OnClick = host::TNotifyEvent::Bind(&recorder, &TEventRecorder::Clicked);
  }
  for (lu::TluGlassButton* button : disabled) {
    SCOPED_TRACE(button->Name());
    const gfx::TPoint centre = CentreInForm(*button);
    Display.MovePointer(Form.Handle(), centre.X, centre.Y);
    ClickAt(centre);
    Display.Wait(1000);
    Display.DoubleClick(Form.Handle(), centre.X, centre.Y);
    Display.Key(Form.Handle(), host::VK_RETURN);
    Display.Key(Form.Handle(), host::VK_DOWN);
    EXPECT_NE(Focused(), button);
  }
  EXPECT_EQ(recorder.Events, std::vector<std::string>{});
  EXPECT_TRUE(Display.Messages().empty());
  for (lu::TluGlassButton* button : disabled) {
    button->OnClick = {};
    button->OnMouseDown = {};
    button->OnMouseUp = {};
    button->OnKeyDown = {};
    button->OnEnter = {};
  }
}

TEST_F(DemoFormScenario, DropDownPartOfTheMenuButtonOpensItsMenuUnderTheButton) {
  lu::TluGlassButton& button = *Form.luGlassButton5;
  ClickAt(InForm(button, button.Width() - 10, button.Height() / 2));
  ASSERT_EQ(Display.Menus().size(), 1u);
  const host::TPopupMenuRequest& menu = Display.Menus()[0].Request;
  EXPECT_EQ(menu.MenuName, "pm1");
  EXPECT_EQ(menu.ScreenPoint, button.ClientToScreen({0, button.Height()}));
  std::vector<std::string> captions;
  for (const host::TPopupMenuItemView& item : menu.Items) captions.push_back(item.Caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"This ", "is", "just", "a", "test"}));
  EXPECT_TRUE(Display.Messages().empty());
}

}  // namespace
}  // namespace glassapp::testing
