#include "toolkits/hosting/FileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace glass::hosting {
namespace {

// What can make the file's text another: a write, a truncation, a file created, removed or
// renamed under its name, and the end of a write.
constexpr std::uint32_t kWatchedEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                         IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

TFileWatch::TFileWatch(std::filesystem::path file, TSettleTimes times)
    : File_(std::move(file)), Name_(File_.filename().string()), Times_(times) {
  const std::filesystem::path folder = File_.has_parent_path() ? File_.parent_path() : std::filesystem::path(".");
  Descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (Descriptor_ < 0) throw std::system_error(errno, std::generic_category(), "cannot watch '" + folder.string() + "'");
  if (::inotify_add_watch(Descriptor_, folder.c_str(), kWatchedEvents) < 0) {
    const int error = errno;
    ::close(Descriptor_);
    throw std::system_error(error, std::generic_category(), "cannot watch '" + folder.string() + "'");
  }
}

TFileWatch::~TFileWatch() { ::close(Descriptor_); }

std::optional<std::chrono::milliseconds> TFileWatch::Take() {
  std::optional<std::chrono::milliseconds> wait;
  alignas(inotify_event) std::array<char, 16 * 1024> buffer{};
  for (;;) {
    const ssize_t got = ::read(Descriptor_, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // EAGAIN: nothing more pending
    for (std::size_t at = 0; at + sizeof(inotify_event) <= static_cast<std::size_t>(got);) {
      inotify_event event{};
      std::memcpy(&event, buffer.data() + at, sizeof event);
      const char* name = buffer.data() + at + sizeof(inotify_event);
      at += sizeof(inotify_event) + event.len;
      if ((event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0) {
        FolderGone_ = true;
        wait = Times_.Finished;  // read once more: the file is gone with its folder
        continue;
      }
      if ((event.mask & IN_Q_OVERFLOW) != 0) {
        wait = Times_.Unfinished;  // events were lost: look at the file once things calm down
        continue;
      }
      if (event.len == 0 || Name_ != name) continue;
      const bool finished = (event.mask & (IN_CLOSE_WRITE | IN_MOVED_TO | IN_ATTRIB)) != 0;
      wait = finished ? Times_.Finished : Times_.Unfinished;
    }
  }
  return wait;
}

}  // namespace glass::hosting
