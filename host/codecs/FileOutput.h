// Writing a whole file so that a failure never costs the file that was there.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace host {

// Replaces the file's contents with the bytes, all or nothing: they go to a new file in the
// target's folder, which is flushed to the disk and then renamed over the target, keeping
// the permissions of a target that existed (a new one gets 0666 less the umask). A symbolic
// link is followed, so the file it names is replaced and the link stays. A target that is not
// a regular file (a terminal, /dev/null, a pipe) is written in place, as nothing can be
// renamed over it. Any failure raises std::runtime_error "cannot write 'PATH': REASON" and
// leaves the old file as it was, with no temporary file behind.
void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);
void WriteFile(const std::string& path, std::string_view text);

}  // namespace host
