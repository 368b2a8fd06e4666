// formrender --preview: forms whose root class or event methods belong to a program that is
// not there render as plain forms of the nearest known class, and are stored back unchanged.
#ifdef FORMRENDER_PATH

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// A panel with two buttons; the writer's own text of it (Canonical) is what a designer stores.
constexpr const char* kSketch = R"(object Sketch: TForm
  Caption = 'Sketch'
  ClientWidth = 200
  ClientHeight = 90
  object Panel: TluVistaPanel
    Left = 0
    Top = 0
    Width = 200
    Height = 90
    Style = vgSimple
    object OkButton: TluGlassButton
      Left = 20
      Top = 30
      Width = 70
      Height = 28
      Caption = '&OK'
    end
    object CancelButton: TluGlassButton
      Left = 110
      Top = 30
      Width = 70
      Height = 28
      Caption = 'Cancel'
    end
  end
end
)";

// A form of the demo's class with its own action handler.
constexpr const char* kMixed = R"(object Form1: TForm1
  Caption = 'Mixed'
  ClientWidth = 160
  ClientHeight = 60
  object Button: TluGlassButton
    Left = 40
    Top = 16
    Width = 80
    Height = 28
    Caption = 'Mine'
  end
  object ActionList1: TActionList
    object Action1: TAction
      Caption = 'Run'
      ShortCut = 16454
      OnExecute = Action1Execute
    end
  end
end
)";

std::size_t Indent(const std::string& line) { return line.find_first_not_of(' '); }

// Adds a property line at the end of the named object's own properties, where the writer puts
// events (they come last in every class's published order).
std::string AddProperty(const std::string& text, const std::string& object, const std::string& property) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::size_t at = 0;
  while (at < lines.size() && lines[at].find("object " + object + ":") == std::string::npos) ++at;
  EXPECT_LT(at, lines.size()) << "no object " << object;
  const std::size_t inner = Indent(lines[at]) + 2;
  std::size_t end = at + 1;
  while (end < lines.size() && Indent(lines[end]) == inner && lines[end].compare(inner, 7, "object ") != 0) ++end;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(end), std::string(inner, ' ') + property);
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

std::string WithClass(std::string text, const std::string& className) {
  const std::size_t colon = text.find(": ") + 2;
  return text.replace(colon, text.find('\n') - colon, className);
}

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

class FormrenderPreview : public ::testing::Test {
 protected:
  fs::path Dir = fs::temp_directory_path() / ("formrender-preview-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    fs::create_directories(Dir);
    // Under the leak checker the program's standard error is to hold its own words only, not
    // the list of suppressions used.
    if (const char* lsan = std::getenv("LSAN_OPTIONS"); lsan != nullptr && !std::strstr(lsan, "print_suppressions"))
      ::setenv("LSAN_OPTIONS", (std::string(lsan) + ":print_suppressions=0").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(Dir); }

  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(Dir / name, std::ios::binary) << text;
    return (Dir / name).string();
  }
  glassapp::testing::TRun Run(const std::string& arguments) {
    return glassapp::testing::RunProgram(FORMRENDER_PATH, arguments, Dir);
  }
  std::string Read(const std::string& name) { return glassapp::testing::ReadWholeFile(Dir / name); }

  // The description as the form writer stores it.
  std::string Canonical(const std::string& text) {
    const auto run = Run("--form " + Write("plain.form", text) + " --save " + (Dir / "canonical.form").string());
    EXPECT_EQ(run.ExitCode, 0) << run.Error;
    return Read("canonical.form");
  }

  // The sketch of a program of its own: its class, and events bound to its methods.
  std::string DesignedSketch() {
    std::string text = WithClass(Canonical(kSketch), "TSketchForm");
    text = AddProperty(text, "Panel", "OnResize = PanelResize");
    for (const char* button : {"OkButton", "CancelButton"}) {
      text = AddProperty(text, button, std::string("OnClick = ") + (button[0] == 'O' ? "OkClick" : "CancelClick"));
      text = AddProperty(text, button, "OnEnter = ButtonEnter");
    }
    return text;
  }
};

