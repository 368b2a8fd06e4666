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

// The character after "&" is one UTF-8 sequence as host/core/Utf8.h decodes it; an
// ill-formed byte there is underlined alone and the bytes after it are left as they are.
TPrefixedText StripPrefixes(std::string_view text);

}  // namespace host
