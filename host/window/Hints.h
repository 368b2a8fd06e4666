// Hint texts: a hint "Short|Long" shows its short part in a tooltip and hands its long part
// to the application (a status line); a hint without "|" is both.
#pragma once

#include <string_view>

namespace host {

std::string_view GetShortHint(std::string_view hint);
std::string_view GetLongHint(std::string_view hint);

// The hint application times start from, in milliseconds.
constexpr unsigned DefaultHintPause = 500;
constexpr unsigned DefaultHintShortPause = 50;
constexpr unsigned DefaultHintHidePause = 2500;

}  // namespace host
