/*
 * Reads a whole input and writes a whole output through raw POSIX descriptors, with "-" standing
 * for the standard streams. Reading gathers chunks into one string up to a cap and raises EInput
 * with the system's reason on failure. Writing repeats until its span is used up.
 */
#include "cli/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace cli {
namespace {

[[noreturn]] void CannotRead(const std::string& path, int error) {
  throw EInput("cannot read '" + path + "': " + std::strerror(error));
}

}  // namespace

std::string ReadInputFile(const std::string& path, std::size_t limit) {
  const bool standardInput = path == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) CannotRead(path, errno);
  // Closes a descriptor opened here on every way out, the throws below included; standard input
  // stays open.
  struct TCloser {
    int Fd;
    bool Owned;
    ~TCloser() {
      if (Owned) ::close(Fd);
    }
  } closer{fd, !standardInput};
  struct stat info {};
  if (::fstat(fd, &info) != 0) CannotRead(path, errno);
  if (S_ISDIR(info.st_mode)) CannotRead(path, EISDIR);

  // The extra byte tells a full input from one too long: with limit 10, a result of 11 bytes means
  // too long.
  const std::size_t most = limit + 1;
  std::string bytes;
  // Only a reservation: the loop reads to the end whatever size was reported.
  if (S_ISREG(info.st_mode)) bytes.reserve(std::min(most, static_cast<std::size_t>(info.st_size)));
  char chunk[65536];
  while (bytes.size() < most) {
    const ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, most - bytes.size()));
    if (got < 0) {
      if (errno == EINTR) continue;
      CannotRead(path == "-" ? std::string("standard input") : path, errno);
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

bool WriteStandardOutput(std::string_view path, std::span<const char> bytes) {
  if (path != "-") return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("cannot write to standard output: ") + std::strerror(errno));
    }
    // A write may take fewer bytes than offered; the next round sends the rest.
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

void ReportWritesBeyondTheFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace cli
