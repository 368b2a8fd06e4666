#include "host/codecs/FileOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace host {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw std::runtime_error("cannot write '" + path + "': " + std::strerror(error));
}

// A file descriptor closed when it goes; Close() reports what closing says.
class TFd {
 public:
  explicit TFd(int fd) : Fd_(fd) {}
  ~TFd() {
    if (Fd_ >= 0) ::close(Fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return Fd_; }
  int Close() {
    const int result = ::close(Fd_);
    Fd_ = -1;
    return result;
  }

 private:
  int Fd_;
};

// The temporary file beside the target, removed unless it was renamed into place.
class TTemporary {
 public:
  explicit TTemporary(std::string path) : Path_(std::move(path)) {}
  ~TTemporary() {
    if (!Path_.empty()) ::unlink(Path_.c_str());
  }
  TTemporary(const TTemporary&) = delete;
  TTemporary& operator=(const TTemporary&) = delete;
  const std::string& Path() const { return Path_; }
  void Kept() { Path_.clear(); }

 private:
  std::string Path_;
};

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(path, errno);
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
}

// A device, pipe or terminal: written in place.
void WriteInPlace(const std::string& path, std::span<const std::uint8_t> bytes) {
  TFd fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (fd.Get() < 0) Fail(path, errno);
  WriteAll(fd.Get(), bytes, path);
  if (fd.Close() != 0) Fail(path, errno);
}

// Opens a new file beside target, named after it, that did not exist before.
int CreateTemporary(const std::filesystem::path& target, std::string& created, const std::string& path) {
  std::random_device entropy;
  std::mt19937_64 random(entropy());
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = "." + target.filename().string() + "." + std::to_string(random() % 1000000000) + ".tmp";
    created = (folder / name).string();
    const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) Fail(path, errno);
  }
  Fail(path, EEXIST);
}

}  // namespace

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path.empty()) Fail(path, ENOENT);
  std::filesystem::path target(path);
  struct stat existing {};
  bool exists = ::stat(path.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) Fail(path, errno);
  if (exists && S_ISDIR(existing.st_mode)) Fail(path, EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) return WriteInPlace(path, bytes);
  if (exists) {
    std::error_code error;
    target = std::filesystem::canonical(target, error);  // the file a link names
    if (error) Fail(path, error.value());
  }

  std::string created;
  TFd fd(CreateTemporary(target, created, path));
  TTemporary temporary(created);
  if (exists) {
    if (::fchmod(fd.Get(), existing.st_mode & 07777) != 0) Fail(path, errno);
    // Keeps the owner where allowed; a file of another user becomes the writer's otherwise.
    [[maybe_unused]] const int owned = ::fchown(fd.Get(), existing.st_uid, existing.st_gid);
  }
  WriteAll(fd.Get(), bytes, path);
  if (::fsync(fd.Get()) != 0) Fail(path, errno);
  if (fd.Close() != 0) Fail(path, errno);
  if (::rename(temporary.Path().c_str(), target.c_str()) != 0) Fail(path, errno);
  temporary.Kept();
  // The rename itself reaches the disk with the folder.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  TFd directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() >= 0) ::fsync(directory.Get());
}

void WriteFile(const std::string& path, std::string_view text) {
  WriteFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace host
