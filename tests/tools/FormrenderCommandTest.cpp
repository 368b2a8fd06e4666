// The formrender program end to end: its command line, scripts, what it prints, the PNGs and
// the descriptions it writes.
#ifdef FORMRENDER_PATH

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "host/codecs/ImageCodecs.h"

namespace {

namespace fs = std::filesystem;

using glassapp::testing::TRun;

class FormrenderCommand : public ::testing::Test {
 protected:
  // The process number keeps test programs running side by side apart, and the test name keeps the
  // tests of one program apart. The name of a parameterised test contains a slash, as in
  // AnswersInTheUsualWay/Help, so the folder may be two levels deep and SetUp needs
  // create_directories.
  fs::path Dir = fs::temp_directory_path() / ("formrender-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(Dir); }
  void TearDown() override { fs::remove_all(Dir); }

  // Replaces a file of the same name. The stream is a temporary that closes at the end of its
  // statement, so the text is on disk when the path is returned.
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = Dir / name;
    std::ofstream(path) << text;
    return path;
  }

  // "{dir}" in the arguments stands for the test's own folder.
  TRun Run(std::string arguments) {
    for (std::size_t at; (at = arguments.find("{dir}")) != std::string::npos;) arguments.replace(at, 5, Dir.string());
    return glassapp::testing::RunProgram(FORMRENDER_PATH, arguments, Dir);
  }

  std::string ReadFile(const fs::path& path) { return glassapp::testing::ReadWholeFile(path); }

  // The decoded picture has four bytes for each pixel, row after row, so the pixel at x, y starts
  // at (y * Width + x) * 4. The tests below index it that way.
  host::TRgbaImage ReadPng(const fs::path& path) {
    const std::string text = ReadFile(path);
    return host::DecodePng(std::vector<std::uint8_t>(text.begin(), text.end()));
  }
};

// The command line itself: what each kind of call prints where, and its exit code.
struct TCommandLineCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters, digits
  // and underscores.
  const char* Name;
  const char* Arguments;
  int ExitCode;
  const char* OutFragment;    // in standard output; empty: standard output stays empty
  const char* ErrorFragment;  // in standard error; empty: standard error stays empty
};

// FormrenderCommand is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FormrenderCommandLine : public FormrenderCommand, public ::testing::WithParamInterface<TCommandLineCase> {};

TEST_P(FormrenderCommandLine, AnswersInTheUsualWay) {
  const TCommandLineCase& c = GetParam();
  const TRun run = Run(c.Arguments);
  EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Error;
  if (*c.OutFragment)
    EXPECT_NE(run.Out.find(c.OutFragment), std::string::npos) << run.Out;
  else
    EXPECT_EQ(run.Out, "");
  if (*c.ErrorFragment) {
    EXPECT_NE(run.Error.find(c.ErrorFragment), std::string::npos) << run.Error;
    // One line saying what is wrong, one pointing to the help.
    EXPECT_EQ(run.Error.substr(run.Error.find('\n') + 1), "Try 'formrender --help' for more information.\n");
  } else {
    EXPECT_EQ(run.Error, "");
  }
  // Nothing is written: the folder holds only the scratch file of standard error.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormrenderCommandLine,
    ::testing::Values(
        TCommandLineCase{"Help", "--help", 0, "Usage:\n  formrender [OPTION", ""},
        TCommandLineCase{"HelpListsEveryOption", "-h", 0, "--save=FILE", ""},
        TCommandLineCase{"Version", "--version", 0, "formrender (Glass controls) 3.", ""},
        TCommandLineCase{"HelpWinsOverTheRest", "--out {dir}/x.png --help", 0, "Usage:", ""},
        TCommandLineCase{"UnknownOption", "--colour red", 2, "", "formrender: Unknown option --colour"},
        TCommandLineCase{"MissingValue", "--out", 2, "", "formrender: Missing argument for --out"},
        // An empty value names nothing; formrender would write or read a file of no name.
        TCommandLineCase{"EmptyOut", "--out=", 2, "", "formrender: Empty argument for --out"},
        TCommandLineCase{"EmptyShortOut", "-o ''", 2, "", "formrender: Empty argument for --out"},
        TCommandLineCase{"EmptyForm", "--form '' --out {dir}/x.png", 2, "", "formrender: Empty argument for --form"},
        TCommandLineCase{"EmptyControl", "--out {dir}/x.png --control=", 2, "", "formrender: Empty argument for --control"},
        // The picture and the description cannot share a file: the second would replace the first.
        TCommandLineCase{"OneFileForBothOutputs", "--out {dir}/x --save {dir}/x", 2, "",
                         "formrender: --out and --save name the same file"},
        TCommandLineCase{"OneFileUnderTwoPaths", "--out {dir}/x --save {dir}/../$(basename {dir})/./x", 2, "",
                         "formrender: --out and --save name the same file"},
        TCommandLineCase{"StrayArgument", "--out {dir}/x.png stray", 2, "", "unexpected argument 'stray'"},
        TCommandLineCase{"NothingAsked", "", 2, "", "formrender: nothing to do: --out FILE.png writes a picture"},
        TCommandLineCase{"OnlyAForm", "--form {dir}/none.form", 2, "", "nothing to do"},
        TCommandLineCase{"ControlWithoutOut", "--control luGlassButton5", 2, "", "--control needs --out"},
        TCommandLineCase{"EndOfOptions", "-- --weird", 2, "", "unexpected argument '--weird'"},
        TCommandLineCase{"TwoStandardInputs", "--form - --script -", 2, "", "cannot both read standard input"}),
    [](const ::testing::TestParamInfo<TCommandLineCase>& info) { return std::string(info.param.Name); });

