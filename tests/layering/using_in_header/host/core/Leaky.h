// A header that opens names to its includers at namespace scope, and keeps them local where
// that is harmless.
#pragma once

namespace host {

enum class TDemo { dmOne, dmTwo };
using enum TDemo;

struct TLocal {
  int First() const { using enum TDemo; return static_cast<int>(dmOne); }
};

inline int Second() {
  using namespace host;
  return static_cast<int>(TDemo::dmTwo);
}

// using namespace std; in a comment means nothing
inline const char* Text() { return "using enum TDemo; {"; }

}  // namespace host

extern "C" {
using namespace host;
}
