// UTF-8 encoding and decoding of single code points, as the form text stores strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

void AppendUtf8(std::string& out, std::uint32_t codePoint);

// Decodes the code point starting at text[pos] and advances pos past it. A byte that does
// not start a well-formed sequence is returned as its own value (read as Latin-1).
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace host
