// Key names of render scripts: Enter, Tab, Left, a letter, F1, or a virtual-key number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace formrender {

std::optional<std::uint16_t> VirtualKeyFromName(std::string_view name);

}  // namespace formrender
