// GDK key values as the framework's virtual keys, and the keys GTK itself moves the focus with
// or activates a button on. GDK 3 and GDK 4 give their keys the same values, so both GTK
// displays share this table; each compiles it against its own GDK's key names.
#pragma once

#include <gdk/gdkkeysyms.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "host/core/Messages.h"

namespace host::gdkkeys {

struct TMappedKey {
  std::uint16_t Key = 0;
  // The key value already implies Shift (ISO_Left_Tab is Shift+Tab).
  bool ImpliesShift = false;
};

inline constexpr std::uint16_t VK_0 = 0x30;
inline constexpr std::uint16_t VK_A = 0x41;

inline constexpr std::array<std::pair<unsigned, std::uint16_t>, 37> NamedKeys{{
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

// The virtual key for a GDK key value, or nothing for keys the framework has no code for.
inline std::optional<TMappedKey> VirtualKeyFromKeyval(unsigned keyval) {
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

// The keys GTK moves the focus with (Tab and the arrows).
inline bool MovesFocus(unsigned keyval) {
  switch (keyval) {
    case GDK_KEY_Tab: case GDK_KEY_ISO_Left_Tab: case GDK_KEY_KP_Tab:
    case GDK_KEY_Left: case GDK_KEY_Right: case GDK_KEY_Up: case GDK_KEY_Down:
    case GDK_KEY_KP_Left: case GDK_KEY_KP_Right: case GDK_KEY_KP_Up: case GDK_KEY_KP_Down:
      return true;
    default:
      return false;
  }
}

// The keys a GTK button activates on; others go to the window but on to GTK as well.
inline bool Activates(unsigned keyval) {
  return keyval == GDK_KEY_space || keyval == GDK_KEY_KP_Space || keyval == GDK_KEY_Return ||
         keyval == GDK_KEY_ISO_Enter || keyval == GDK_KEY_KP_Enter;
}

}  // namespace host::gdkkeys
