#include "host/gdi/TextPrefix.h"

#include <algorithm>
#include <cstdint>

namespace host {
namespace {

std::size_t CodePointLength(std::uint8_t lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

}  // namespace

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
    const std::size_t length = std::min(CodePointLength(static_cast<std::uint8_t>(text[pos])), text.size() - pos);
    const auto start = static_cast<unsigned>(out.Text.size());
    out.Text.append(text.substr(pos, length));
    out.Accelerators.push_back({start, static_cast<unsigned>(out.Text.size())});
    pos += length;
  }
  return out;
}

}  // namespace host
