// glassdemo's command line, up to the point where it would need a display: help, version,
// usage errors, a form file that cannot be shown and a display that cannot be opened.
#ifdef GLASSDEMO_PATH

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

struct TDemoCall {
  // Becomes the end of the test's name, so it must be unique in the table and made of letters,
  // digits and underscores. It is also part of the folder name.
  const char* Name;
  const char* Arguments;  // "{dir}" is the test's folder, which holds good.form, broken.form, list.form
  int ExitCode;
  // A fragment is searched for anywhere in the stream, so a row need not repeat the whole message.
  const char* OutFragment;    // empty: standard output stays empty
  const char* ErrorFragment;  // empty: standard error stays empty
  bool Hint;                  // standard error ends in the pointer to --help
};

class GlassdemoCommandLine : public ::testing::TestWithParam<TDemoCall> {
 protected:
  // The process id keeps test processes that run side by side out of each other's folders; process
  // 4321 running TwoFiles gets glassdemo-4321-2TwoFiles. GetParam can be used in this initializer
  // because GoogleTest sets the parameter before it constructs the fixture.
  fs::path Dir = fs::temp_directory_path() / ("glassdemo-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(GetParam().ExitCode) + GetParam().Name);
  void SetUp() override {
    fs::create_directories(Dir);
    std::ofstream(Dir / "good.form") << "object Small: TForm\n  ClientWidth = 50\n  ClientHeight = 20\nend\n";
    std::ofstream(Dir / "broken.form") << "object Small: TForm\n  ClientWidth = \nend\n";
    std::ofstream(Dir / "list.form") << "object Actions: TActionList\nend\n";
  }
  void TearDown() override { fs::remove_all(Dir); }
};

TEST_P(GlassdemoCommandLine, AnswersBeforeItNeedsADisplay) {
  const TDemoCall& c = GetParam();
  std::string arguments = c.Arguments;
  // Replaces each "{dir}", as TwoFiles has two of them; 5 is the length of that mark. The loop
  // ends because the folder's path does not contain the mark itself.
  for (std::size_t at; (at = arguments.find("{dir}")) != std::string::npos;) arguments.replace(at, 5, Dir.string());
  // Without a display in the environment nothing can reach a desktop by accident.
  const glassapp::testing::TRun run =
      glassapp::testing::RunProgram(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + GLASSDEMO_PATH, arguments, Dir);
  EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Error;
  // An empty fragment is the stricter case: the stream must then hold nothing at all, so stray
  // output fails the row.
  if (*c.OutFragment)
    EXPECT_NE(run.Out.find(c.OutFragment), std::string::npos) << run.Out;
  else
    EXPECT_EQ(run.Out, "");
  if (*c.ErrorFragment)
    EXPECT_NE(run.Error.find(c.ErrorFragment), std::string::npos) << run.Error;
  else
    EXPECT_EQ(run.Error, "");
  const std::string hint = "Try 'glassdemo --help' for more information.\n";
  // Compared with Hint in both directions, so a row that expects no pointer to --help fails when
  // one is printed.
  EXPECT_EQ(run.Error.size() >= hint.size() && run.Error.ends_with(hint), c.Hint) << run.Error;
}

// Exit code 0 goes with help and version, 2 with arguments or a file the program rejects, and 1
// with a display it cannot get. BrokenFile expects 2 although no display is set, which pins down
// that the file is read before a display is asked for; a good file gets as far as the display and
// ends in 1.
INSTANTIATE_TEST_SUITE_P(
    Table, GlassdemoCommandLine,
    ::testing::Values(
        TDemoCall{"Help", "--help", 0, "Usage:\n  glassdemo [OPTION\xE2\x80\xA6] [FILE]", "", false},
        TDemoCall{"HelpNamesTheDisplayOption", "-h", 0, "--display=DISPLAY", "", false},
        TDemoCall{"HelpAllListsGtksOptions", "--help-all", 0, "--gtk-module=MODULES", "", false},
        TDemoCall{"HelpGtk", "--help-gtk", 0, "--g-fatal-warnings", "", false},
        TDemoCall{"Version", "--version", 0, "glassdemo (Glass controls) 3.", "", false},
        TDemoCall{"UnknownOption", "--colour=red", 2, "", "glassdemo: Unknown option --colour=red", true},
        TDemoCall{"MissingValue", "--display", 2, "", "glassdemo: Missing argument for --display", true},
        TDemoCall{"EmptyDisplay", "--display=", 2, "", "glassdemo: Empty argument for --display", true},
        TDemoCall{"EmptyFile", "''", 2, "", "glassdemo: Empty argument for FILE", true},
        TDemoCall{"TwoFiles", "{dir}/good.form {dir}/good.form", 2, "", "unexpected argument", true},
        TDemoCall{"UnreadableFile", "{dir}/none.form", 2, "", "none.form': No such file or directory", false},
        TDemoCall{"BrokenFile", "{dir}/broken.form", 2, "", "broken.form:3:1: expected", false},
        TDemoCall{"FileWithoutAForm", "{dir}/list.form", 2, "", "list.form:1:1: expected a form as the root, found TActionList", false},
        TDemoCall{"HelpNamesWatch", "--help", 0, "--watch", "", false},
        TDemoCall{"WatchWithoutFile", "--watch", 2, "", "glassdemo: --watch needs a FILE", true},
        TDemoCall{"WatchStandardInput", "--watch -", 2, "", "--watch needs a file, not standard input", true},
        TDemoCall{"WatchMissingFile", "--watch {dir}/none.form", 2, "", "none.form': No such file or directory", false},
        TDemoCall{"WatchBrokenFile", "--watch {dir}/broken.form", 2, "", "broken.form:3:1: expected", false},
        TDemoCall{"WatchTwoFiles", "--watch {dir}/good.form {dir}/good.form", 2, "", "unexpected argument", true},
        TDemoCall{"WatchWithoutDisplay", "--watch {dir}/good.form", 1, "", "no display available", false},
        TDemoCall{"NoDisplay", "", 1, "", "glassdemo: no display available (DISPLAY is not set)", false},
        TDemoCall{"NoDisplayForAGoodFile", "{dir}/good.form", 1, "", "no display available", false},
        TDemoCall{"DisplayThatCannotOpen", "--display=:4242", 1, "", "cannot open the display ':4242'", false}),
    [](const ::testing::TestParamInfo<TDemoCall>& info) { return std::string(info.param.Name); });

}  // namespace

#endif
