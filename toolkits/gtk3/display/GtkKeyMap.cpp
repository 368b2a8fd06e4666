#include "toolkits/gtk3/display/GtkKeyMap.h"

#include <gdk/gdk.h>

#include <array>
#include <utility>

#include "host/core/Messages.h"

namespace host::gtk {
namespace {

constexpr std::uint16_t VK_0 = 0x30;
constexpr std::uint16_t VK_A = 0x41;

constexpr std::array<std::pair<unsigned, std::uint16_t>, 37> NamedKeys{{
    {GDK_KEY_Return, VK_RETURN},     {GDK_KEY_KP_Enter, VK_RETURN},  {GDK_KEY_ISO_Enter, VK_RETURN},
    {GDK_KEY_Tab, VK_TAB},           {GDK_KEY_Escape, VK_ESCAPE},    {GDK_KEY_space, VK_SPACE},
    {GDK_KEY_KP_Space, VK_SPACE},    {GDK_KEY_BackSpace, VK_BACK},   {GDK_KEY_Delete, VK_DELETE},
    {GDK_KEY_KP_Delete, VK_DELETE},  {GDK_KEY_Insert, VK_INSERT},    {GDK_KEY_KP_Insert, VK_INSERT},
    {GDK_KEY_Left, VK_LEFT},         {GDK_KEY_KP_Left, VK_LEFT},     {GDK_KEY_Right, VK_RIGHT},
    {GDK_KEY_KP_Right, VK_RIGHT},    {GDK_KEY_Up, VK_UP},            {GDK_KEY_KP_Up, VK_UP},
    {GDK_KEY_Down, VK_DOWN},         {GDK_KEY_KP_Down, VK_DOWN},     {GDK_KEY_Home, VK_HOME},
    {GDK_KEY_KP_Home, VK_HOME},      {GDK_KEY_End, VK_END},          {GDK_KEY_KP_End, VK_END},
    {GDK_KEY_Page_Up, VK_PRIOR},     {GDK_KEY_KP_Page_Up, VK_PRIOR}, {GDK_KEY_Page_Down, VK_NEXT},
    {GDK_KEY_KP_Page_Down, VK_NEXT}, {GDK_KEY_Shift_L, VK_SHIFT},    {GDK_KEY_Shift_R, VK_SHIFT},
    {GDK_KEY_Control_L, VK_CONTROL}, {GDK_KEY_Control_R, VK_CONTROL}, {GDK_KEY_Alt_L, VK_MENU},
    {GDK_KEY_Alt_R, VK_MENU},        {GDK_KEY_Meta_L, VK_MENU},      {GDK_KEY_Meta_R, VK_MENU},
    {GDK_KEY_ISO_Level3_Shift, VK_MENU},
}};

bool IsModifierKey(std::uint16_t key) { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU; }

TShiftFlag ModifierFlag(std::uint16_t key) {
  return key == VK_SHIFT ? TShiftFlag::ssShift : key == VK_CONTROL ? TShiftFlag::ssCtrl : TShiftFlag::ssAlt;
}

}  // namespace

std::optional<TMappedKey> VirtualKeyFromKeyval(unsigned keyval) {
  if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z)
    return TMappedKey{static_cast<std::uint16_t>(VK_A + (keyval - GDK_KEY_a)), false};
  if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z)
    return TMappedKey{static_cast<std::uint16_t>(VK_A + (keyval - GDK_KEY_A)), false};
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9)
    return TMappedKey{static_cast<std::uint16_t>(VK_0 + (keyval - GDK_KEY_0)), false};
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12)
    return TMappedKey{static_cast<std::uint16_t>(VK_F1 + (keyval - GDK_KEY_F1)), false};
  if (keyval == GDK_KEY_ISO_Left_Tab) return TMappedKey{VK_TAB, true};
  for (const auto& [value, key] : NamedKeys)
    if (value == keyval) return TMappedKey{key, false};
  return std::nullopt;
}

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
  state.Exclude(TShiftFlag::ssLeft);
  state.Exclude(TShiftFlag::ssMiddle);
  state.Exclude(TShiftFlag::ssRight);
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