// A value may follow its option after "=" or as the next argument, long or short.
TEST_F(FormrenderCommand, TakesValuesAfterEqualsOrAsTheNextArgument) {
  // Three spellings of one request, each with its own output file, so that the results can be
  // compared afterwards.
  for (const char* arguments : {"--out={dir}/a.png", "--out {dir}/b.png", "-o {dir}/c.png"}) {
    const TRun run = Run(arguments);
    EXPECT_EQ(run.ExitCode, 0) << arguments << ": " << run.Error;
  }
  const std::string first = ReadFile(Dir / "a.png");
  // Without this check three empty files would count as equal.
  EXPECT_FALSE(first.empty());
  // Comparing bytes works because the same form gives the same PNG each time.
  for (const char* name : {"b.png", "c.png"}) EXPECT_TRUE(ReadFile(Dir / name) == first) << name;
}

TEST_F(FormrenderCommand, WritesTheDemoWindowAndOneControl) {
  // No --form is given, so the program draws the demo window, 425 by 239 pixels.
  const TRun whole = Run("--out " + (Dir / "form.png").string());
  ASSERT_EQ(whole.ExitCode, 0) << whole.Error;
  const host::TRgbaImage form = ReadPng(Dir / "form.png");
  EXPECT_EQ(form.Width, 425);
  EXPECT_EQ(form.Height, 239);
  const TRun one = Run("--out " + (Dir / "button.png").string() + " --control luGlassButton5");
  ASSERT_EQ(one.ExitCode, 0) << one.Error;
  const host::TRgbaImage button = ReadPng(Dir / "button.png");
  // The size matters to the loop below, which uses 72 and 425 as row lengths. The button lies at
  // 20, 200 in the window, so its first pixel is compared with the byte at (200 * 425 + 20) * 4 =
  // 340080 of the whole picture. Red, green and blue are compared, alpha is not.
  EXPECT_EQ(button.Width, 72);
  EXPECT_EQ(button.Height, 30);
  // The control's picture is the same as its rectangle within the whole window.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 72; ++x)
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(button.Pixels[(y * 72 + x) * 4 + c], form.Pixels[((200 + y) * 425 + 20 + x) * 4 + c]);
}

TEST_F(FormrenderCommand, PrintsTheMenusAndMessagesTheScriptOpens) {
  // luGlassButton5 covers x 20 to 91 and y 200 to 229, so the point 85, 215 is 65 pixels into a
  // button 72 wide, on the part at its right end that opens the menu. Ctrl+F then triggers the
  // action that shows the message, and the Down key opens the menu again from the focused button.
  const fs::path script = Write("script.txt",
                                "# open the drop-down of the two-part button, then run the action\n"
                                "press left 85 215\n"
                                "release left 85 215\n"
                                "key F ctrl\n"
                                "# the same menu from the keyboard: its first item is highlighted\n"
                                "focus luGlassButton5\n"
                                "key Down\n");
  // A script is enough to do on its own; no --out is needed.
  const TRun run = Run("--script " + script.string());
  EXPECT_EQ(run.ExitCode, 0);
  // The whole output is compared, so the lines must come in the order of the script with nothing
  // between them. Items count from 0, and just the menu opened by key has one highlighted.
  EXPECT_EQ(run.Out,
            "menu pm1 at 226,384 paLeft\nmessage This is a messagge\nmenu pm1 at 226,384 paLeft highlighting 0\n");
}

