// A replaced file reaches the disk whole before it takes the old one's name, and the new name
// reaches it with the folder: the temporary file is synced after its last byte and before its
// rename, then the folder the file lies in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "SyncRecorder.h"
#include "host/codecs/FileOutput.h"

namespace host::testing {
namespace {

namespace fs = std::filesystem;

struct TSyncedWrite {
  const char* Name;
  // Makes what the write names in folder; returns the path to write and the file it reaches.
  std::function<fs::path(const fs::path& folder, fs::path& reached)> Arrange;
};

void PrintTo(const TSyncedWrite& write, std::ostream* out) { *out << write.Name; }

class FileOutputSyncTest : public ::testing::TestWithParam<TSyncedWrite> {
 protected:
  void SetUp() override {
    Folder = fs::canonical(fs::temp_directory_path()) / ("file_output_sync_test_" + std::to_string(::getpid()));
    fs::create_directories(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }
  fs::path Folder;
};

TEST_P(FileOutputSyncTest, SyncsTheWholeTemporaryFileThenTheFolder) {
  fs::path reached;
  const fs::path target = GetParam().Arrange(Folder, reached);
  constexpr std::string_view contents = "object Form1: TForm\nend\n";
  TakeSyncs();
  host::WriteFile(target.string(), contents);
  const std::vector<TSyncRecord> syncs = TakeSyncs();
  ASSERT_EQ(syncs.size(), 2u);
  const fs::path temporary = syncs[0].Path;
  EXPECT_FALSE(syncs[0].Folder);
  EXPECT_EQ(temporary.parent_path(), reached.parent_path());
  EXPECT_EQ(temporary.filename().string().rfind("." + reached.filename().string() + ".", 0), 0u) << temporary;
  EXPECT_EQ(temporary.extension(), ".tmp");
  EXPECT_EQ(syncs[0].Size, static_cast<std::int64_t>(contents.size()));
  EXPECT_TRUE(syncs[1].Folder);
  EXPECT_EQ(fs::path(syncs[1].Path), reached.parent_path());
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FileOutputSyncTest,
    ::testing::Values(TSyncedWrite{"ANewFile",
                                   [](const fs::path& folder, fs::path& reached) {
                                     reached = folder / "new.form";
                                     return reached;
                                   }},
                      TSyncedWrite{"AFileReplaced",
                                   [](const fs::path& folder, fs::path& reached) {
                                     reached = folder / "old.form";
                                     host::WriteFile(reached.string(), std::string_view("old contents"));
                                     return reached;
                                   }},
                      // The folder synced is the one the renamed file lies in, not the link's.
                      TSyncedWrite{"ALinkToAFileInAnotherFolder",
                                   [](const fs::path& folder, fs::path& reached) {
                                     fs::create_directories(folder / "real");
                                     reached = folder / "real" / "shown.form";
                                     host::WriteFile(reached.string(), std::string_view("old contents"));
                                     fs::create_symlink(reached, folder / "link.form");
                                     return folder / "link.form";
                                   }}),
    [](const ::testing::TestParamInfo<TSyncedWrite>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace host::testing
