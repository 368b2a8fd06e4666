/*
 * Replaces the C library's fsync for the program: each call logs the descriptor's path, kind and
 * size under a lock, then goes on to the next fsync, and TakeSyncs empties the log.
 */
#include "SyncRecorder.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <utility>

namespace host::testing {
namespace {

struct TSyncLog {
  std::mutex Lock;
  std::vector<TSyncRecord> Records;
};

TSyncLog& Log() {
  // Built on first use, so even an fsync during static initialisation finds it ready.
  static TSyncLog log;
  return log;
}

void Record(int fd) {
  TSyncRecord record;
  char path[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  // readlink writes no terminator, so its returned length bounds the path; on failure Path stays
  // empty.
  if (const ssize_t length = ::readlink(link.c_str(), path, sizeof path); length > 0)
    record.Path.assign(path, static_cast<std::size_t>(length));
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    record.Folder = S_ISDIR(st.st_mode);
    record.Size = st.st_size;
  }
  const std::lock_guard<std::mutex> hold(Log().Lock);
  Log().Records.push_back(std::move(record));
}

}  // namespace

std::vector<TSyncRecord> TakeSyncs() {
  const std::lock_guard<std::mutex> hold(Log().Lock);
  return std::exchange(Log().Records, {});
}

}  // namespace host::testing

// Found before the C library's by every caller linked into this program.
extern "C" int fsync(int fd) {
  using TFsync = int (*)(int);
  // RTLD_NEXT looks past this definition; calling fsync by name here would recurse.
  static const auto next = reinterpret_cast<TFsync>(::dlsym(RTLD_NEXT, "fsync"));
  host::testing::Record(fd);
  return next != nullptr ? next(fd) : 0;
}
