// Accelerator keys of captions: "&x" marks x, "&&" is a literal "&". The first marked
// character is the caption's accelerator; the keyboard reaches letters and digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

// The virtual-key code (A-Z, 0-9) of the caption's accelerator, or none when the caption
// marks no character or marks one that is no ASCII letter or digit.
std::optional<std::uint16_t> AcceleratorKey(std::string_view caption);

// Whether key (a virtual-key code) is the caption's accelerator.
bool IsAccel(std::uint16_t key, std::string_view caption);

// Whether key is one a mnemonic can use: A-Z or 0-9.
constexpr bool IsMnemonicKey(std::uint16_t key) { return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'); }

}  // namespace host
