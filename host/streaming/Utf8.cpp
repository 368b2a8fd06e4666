/*
 * Converts single code points to and from UTF-8 by shifting and masking. The encoder appends to
 * the caller's string, while the decoder moves the caller's position on by at least one byte, so a
 * loop over damaged text still ends.
 */
#include "host/streaming/Utf8.h"

namespace host {

void AppendUtf8(std::string& out, std::uint32_t c) {
  auto byte = [&out](std::uint32_t b) { out += static_cast<char>(static_cast<unsigned char>(b)); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | (c >> 6));
    byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC, for example, becomes E2 82 AC: the top four bits, then two groups of six.
    byte(0xE0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | (c >> 18));
    byte(0x80 | ((c >> 12) & 0x3F));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

// pos must be below text.size(), because the lead byte is read before the length check.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto at = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = at(pos);
  int length = 0;
  std::uint32_t code = 0;
  std::uint32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1Fu, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0Fu, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07u, minimum = 0x10000;
  }
  bool wellFormed = length > 0 && pos + static_cast<std::size_t>(length) <= text.size();
  for (int i = 1; wellFormed && i < length; ++i) {
    const std::uint8_t next = at(pos + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) wellFormed = false;
    code = (code << 6) | (next & 0x3Fu);
  }
  // minimum rejects overlong forms: C0 80 decodes to 0, below 0x80, so 0xC0 is returned and pos
  // moves one byte.
  if (!wellFormed || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++pos;
    return lead;
  }
  pos += static_cast<std::size_t>(length);
  return code;
}

}  // namespace host
