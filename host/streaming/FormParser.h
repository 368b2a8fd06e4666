// Reads the text of a form description into a tree of objects and properties.
#pragma once

#include <string_view>

#include "host/streaming/FormError.h"
#include "host/streaming/FormTree.h"

namespace host {

// How deep objects may nest, the root being level 1. Far beyond any real form, and low
// enough that nothing that walks a form's tree, recursively or through the controls that
// capture their parents' painting, can run out of stack.
inline constexpr int MaxFormNesting = 256;

// Parses `object Name: TClass ... end` with its properties and nested objects. Throws
// EFormError naming fileName, the line and column, and what was expected there; an object
// nested deeper than MaxFormNesting is refused at its 'object' keyword.
TFormObject ParseForm(std::string_view text, std::string_view fileName);

}  // namespace host
