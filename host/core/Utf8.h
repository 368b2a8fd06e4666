// UTF-8: the one decoder and encoder of the framework, and conversions to and from UTF-16.
//
// Malformed input never fails. Each maximal ill-formed subsequence becomes one U+FFFD, the
// treatment Unicode recommends: a byte that cannot start a sequence (80-BF, C0, C1, F5-FF),
// a sequence cut short (by the end of the text or by a byte that cannot continue it), an
// overlong form, an encoded surrogate or a value above U+10FFFF. Decoding resumes at the
// first byte that did not belong to the bad subsequence, so a good character after it is
// never swallowed. Text drawn on screen, captions and form descriptions written back all
// go through here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

struct TUtf8Sequence {
  char32_t CodePoint = 0;  // U+FFFD for an ill-formed subsequence
  std::size_t Length = 0;  // bytes it takes, at least 1
};

// The sequence starting at text[pos]; pos must be inside the text.
TUtf8Sequence DecodeUtf8At(std::string_view text, std::size_t pos);

// Decodes the code point starting at text[pos] and advances pos past it.
inline char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const TUtf8Sequence sequence = DecodeUtf8At(text, pos);
  pos += sequence.Length;
  return sequence.CodePoint;
}

// Appends the encoding of a scalar value; a surrogate or a value above U+10FFFF is
// appended as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

std::u16string Utf8ToUtf16(std::string_view text);
// The same into out, reusing its storage.
void Utf8ToUtf16(std::string_view text, std::u16string& out);

// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace host
