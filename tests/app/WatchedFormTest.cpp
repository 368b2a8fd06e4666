// A watched description file on the headless display: each way an editor saves is seen and
// brings the new form in the old one's place, a save still being written waits longer, a save
// that does not read keeps the form showing with the error in its caption, and the next good
// save replaces it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/WatchedForm.h"
#include "tests/app/DemoFormFixture.h"
#include "toolkits/hosting/FileWatch.h"

namespace glassapp::testing {
namespace {

namespace fs = std::filesystem;
using TOutcome = TWatchedForm::TOutcome;

constexpr glass::hosting::TSettleTimes kTimes{};

std::string FormText(const std::string& caption, int clientWidth = 160) {
  return "object Preview: TForm\n  Caption = 'Preview'\n  Left = 40\n  Top = 30\n  ClientWidth = " +
         std::to_string(clientWidth) +
         "\n  ClientHeight = 90\n  object Button: TluGlassButton\n    Left = 8\n    Top = 8\n"
         "    Width = 100\n    Height = 30\n    Caption = '" +
         caption + "'\n  end\nend\n";
}
// Line 2, column 17: the caption's string is not closed at the end of the line.
const std::string kBrokenText = "object Preview: TForm\n  Caption = 'Pre\nend\n";

void WriteInPlace(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::trunc) << text; }

// How editors save.
struct TSave {
  const char* Name;
  std::function<void(const fs::path&, const std::string&)> Write;
};

const TSave kSaves[] = {
    {"InPlace", WriteInPlace},
    {"RenameOver",
     [](const fs::path& path, const std::string& text) {
       const fs::path temporary = path.string() + ".tmp";
       WriteInPlace(temporary, text);
       fs::rename(temporary, path);
     }},
    // The old file kept as a backup, a new one written under the name.
    {"BackupThenNew",
     [](const fs::path& path, const std::string& text) {
       fs::rename(path, path.string() + "~");
       WriteInPlace(path, text);
     }},
};

class WatchedForm : public ::testing::Test {
 protected:
  fs::path Dir = fs::temp_directory_path() / ("watched-form-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path File = Dir / "preview.form";
  TDemoApp Demo;
  std::optional<TWatchedForm> Watched;
  std::optional<glass::hosting::TFileWatch> Watch;

  void SetUp() override {
    fs::create_directories(Dir);
    WriteInPlace(File, FormText("One"));
    Watched.emplace(Demo.App, Demo.Registry, File.string());
    Watched->Form().Show();
    Demo.App.ProcessMessages();
    Watch.emplace(File);
  }
  void TearDown() override {
    Watch.reset();
    Watched.reset();
    fs::remove_all(Dir);
  }
  std::string ButtonCaption() const {
    auto* button = dynamic_cast<host::TControl*>(Watched->Form().FindComponent("Button"));
    return button != nullptr ? button->Caption() : std::string("(no button)");
  }
};

TEST_F(WatchedForm, EachWayOfSavingBringsTheNewFormInTheOldPlace) {
  std::string caption = "One";
  for (const TSave& save : kSaves) {
    SCOPED_TRACE(save.Name);
    host::TCustomForm& before = Watched->Form();
    Demo.Display.Resize(before.Handle(), 300, 200);  // the user made the window bigger
    const gfx::TPoint place = Demo.App.ClientOriginOnScreen(before.Handle());
    caption += "+";
    save.Write(File, FormText(caption));
    // The save ended with the file closed or renamed in: a short wait.
    EXPECT_EQ(Watch->Take(), kTimes.Finished);
    ASSERT_EQ(Watched->Reload(), TOutcome::Reloaded);
    host::TCustomForm& after = Watched->Form();
    EXPECT_EQ(ButtonCaption(), caption);
    EXPECT_EQ(Demo.App.MainForm(), &after);
    EXPECT_TRUE(after.Showing());
    EXPECT_EQ(Demo.App.ClientOriginOnScreen(after.Handle()), place);
    EXPECT_EQ(after.Width(), 300);
    EXPECT_EQ(after.Height(), 200);
    EXPECT_FALSE(Watched->Error());
  }
}

TEST_F(WatchedForm, ANewSizeInTheDescriptionIsTakenOverTheWindowsSize) {
  Demo.Display.Resize(Watched->Form().Handle(), 300, 200);
  WriteInPlace(File, FormText("One", 220));
  Watch->Take();
  ASSERT_EQ(Watched->Reload(), TOutcome::Reloaded);
  EXPECT_EQ(Watched->Form().Width(), 220);
  EXPECT_EQ(Watched->Form().Height(), 90);
}

TEST_F(WatchedForm, AFileStillBeingWrittenWaitsLonger) {
  std::ofstream out(File, std::ios::trunc);
  const std::string text = FormText("Two");
  out << text.substr(0, text.size() / 2) << std::flush;
  EXPECT_EQ(Watch->Take(), kTimes.Unfinished);
  out << text.substr(text.size() / 2);
  out.close();
  EXPECT_EQ(Watch->Take(), kTimes.Finished);
  EXPECT_EQ(Watched->Reload(), TOutcome::Reloaded);
  EXPECT_EQ(ButtonCaption(), "Two");
}

TEST_F(WatchedForm, OtherFilesOfTheFolderAreNoSave) {
  WriteInPlace(Dir / "other.form", FormText("Other"));
  WriteInPlace(File.string() + ".swp", "x");
  EXPECT_EQ(Watch->Take(), std::nullopt);
}

TEST_F(WatchedForm, ABrokenSaveKeepsTheFormAndARepairedOneReplacesIt) {
  host::TCustomForm& shown = Watched->Form();
  WriteInPlace(File, kBrokenText);
  Watch->Take();
  ASSERT_EQ(Watched->Reload(), TOutcome::Failed);
  ASSERT_TRUE(Watched->Error());
  EXPECT_EQ(Watched->Error()->rfind(File.string() + ":2:17: ", 0), 0u) << *Watched->Error();
  EXPECT_EQ(&Watched->Form(), &shown);
  EXPECT_TRUE(shown.Showing());
  EXPECT_EQ(ButtonCaption(), "One");
  EXPECT_EQ(shown.Caption(), "Preview \u2014 " + *Watched->Error());
  // Read again without a change, it stays failed and nothing is built.
  EXPECT_EQ(Watched->Reload(), TOutcome::Failed);
  EXPECT_EQ(&Watched->Form(), &shown);

  WriteInPlace(File, FormText("Two"));
  Watch->Take();
  ASSERT_EQ(Watched->Reload(), TOutcome::Reloaded);
  EXPECT_EQ(ButtonCaption(), "Two");
  EXPECT_EQ(Watched->Form().Caption(), "Preview");
  EXPECT_FALSE(Watched->Error());
}

TEST_F(WatchedForm, ASaveOfTheSameTextChangesNothing) {
  host::TCustomForm& shown = Watched->Form();
  WriteInPlace(File, FormText("One"));
  EXPECT_TRUE(Watch->Take());
  EXPECT_EQ(Watched->Reload(), TOutcome::Unchanged);
  EXPECT_EQ(&Watched->Form(), &shown);
}

TEST_F(WatchedForm, ARemovedFileKeepsTheFormUntilItComesBack) {
  host::TCustomForm& shown = Watched->Form();
  fs::remove(File);
  EXPECT_EQ(Watch->Take(), kTimes.Unfinished);
  ASSERT_EQ(Watched->Reload(), TOutcome::Failed);
  EXPECT_NE(Watched->Error()->find("No such file or directory"), std::string::npos) << *Watched->Error();
  EXPECT_EQ(&Watched->Form(), &shown);
  // The same text as before comes back: it is read again, since what shows is an error.
  WriteInPlace(File, FormText("One"));
  EXPECT_EQ(Watch->Take(), kTimes.Finished);
  EXPECT_EQ(Watched->Reload(), TOutcome::Reloaded);
  EXPECT_FALSE(Watched->Error());
}

TEST_F(WatchedForm, TheFolderGoingIsSeen) {
  Watch.reset();
  const fs::path inner = Dir / "inner";
  fs::create_directories(inner);
  glass::hosting::TFileWatch watch(inner / "x.form");
  fs::remove_all(inner);
  EXPECT_TRUE(watch.Take());
  EXPECT_TRUE(watch.FolderGone());
}

TEST(FileWatch, AFolderThatIsNotThereCannotBeWatched) {
  EXPECT_THROW(glass::hosting::TFileWatch(fs::temp_directory_path() / "no-such-folder-here" / "x.form"),
               std::system_error);
}

}  // namespace
}  // namespace glassapp::testing
