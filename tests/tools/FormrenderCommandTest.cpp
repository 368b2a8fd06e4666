// The formrender program end to end: arguments, scripts, what it prints and the PNGs it writes.
#ifdef FORMRENDER_PATH

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/codecs/ImageCodecs.h"

namespace {

namespace fs = std::filesystem;

struct TRun {
  int ExitCode = -1;
  std::string Out;    // standard output
  std::string Error;  // standard error
};

class FormrenderCommand : public ::testing::Test {
 protected:
  fs::path Dir = fs::temp_directory_path() / ("formrender-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(Dir); }
  void TearDown() override { fs::remove_all(Dir); }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = Dir / name;
    std::ofstream(path) << text;
    return path;
  }

  TRun Run(const std::string& arguments) {
    const fs::path errors = Dir / "stderr.txt";
    const std::string command = std::string(FORMRENDER_PATH) + " " + arguments + " 2>" + errors.string();
    TRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.Out += buffer;
    const int status = ::pclose(pipe);
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    run.Error.assign(std::istreambuf_iterator<char>(in), {});
    return run;
  }

  host::TRgbaImage ReadPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return host::DecodePng(bytes);
  }
};

TEST_F(FormrenderCommand, WritesTheDemoWindowAndOneControl) {
  const TRun whole = Run("--out " + (Dir / "form.png").string());
  ASSERT_EQ(whole.ExitCode, 0) << whole.Error;
  const host::TRgbaImage form = ReadPng(Dir / "form.png");
  EXPECT_EQ(form.Width, 425);
  EXPECT_EQ(form.Height, 239);
  const TRun one = Run("--out " + (Dir / "button.png").string() + " --control luGlassButton5");
  ASSERT_EQ(one.ExitCode, 0) << one.Error;
  const host::TRgbaImage button = ReadPng(Dir / "button.png");
  EXPECT_EQ(button.Width, 72);
  EXPECT_EQ(button.Height, 30);
  // The control's picture is the same as its rectangle within the whole window.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 72; ++x)
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(button.Pixels[(y * 72 + x) * 4 + c], form.Pixels[((200 + y) * 425 + 20 + x) * 4 + c]);
}

TEST_F(FormrenderCommand, PrintsTheMenusAndMessagesTheScriptOpens) {
  const fs::path script = Write("script.txt",
                                "# open the drop-down of the two-part button, then run the action\n"
                                "press left 85 215\n"
                                "release left 85 215\n"
                                "key F ctrl\n");
  const TRun run = Run("--script " + script.string());
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, "menu pm1 at 226,384 paLeft\nmessage This is a messagge\n");
}

TEST_F(FormrenderCommand, SetsPropertiesInTheDescriptionSyntax) {
  const fs::path script = Write("script.txt",
                                "set luGlassButton5.Caption = 'Hi'#33\n"
                                "snap " + (Dir / "snap.png").string() + " luGlassButton5\n");
  const TRun run = Run("--script " + script.string());
  ASSERT_EQ(run.ExitCode, 0) << run.Error;
  EXPECT_EQ(ReadPng(Dir / "snap.png").Width, 72);
}

TEST_F(FormrenderCommand, RendersAnyDescriptionWithAFormRoot) {
  const fs::path form = Write("small.form",
                              "object Small: TForm\n"
                              "  ClientWidth = 120\n"
                              "  ClientHeight = 50\n"
                              "  object Button: TluGlassButton\n"
                              "    Left = 10\n"
                              "    Top = 10\n"
                              "    Caption = 'OK'\n"
                              "  end\n"
                              "end\n");
  const TRun run = Run("--form " + form.string() + " --out " + (Dir / "small.png").string());
  ASSERT_EQ(run.ExitCode, 0) << run.Error;
  EXPECT_EQ(ReadPng(Dir / "small.png").Width, 120);
}

// Descriptions an attacker would write: each ends with exit code 2 and an error that says
// where, not with a crash at load or at the first paint.
TEST_F(FormrenderCommand, HostileDescriptionsEndWithALocatedError) {
  std::string deep = "object F: TForm\n";
  for (int i = 0; i < 20000; ++i) deep += "object P" + std::to_string(i) + ": TluVistaPanel\n";
  const std::string button = "object F: TForm\n  object B: TluGlassButton\n";
  const struct {
    std::string Text;
    std::string Fragment;
  } cases[] = {
      {deep, "h.form:257:1: expected objects nested at most 256 levels deep"},
      {button + "    Width = 2147483647\n    Height = 2147483647\n  end\nend\n",
       "h.form:3:13: setting Width: expected a size of at most 32768 pixels a side"},
      {button + "    Left = 2147483647\n    Width = 30\n  end\nend\n",
       "h.form:3:12: setting Left: expected a position within 1048576"},
      {"object F: TForm\n  object I: TImageList\n    Bitmap = {" + [] {
         std::string hex;
         for (const std::uint8_t byte : host::EncodePngRgba(host::TRgbaImage{17, 16, std::vector<std::uint8_t>(17 * 16 * 4)})) {
           constexpr char digits[] = "0123456789ABCDEF";
           hex += digits[byte >> 4];
           hex += digits[byte & 15];
         }
         return hex;
       }() + "}\n  end\nend\n",
       "h.form:3:14: setting Bitmap: expected an image strip a whole number of 16 x 16 images"},
  };
  for (const auto& c : cases) {
    const TRun run = Run("--form " + Write("h.form", c.Text).string() + " --out " + (Dir / "h.png").string());
    EXPECT_EQ(run.ExitCode, 2) << c.Fragment;
    EXPECT_NE(run.Error.find(c.Fragment), std::string::npos) << run.Error;
  }
}

struct TBadCall {
  const char* Script;  // empty: no script
  const char* Arguments;
  const char* Fragment;
};

class FormrenderBadInput : public FormrenderCommand, public ::testing::WithParamInterface<TBadCall> {};

TEST_P(FormrenderBadInput, ExitsWithTwoAndSaysWhy) {
  const TBadCall& bad = GetParam();
  std::string arguments = bad.Arguments;
  if (*bad.Script) arguments += " --script " + Write("bad.txt", bad.Script).string();
  const TRun run = Run(arguments);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.Error.find(bad.Fragment), std::string::npos) << run.Error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormrenderBadInput,
    ::testing::Values(TBadCall{"", "--colour red", "unknown argument"},
                      TBadCall{"", "--out", "needs a value"},
                      TBadCall{"", "--form /nonexistent/x.form", "cannot read"},
                      TBadCall{"move 1 2\nfly 3 4\n", "", "line 2: unknown command"},
                      TBadCall{"focus luGlassButton10\n", "", "line 1: 'luGlassButton10' cannot take the focus"},
                      TBadCall{"set Nobody.Caption = 'x'\n", "", "line 1: the form has no component"},
                      TBadCall{"set luGlassButton1.Colour = 1\n", "", "line 1: cannot set"},
                      TBadCall{"snap a.png NoSuchControl\n", "", "line 1: the form has no control"}));

}  // namespace

#endif