TEST_F(FormrenderCommand, SetsPropertiesInTheDescriptionSyntax) {
  // In the description syntax #33 is the character with code 33, an exclamation mark, and it joins
  // the quoted part before it: the caption becomes Hi!.
  const fs::path script = Write("script.txt",
                                "set luGlassButton5.Caption = 'Hi'#33\n"
                                "snap " + (Dir / "snap.png").string() + " luGlassButton5\n");
  const TRun run = Run("--script " + script.string());
  ASSERT_EQ(run.ExitCode, 0) << run.Error;
  // The caption does not change the button's size, so the picture is still 72 pixels wide.
  EXPECT_EQ(ReadPng(Dir / "snap.png").Width, 72);
}

TEST_F(FormrenderCommand, RendersAnyDescriptionWithAFormRoot) {
  // The root is a plain TForm and the button gives no Width or Height, so the form must render
  // with default sizes filled in.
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
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string hex;
  for (const std::uint8_t byte : bytes) {
    constexpr char digits[] = "0123456789ABCDEF";
    // The high half of the byte comes first: 0xC0 gives "C0". Two digits for each byte is what the
    // braces of a binary property hold.
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

// Picture data of a small JPEG whose frame header claims 8192 x 8192 pixels.
std::vector<std::uint8_t> JpegClaimingTheLargestSize() {
  // Starts from a properly encoded 8 x 8 picture, so that apart from the claimed size the data is
  // an ordinary JPEG.
  std::vector<std::uint8_t> jpeg =
      host::EncodeJpeg(host::TRgbImage{8, 8, std::vector<gfx::TRGB24>(64, gfx::TRGB24{1, 2, 3})}, 80, false);
  // FF C0 is the marker of a baseline frame header. The bound i + 8 is the last byte changed
  // below, so the writes stay inside the data.
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      // After the marker come two bytes of length and one of sample precision, so the height
      // starts at i + 5 and the width at i + 7.
      for (const std::size_t at : {i + 5, i + 7}) {
        jpeg[at] = 0x20;  // 8192, big-endian
        jpeg[at + 1] = 0x00;
      }
      break;
    }
  // The class name is stored with its length in front: \x0A is 10, the length of TJPEGImage. The
  // escape ends there because T is not a hexadecimal digit. The picture is added from a pair of
  // iterators, so zero bytes in it do not cut it short.
  const std::string data = "\x0ATJPEGImage" + std::string(jpeg.begin(), jpeg.end());
  return {data.begin(), data.end()};
}

// A glass button with a FadeTime of 200: a script moves onto it and waits 100 milliseconds;
// its picture then weighs the rest and hover pictures by k = 128, pixel by pixel, exactly.
TEST_F(FormrenderCommand, AWaitPicturesAFadeMidWay) {
  const fs::path form = Write("fade.form",
                              "object Fade: TForm\n"
                              "  ClientWidth = 140\n"
                              "  ClientHeight = 60\n"
                              "  Color = $00A0B4C8\n"
                              "  object Button: TluGlassButton\n"
                              "    Left = 20\n"
                              "    Top = 15\n"
                              "    Width = 100\n"
                              "    Height = 30\n"
                              "    Caption = 'Fade'\n"
                              "    Color = $0000C0FF\n"
                              "    FadeTime = 200\n"
                              "    Glossy = True\n"
                              "    GlossyLevel = 80\n"
                              "  end\n"
                              "end\n");
  const std::string dir = Dir.string();
  const fs::path script = Write("fade.txt",
                                "snap " + dir + "/rest.png Button\n"
                                "move 60 30\n"
                                "wait 100\n"
                                "snap " + dir + "/mid.png Button\n"
                                "wait 300\n"
                                "snap " + dir + "/hover.png Button\n");
  const TRun run = Run("--form " + form.string() + " --script " + script.string());
  ASSERT_EQ(run.ExitCode, 0) << run.Error;
  const host::TRgbaImage rest = ReadPng(Dir / "rest.png"), mid = ReadPng(Dir / "mid.png"),
                         hover = ReadPng(Dir / "hover.png");
  ASSERT_EQ(mid.Pixels.size(), rest.Pixels.size());
  ASSERT_EQ(mid.Pixels.size(), hover.Pixels.size());
  ASSERT_NE(rest.Pixels, hover.Pixels) << "hovering changes nothing to fade";
  int wrong = 0;
  for (std::size_t i = 0; i < mid.Pixels.size(); ++i)
    if (mid.Pixels[i] != (rest.Pixels[i] * 127 + hover.Pixels[i] * 128 + 127) / 255) ++wrong;
  EXPECT_EQ(wrong, 0) << "bytes off the formula";
}

// A PNG whose last chunk's checksum does not match: the image data before it is whole.
std::vector<std::uint8_t> PngWithDamagedEnd() {
  std::vector<std::uint8_t> png = host::EncodePngRgba(host::TRgbaImage{16, 16, std::vector<std::uint8_t>(16 * 16 * 4)});
  png.back() ^= 0x5A;
  return png;
}

TEST_F(FormrenderCommand, HostileDescriptionsEndWithALocatedError) {
  const std::vector<std::uint8_t> damaged = PngWithDamagedEnd();
  const std::string picture = "\x07TBitmap" + std::string(damaged.begin(), damaged.end());
  const std::vector<std::uint8_t> damagedPicture(picture.begin(), picture.end());
  std::string deep = "object F: TForm\n";
  for (int i = 0; i < 20000; ++i) deep += "object P" + std::to_string(i) + ": TluVistaPanel\n";
  const std::string button = "object F: TForm\n  object B: TluGlassButton\n";
  const struct {
    std::string Text;
    std::string Fragment;
  } cases[] = {
      {deep, "h.form:257:1: expected objects nested at most 256 levels deep"},
      {button + "    Width = 2147483647\n    Height = 2147483647\n  end\nend\n",
       "h.form:3:13: expected an integer from 0 to 32768 for 'Width', found 2147483647"},
      {button + "    Left = 2147483647\n    Width = 30\n  end\nend\n",
       "h.form:3:12: expected an integer from -1048576 to 1048576 for 'Left', found 2147483647"},
      {"object F: TForm\n  object I: TImageList\n    Bitmap = {" +
           Hex(host::EncodePngRgba(host::TRgbaImage{17, 16, std::vector<std::uint8_t>(17 * 16 * 4)})) + "}\n  end\nend\n",
       "h.form:3:14: setting Bitmap: expected an image strip a whole number of 16 x 16 images"},
      {button + "    Caption = '" + std::string(65537, 'x') + "'\n  end\nend\n",
       "h.form:3:15: expected a string of at most 65536 bytes, found a longer one"},
      {"object F: TForm\n  object P: TluVistaPanel\n    Picture.Data = {" + Hex(JpegClaimingTheLargestSize()) +
           "}\n  end\nend\n",
       "h.form:3:20: setting Picture.Data: JPEG data is truncated"},
      {"object F: TForm\n  object I: TImageList\n    Bitmap = {" + Hex(damaged) + "}\n  end\nend\n",
       "h.form:3:14: setting Bitmap: PNG data is invalid: chunk 'IEND' has a CRC that does not match"},
      {"object F: TForm\n  object P: TluVistaPanel\n    Picture.Data = {" + Hex(damagedPicture) + "}\n  end\nend\n",
       "h.form:3:20: setting Picture.Data: PNG data is invalid: chunk 'IEND' has a CRC that does not match"},
  };
  for (const auto& c : cases) {
    const TRun run = Run("--form " + Write("h.form", c.Text).string() + " --out " + (Dir / "h.png").string());
    EXPECT_EQ(run.ExitCode, 2) << c.Fragment;
    EXPECT_NE(run.Error.find(c.Fragment), std::string::npos) << run.Error;
  }
}

// A script changes the form, --save stores it, and the stored description renders as the
// changed form did.
TEST_F(FormrenderCommand, SavesTheFormAfterTheScript) {
  const fs::path script = Write("script.txt", "set luGlassButton1.Caption = 'Saved'\n");
  // One run both draws and saves, so the picture and the description show the same state, the one
  // after the script.
  const TRun changed = Run("--script " + script.string() + " --out {dir}/changed.png --save {dir}/saved.form");
  ASSERT_EQ(changed.ExitCode, 0) << changed.Error;
  const std::string saved = ReadFile(Dir / "saved.form");
  // rfind with position 0 looks at the very start of the text, so this asks whether the file
  // begins with the root object, its class TForm1 kept.
  EXPECT_EQ(saved.rfind("object Form1: TForm1\n", 0), 0u) << saved;
  EXPECT_NE(saved.find("Caption = 'Saved'"), std::string::npos);

  const TRun again = Run("--form {dir}/saved.form --out {dir}/again.png");
  ASSERT_EQ(again.ExitCode, 0) << again.Error;
  // Equal bytes mean that nothing which affects the drawing was lost on the way through the file.
  EXPECT_TRUE(ReadFile(Dir / "again.png") == ReadFile(Dir / "changed.png"));
}

TEST_F(FormrenderCommand, ReportsADescriptionItCannotWrite) {
  // The demo form loads without trouble, so the failure is one of output and ends with 1, not 2.
  const TRun run = Run("--save /nonexistent/dir/x.form");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Error.find("cannot write '/nonexistent/dir/x.form'"), std::string::npos) << run.Error;
}

