/*
 * Writes a byte span straight to the named path through a stdio stream, turning failures into a
 * std::runtime_error with the errno text.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host/codecs/ImageCodecs.h"

namespace host {

namespace {

// Closes the stream when a failed write throws; otherwise WriteFile releases the pointer first, so
// it closes once.
struct TFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::runtime_error WriteFailure(const std::string& path, int error) {
  return std::runtime_error("cannot write " + path + ": " + std::strerror(error));
}

}  // namespace

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw WriteFailure(path, errno);
  // An empty span skips fwrite and leaves a zero-length file.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
    throw WriteFailure(path, errno);
  // Closing flushes; a full disk may only show here.
  if (std::fclose(file.release()) != 0) throw WriteFailure(path, errno);
}

}  // namespace host
