// The names a form description can hold: a letter or '_', then letters, digits and '_'
// (ASCII only). Component, class and property names and identifier values are read by this
// rule; a component's name also must not be one of the words that open and close an object,
// which a reference to it could not be told from.
#pragma once

#include <cstddef>
#include <string_view>

namespace host {

constexpr bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
constexpr bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

constexpr bool IsIdentifier(std::string_view text) {
  if (text.empty() || !IsIdentifierStart(text.front())) return false;
  for (const char c : text)
    if (!IsIdentifierChar(c)) return false;
  return true;
}

// "object" and "end" in any letter case, as the parser reads them.
constexpr bool IsDescriptionKeyword(std::string_view text) {
  const auto is = [text](std::string_view keyword) {
    if (text.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
      if ((text[i] | 0x20) != keyword[i]) return false;  // only letters reach here: identifiers
    return true;
  };
  return IsIdentifier(text) && (is("object") || is("end"));
}

constexpr bool IsComponentName(std::string_view text) { return IsIdentifier(text) && !IsDescriptionKeyword(text); }

}  // namespace host
