/*
 * Translates GDK events into the framework's input events and keeps no state between calls.
 * TranslateEvent picks a helper by event type, and the result pairs an optional event with the
 * value the signal handler returns to GTK. The two are independent: an event can be stopped
 * without being reported, or reported and still left to GTK. The remaining builders make events
 * that have no GDK translation here, and put their sizes or resolution into the X and Y fields.
 */
#include "toolkits/gtk3/display/GtkInput.h"

#include <cmath>

#include "toolkits/gtk3/display/GtkKeyMap.h"
#include "toolkits/gdk/GdkScale.h"

namespace host::gtk {
namespace {

using Kind = TInputEvent::Kind;
// The delta of one discrete scroll step; smooth scrolling gives fractions or multiples of it.
constexpr int WheelStep = 120;

// Buttons beyond the first three, such as the side buttons of a mouse, have no counterpart and
// yield no event.
std::optional<TMouseButton> MouseButton(guint button) {
  switch (button) {
    case 1: return TMouseButton::mbLeft;
    case 2: return TMouseButton::mbMiddle;
    case 3: return TMouseButton::mbRight;
    default: return std::nullopt;
  }
}

TShiftFlag ButtonFlag(TMouseButton button) {
  return button == TMouseButton::mbLeft    ? TShiftFlag::ssLeft
         : button == TMouseButton::mbRight ? TShiftFlag::ssRight
                                           : TShiftFlag::ssMiddle;
}

TInputEvent MakeEvent(Kind kind, TWindowHandle window) {
  TInputEvent event;
  event.What = kind;
  event.Window = window;
  return event;
}

// An event at a point of the window, with the modifiers and time GDK reported.
TInputEvent MakePointerEvent(Kind kind, TWindowHandle window, int scale, double x, double y, guint state,
                             guint32 time) {
  TInputEvent event = MakeEvent(kind, window);
  // GDK reports logical positions, the form works in device pixels: x = 10 at scale 2 becomes 20.
  event.X = DeviceCoordinate(x, scale);
  event.Y = DeviceCoordinate(y, scale);
  event.Shift = ShiftStateFromModifiers(state);
  event.TimeMs = time;
  return event;
}

TGdkTranslation Button(const GdkEventButton& button, TWindowHandle window, int scale) {
  // For a double click GDK sends an ordinary press and then an extra GDK_2BUTTON_PRESS for the
  // same click. The extra one is stopped unreported, so one physical press gives one ButtonDown.
  if (button.type != GDK_BUTTON_PRESS && button.type != GDK_BUTTON_RELEASE) return {std::nullopt, TRUE};
  const std::optional<TMouseButton> which = MouseButton(button.button);
  if (!which) return {};
  const bool release = button.type == GDK_BUTTON_RELEASE;
  TInputEvent event =
      MakePointerEvent(release ? Kind::ButtonUp : Kind::ButtonDown, window, scale, button.x, button.y, button.state,
                       button.time);
  event.Button = *which;
  // The mask holds the buttons down before the event: the released one no longer counts.
  if (release) event.Shift.Exclude(ButtonFlag(*which));
  return {event, TRUE};
}

TGdkTranslation Scroll(const GdkEventScroll& scroll, TWindowHandle window, int scale) {
  TInputEvent event = MakePointerEvent(Kind::Wheel, window, scale, scroll.x, scroll.y, scroll.state, scroll.time);
  switch (scroll.direction) {
    case GDK_SCROLL_UP: event.WheelDelta = WheelStep; break;
    case GDK_SCROLL_DOWN: event.WheelDelta = -WheelStep; break;
    // GDK counts downward scrolling as positive, the wheel delta counts upward, hence the minus: a
    // delta_y of 0.5 gives -60.
    case GDK_SCROLL_SMOOTH: event.WheelDelta = static_cast<int>(std::lround(-scroll.delta_y * WheelStep)); break;
    // Horizontal steps, left and right, are not reported.
    default: return {};
  }
  // Smooth events can round to nothing: a delta_y of 0.004 is 0.48 of a unit and becomes 0, as
  // does a purely horizontal movement.
  if (event.WheelDelta == 0) return {};
  return {event, FALSE};
}

// Only crossings made by the pointer itself count. Those caused by a grab starting or ending are
// dropped, and so is a leave with detail GDK_NOTIFY_INFERIOR, where the pointer went into a child
// window and is still inside this one.
TGdkTranslation Crossing(const GdkEventCrossing& crossing, TWindowHandle window, int scale) {
  if (crossing.type == GDK_ENTER_NOTIFY) {
    // Entering is reported as a move to the entry point, so hover state follows at once.
    if (crossing.mode == GDK_CROSSING_UNGRAB || crossing.mode == GDK_CROSSING_GTK_UNGRAB) return {};
    return {MakePointerEvent(Kind::PointerMove, window, scale, crossing.x, crossing.y, crossing.state, crossing.time),
            FALSE};
  }
  // A grab takes the pointer away without it leaving the window.
  if (crossing.mode == GDK_CROSSING_GRAB || crossing.mode == GDK_CROSSING_GTK_GRAB ||
      crossing.detail == GDK_NOTIFY_INFERIOR)
    return {};
  TInputEvent event = MakeEvent(Kind::PointerLeave, window);
  event.TimeMs = crossing.time;
  return {event, FALSE};
}

TGdkTranslation Key(const GdkEventKey& key, TWindowHandle window) {
  const std::optional<TMappedKey> mapped = VirtualKeyFromKeyval(key.keyval);
  if (!mapped) return {};
  // Held keys repeat as further presses, each one a key-down.
  const bool pressed = key.type == GDK_KEY_PRESS;
  TInputEvent event = MakeEvent(pressed ? Kind::KeyDown : Kind::KeyUp, window);
  event.Key = mapped->Key;
  // GDK's state describes the modifiers before this event, so pressing Shift arrives without Shift
  // in the mask. The key and its direction are passed along for that reason.
  event.Shift = KeyEventShiftState(key.state, *mapped, pressed);
  event.TimeMs = key.time;
  // A mapped key stops here, so GTK's own key handling, such as moving the focus with Tab, does
  // not act on it as well.
  return {event, TRUE};
}

}  // namespace

TGdkTranslation TranslateEvent(const GdkEvent& event, TWindowHandle window, int scale) {
  switch (event.type) {
    case GDK_MOTION_NOTIFY: {
      const GdkEventMotion& motion = event.motion;
      return {MakePointerEvent(Kind::PointerMove, window, scale, motion.x, motion.y, motion.state, motion.time), TRUE};
    }
    // The double and triple presses must go to Button too, which stops them there.
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE: return Button(event.button, window, scale);
    case GDK_SCROLL: return Scroll(event.scroll, window, scale);
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY: return Crossing(event.crossing, window, scale);
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE: return Key(event.key, window);
    case GDK_FOCUS_CHANGE:
      // FALSE lets GTK go on with its own focus handling for the window.
      return {MakeEvent(event.focus_change.in ? Kind::Activate : Kind::Deactivate, window), FALSE};
    default: return {};
  }
}

// X and Y carry the new client size in device pixels here, not a position.
TInputEvent ResizeEvent(TWindowHandle window, int width, int height) {
  TInputEvent event = MakeEvent(Kind::Resize, window);
  event.X = width;
  event.Y = height;
  return event;
}

// X carries the resolution; Y keeps its default.
TInputEvent ScaleEvent(TWindowHandle window, int pixelsPerInch) {
  TInputEvent event = MakeEvent(Kind::ScaleChanged, window);
  event.X = pixelsPerInch;
  return event;
}

TInputEvent CloseEvent(TWindowHandle window) { return MakeEvent(Kind::Close, window); }

}  // namespace host::gtk
