// A headless application with one shown form, for tests of the framework.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDisplay.h"
#include "host/drawing/Bitmap.h"
#include "host/window/Application.h"
#include "host/window/Controls.h"
#include "host/window/Forms.h"

namespace host::testing {

// The order of the members matters: App is built on Display and creates Form, so each needs the
// one above it. The form isn't shown until ShowAndActivate, which lets a test set up controls and
// the display first.
struct TFrameworkFixture {
  THeadlessDisplay Display;
  TApplication App{Display};
  TForm* Form = App.CreateForm<TForm>();

  TFrameworkFixture(int width = 200, int height = 150) {
    Form->SetBounds(10, 20, width, height);
    Form->SetColor(gfx::clWhite);
  }
  // Messages left by showing the form are handled before it is activated, so a test starts from a
  // form that has settled.
  void ShowAndActivate() {
    Form->Show();
    App.ProcessMessages();
    Display.Activate(Form->Handle());
  }
  // Takes pixels of the form's own screen, counted from its top left corner, so the valid range
  // grows when the form is scaled. Blue comes first: clRed reads back as {0, 0, 255}.
  gfx::TRGB24 ScreenPixel(int x, int y) { return Form->Screen().Rows().Row(y)[x]; }
};

// A windowed control that records what happens to it and paints itself in one colour.
class TProbeControl : public TCustomControl {
 public:
  explicit TProbeControl(TComponent* owner, gfx::TColor fill = gfx::clRed) : TCustomControl(owner), Fill(fill) {
    SetTabStop(true);
  }
  gfx::TColor Fill;
  std::vector<std::string> Log;
  int Paints = 0;

  // Logged before the inherited call, so whatever that call sets off comes later in the log. The
  // double click and the mouse button overrides below only log and don't call the inherited
  // method.
  void Click() override {
    Log.push_back("click");
    TCustomControl::Click();
  }
  void DblClick() override { Log.push_back("dblclick"); }
  void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
    // An entry reads "down", the button's number, then "x,y"; the second press of a double click
    // starts with "down2" instead.
    Log.push_back(std::string(s.Contains(TShiftFlag::ssDouble) ? "down2 " : "down ") +
                  std::to_string(static_cast<int>(b)) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseUp(TMouseButton b, TShiftState, int x, int y) override {
    Log.push_back("up " + std::to_string(static_cast<int>(b)) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  // Logs the chosen messages and passes every message on, so the control still behaves as usual.
  void WndProc(TMessage& m) override {
    switch (m.Msg) {
      case CM_MOUSEENTER: Log.push_back("enter"); break;
      case CM_MOUSELEAVE: Log.push_back("leave"); break;
      case WM_SETFOCUS: Log.push_back("setfocus"); break;
      case WM_KILLFOCUS: Log.push_back("killfocus"); break;
      case CM_SYSCOLORCHANGE: Log.push_back("syscolorchange"); break;
      case WM_USER + 1: Log.push_back("user " + std::to_string(m.WParam)); break;
      default: break;
    }
    TCustomControl::WndProc(m);
  }

 protected:
  void Paint() override {
    ++Paints;
    Canvas().Brush().SetColor(Fill);
    Canvas().FillRect(ClientRect());
  }
};

}  // namespace host::testing
