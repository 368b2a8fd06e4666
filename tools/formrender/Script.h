// Render scripts: one command a line, '#' starts a comment.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Events.h"

namespace formrender {

class EScriptError : public std::runtime_error {
 public:
  EScriptError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), Line_(line) {}
  int Line() const { return Line_; }

 private:
  int Line_;
};

struct TScriptCommand {
  enum class Kind { Move, Press, Release, DoubleClick, KeyDown, KeyUp, Key, Activate, Deactivate, Focus, Resize,
                    Set, MenuChoose, MenuDismiss, Snap };
  Kind What = Kind::Move;
  int Line = 0;
  int X = 0, Y = 0;  // point, or size for Resize, or item for MenuChoose
  host::TMouseButton Button = host::mbLeft;
  std::uint16_t Key = 0;
  host::TShiftState Shift;
  std::string Name;      // control for Focus and Snap, "Control.Property" for Set
  std::string Value;     // Set: the value in description syntax; Snap: the file
};

// Throws EScriptError naming the line of the first bad command.
std::vector<TScriptCommand> ParseScript(std::string_view text);

}  // namespace formrender
