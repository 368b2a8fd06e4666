// The identifiers a form description may use for colours (the cl* constants) and font
// character sets (the *_CHARSET values).
#pragma once

#include <optional>
#include <string_view>

#include "graphics/Color.h"

namespace host {

std::optional<gfx::TColor> ColorFromIdent(std::string_view name);
std::optional<std::string_view> ColorToIdent(gfx::TColor color);

std::optional<int> CharsetFromIdent(std::string_view name);
std::optional<std::string_view> CharsetToIdent(int charset);

}  // namespace host
