// Reads the text of a form description into a tree of objects and properties.
#pragma once

#include <cstddef>
#include <string_view>

#include "host/streaming/FormError.h"
#include "host/streaming/FormTree.h"

namespace host {

// How deep objects may nest, the root being level 1. Far beyond any real form, and low
// enough that nothing that walks a form's tree, recursively or through the controls that
// capture their parents' painting, can run out of stack.
inline constexpr int MaxFormNesting = 256;

// The most bytes a description may have (32 MiB, a hundred times the largest real form and
// room for 10^5 controls), and the most one string value may hold once read (64 KiB), so
// that no description makes the reader, the painting of a caption or the writer spend memory
// and time out of all proportion. Programs read no more of a file than this.
inline constexpr std::size_t MaxFormTextSize = std::size_t{32} * 1024 * 1024;
inline constexpr std::size_t MaxFormStringSize = std::size_t{64} * 1024;

// Parses `object Name: TClass ... end` with its properties and nested objects. Throws
// EFormError naming fileName, the line and column, and what was expected there; an object
// nested deeper than MaxFormNesting is refused at its 'object' keyword, a string longer than
// MaxFormStringSize at its start, text beyond MaxFormTextSize at its first byte too many. A
// leading UTF-8 byte-order mark is skipped.
TFormObject ParseForm(std::string_view text, std::string_view fileName);

// One value in the description's syntax ('text', 12, [akLeft], {00FF}, clRed) and nothing
// after it; errors as ParseForm's, positions within the text.
TFormValue ParseFormValue(std::string_view text, std::string_view fileName);

}  // namespace host