// --scale renders what a screen of that many device pixels per 96-dpi pixel shows: the form
// scaled to it, in device pixels; --theme dark turns the form's own background dark.
TEST_F(FormrenderCommand, RendersAtAScaleAndInTheDarkTable) {
  struct Case {
    const char* Arguments;
    int Width, Height;
    std::uint8_t Background;  // grey level of the form below the panels
  };
  // Sizes are rounded to the nearest pixel: 425 * 1.25 = 531.25 gives 531 and 239 * 1.25 = 298.75
  // gives 299. The last case passes the defaults in words and must match the plain demo window in
  // size and background.
  for (const Case& c : {Case{"--scale 2", 850, 478, 0xF0}, Case{"--scale 1.25", 531, 299, 0xF0},
                        Case{"--theme dark", 425, 239, 0x35}, Case{"--theme light --scale 1", 425, 239, 0xF0}}) {
    // Names the options of the current round in each failure message, as the loop runs all cases
    // in one test.
    SCOPED_TRACE(c.Arguments);
    const TRun run = Run(std::string(c.Arguments) + " --out " + (Dir / "form.png").string());
    ASSERT_EQ(run.ExitCode, 0) << run.Error;
    const host::TRgbaImage form = ReadPng(Dir / "form.png");
    EXPECT_EQ(form.Width, c.Width);
    EXPECT_EQ(form.Height, c.Height);
    // The pixel 25 from the right edge and 9 from the bottom, times four bytes. At 425 x 239 that
    // is 400, 230. At scale 2 it is 825, 469, which is about 412, 234 in unscaled pixels and still
    // on the bare background.
    const std::size_t at = (static_cast<std::size_t>(c.Height - 9) * c.Width + c.Width - 25) * 4;
    for (int channel = 0; channel < 3; ++channel) EXPECT_EQ(form.Pixels[at + channel], c.Background);
  }
}

