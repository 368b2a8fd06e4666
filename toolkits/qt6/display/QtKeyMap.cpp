/*
 * Translates Qt key codes into virtual-key codes, and Qt's modifier and button flags into one
 * shift state. Ranges that run in the same order on both sides are mapped by offset, the remaining
 * keys by a table search. A key found in neither gives no value, and TQtWindowHost::Deliver then
 * leaves the event to its caller.
 */
#include "toolkits/qt6/display/QtKeyMap.h"

#include <array>
#include <utility>

#include "host/core/Messages.h"

namespace host::qt {
namespace {

constexpr std::uint16_t VK_0 = 0x30;
constexpr std::uint16_t VK_A = 0x41;

// The size must match the entries: a spare slot would be a {0, 0} pair and give key 0 the code 0.
// Several Qt keys share a code, so the table cannot be read backwards.
constexpr std::array<std::pair<int, std::uint16_t>, 21> NamedKeys{{
    {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},   {Qt::Key_Escape, VK_ESCAPE},  {Qt::Key_Space, VK_SPACE},
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Left, VK_LEFT},     {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Up, VK_UP},
    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Home, VK_HOME},      {Qt::Key_End, VK_END},
    {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},     {Qt::Key_AltGr, VK_MENU},
}};

}  // namespace

std::optional<std::uint16_t> VirtualKeyFromQtKey(int key) {
  // Works by distance from the range's first key: Qt::Key_C is 2 past Qt::Key_A, giving 0x41 + 2 =
  // 0x43.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::uint16_t>(VK_A + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<std::uint16_t>(VK_0 + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::uint16_t>(VK_F1 + (key - Qt::Key_F1));
  for (const auto& [qtKey, code] : NamedKeys)
    if (qtKey == key) return code;
  return std::nullopt;
}

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState state;
  if (modifiers & Qt::ShiftModifier) state.Include(TShiftFlag::ssShift);
  if (modifiers & Qt::ControlModifier) state.Include(TShiftFlag::ssCtrl);
  if (modifiers & Qt::AltModifier) state.Include(TShiftFlag::ssAlt);
  if (buttons & Qt::LeftButton) state.Include(TShiftFlag::ssLeft);
  if (buttons & Qt::RightButton) state.Include(TShiftFlag::ssRight);
  if (buttons & Qt::MiddleButton) state.Include(TShiftFlag::ssMiddle);
  return state;
}

}  // namespace host::qt
