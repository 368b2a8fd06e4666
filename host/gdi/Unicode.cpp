/*
 * Converts between UTF-8 and UTF-16, replacing ill-formed input instead of failing. Towards
 * UTF-16, each step decodes one sequence and advances by the length it reports, writing a
 * surrogate pair above U+FFFF. The other way, pairs are joined first and the code point is then
 * encoded in one to four bytes.
 */
#include "host/gdi/Unicode.h"

#include <cstdint>

namespace host {
namespace {

struct TDecoded {
  char32_t CodePoint;
  std::size_t Length;  // bytes consumed, at least 1
};

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Decodes the sequence starting at text[pos]; an ill-formed one yields U+FFFD and the
// length of its maximal subpart, so that decoding resumes at the first offending byte.
TDecoded DecodeUtf8(std::string_view text, std::size_t pos) {
  // Needs pos inside the text; the callers' loops check it.
  const auto lead = static_cast<std::uint8_t>(text[pos]);
  if (lead < 0x80) return {lead, 1};

  std::size_t length = 0;
  char32_t value = 0;
  // Allowed range of the second byte; it excludes overlong forms, surrogates and
  // values above U+10FFFF.
  std::uint8_t secondMin = 0x80;
  std::uint8_t secondMax = 0xBF;
  // C0 and C1 could only start overlong forms and F5 upwards exceeds U+10FFFF, so these leads,
  // like stray continuation bytes, fall to the last branch and consume one byte.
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
    // Text ending mid-sequence yields one replacement for all the bytes present: E2 82 at the end
    // consumes 2.
    if (pos + i >= text.size()) return {ReplacementCharacter, i};
    const auto byte = static_cast<std::uint8_t>(text[pos + i]);
    const bool inRange = i == 1 ? byte >= secondMin && byte <= secondMax : IsContinuation(byte);
    // The offending byte is not consumed: in E2 41, i is 1, so 41 is decoded next as "A".
    if (!inRange) return {ReplacementCharacter, i};
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (byte & 0x3F);
  }
  return {value, length};
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Does no checking: callers pass neither surrogates nor values above U+10FFFF.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  Utf8ToUtf16(text, out);
  return out;
}

void Utf8ToUtf16(std::string_view text, std::u16string& out) {
  out.clear();
  // Enough for any input: a sequence never gives more UTF-16 units than it has bytes, four bytes
  // giving two.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const TDecoded decoded = DecodeUtf8(text, pos);
    pos += decoded.Length;
    if (decoded.CodePoint < 0x10000) {
      out += static_cast<char16_t>(decoded.CodePoint);
    } else {
      // The offset's 20 bits are split in halves: U+1F600 gives 0xF600, hence D83D and DE00.
      const char32_t offset = decoded.CodePoint - 0x10000;
      out += static_cast<char16_t>(0xD800 + (offset >> 10));
      out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    }
  }
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  // Exact for ASCII only; other text may grow the string further.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const char16_t unit = text[pos];
    if (IsHighSurrogate(unit) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1])) {
      // Reverses the split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step
      // below skips the low half.
      const char32_t cp = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[pos + 1] - 0xDC00);
      AppendUtf8(out, cp);
      ++pos;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      // An unpaired half is replaced alone, and the unit after it is still read normally.
      AppendUtf8(out, ReplacementCharacter);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace host
