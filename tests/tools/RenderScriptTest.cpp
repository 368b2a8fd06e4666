/*
 * Checks how formrender's script text becomes commands. ParseScript takes a whole script and gives
 * back a list in script order; the same few fields serve different commands, so the tests pin
 * which field holds which argument. For bad text it throws EScriptError, and a table of bad
 * scripts checks the line number and the message. VirtualKeyFromName, which turns a key's name or
 * number into a virtual key code, is tested on its own.
 */
#include <gtest/gtest.h>

#include "host/core/Messages.h"
#include "tools/formrender/KeyNames.h"
#include "tools/formrender/Script.h"

namespace formrender {
namespace {

TEST(RenderScript, ParsesEveryCommandWithItsArguments) {
  const auto commands = ParseScript(
      "# a comment\n"
      "move 10 20\n"
      "press left 1 2   # trailing comment\n"
      "release right 3 4\n"
      "dblclick 5 6\n"
      "key Tab shift\n"
      "keydown F ctrl\n"
      "keyup 0x28\n"
      "activate\n"
      "focus luGlassButton2\n"
      "resize 300 200\n"
      "set luGlassButton1.Caption = 'A # b'\n"
      "menu choose 2\n"
      "menu dismiss\n"
      "snap out.png luGlassButton5\n");
  using Kind = TScriptCommand::Kind;
  // Fifteen lines give fourteen commands, because the line holding just a comment makes none. A
  // wrong count has to stop the test here, since the indexes below run up to 13.
  ASSERT_EQ(commands.size(), 14u);
  EXPECT_EQ(commands[0].What, Kind::Move);
  EXPECT_EQ(commands[0].Line, 2);
  EXPECT_EQ(commands[1].Button, host::TMouseButton::mbLeft);
  EXPECT_EQ(commands[2].Button, host::TMouseButton::mbRight);
  EXPECT_EQ(commands[2].X, 3);
  EXPECT_EQ(commands[4].Key, host::VK_TAB);
  EXPECT_TRUE(commands[4].Shift.Contains(host::TShiftFlag::ssShift));
  EXPECT_EQ(commands[5].Key, 'F');
  EXPECT_TRUE(commands[5].Shift.Contains(host::TShiftFlag::ssCtrl));
  // keyup got its key as the hexadecimal number 0x28, which is 40, the code of the down arrow.
  EXPECT_EQ(commands[6].Key, host::VK_DOWN);
  EXPECT_EQ(commands[8].Name, "luGlassButton2");
  EXPECT_EQ(commands[10].Name, "luGlassButton1.Caption");
  // The value is kept raw, quotes included, and a # between quotes does not start a comment as it
  // does after press.
  EXPECT_EQ(commands[10].Value, "'A # b'");
  EXPECT_EQ(commands[11].X, 2);
  EXPECT_EQ(commands[12].What, Kind::MenuDismiss);
  // snap takes its file first and its control second, but the file lands in Value and the control
  // in Name.
  EXPECT_EQ(commands[13].Value, "out.png");
  EXPECT_EQ(commands[13].Name, "luGlassButton5");
}

struct TBadLine {
  const char* Script;
  int Line;
  const char* Fragment;
};

class RenderScriptErrors : public ::testing::TestWithParam<TBadLine> {};

TEST_P(RenderScriptErrors, NameTheLineAndTheProblem) {
  const TBadLine& bad = GetParam();
  try {
    ParseScript(bad.Script);
    // Reached when nothing was thrown. An exception of another type passes the handler below and
    // fails the test in GoogleTest itself.
    FAIL() << "no error for " << bad.Script;
  } catch (const EScriptError& e) {
    EXPECT_EQ(e.Line(), bad.Line);
    EXPECT_NE(std::string(e.what()).find(bad.Fragment), std::string::npos) << e.what();
  }
}

// The upper limit is probed from outside: 3600001 is one past the longest wait and gets the range
// message, while 99999999999, too big for a 32-bit int, is refused as not being a whole number.
INSTANTIATE_TEST_SUITE_P(Table, RenderScriptErrors,
                         ::testing::Values(TBadLine{"jump 1 2", 1, "unknown command"},
                                           TBadLine{"move 1", 1, "move X Y"},
                                           TBadLine{"\nmove a 2", 2, "whole number"},
                                           TBadLine{"press up 1 2", 1, "left, right or middle"},
                                           TBadLine{"key Banana", 1, "unknown key"},
                                           TBadLine{"key Tab meta", 1, "ctrl, shift or alt"},
                                           TBadLine{"set Caption = 1", 1, "NAME.Property"},
                                           TBadLine{"set a.b =", 1, "value after"},
                                           TBadLine{"menu choose -1", 1, "0 or more"},
                                           TBadLine{"menu open", 1, "menu choose N"},
                                           TBadLine{"resize -5 10", 1, "size between"},
                                           TBadLine{"snap", 1, "snap FILE.png"},
                                           TBadLine{"wait", 1, "wait MS"},
                                           TBadLine{"wait 5 6", 1, "wait MS"},
                                           TBadLine{"\nwait soon", 2, "expected MS as a whole number, found 'soon'"},
                                           TBadLine{"wait -1", 1, "between 0 and 3600000"},
                                           TBadLine{"wait 3600001", 1, "between 0 and 3600000"},
                                           TBadLine{"wait 99999999999", 1, "whole number"},
                                           TBadLine{"animations", 1, "'animations on' or 'animations off'"},
                                           TBadLine{"animations maybe", 1, "'animations on' or 'animations off'"},
                                           // With several bad words the leftmost is named.
                                           TBadLine{"move a b", 1, "expected X as a whole number, found 'a'"},
                                           TBadLine{"dblclick a b", 1, "expected X as a whole number, found 'a'"},
                                           TBadLine{"press up a b", 1, "left, right or middle, found 'up'"},
                                           TBadLine{"release left a b", 1, "expected X as a whole number, found 'a'"},
                                           TBadLine{"resize a b", 1, "expected W as a whole number, found 'a'"}));

TEST(RenderScript, ReadsWaitsAndTheAnimationSetting) {
  const auto commands = ParseScript("wait 100\nwait 0\nanimations off\nanimations on\n");
  using Kind = TScriptCommand::Kind;
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[0].What, Kind::Wait);
  EXPECT_EQ(commands[0].X, 100);
  EXPECT_EQ(commands[1].X, 0);
  EXPECT_EQ(commands[2].What, Kind::Animations);
  // The setting travels in X as well: 0 for off, 1 for on.
  EXPECT_EQ(commands[2].X, 0);
  EXPECT_EQ(commands[3].X, 1);
}

TEST(RenderScriptKeys, NamesLettersFunctionKeysAndNumbers) {
  EXPECT_EQ(VirtualKeyFromName("enter"), host::VK_RETURN);
  EXPECT_EQ(VirtualKeyFromName("a"), 'A');
  // A single digit names the key with that digit, code 55 here, whereas the two digits of 65 below
  // are read as the code itself.
  EXPECT_EQ(VirtualKeyFromName("7"), '7');
  EXPECT_EQ(VirtualKeyFromName("F12"), host::VK_F1 + 11);
  EXPECT_EQ(VirtualKeyFromName("65"), 65);
  EXPECT_EQ(VirtualKeyFromName("$41"), 0x41);
  EXPECT_FALSE(VirtualKeyFromName("F25"));
  EXPECT_FALSE(VirtualKeyFromName("300"));
  EXPECT_FALSE(VirtualKeyFromName(""));
}

}  // namespace
}  // namespace formrender
