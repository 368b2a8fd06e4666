// The one translation of GDK input into the port's events, as top-level windows and widgets
// both use it: what each event becomes and whether GTK's own handling of it stops.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "toolkits/gtk3/display/GtkInput.h"

namespace host::gtk {
namespace {

using Kind = TInputEvent::Kind;
// A nonzero handle, so that a translation that leaves the window unset is noticed.
constexpr TWindowHandle Window = 7;

// GdkEvent is a union whose structures all begin with the type, so setting it through one member
// fixes which member the translation may read. The same holds for the builders below.
GdkEvent Button(GdkEventType type, guint button, double x, double y, guint state = 0) {
  GdkEvent event{};
  event.button.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  event.button.state = state;
  event.button.time = 1234;
  return event;
}

// GDK gives deltaY a meaning for GDK_SCROLL_SMOOTH; the stepped directions carry their movement in
// the direction itself.
GdkEvent Scroll(GdkScrollDirection direction, double deltaY = 0) {
  GdkEvent event{};
  event.scroll.type = GDK_SCROLL;
  event.scroll.direction = direction;
  event.scroll.delta_y = deltaY;
  event.scroll.x = 3;
  event.scroll.y = 4;
  return event;
}

// The mode tells real pointer movement from crossings made by a grab, and the detail tells whether
// the pointer merely went into a child window. Both decide whether an event comes out.
GdkEvent Crossing(GdkEventType type, GdkCrossingMode mode, GdkNotifyType detail = GDK_NOTIFY_ANCESTOR) {
  GdkEvent event{};
  event.crossing.type = type;
  event.crossing.mode = mode;
  event.crossing.detail = detail;
  event.crossing.x = 5;
  event.crossing.y = 6;
  return event;
}

GdkEvent Key(GdkEventType type, guint keyval) {
  GdkEvent event{};
  event.key.type = type;
  event.key.keyval = keyval;
  return event;
}

GdkEvent Focus(bool in) {
  GdkEvent event{};
  event.focus_change.type = GDK_FOCUS_CHANGE;
  event.focus_change.in = in ? 1 : 0;
  return event;
}

// Whether an event comes out and whether GTK stops are separate answers: a double press yields no
// event yet stops, while a wheel step yields one and lets GTK go on.
TEST(GtkInput, EachEventBecomesItsPortEvent) {
  struct Case {
    std::string Name;
    GdkEvent Event;
    int Scale;
    std::optional<Kind> Expected;
    // The value for GTK's signal handler: TRUE ends the handling there, FALSE passes the event on
    // to GTK and the containers.
    gboolean Stop;
  };
  const Case cases[] = {
      {"press", Button(GDK_BUTTON_PRESS, 1, 10.5, 20), 1, Kind::ButtonDown, TRUE},
      {"press at scale 2", Button(GDK_BUTTON_PRESS, 3, 10.5, 20), 2, Kind::ButtonDown, TRUE},
      {"release", Button(GDK_BUTTON_RELEASE, 1, 1, 1, GDK_BUTTON1_MASK), 1, Kind::ButtonUp, TRUE},
      // The framework tells double clicks from the press times itself.
      {"double press", Button(GDK_2BUTTON_PRESS, 1, 1, 1), 1, std::nullopt, TRUE},
      {"a fourth button", Button(GDK_BUTTON_PRESS, 8, 1, 1), 1, std::nullopt, FALSE},
      // Containers around a widget still scroll.
      {"wheel up", Scroll(GDK_SCROLL_UP), 1, Kind::Wheel, FALSE},
      {"smooth wheel", Scroll(GDK_SCROLL_SMOOTH, 0.5), 1, Kind::Wheel, FALSE},
      {"no wheel movement", Scroll(GDK_SCROLL_SMOOTH, 0), 1, std::nullopt, FALSE},
      {"sideways", Scroll(GDK_SCROLL_LEFT), 1, std::nullopt, FALSE},
      {"enter", Crossing(GDK_ENTER_NOTIFY, GDK_CROSSING_NORMAL), 1, Kind::PointerMove, FALSE},
      {"a menu's grab ends", Crossing(GDK_ENTER_NOTIFY, GDK_CROSSING_UNGRAB), 1, std::nullopt, FALSE},
      {"leave", Crossing(GDK_LEAVE_NOTIFY, GDK_CROSSING_NORMAL), 1, Kind::PointerLeave, FALSE},
      {"a grab begins", Crossing(GDK_LEAVE_NOTIFY, GDK_CROSSING_GTK_GRAB), 1, std::nullopt, FALSE},
      {"into a child window", Crossing(GDK_LEAVE_NOTIFY, GDK_CROSSING_NORMAL, GDK_NOTIFY_INFERIOR), 1, std::nullopt,
       FALSE},
      {"key down", Key(GDK_KEY_PRESS, GDK_KEY_Return), 1, Kind::KeyDown, TRUE},
      {"key up", Key(GDK_KEY_RELEASE, GDK_KEY_a), 1, Kind::KeyUp, TRUE},
      {"a key without a code", Key(GDK_KEY_PRESS, GDK_KEY_VoidSymbol), 1, std::nullopt, FALSE},
      {"focus in", Focus(true), 1, Kind::Activate, FALSE},
      {"focus out", Focus(false), 1, Kind::Deactivate, FALSE},
  };
  for (const Case& c : cases) {
    const TGdkTranslation translated = TranslateEvent(c.Event, Window, c.Scale);
    EXPECT_EQ(translated.Stop, c.Stop) << c.Name;
    // Must be an assertion: past it both optionals are filled or both are empty, so the check
    // below covers the dereference of Expected too.
    ASSERT_EQ(translated.Event.has_value(), c.Expected.has_value()) << c.Name;
    if (!translated.Event) continue;
    EXPECT_EQ(translated.Event->What, *c.Expected) << c.Name;
    EXPECT_EQ(translated.Event->Window, Window) << c.Name;
  }
}

TEST(GtkInput, PointsAreDevicePixelsAndAReleasedButtonNoLongerCounts) {
  // Scale 2 turns the logical point (10.5, 20) into the device pixel (21, 40), so the half pixel
  // has to survive until after the multiplication.
  const TGdkTranslation press = TranslateEvent(Button(GDK_BUTTON_PRESS, 3, 10.5, 20), Window, 2);
  ASSERT_TRUE(press.Event);
  EXPECT_EQ(press.Event->X, 21);
  EXPECT_EQ(press.Event->Y, 40);
  EXPECT_EQ(press.Event->Button, TMouseButton::mbRight);
  EXPECT_EQ(press.Event->TimeMs, 1234u);

  // GDK's state on a release still includes the button being released, as it describes the moment
  // before. That button must be taken out while the held Shift stays.
  const TGdkTranslation release =
      TranslateEvent(Button(GDK_BUTTON_RELEASE, 1, 1, 1, GDK_BUTTON1_MASK | GDK_SHIFT_MASK), Window, 1);
  ASSERT_TRUE(release.Event);
  EXPECT_FALSE(release.Event->Shift.Contains(TShiftFlag::ssLeft));
  EXPECT_TRUE(release.Event->Shift.Contains(TShiftFlag::ssShift));

  // GDK counts downward scrolling as positive and the port's wheel delta counts it as negative,
  // with 120 to a full step: 0.5 × -120 = -60.
  const TGdkTranslation smooth = TranslateEvent(Scroll(GDK_SCROLL_SMOOTH, 0.5), Window, 1);
  ASSERT_TRUE(smooth.Event);
  EXPECT_EQ(smooth.Event->WheelDelta, -60);
}

}  // namespace
}  // namespace host::gtk
