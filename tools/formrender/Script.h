// Render scripts: one command a line, '#' starts a comment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Events.h"
#include "host/streaming/FormTree.h"

namespace formrender {

// The script has no more bytes than this (32 MiB, as a form description).
inline constexpr std::size_t MaxScriptSize = std::size_t{32} * 1024 * 1024;
// One wait lets at most this much time pass (an hour, in milliseconds).
inline constexpr int MaxWaitMs = 3'600'000;

// A bad command: what() is "LINE:COLUMN: message", to follow the script's file name.
class EScriptError : public std::runtime_error {
 public:
  EScriptError(int line, int column, const std::string& message)
      : std::runtime_error(std::to_string(line) + ":" + std::to_string(column) + ": " + message),
        Line_(line),
        Column_(column) {}
  int Line() const { return Line_; }
  int Column() const { return Column_; }

 private:
  int Line_;
  int Column_;
};

struct TScriptCommand {
  enum class Kind { Move, Press, Release, DoubleClick, KeyDown, KeyUp, Key, Activate, Deactivate, Focus, Resize,
                    Set, MenuChoose, MenuDismiss, Snap, Wait, Animations };
  Kind What = Kind::Move;
  int Line = 0;
  int Column = 1;      // of the command's first word
  int NameColumn = 1;  // Set: of NAME.Property
  int X = 0, Y = 0;  // point, or size for Resize, item for MenuChoose, milliseconds for Wait, 1 or 0
                     // for Animations on or off
  host::TMouseButton Button = host::TMouseButton::mbLeft;
  std::uint16_t Key = 0;
  host::TShiftState Shift;
  std::string Name;      // control for Focus and Snap, "Control.Property" for Set
  std::string Value;     // Set: the value in description syntax; Snap: the file
  host::TFormValue Parsed;  // Set: the value read, positioned in the script
};

// Throws EScriptError naming the line and column of the first bad word: a script beyond
// MaxScriptSize at its first byte too many, a set value with anything after it at that. A
// leading UTF-8 byte-order mark is skipped.
std::vector<TScriptCommand> ParseScript(std::string_view text);

}  // namespace formrender