TEST_F(FormrenderPreview, AFormOfAnUnseenClassRendersAsAPlainFormAndIsStoredBackUnchanged) {
  const std::string designed = DesignedSketch();
  const std::string form = Write("sketch.form", designed);

  const auto refused = Run("--form " + form + " --out " + (Dir / "refused.png").string());
  EXPECT_EQ(refused.ExitCode, 2);
  EXPECT_NE(refused.Error.find("expected a registered form class, found 'TSketchForm'"), std::string::npos)
      << refused.Error;

  const auto run = Run("--preview --form " + form + " --out " + (Dir / "preview.png").string() + " --save " +
                       (Dir / "saved.form").string());
  ASSERT_EQ(run.ExitCode, 0) << run.Error;
  EXPECT_EQ(Read("saved.form"), designed);
  // The class and each method once, ButtonEnter bound twice included.
  EXPECT_EQ(CountOf(run.Error, "warning:"), 5) << run.Error;
  EXPECT_NE(run.Error.find("sketch.form:1:1: warning: 'TSketchForm' is not a registered form class; the form is "
                           "shown as a TForm"),
            std::string::npos)
      << run.Error;
  for (const char* method : {"'PanelResize'", "'OkClick'", "'ButtonEnter'", "'CancelClick'"})
    EXPECT_EQ(CountOf(run.Error, method), 1) << method << "\n" << run.Error;

  // The same pixels as the plain form without the program's bindings.
  ASSERT_EQ(Run("--form " + Write("plain.form", kSketch) + " --out " + (Dir / "plain.png").string()).ExitCode, 0);
  EXPECT_EQ(Read("preview.png"), Read("plain.png"));
}

TEST_F(FormrenderPreview, TheKnownClassKeepsItsOwnMethodsBound) {
  const std::string designed = AddProperty(Canonical(kMixed), "Button", "OnClick = MineClick");
  const std::string form = Write("mixed.form", designed);
  Write("keys.txt", "key F ctrl\n");
  const auto run = Run("--preview --form " + form + " --script " + (Dir / "keys.txt").string() + " --save " +
                       (Dir / "saved.form").string());
  ASSERT_EQ(run.ExitCode, 0) << run.Error;
  EXPECT_EQ(run.Out, "message This is a messagge\n");  // Ctrl+F ran Action1Execute
  EXPECT_EQ(Read("saved.form"), designed);
  const int line = CountOf(designed.substr(0, designed.find("OnClick = MineClick")), "\n") + 1;
  EXPECT_EQ(run.Error,
            "formrender: " + form + ":" + std::to_string(line) +
                ":15: warning: 'MineClick' is not a published method of TForm1; its events are left unbound\n");
}

TEST_F(FormrenderPreview, ABindingTheScriptMakesTakesThePlaceOfTheUnboundOne) {
  const std::string designed = AddProperty(Canonical(kMixed), "Button", "OnClick = MineClick");
  Write("bind.txt", "set Button.OnClick = Action1Execute\n");
  const auto run = Run("--preview --form " + Write("mixed.form", designed) + " --script " +
                       (Dir / "bind.txt").string() + " --save " + (Dir / "saved.form").string());
  ASSERT_EQ(run.ExitCode, 0) << run.Error;
  std::string expected = designed;
  expected.replace(expected.find("OnClick = MineClick"), 19, "OnClick = Action1Execute");
  EXPECT_EQ(Read("saved.form"), expected);
}

TEST_F(FormrenderPreview, AKnownFormNeedsNoWarning) {
  const std::string designed = Canonical(kSketch);
  const auto run =
      Run("--preview --form " + Write("known.form", designed) + " --save " + (Dir / "saved.form").string());
  ASSERT_EQ(run.ExitCode, 0) << run.Error;
  EXPECT_EQ(run.Error, "");
  EXPECT_EQ(Read("saved.form"), designed);
}

// What the preview cannot stand in for still fails as it would without it.
TEST_F(FormrenderPreview, ForeignComponentsAndBadRootsStillFail) {
  const auto control = Run("--preview --form " +
                           Write("control.form", "object Sketch: TMyForm\n  object Thing: TMyThing\n  end\nend\n") +
                           " --out " + (Dir / "x.png").string());
  EXPECT_EQ(control.ExitCode, 2);
  EXPECT_NE(control.Error.find("expected a registered component class, found 'TMyThing'"), std::string::npos)
      << control.Error;
  const auto notAForm = Run("--preview --form " + Write("panel.form", "object P: TluVistaPanel\nend\n") + " --out " +
                            (Dir / "x.png").string());
  EXPECT_EQ(notAForm.ExitCode, 2);
  EXPECT_NE(notAForm.Error.find("expected a form as the root"), std::string::npos) << notAForm.Error;
}

}  // namespace

#endif  // FORMRENDER_PATH
