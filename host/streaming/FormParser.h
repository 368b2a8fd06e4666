// Reads the text of a form description into a tree of objects and properties.
#pragma once

#include <string_view>

#include "host/streaming/FormError.h"
#include "host/streaming/FormTree.h"

namespace host {

// Parses `object Name: TClass ... end` with its properties and nested objects. Throws
// EFormError naming fileName, the line and column, and what was expected there.
TFormObject ParseForm(std::string_view text, std::string_view fileName);

}  // namespace host
