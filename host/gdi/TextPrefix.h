// Accelerator prefixes in captions: "&x" shows x underlined, "&&" shows "&", and a lone
// "&" at the end is dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct TByteRange {
  unsigned Start = 0;
  unsigned End = 0;  // exclusive
  friend bool operator==(const TByteRange&, const TByteRange&) = default;
};

struct TPrefixedText {
  std::string Text;                       // UTF-8, prefixes removed
  std::vector<TByteRange> Accelerators;  // byte ranges in Text of the underlined characters
};

// text is well-formed UTF-8.
TPrefixedText StripPrefixes(std::string_view text);

}  // namespace host
