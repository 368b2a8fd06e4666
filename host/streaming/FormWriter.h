// Writes a form tree as text in the syntax ParseForm reads.
#pragma once

#include <string>

#include "host/streaming/FormTree.h"

namespace host {

// Two spaces of indentation a level; printable ASCII in quotes, every other character as
// #nnn (its code point); binary data as lines of 64 hex digits.
std::string WriteForm(const TFormObject& root);

// One value as it appears after '=' (binary data on one line).
std::string FormatFormValue(const TFormValue& value);

}  // namespace host
