// Conversions between UTF-8 and UTF-16; malformed input never fails, it becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace host {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// Each maximal ill-formed subsequence (stray continuation byte, truncated or overlong
// sequence, encoded surrogate, value above U+10FFFF) becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// The same into out, reusing its storage.
void Utf8ToUtf16(std::string_view text, std::u16string& out);

// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace host
