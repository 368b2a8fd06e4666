// The programs' input and output files in the GNU manner: "-" is standard input or output,
// and a file that cannot be read or written is reported with the system's reason.
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cli {

// A file named on the command line cannot be read: "cannot read 'x': No such file or
// directory" (also "Is a directory", "Permission denied"). Programs exit with
// UsageErrorExit after it, without the --help hint a usage error gets.
class EInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's bytes, or standard input's for "-", but never more than limit + 1 of them: a
// longer input is read only as far as its reader needs to see that it is too long.
std::string ReadInputFile(const std::string& path, std::size_t limit);

// Writes bytes to standard output for "-"; raises std::runtime_error "cannot write to
// standard output: REASON" when that fails. Returns false for any other path, which the
// program writes itself.
bool WriteStandardOutput(std::string_view path, std::span<const char> bytes);

// Makes a write beyond the file-size limit (ulimit -f) fail with "File too large", reported
// and cleaned up as any other failed write, instead of ending the program with SIGXFSZ in
// the middle of it. Programs that write files call it before anything else.
void ReportWritesBeyondTheFileSizeLimit();

}  // namespace cli
