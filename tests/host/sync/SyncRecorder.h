// Every fsync this test program makes, recorded by an fsync of its own that the program's
// link puts before the C library's and that passes each call on to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host::testing {

struct TSyncRecord {
  std::string Path;      // what the descriptor named when it was synced
  bool Folder = false;
  std::int64_t Size = 0;  // of a file, when it was synced
};

// The syncs since the last call (or since the program started), oldest first.
std::vector<TSyncRecord> TakeSyncs();

}  // namespace host::testing
