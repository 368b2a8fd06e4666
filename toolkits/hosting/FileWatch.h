// Watching a description file for saves, so that a preview shows each saved version. The file's
// folder is watched, not the file: editors that save by writing a new file and renaming it
// over the old one replace the file the watch would otherwise hold. A loop of any toolkit
// waits on Descriptor() and hands each wake-up to Take(), which says how long the file must
// stay quiet before it is read, so that a file still being written is not.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace glass::hosting {

// How long a file must stay quiet before it is read: briefly after a save that finished (the
// file was closed after writing, or another file was renamed onto it), longer while it is
// still being written, truncated, created or removed (an editor's next step is to write it or
// rename a new one onto it).
struct TSettleTimes {
  std::chrono::milliseconds Finished{60};
  std::chrono::milliseconds Unfinished{400};
};

class TFileWatch {
 public:
  // Watches the folder that holds file. Throws std::system_error when it cannot be watched
  // (no such folder, no permission, too many watches).
  explicit TFileWatch(std::filesystem::path file, TSettleTimes times = {});
  ~TFileWatch();
  TFileWatch(const TFileWatch&) = delete;
  TFileWatch& operator=(const TFileWatch&) = delete;

  const std::filesystem::path& File() const { return File_; }
  // Readable when something happened in the folder; never blocks a read.
  int Descriptor() const { return Descriptor_; }

  // Takes what happened since the last call. Returns how long to wait for quiet before
  // reading the file (each later activity starts the wait again), or nothing when none of
  // it concerned the file.
  std::optional<std::chrono::milliseconds> Take();
  // The folder itself went (removed, or renamed away): nothing more will be seen.
  bool FolderGone() const { return FolderGone_; }

 private:
  std::filesystem::path File_;
  std::string Name_;  // the file's name in its folder
  TSettleTimes Times_;
  int Descriptor_ = -1;
  bool FolderGone_ = false;
};

}  // namespace glass::hosting
