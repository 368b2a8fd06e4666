/*
 * Copies text byte by byte while taking out "&" marks; scanning bytes works because "&" never
 * occurs inside a multi-byte UTF-8 sequence.
 */
#include "host/gdi/TextPrefix.h"

#include "host/core/Utf8.h"

namespace host {

TPrefixedText StripPrefixes(std::string_view text) {
  TPrefixedText out;
  out.Text.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    if (text[pos] != '&') {
      out.Text += text[pos++];
      continue;
    }
    ++pos;
    if (pos == text.size()) break;
    if (text[pos] == '&') {
      out.Text += '&';
      ++pos;
      continue;
    }
    const std::size_t length = DecodeUtf8At(text, pos).Length;
    // Offsets count output bytes, not input: "A&bc" gives "Abc" with the range 1 to 2.
    const auto start = static_cast<unsigned>(out.Text.size());
    out.Text.append(text.substr(pos, length));
    out.Accelerators.push_back({start, static_cast<unsigned>(out.Text.size())});
    pos += length;
  }
  return out;
}

}  // namespace host
