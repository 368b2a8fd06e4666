// The demo's main window built from its embedded description on a headless display.
#pragma once

#include <string>

#include "app/MainForm.h"
#include "app/Unit1.h"
#include "backends/headless/HeadlessDisplay.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"

namespace glassapp::testing {

// Brings up an application on a headless display, registers the demo's classes and loads the form,
// so that tests can drive it through input. The base struct is complete before the form's
// initialiser runs, so LoadForm1 gets a registry that is already filled. Tests that need focus or
// input call ShowAndActivate first.
struct TDemoApp {
  host::THeadlessDisplay Display;
  host::TApplication App{Display};
  host::TClassRegistry Registry;

  TDemoApp() { RegisterDemoClasses(Registry); }
};

struct TDemoForm : TDemoApp {
  TForm1& Form = LoadForm1(App, Registry);

  void ShowAndActivate() {
    Form.Show();
    App.ProcessMessages();
    Display.Activate(Form.Handle());
  }
  host::TWinControl* Focused() const { return App.FindControl(App.Focus()); }
  std::string FocusedName() const {
    const host::TWinControl* focused = Focused();
    return focused != nullptr ? focused->Name() : std::string("(none)");
  }
  // The centre of a control in the form's client coordinates.
  gfx::TPoint CentreInForm(const host::TControl& control) const {
    // Going through screen coordinates makes this work for controls nested in panels too, where
    // Left and Top are relative to the panel.
    const gfx::TPoint origin = Form.ScreenToClient(control.ClientToScreen({0, 0}));
    return {origin.X + control.Width() / 2, origin.Y + control.Height() / 2};
  }
  gfx::TPoint InForm(const host::TControl& control, int x, int y) const {
    const gfx::TPoint origin = Form.ScreenToClient(control.ClientToScreen({0, 0}));
    return {origin.X + x, origin.Y + y};
  }
};

}  // namespace glassapp::testing
