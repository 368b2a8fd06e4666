/*
 * Turns a GDK modifier mask into the framework's shift state; for a key event the result is then
 * corrected for the key itself.
 */
#include "toolkits/gtk3/display/GtkKeyMap.h"

#include <gdk/gdk.h>

#include "host/core/Messages.h"

namespace host::gtk {
namespace {

bool IsModifierKey(std::uint16_t key) { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU; }

// Whatever is neither Shift nor Control comes out as Alt, so the caller asks IsModifierKey first.
TShiftFlag ModifierFlag(std::uint16_t key) {
  return key == VK_SHIFT ? TShiftFlag::ssShift : key == VK_CONTROL ? TShiftFlag::ssCtrl : TShiftFlag::ssAlt;
}

}  // namespace

TShiftState ShiftStateFromModifiers(unsigned modifiers) {
  TShiftState state;
  if (modifiers & GDK_SHIFT_MASK) state.Include(TShiftFlag::ssShift);
  if (modifiers & GDK_CONTROL_MASK) state.Include(TShiftFlag::ssCtrl);
  if (modifiers & GDK_MOD1_MASK) state.Include(TShiftFlag::ssAlt);
  if (modifiers & GDK_BUTTON1_MASK) state.Include(TShiftFlag::ssLeft);
  if (modifiers & GDK_BUTTON2_MASK) state.Include(TShiftFlag::ssMiddle);
  if (modifiers & GDK_BUTTON3_MASK) state.Include(TShiftFlag::ssRight);
  return state;
}

TShiftState KeyEventShiftState(unsigned modifiers, const TMappedKey& key, bool pressed) {
  TShiftState state = ShiftStateFromModifiers(modifiers);
  // A key event reports no mouse buttons, even when the mask holds them.
  state.Exclude(TShiftFlag::ssLeft);
  state.Exclude(TShiftFlag::ssMiddle);
  state.Exclude(TShiftFlag::ssRight);
  // This comes before the modifier step, so that releasing Shift itself still ends with ssShift
  // excluded.
  if (key.ImpliesShift) state.Include(TShiftFlag::ssShift);
  if (IsModifierKey(key.Key)) {
    if (pressed)
      state.Include(ModifierFlag(key.Key));
    else
      state.Exclude(ModifierFlag(key.Key));
  }
  return state;
}

}  // namespace host::gtk
