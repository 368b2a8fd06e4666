// Writing a file replaces it all or not at all: a write that fails, whatever the reason,
// leaves the old file byte for byte and no temporary file beside it, and says which file and
// why.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "host/codecs/FileOutput.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Reads without newline translation, so contents compare byte for byte. A file that cannot be
// opened gives an empty result, not an error.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted because directory order is unspecified. Comparing the whole list also exposes a temporary
// file left behind, whatever its name.
std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The mask drops the file type bits and keeps the permissions with the set-id and sticky bits. A
// failed stat is reported and yields 0.
mode_t Permissions(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

class FileOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::getrlimit(RLIMIT_FSIZE, &FileSizeLimit);
    // The process id keeps test processes running at the same time out of each other's folders.
    Folder = fs::temp_directory_path() / ("file_output_test_" + std::to_string(::getpid()));
    fs::create_directories(Folder);
  }
  void TearDown() override {
    ::setrlimit(RLIMIT_FSIZE, &FileSizeLimit);
    if (Mounted) ::umount2(Folder.c_str(), MNT_DETACH);
    // Has to follow the unmount, because a folder that is still a mount point cannot be removed.
    fs::remove_all(Folder);
  }
  // Returns the text of the error raised by the write. Exceptions not derived from
  // std::runtime_error pass through and fail the test.
  std::string Message(const std::function<void()>& write) {
    try {
      write();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    // A write that wrongly succeeds then shows up as a readable mismatch.
    return "(nothing raised)";
  }

  fs::path Folder;
  // Set by the case that mounts a file system over Folder, so that TearDown knows to detach it.
  bool Mounted = false;
  rlimit FileSizeLimit{};
};

TEST_F(FileOutputTest, ReplacesTheContentsAndKeepsThePermissions) {
  const fs::path target = Folder / "form.txt";
  // Longer than the replacement, so overwriting without truncating would leave a visible tail.
  host::WriteFile(target.string(), std::string_view("old contents, longer than the new"));
  ::chmod(target.c_str(), 0640);
  // A replacement made as a new file would have its own mode, so the 0640 of the old one has to be
  // carried over.
  host::WriteFile(target.string(), std::string_view("new"));
  EXPECT_EQ(ReadBytes(target), (Bytes{'n', 'e', 'w'}));
  EXPECT_EQ(Permissions(target), 0640u);
  EXPECT_EQ(FolderEntries(Folder), std::vector<std::string>{"form.txt"});
}

TEST_F(FileOutputTest, ALinkIsFollowedAndStaysALink) {
  const fs::path real = Folder / "real.png";
  const fs::path link = Folder / "link.png";
  host::WriteFile(real.string(), Bytes{1});
  // The link text is relative and resolves from the link's own folder.
  fs::create_symlink("real.png", link);
  // Replacing the path itself would turn the link into a plain file and leave the old byte in
  // real.png.
  host::WriteFile(link.string(), Bytes{2, 3});
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), (Bytes{2, 3}));
}

TEST_F(FileOutputTest, ADeviceIsWrittenInPlace) {
  EXPECT_NO_THROW(host::WriteFile("/dev/null", Bytes{1, 2, 3}));
  // Still a character device, so the write did not put a regular file in its place.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A target that cannot be written, with the system's error text expected at the end of the
// message.
struct TRefusedTarget {
  const char* Name;
  const char* Target;  // relative to the test's folder
  const char* Reason;
};

class FileOutputRefusedTest : public FileOutputTest, public ::testing::WithParamInterface<TRefusedTarget> {};

TEST_P(FileOutputRefusedTest, NamesTheFileAndTheReason) {
  fs::create_directories(Folder / "sub");
  const std::string target = (Folder / GetParam().Target).string();
  EXPECT_EQ(Message([&] { host::WriteFile(target, Bytes{1}); }),
            "cannot write '" + target + "': " + GetParam().Reason);
  // Only the folder made above remains: a refused write creates neither the target nor a temporary
  // file.
  EXPECT_EQ(FolderEntries(Folder), std::vector<std::string>{"sub"});
}

INSTANTIATE_TEST_SUITE_P(Table, FileOutputRefusedTest,
                         ::testing::Values(TRefusedTarget{"MissingFolder", "none/out.png", "No such file or directory"},
                                           TRefusedTarget{"Folder", "sub", "Is a directory"},
                                           TRefusedTarget{"ThroughAFile", "sub/../x/y", "No such file or directory"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each way of making the disk refuse the new contents part of the way through.
struct TFailingDisk {
  const char* Name;
  // Makes writes into the folder fail after about 100 KiB; false when it cannot here.
  bool (*Arrange)(FileOutputTest& test, const fs::path& folder, bool& mounted);
  const char* Reason;
};

bool FullTmpfs(FileOutputTest&, const fs::path& folder, bool& mounted) {
  // Mounting usually needs privileges, and where it is refused the test is skipped. The new file
  // system covers the test folder, so files written afterwards land in its 100 KiB.
  mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=100k") == 0;
  return mounted;
}

bool FileSizeLimit(FileOutputTest&, const fs::path&, bool&) {
  std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
  // The limit applies to each file separately: the 70 KiB file passes and the 150 KiB one fails
  // part of the way.
  const rlimit limit{100 * 1024, 100 * 1024};
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

class FileOutputFailureTest : public FileOutputTest, public ::testing::WithParamInterface<TFailingDisk> {};

TEST_P(FileOutputFailureTest, LeavesTheOldFileByteForByte) {
  // Must run before the first write, since a mount made later would hide the old file.
  if (!GetParam().Arrange(*this, Folder, Mounted)) GTEST_SKIP() << "cannot arrange a failing disk here";
  const fs::path target = Folder / "big.form";
  // Small enough to fit under both limits, so this write succeeds and only the bigger one below
  // fails.
  const Bytes old(70 * 1024, 'o');
  host::WriteFile(target.string(), old);
  const Bytes bigger(150 * 1024, 'n');
  EXPECT_EQ(Message([&] { host::WriteFile(target.string(), bigger); }),
            "cannot write '" + target.string() + "': " + GetParam().Reason);
  // Different fill letters and lengths make a partly overwritten or shortened file unequal to the
  // old one.
  EXPECT_EQ(ReadBytes(target), old);
  EXPECT_EQ(FolderEntries(Folder), std::vector<std::string>{"big.form"});
}

INSTANTIATE_TEST_SUITE_P(Table, FileOutputFailureTest,
                         ::testing::Values(TFailingDisk{"FullFileSystem", FullTmpfs, "No space left on device"},
                                           TFailingDisk{"FileSizeLimit", FileSizeLimit, "File too large"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
