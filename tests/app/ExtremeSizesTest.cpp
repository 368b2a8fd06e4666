// Controls at the extremes of the sizes the reader accepts paint without failing: the full
// side length, the thinnest shapes, far from their parent's origin, each through a paint
// cycle, a hover and a press that renders at once.
#include <gtest/gtest.h>

#include <string>

#include "host/streaming/FormReader.h"
#include "tests/app/DemoFormFixture.h"

namespace glassapp::testing {
namespace {

// The panel and the button both take these four numbers, so an offset counts twice for the button.
// Placed at MaxControlCoordinate on a panel that sits at the same coordinate, it is about twice
// that far from the form's origin.
struct TShape {
  int Left, Top, Width, Height;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TShape. A failing case then names its shape instead of dumping bytes.
void PrintTo(const TShape& s, std::ostream* out) { *out << s.Width << " x " << s.Height << " at " << s.Left << "," << s.Top; }

class ExtremeSizes : public ::testing::TestWithParam<TShape> {};

TEST_P(ExtremeSizes, PaintWithoutFailing) {
  const TShape& s = GetParam();
  const std::string place = "    Left = " + std::to_string(s.Left) + "\n    Top = " + std::to_string(s.Top) +
                            "\n    Width = " + std::to_string(s.Width) + "\n    Height = " + std::to_string(s.Height) + "\n";
  const std::string text = "object F: TForm\n  ClientWidth = 200\n  ClientHeight = 120\n"
                           "  object P: TluVistaPanel\n" + place + "    Style = vgGlass\n    Opacity = 100\n"
                           "    object B: TluGlassButton\n" + place +
                           "      Caption = 'A caption'\n      ShadowStyle = ssGlow\n      Glossy = True\n"
                           "      DuoStyle = True\n    end\n  end\nend\n";
  TDemoApp app;
  host::TComponent* root = host::CreateFormFromText(app.Registry, text, app.App, "extreme.form");
  auto& form = dynamic_cast<host::TCustomForm&>(*root);
  app.App.RegisterForm(&form);
  form.Show();
  app.App.ProcessMessages();
  app.Display.Activate(form.Handle());
  // Near the first pixel, the middle, and the last pixel of the 200 by 120 client area.
  for (const gfx::TPoint p : {gfx::TPoint{1, 1}, gfx::TPoint{100, 60}, gfx::TPoint{199, 119}}) {
    app.Display.MovePointer(form.Handle(), p.X, p.Y);
    app.Display.Press(form.Handle(), host::TMouseButton::mbLeft, p.X, p.Y);
    app.Display.Release(form.Handle(), host::TMouseButton::mbLeft, p.X, p.Y);
    // Keeps the next press from counting as a double click.
    app.Display.Wait(1000);
  }
  // Tab goes first, so that Return can find a control with the focus.
  app.Display.Key(form.Handle(), host::VK_TAB);
  app.Display.Key(form.Handle(), host::VK_RETURN);
  host::TComponent::Free(&form);
}

// Left = 50 - MaxControlSide with the full width puts the panel's right edge at 50, and Top = -30
// with height 90 puts its bottom at 60. A 50 by 60 corner of a huge panel is therefore all that
// shows.
INSTANTIATE_TEST_SUITE_P(Shapes, ExtremeSizes,
                         ::testing::Values(TShape{0, 0, host::MaxControlSide, 40}, TShape{0, 0, 40, host::MaxControlSide},
                                           TShape{0, 0, host::MaxControlSide, 3}, TShape{0, 0, 3, host::MaxControlSide},
                                           TShape{0, 0, 1, 1}, TShape{0, 0, 0, 0},
                                           TShape{-host::MaxControlSide + 50, -30, host::MaxControlSide, 90},
                                           TShape{host::MaxControlCoordinate, host::MaxControlCoordinate, 50, 50},
                                           TShape{-host::MaxControlCoordinate, -host::MaxControlCoordinate, 50, 50}));

}  // namespace
}  // namespace glassapp::testing