// A row is wrong in either its options or its script, and the one not in use stays empty.
struct TBadCall {
  const char* Script;  // empty: no script
  const char* Arguments;
  const char* Fragment;
};

class FormrenderBadInput : public FormrenderCommand, public ::testing::WithParamInterface<TBadCall> {};

TEST_P(FormrenderBadInput, ExitsWithTwoAndSaysWhy) {
  const TBadCall& bad = GetParam();
  std::string arguments = bad.Arguments;
  // The file name bad.txt is part of the expected messages. The script's option goes last, after
  // the row's own arguments.
  if (*bad.Script) arguments += " --script " + Write("bad.txt", bad.Script).string();
  const TRun run = Run(arguments);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.Error.find(bad.Fragment), std::string::npos) << run.Error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormrenderBadInput,
    ::testing::Values(TBadCall{"", "--scale 0", "--scale needs a number from 1 to 8"},
                      TBadCall{"", "--scale 9", "--scale needs a number from 1 to 8"},
                      TBadCall{"", "--scale 2x", "--scale needs a number from 1 to 8"},
                      TBadCall{"", "--scale nan", "--scale needs a number from 1 to 8"},
                      TBadCall{"", "--theme sepia", "--theme is light or dark"},
                      TBadCall{"move 1 2\n  fly 3 4\n", "", "bad.txt:2:3: unknown command"},
                      TBadCall{"focus luGlassButton10\n", "", "bad.txt:1:1: 'luGlassButton10' cannot take the focus"},
                      TBadCall{"set Nobody.Caption = 'x'\n", "", "bad.txt:1:1: the form has no component"},
                      TBadCall{"set luGlassButton1.Colour = 1\n", "", "bad.txt:1:5: cannot set"},
                      // A value outside the property's range is refused where it stands.
                      TBadCall{"set luGlassButton1.Width = -5\n", "",
                               "bad.txt:1:28: cannot set luGlassButton1.Width: expected an integer from 0 to 32768"},
                      TBadCall{"set luGlassButton1.GlossyLevel = 200\n", "",
                               "bad.txt:1:34: cannot set luGlassButton1.GlossyLevel: expected an integer from 0 to 100"},
                      TBadCall{"snap a.png NoSuchControl\n", "", "bad.txt:1:1: the form has no control"},
                      TBadCall{"move 1 x\n", "", "bad.txt:1:8: expected Y as a whole number"},
                      // Anything after a value is refused where it starts, not read as more.
                      TBadCall{"set luGlassButton1.Caption = 'x' object Y: TluGlassButton end\n", "",
                               "bad.txt:1:34: expected nothing after the value, found 'object'"},
                      TBadCall{"set luGlassButton1.Caption = 'x\n", "", "bad.txt:1:32: expected ''' to close the string"}));

