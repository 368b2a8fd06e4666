// The UTF-8 decoder, encoder and UTF-16 conversions.
#include "host/core/Utf8.h"

#include <cstdint>

namespace host {
namespace {

// Converts between UTF-8 and UTF-16 one code point at a time: DecodeUtf8At reads one from bytes
// and AppendUtf8 writes one. The decoder reports a length of at least 1 even for bad bytes, which
// keeps the loop in Utf8ToUtf16 moving. Surrogate pairs are split and joined only in the UTF-16
// conversions, because neither UTF-8 routine lets a surrogate through.
bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }
bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

TUtf8Sequence DecodeUtf8At(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<std::uint8_t>(text[pos]);
  if (lead < 0x80) return {lead, 1};

  std::size_t length = 0;
  char32_t value = 0;
  // Allowed range of the second byte; it excludes overlong forms, surrogates and values
  // above U+10FFFF, so that every check after it is only "is a continuation byte".
  std::uint8_t secondMin = 0x80;
  std::uint8_t secondMax = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) secondMin = 0xA0;
    if (lead == 0xED) secondMax = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) secondMin = 0x90;
    if (lead == 0xF4) secondMax = 0x8F;
  } else {
    return {ReplacementCharacter, 1};
  }

  for (std::size_t i = 1; i < length; ++i) {
    // i is the number of bytes accepted so far, so the byte that failed is left for the next call:
    // E2 82 41 gives U+FFFD with length 2, then "A".
    if (pos + i >= text.size()) return {ReplacementCharacter, i};
    const auto byte = static_cast<std::uint8_t>(text[pos + i]);
    const bool inRange = i == 1 ? byte >= secondMin && byte <= secondMax : IsContinuation(byte);
    if (!inRange) return {ReplacementCharacter, i};
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (byte & 0x3F);
  }
  return {value, length};
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Replaced before the length is chosen, so the substitute takes the three-byte branch.
  if (cp > 0x10FFFF || IsHighSurrogate(cp) || IsLowSurrogate(cp)) cp = ReplacementCharacter;
  const auto byte = [&out](char32_t b) { out += static_cast<char>(static_cast<unsigned char>(b)); };
  if (cp < 0x80) {
    byte(cp);
  } else if (cp < 0x800) {
    byte(0xC0 | (cp >> 6));
    byte(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    byte(0xE0 | (cp >> 12));
    byte(0x80 | ((cp >> 6) & 0x3F));
    byte(0x80 | (cp & 0x3F));
  } else {
    byte(0xF0 | (cp >> 18));
    byte(0x80 | ((cp >> 12) & 0x3F));
    byte(0x80 | ((cp >> 6) & 0x3F));
    byte(0x80 | (cp & 0x3F));
  }
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  Utf8ToUtf16(text, out);
  return out;
}

void Utf8ToUtf16(std::string_view text, std::u16string& out) {
  out.clear();
  // Enough for the whole result: no sequence yields more units than it has bytes.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = DecodeUtf8(text, pos);
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // U+1F600 has offset 0xF600, giving D83D and DE00.
      const char32_t offset = cp - 0x10000;
      out += static_cast<char16_t>(0xD800 + (offset >> 10));
      out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    }
  }
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const char32_t unit = text[pos];
    // The length test comes first, so a high surrogate at the end of the text never reads past it.
    if (IsHighSurrogate(unit) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1])) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (char32_t{text[pos + 1]} - 0xDC00));
      // Steps over the low half, already used; the loop steps over the high one.
      ++pos;
    } else {
      AppendUtf8(out, unit);  // a lone surrogate comes out as U+FFFD
    }
  }
  return out;
}

}  // namespace host
