/*
 * Finds a caption's accelerator by scanning for the first single "&".
 */
#include "host/window/Accelerators.h"

namespace host {

std::optional<std::uint16_t> AcceleratorKey(std::string_view caption) {
  for (std::size_t pos = 0; pos + 1 < caption.size(); ++pos) {
    if (caption[pos] != '&') continue;
    // Stepping onto the marked character consumes "&&" as a pair, so "A&&B&C" yields C. The loop
    // bound ignores a trailing "&".
    const char marked = caption[++pos];
    if (marked == '&') continue;
    const auto upper = static_cast<std::uint16_t>(marked >= 'a' && marked <= 'z' ? marked - 'a' + 'A' : marked);
    if (IsMnemonicKey(upper)) return upper;
    return std::nullopt;
  }
  return std::nullopt;
}

bool IsAccel(std::uint16_t key, std::string_view caption) {
  const std::optional<std::uint16_t> accelerator = AcceleratorKey(caption);
  return accelerator && *accelerator == key;
}

}  // namespace host
