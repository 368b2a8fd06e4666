// The script reference of docs/using.md against the script reader and formrender: the page's
// example uses every command there is and runs on the demo window as written, and the manual
// page names every command too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "ProgramRun.h"
#include "tools/formrender/Script.h"

namespace {

namespace fs = std::filesystem;
using Kind = formrender::TScriptCommand::Kind;

const fs::path kSource = GLASS_SOURCE_DIR;

// The fenced block after the sentence that introduces the example script.
std::string ExampleScript() {
  // A find that starts at npos returns npos, so a missing intro also leaves start missing; start +
  // 4 may then wrap round, which does no harm because all three results are checked before any is
  // used.
  const std::string page = glassapp::testing::ReadWholeFile(kSource / "docs/using.md");
  const std::size_t intro = page.find("A script for the demo window, using every command:");
  // The opening fence must be bare: with a language name after the backticks this search would
  // pass over it.
  const std::size_t start = page.find("```\n", intro);
  const std::size_t end = page.find("\n```", start + 4);
  if (intro == std::string::npos || start == std::string::npos || end == std::string::npos) return {};
  // The extra 1 keeps the newline that ends the last command: with start 100 and end 150, the 47
  // characters from 104 to 150 are returned.
  return page.substr(start + 4, end - start - 4 + 1);
}

TEST(DocsScript, TheExampleUsesEveryCommand) {
  const std::string script = ExampleScript();
  ASSERT_FALSE(script.empty()) << "no example script in docs/using.md";
  std::set<Kind> used;
  for (const formrender::TScriptCommand& command : formrender::ParseScript(script)) used.insert(command.What);
  // Walks the enumeration by number, so Move must stay its first value and Animations its last for
  // a new kind to be checked.
  for (int kind = static_cast<int>(Kind::Move); kind <= static_cast<int>(Kind::Animations); ++kind)
    EXPECT_TRUE(used.contains(static_cast<Kind>(kind))) << "the example uses no command of kind " << kind;
}

TEST(DocsScript, TheManualPageNamesEveryCommand) {
  const std::string page = glassapp::testing::ReadWholeFile(kSource / "tools/formrender/formrender.1");
  // This list is kept by hand; a new command has to be added here too.
  for (const char* verb : {"move", "press", "release", "dblclick", "key", "keydown", "keyup", "activate",
                           "deactivate", "focus", "resize", "set", "menu choose", "menu dismiss", "snap", "wait",
                           "animations on"}) {
    // An entry may have arguments after the verb, stand alone on its line, or quote a verb of two
    // words to keep it one macro argument.
    const std::string asMacro = std::string(".BI ") + verb;
    const std::string asBold = std::string(".B ") + verb + "\n";
    const std::string asQuoted = std::string(".BI \"") + verb + "\"";
    EXPECT_TRUE(page.find(asMacro) != std::string::npos || page.find(asBold) != std::string::npos ||
                page.find(asQuoted) != std::string::npos)
        << "formrender.1 has no entry for '" << verb << "'";
  }
}

#ifdef FORMRENDER_PATH
TEST(DocsScript, TheExampleRunsOnTheDemoWindow) {
  const fs::path dir = fs::temp_directory_path() / ("docs-script-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // program starts.
  std::ofstream(dir / "example.txt") << ExampleScript();
  // Running from the folder makes the relative file names in the example land there.
  const glassapp::testing::TRun run =
      glassapp::testing::RunProgram("cd " + dir.string() + " && " FORMRENDER_PATH, "--script example.txt", dir);
  EXPECT_EQ(run.ExitCode, 0) << run.Error;
  EXPECT_NE(run.Out.find("message This is a messagge"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("menu pm1 at"), std::string::npos) << run.Out;
  EXPECT_TRUE(fs::exists(dir / "pressed.png"));
  EXPECT_TRUE(fs::exists(dir / "final.png"));
  fs::remove_all(dir);
}
#endif

}  // namespace
