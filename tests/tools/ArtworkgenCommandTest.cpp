// The artwork generator end to end: its command line, and that the artwork and icons in the
// repository are what it draws today.
#ifdef ARTWORKGEN_PATH

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "host/codecs/ImageCodecs.h"

namespace {

namespace fs = std::filesystem;

using glassapp::testing::ReadWholeFile;
using glassapp::testing::TRun;

const fs::path kSource = GLASS_SOURCE_DIR;

class ArtworkgenCommand : public ::testing::Test {
 protected:
  fs::path Dir = fs::temp_directory_path() / ("artworkgen-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(Dir); }
  void TearDown() override { fs::remove_all(Dir); }

  TRun Run(std::string arguments) {
    for (std::size_t at; (at = arguments.find("{dir}")) != std::string::npos;) arguments.replace(at, 5, Dir.string());
    return glassapp::testing::RunProgram(ARTWORKGEN_PATH, arguments, Dir);
  }
};

struct TArtworkgenCase {
  const char* Name;
  const char* Arguments;
  int ExitCode;
  const char* OutFragment;
  const char* ErrorFragment;
};

class ArtworkgenCommandLine : public ArtworkgenCommand, public ::testing::WithParamInterface<TArtworkgenCase> {};

TEST_P(ArtworkgenCommandLine, AnswersInTheUsualWayAndWritesNothingThen) {
  const TArtworkgenCase& c = GetParam();
  const TRun run = Run(c.Arguments);
  EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Error;
  EXPECT_NE(run.Out.find(c.OutFragment), std::string::npos) << run.Out;
  EXPECT_NE(run.Error.find(c.ErrorFragment), std::string::npos) << run.Error;
  if (c.ExitCode == 2) {
    EXPECT_NE(run.Error.find("Try 'artworkgen --help' for more information.\n"), std::string::npos);
  }
  // Above all no folder named after an option: only the scratch file of standard error.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArtworkgenCommandLine,
    ::testing::Values(TArtworkgenCase{"Help", "--help", 0, "Usage:\n  artworkgen [OPTION", ""},
                      TArtworkgenCase{"Version", "--version", 0, "artworkgen (Glass controls) 3.", ""},
                      TArtworkgenCase{"NoDirectory", "", 2, "", "artworkgen: give the directory"},
                      TArtworkgenCase{"UnknownOption", "--colour {dir}/x", 2, "", "Unknown option --colour"},
                      TArtworkgenCase{"MissingValue", "--icons --icon-name", 2, "", "Missing argument for --icon-name"},
                      TArtworkgenCase{"EmptyDirectory", "''", 2, "", "artworkgen: Empty argument for DIRECTORY"},
                      TArtworkgenCase{"EmptyIconName", "--icons --icon-name= {dir}/a", 2, "",
                                      "artworkgen: Empty argument for --icon-name"},
                      TArtworkgenCase{"TwoDirectories", "{dir}/a {dir}/b", 2, "", "unexpected argument"},
                      TArtworkgenCase{"IconNameWithoutIcons", "--icon-name=x {dir}/a", 2, "", "--icon-name needs --icons"}),
    [](const ::testing::TestParamInfo<TArtworkgenCase>& info) { return std::string(info.param.Name); });

// A file the limit on file sizes cuts short is reported, and none is left half written.
TEST_F(ArtworkgenCommand, AWriteBeyondTheFileSizeLimitFails) {
  const TRun run = glassapp::testing::RunWithFileSizeLimit(ARTWORKGEN_PATH, {(Dir / "art").string()}, 1024);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Error, "artworkgen: cannot write '" + (Dir / "art" / "glyphs.png").string() + "': File too large\n");
  EXPECT_TRUE(fs::is_empty(Dir / "art"));
}

// The files in the repository were drawn by this generator; drawing them again gives the
// same bytes, so a change to the drawing shows up here until the files are drawn anew.
TEST_F(ArtworkgenCommand, TheRepositorysArtworkIsWhatItDraws) {
  const TRun run = Run("{dir}/art");
  ASSERT_EQ(run.ExitCode, 0) << run.Error;
  for (const char* name : {"glyphs.png", "glyphs@2x.png", "icon.png", "panel.jpg"})
    EXPECT_TRUE(ReadWholeFile(Dir / "art" / name) == ReadWholeFile(kSource / "app/artwork" / name)) << name;
}

TEST_F(ArtworkgenCommand, TheRepositorysIconThemeIsWhatItDraws) {
  const TRun run = Run("--icons --icon-name=io.github.glasscontrols.GlassDemo {dir}/icons");
  ASSERT_EQ(run.ExitCode, 0) << run.Error;
  const fs::path committed = kSource / "app/data/icons/hicolor";
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Dir / "icons")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path relative = fs::relative(entry.path(), Dir / "icons");
    EXPECT_TRUE(ReadWholeFile(entry.path()) == ReadWholeFile(committed / relative)) << relative;
    if (relative.extension() == ".png") {
      const std::string bytes = ReadWholeFile(entry.path());
      const host::TRgbaImage image = host::DecodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
      const std::string side = std::to_string(image.Width);
      EXPECT_EQ(image.Width, image.Height);
      EXPECT_EQ(relative.begin()->string(), side + "x" + side);
    }
  }
  EXPECT_EQ(files, 8);  // seven sizes from 16 to 256 px and the scalable one
  // The 32 px icon is the one the program carries.
  EXPECT_TRUE(ReadWholeFile(committed / "32x32/apps/io.github.glasscontrols.GlassDemo.png") ==
              ReadWholeFile(kSource / "app/artwork/icon.png"));
}

}  // namespace

#endif