// Files given on the command line as GNU programs treat them: the system's reason when one
// cannot be read or written, 2 for input that cannot be read, 1 for output that cannot be
// written, wherever the output was asked for.
struct TFileCall {
  // Names the test, under the same rules as in the command-line table.
  const char* Name;
  const char* Arguments;  // "{dir}" holds good.form and snap.txt (a snap into a missing folder)
  int ExitCode;
  const char* Error;  // the whole of standard error, after "formrender: ", with {dir} replaced
};

class FormrenderFiles : public FormrenderCommand, public ::testing::WithParamInterface<TFileCall> {};

// Each row runs with the same two files, whether it uses them or not, and its whole standard error
// is compared, not a fragment.
TEST_P(FormrenderFiles, SayWhichFileAndWhy) {
  Write("good.form", "object F: TForm\n  ClientWidth = 20\n  ClientHeight = 10\nend\n");
  // Run replaces the mark in arguments but not inside files, so the script is read back, its mark
  // replaced here, and the file written again.
  Write("snap.txt", "move 1 1\nsnap {dir}/none/s.png\n");
  std::string script = ReadFile(Dir / "snap.txt");
  script.replace(script.find("{dir}"), 5, Dir.string());
  Write("snap.txt", script);
  const TRun run = Run(GetParam().Arguments);
  // One line is all there may be: unlike a wrong command line, a file that cannot be used brings
  // no pointer to the help.
  std::string expected = std::string("formrender: ") + GetParam().Error + "\n";
  for (std::size_t at; (at = expected.find("{dir}")) != std::string::npos;) expected.replace(at, 5, Dir.string());
  EXPECT_EQ(run.ExitCode, GetParam().ExitCode);
  EXPECT_EQ(run.Error, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormrenderFiles,
    ::testing::Values(
        TFileCall{"MissingForm", "--form {dir}/none.form --out {dir}/x.png", 2,
                  "cannot read '{dir}/none.form': No such file or directory"},
        TFileCall{"FormIsAFolder", "--form {dir} --out {dir}/x.png", 2, "cannot read '{dir}': Is a directory"},
        TFileCall{"ScriptIsAFolder", "--script {dir}", 2, "cannot read '{dir}': Is a directory"},
        TFileCall{"MissingScript", "--script {dir}/none.txt", 2,
                  "cannot read '{dir}/none.txt': No such file or directory"},
        TFileCall{"OutIntoAMissingFolder", "--form {dir}/good.form --out {dir}/none/x.png", 1,
                  "cannot write '{dir}/none/x.png': No such file or directory"},
        TFileCall{"SaveIntoAMissingFolder", "--form {dir}/good.form --save {dir}/none/x.form", 1,
                  "cannot write '{dir}/none/x.form': No such file or directory"},
        TFileCall{"SnapIntoAMissingFolder", "--form {dir}/good.form --script {dir}/snap.txt", 1,
                  "{dir}/snap.txt:2:1: cannot write '{dir}/none/s.png': No such file or directory"},
        TFileCall{"SaveOntoAFolder", "--form {dir}/good.form --save {dir}", 1, "cannot write '{dir}': Is a directory"},
        // Endless input is read only as far as the limit.
        TFileCall{"EndlessForm", "--form /dev/zero --out {dir}/x.png", 2,
                  "/dev/zero:1:33554433: expected a description of at most 33554432 bytes, found a longer one"},
        TFileCall{"EndlessScript", "--script /dev/zero", 2,
                  "/dev/zero:1:33554433: expected a script of at most 33554432 bytes, found a longer one"},
        TFileCall{"RootIsNoForm", "--form {dir}/snap.txt --out {dir}/x.png", 2,
                  "{dir}/snap.txt:1:1: expected 'object', found 'move'"}),
    [](const ::testing::TestParamInfo<TFileCall>& info) { return std::string(info.param.Name); });

// "-" is standard input for --form and --script and standard output for --out and --save; a
// leading byte-order mark is no error.
TEST_F(FormrenderCommand, ReadsAndWritesStandardStreamsForADash) {
  const std::string form = "\xEF\xBB\xBFobject F: TForm\n  ClientWidth = 20\n  ClientHeight = 10\nend\n";
  Write("good.form", form);
  const TRun saved = Run("--form - --save - < {dir}/good.form");
  ASSERT_EQ(saved.ExitCode, 0) << saved.Error;
  EXPECT_NE(saved.Out.find("object F: TForm"), std::string::npos) << saved.Out;
  const TRun piped = Run("--form {dir}/good.form --out - > {dir}/piped.png");
  ASSERT_EQ(piped.ExitCode, 0) << piped.Error;
  EXPECT_EQ(ReadPng(Dir / "piped.png").Width, 20);
  EXPECT_FALSE(fs::exists(Dir / "-"));
  Write("script.txt", "\xEF\xBB\xBFset F.Caption = 'x'\n");
  const TRun scripted = Run("--form {dir}/good.form --script - --save {dir}/out.form < {dir}/script.txt");
  EXPECT_EQ(scripted.ExitCode, 0) << scripted.Error;
  EXPECT_NE(ReadFile(Dir / "out.form").find("Caption = 'x'"), std::string::npos);
  // A file named "-" is not standard output: it may take the other output.
  const TRun beside = glassapp::testing::RunProgram("cd " + Dir.string() + " && " + FORMRENDER_PATH,
                                                 "--form good.form --out - --save ./- > piped.png", Dir);
  ASSERT_EQ(beside.ExitCode, 0) << beside.Error;
  EXPECT_EQ(ReadPng(Dir / "piped.png").Width, 20);
  EXPECT_NE(ReadFile(Dir / "-").find("object F: TForm"), std::string::npos);
}

// A write that fails part of the way leaves the file that was there as it was and no
// temporary file: here the program may make no file beyond 512 bytes, and the signal that
// would end it at the limit is at its default action.
TEST_F(FormrenderCommand, AWriteBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
  Write("big.form", "object F: TForm\n  ClientWidth = 200\n  ClientHeight = 100\n  Caption = '" + std::string(2000, 'c') +
                        "'\n  object B: TluGlassButton\n    Caption = 'Cut short'\n  end\nend\n");
  Write("snap.txt", "snap " + (Dir / "kept").string() + "\n");
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;  // after --form big.form; the output is always "kept"
    const char* Where;                   // what standard error names before "cannot write"
  } cases[] = {
      {"save", {"--save", (Dir / "kept").string()}, ""},
      {"out", {"--out", (Dir / "kept").string()}, ""},
      {"snap", {"--script", (Dir / "snap.txt").string()}, ":1:1: "},
  };
  const std::string old(400, 'o');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Write("kept", old);
    std::vector<std::string> arguments{"--form", (Dir / "big.form").string()};
    arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
    const TRun run = glassapp::testing::RunWithFileSizeLimit(FORMRENDER_PATH, arguments, 512);
    EXPECT_EQ(run.ExitCode, 1);
    const std::string where = *c.Where ? (Dir / "snap.txt").string() + c.Where : "";
    // The first line: a sanitizer build may add its report of suppressed leaks after it.
    EXPECT_EQ(run.Error.substr(0, run.Error.find('\n') + 1),
              "formrender: " + where + "cannot write '" + (Dir / "kept").string() + "': File too large\n");
    EXPECT_EQ(ReadFile(Dir / "kept"), old);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(Dir)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"big.form", "kept", "snap.txt"}));
  }
}

}  // namespace

#endif
