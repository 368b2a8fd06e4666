/*
 * Builds TInputEvent records from the values GDK reports and keeps nothing between calls. Each
 * builder starts from MakeEvent; those with a pointer position go through MakePointerEvent, which
 * scales the coordinates and turns the modifier mask into a TShiftState. GDK's mask describes the
 * moment before the event, so button releases and keys correct it afterwards. Builders that may
 * have nothing to report return an empty optional, which the caller must check before delivering.
 */
#include "toolkits/gtk4/display/Gtk4Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "host/core/Messages.h"
#include "toolkits/gdk/GdkKeys.h"

namespace host::gtk4 {
namespace {

using Kind = TInputEvent::Kind;
constexpr int WheelStep = 120;
using gdkkeys::TMappedKey;
using gdkkeys::VirtualKeyFromKeyval;

bool IsModifierKey(std::uint16_t key) { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU; }

// Anything but Shift and Control comes out as Alt, so a key has to pass IsModifierKey first.
TShiftFlag ModifierFlag(std::uint16_t key) {
  return key == VK_SHIFT ? TShiftFlag::ssShift : key == VK_CONTROL ? TShiftFlag::ssCtrl : TShiftFlag::ssAlt;
}

TShiftFlag ButtonFlag(TMouseButton button) {
  return button == TMouseButton::mbLeft    ? TShiftFlag::ssLeft
         : button == TMouseButton::mbRight ? TShiftFlag::ssRight
                                           : TShiftFlag::ssMiddle;
}

// Focus, resize and scale events leave time at 0, since their builders take no timestamp.
TInputEvent MakeEvent(Kind kind, TWindowHandle window, std::uint32_t time = 0) {
  TInputEvent event;
  event.What = kind;
  event.Window = window;
  event.TimeMs = time;
  return event;
}

TInputEvent MakePointerEvent(Kind kind, TWindowHandle window, int scale, double x, double y, GdkModifierType state,
                             std::uint32_t time) {
  TInputEvent event = MakeEvent(kind, window, time);
  event.X = DeviceCoordinate(x, scale);
  event.Y = DeviceCoordinate(y, scale);
  event.Shift = ShiftStateFromModifiers(state);
  return event;
}

}  // namespace

TShiftState ShiftStateFromModifiers(GdkModifierType modifiers) {
  TShiftState state;
  if (modifiers & GDK_SHIFT_MASK) state.Include(TShiftFlag::ssShift);
  if (modifiers & GDK_CONTROL_MASK) state.Include(TShiftFlag::ssCtrl);
  if (modifiers & GDK_ALT_MASK) state.Include(TShiftFlag::ssAlt);
  if (modifiers & GDK_BUTTON1_MASK) state.Include(TShiftFlag::ssLeft);
  if (modifiers & GDK_BUTTON2_MASK) state.Include(TShiftFlag::ssMiddle);
  if (modifiers & GDK_BUTTON3_MASK) state.Include(TShiftFlag::ssRight);
  return state;
}

TInputEvent PointerMoveEvent(TWindowHandle window, int scale, double x, double y, GdkModifierType state,
                             std::uint32_t time) {
  return MakePointerEvent(Kind::PointerMove, window, scale, x, y, state, time);
}

TInputEvent PointerLeaveEvent(TWindowHandle window, std::uint32_t time) {
  return MakeEvent(Kind::PointerLeave, window, time);
}

std::optional<TInputEvent> ButtonEvent(TWindowHandle window, int scale, unsigned button, bool pressed, double x,
                                       double y, GdkModifierType state, std::uint32_t time) {
  TMouseButton which;
  switch (button) {
    case 1: which = TMouseButton::mbLeft; break;
    case 2: which = TMouseButton::mbMiddle; break;
    case 3: which = TMouseButton::mbRight; break;
    default: return std::nullopt;
  }
  TInputEvent event = MakePointerEvent(pressed ? Kind::ButtonDown : Kind::ButtonUp, window, scale, x, y, state, time);
  event.Button = which;
  // The mask holds the buttons down before the event: the released one no longer counts.
  if (!pressed) event.Shift.Exclude(ButtonFlag(which));
  return event;
}

std::optional<TInputEvent> WheelEvent(TWindowHandle window, int scale, double dy, double x, double y,
                                      GdkModifierType state, std::uint32_t time) {
  TInputEvent event = MakePointerEvent(Kind::Wheel, window, scale, x, y, state, time);
  // WheelDelta has the opposite sign to dy: dy 1 gives -120, dy -0.5 gives 60. The clamp bounds
  // the product at 120,000,000, which fits an int, and a NaN or infinite dy counts as 0 because
  // lround has no usable result for it.
  event.WheelDelta = std::isfinite(dy) ? static_cast<int>(std::lround(std::clamp(-dy, -1e6, 1e6) * WheelStep)) : 0;
  // A turn that rounds to 0 is dropped, not added to the next one: dy 0.004 gives -0.48 and so no
  // event.
  if (event.WheelDelta == 0) return std::nullopt;
  return event;
}

std::optional<TInputEvent> KeyEvent(TWindowHandle window, unsigned keyval, GdkModifierType state, bool pressed,
                                    std::uint32_t time) {
  const std::optional<TMappedKey> mapped = VirtualKeyFromKeyval(keyval);
  if (!mapped) return std::nullopt;
  TInputEvent event = MakeEvent(pressed ? Kind::KeyDown : Kind::KeyUp, window, time);
  event.Key = mapped->Key;
  event.Shift = ShiftStateFromModifiers(state);
  // Held mouse buttons are in the mask too, but a key event reports only Shift, Ctrl and Alt.
  event.Shift.Exclude(TShiftFlag::ssLeft);
  event.Shift.Exclude(TShiftFlag::ssMiddle);
  event.Shift.Exclude(TShiftFlag::ssRight);
  // The mapping can ask for Shift even when the mask lacks it. This comes before the modifier
  // step, whose exclusion on release has the last word.
  if (mapped->ImpliesShift) event.Shift.Include(TShiftFlag::ssShift);
  // The mask is the state before the event: a modifier key counts itself while it is down.
  if (IsModifierKey(mapped->Key)) {
    if (pressed)
      event.Shift.Include(ModifierFlag(mapped->Key));
    else
      event.Shift.Exclude(ModifierFlag(mapped->Key));
  }
  return event;
}

TInputEvent FocusEvent(TWindowHandle window, bool in) { return MakeEvent(in ? Kind::Activate : Kind::Deactivate, window); }

TInputEvent ResizeEvent(TWindowHandle window, int width, int height) {
  // X and Y carry the size as given; the caller has already multiplied it by the scale.
  TInputEvent event = MakeEvent(Kind::Resize, window);
  event.X = width;
  event.Y = height;
  return event;
}

TInputEvent ScaleEvent(TWindowHandle window, int pixelsPerInch) {
  TInputEvent event = MakeEvent(Kind::ScaleChanged, window);
  event.X = pixelsPerInch;
  return event;
}

}  // namespace host::gtk4
