/*
 * Turns the written name of a key into its virtual-key code. VirtualKeyFromName tries a table of
 * names, a single letter or digit, a function key and a plain number, in that order, and the first
 * reading that fits wins. Text that fits none gives an empty result.
 */
#include "tools/formrender/KeyNames.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "host/core/Messages.h"

namespace formrender {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

constexpr std::array<std::pair<std::string_view, std::uint16_t>, 22> NamedKeys{{
    {"Enter", host::VK_RETURN}, {"Return", host::VK_RETURN}, {"Tab", host::VK_TAB},
    {"Escape", host::VK_ESCAPE}, {"Esc", host::VK_ESCAPE}, {"Space", host::VK_SPACE},
    {"Left", host::VK_LEFT}, {"Right", host::VK_RIGHT}, {"Up", host::VK_UP},
    {"Down", host::VK_DOWN}, {"Home", host::VK_HOME}, {"End", host::VK_END},
    {"PageUp", host::VK_PRIOR}, {"PageDown", host::VK_NEXT}, {"Backspace", host::VK_BACK},
    {"Delete", host::VK_DELETE}, {"Insert", host::VK_INSERT}, {"Shift", host::VK_SHIFT},
    {"Ctrl", host::VK_CONTROL}, {"Control", host::VK_CONTROL}, {"Alt", host::VK_MENU},
    {"Menu", host::VK_MENU},
}};

}  // namespace

std::optional<std::uint16_t> VirtualKeyFromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (const auto& [keyName, code] : NamedKeys)
    if (SameName(name, keyName)) return code;
  // Letters and digits use their upper-case character code, so "a" gives 0x41. "5" is the digit
  // key 0x35; code 5 has to be written as "$5" or "0x5".
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return static_cast<std::uint16_t>(std::toupper(static_cast<unsigned char>(name[0])));
  // F12 gives VK_F1 + 11. A name such as "F25" falls through to the number reading and fails
  // there.
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    int n = 0;
    const auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (ec == std::errc{} && end == name.data() + name.size() && n >= 1 && n <= 24)
      return static_cast<std::uint16_t>(host::VK_F1 + n - 1);
  }
  int code = 0;
  int base = 10;
  std::string_view digits = name;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
    base = 16;
  } else if (digits[0] == '$') {
    digits.remove_prefix(1);
    base = 16;
  }
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, base);
  // The end check refuses trailing characters, as in "12x", and the range check refuses 0,
  // negative numbers and codes above 255.
  if (ec == std::errc{} && end == digits.data() + digits.size() && code > 0 && code <= 0xFF)
    return static_cast<std::uint16_t>(code);
  return std::nullopt;
}

}  // namespace formrender
