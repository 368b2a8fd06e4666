// formrender --preview: forms whose root class or event methods belong to a program that is
// not there render as plain forms of the nearest known class, and are stored back unchanged.
#ifdef FORMRENDER_PATH

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// The buttons and the panel as the form writer stores them; {class}, {panel} and {ok} and
// {cancel} stand for the root's class and the lines of the events each one binds.
constexpr const char* kSketch = R"(object Sketch: {class}
  Left = 0
  Top = 0
  Caption = 'Sketch'
  ClientHeight = 90
  ClientWidth = 200
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  Position = poDesigned
  PixelsPerInch = 96
  object Panel: TluVistaPanel
    Color1 = clWhite
    Color2 = clSilver
    Color3 = clYellow
    Color4 = clTeal
    ColorFrame = clGreen
    Frames = []
    Style = vgSimple
    Left = 0
    Top = 0
    Width = 200
    Height = 90
    ParentBackground = False
{panel}    object OkButton: TluGlassButton
      AltFocus = False
      AltRender = False
      Caption = '&OK'
      Color = clWhite
      ColorDown = clBlack
      ColorFrame = clGray
      DropDownAlignment = paLeft
      GlossyLevel = 37
      GlyphPos = gpLeft
      Height = 28
      ImageIndex = 0
      Left = 20
      LightHeight = 25
      ShadowStyle = ssNone
      TabOrder = 0
      TextAlign = taCenter
      Top = 30
      Width = 70
{ok}    end
    object CancelButton: TluGlassButton
      AltFocus = False
      AltRender = False
      Caption = 'Cancel'
      Color = clWhite
      ColorDown = clBlack
      ColorFrame = clGray
      DropDownAlignment = paLeft
      GlossyLevel = 37
      GlyphPos = gpLeft
      Height = 28
      ImageIndex = 0
      Left = 110
      LightHeight = 25
      ShadowStyle = ssNone
      TabOrder = 1
      TextAlign = taCenter
      Top = 30
      Width = 70
{cancel}    end
  end
end
)";

// A form of the demo's class: its own method stays bound, one of another program's does not.
constexpr const char* kMixed = R"(object Form1: TForm1
  Left = 0
  Top = 0
  Caption = 'Mixed'
  ClientHeight = 60
  ClientWidth = 160
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  Position = poDesigned
  PixelsPerInch = 96
  object Button: TluGlassButton
    AltFocus = False
    AltRender = False
    Caption = 'Mine'
    Color = clWhite
    ColorDown = clBlack
    ColorFrame = clGray
    DropDownAlignment = paLeft
    GlossyLevel = 37
    GlyphPos = gpLeft
    Height = 28
    ImageIndex = 0
    Left = 40
    LightHeight = 25
    ShadowStyle = ssNone
    TabOrder = 0
    TextAlign = taCenter
    Top = 16
    Width = 80
    OnClick = MineClick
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

std::string Fill(std::string text, const std::string& key, const std::string& value) {
  for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  return text;
}

std::string Sketch(const std::string& className, bool withEvents) {
  std::string text = Fill(kSketch, "{class}", className);
  text = Fill(text, "{panel}", withEvents ? "    OnResize = PanelResize\n" : "");
  text = Fill(text, "{ok}", withEvents ? "      OnClick = OkClick\n      OnEnter = ButtonEnter\n" : "");
  return Fill(text, "{cancel}", withEvents ? "      OnClick = CancelClick\n      OnEnter = ButtonEnter\n" : "");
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
  glass::testing::TRun Run(const std::string& arguments) {
    return glass::testing::RunProgram(FORMRENDER_PATH, arguments, Dir);
  }
  std::string Read(const std::string& name) { return glass::testing::ReadWholeFile(Dir / name); }
};

TEST_F(FormrenderPreview, AFormOfAnUnseenClassRendersAsAPlainFormAndIsStoredBackUnchanged) {
  const std::string designed = Sketch("TSketchForm", true);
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
  const std::string plain = Write("plain.form", Sketch("TForm", false));
  ASSERT_EQ(Run("--form " + plain + " --out " + (Dir / "plain.png").string()).ExitCode, 0);
  EXPECT_EQ(Read("preview.png"), Read("plain.png"));
}

TEST_F(FormrenderPreview, TheKnownClassKeepsItsOwnMethodsBound) {
  const std::string form = Write("mixed.form", kMixed);
  Write("keys.txt", "key F ctrl\n");
  const auto run = Run("--preview --form " + form + " --script " + (Dir / "keys.txt").string() + " --save " +
                       (Dir / "saved.form").string());
  ASSERT_EQ(run.ExitCode, 0) << run.Error;
  EXPECT_EQ(run.Out, "message This is a messagge\n");  // Ctrl+F ran Action1Execute
  EXPECT_EQ(Read("saved.form"), kMixed);
  EXPECT_EQ(run.Error,
            "formrender: " + form + ":33:15: warning: 'MineClick' is not a published method of TForm1; its "
            "events are left unbound\n");
}

TEST_F(FormrenderPreview, AKnownFormNeedsNoWarning) {
  const std::string designed = Sketch("TForm", false);
  const auto run = Run("--preview --form " + Write("plain.form", designed) + " --save " + (Dir / "saved.form").string());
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
  const auto notAForm = Run("--preview --form " + Write("panel.form", "object P: TluVistaPanel\nend\n") +
                            " --out " + (Dir / "x.png").string());
  EXPECT_EQ(notAForm.ExitCode, 2);
  EXPECT_NE(notAForm.Error.find("expected a form as the root"), std::string::npos) << notAForm.Error;
}

}  // namespace

#endif  // FORMRENDER_PATH
