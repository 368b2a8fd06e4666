// formrender: renders a form headlessly, optionally after a script of input, into PNG files,
// and can store the form's description back after the script.
//
//   formrender [--form FILE] [--script FILE] [--out FILE.png [--control NAME]] [--save FILE]
//              [--scale N] [--theme light|dark] [--preview]
//
// Without --form the demo's own description is used. --scale renders what a screen with N
// device pixels per 96-dpi pixel shows (the form scales itself to 96 x N pixels per inch;
// N from 1 to 8, decimals allowed for text scales; script coordinates are then the scaled
// form's pixels); --theme picks the fixed light (default) or dark system colours. Menus and
// message boxes shown are printed on standard output, one line each. --preview reads a form
// whose root class or event methods are the program's own (tools/formrender/Preview.h).
// Without --out, --save or --script there is nothing to do, which is a usage error. Bad
// arguments, descriptions or script lines end the program with exit code 2 and a message
// naming the line; an output that cannot be written with exit code 1. FILE "-" is standard
// input or output.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "backends/headless/HeadlessDisplay.h"
#include "cli/CommandLine.h"
#include "cli/InputFile.h"
#include "host/streaming/FormError.h"
#include "host/streaming/FormParser.h"
#include "host/streaming/FormStore.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"
#include "tools/formrender/Preview.h"
#include "tools/formrender/Script.h"
#include "tools/formrender/ScriptRunner.h"

namespace {

constexpr int BadInput = cli::UsageErrorExit;
constexpr int OutputFailure = 1;

struct TOptions {
  std::optional<std::string> Form;
  std::optional<std::string> Script;
  std::optional<std::string> Out;
  std::optional<std::string> Control;
  std::optional<std::string> Save;
  std::optional<std::string> Scale;
  std::optional<std::string> Theme;
  bool Preview = false;
};

constexpr const char* kDescription =
    "Without --form the demo's main window is used. The script runs first, one command a\n"
    "line (move, press, release, dblclick, key, keydown, keyup, activate, deactivate, focus,\n"
    "resize, set, menu, snap; see formrender(1)), then the picture and the description are\n"
    "written. Menus and message boxes the form shows are printed on standard output, one\n"
    "line each.\n"
    "\n"
    "FILE may be - for standard input (--form, --script) or output (--out, --save).\n"
    "\n"
    "Exit status: 0 when everything was written, 2 after a bad argument, description or\n"
    "script line or an input that cannot be read, 1 when an output cannot be written.\n"
    "\n"
    "Example:\n"
    "  formrender --form my.form --script clicks.txt --out after.png --save after.form";

// The screen's pixels per inch for --scale N: 96 x N, N between 1 and 8.
int ScalePixelsPerInch(const std::optional<std::string>& scale) {
  if (!scale) return 96;
  double factor = 0;
  const char* end = scale->data() + scale->size();
  const auto [stop, error] = std::from_chars(scale->data(), end, factor, std::chars_format::fixed);
  if (error != std::errc{} || stop != end || !(factor >= 1.0 && factor <= 8.0))
    throw cli::EUsage("--scale needs a number from 1 to 8, not '" + *scale + "'");
  return static_cast<int>(std::lround(96.0 * factor));
}

const gfx::TSystemColorTable& ThemeColors(const std::optional<std::string>& theme) {
  if (!theme || *theme == "light") return gfx::StandardSystemColors();
  if (*theme == "dark") return gfx::DarkSystemColors();
  throw cli::EUsage("--theme is light or dark, not '" + *theme + "'");
}

// Whether two output paths name one file: the same text, the same path once "." and ".."
// and links are resolved, or one file under two names (a hard link). "-" is standard output,
// no file.
bool SameFile(const std::string& first, const std::string& second) {
  if (first == second) return true;
  if (first == "-" || second == "-") return false;
  std::error_code error;
  if (std::filesystem::equivalent(first, second, error)) return true;
  const std::filesystem::path a = std::filesystem::weakly_canonical(first, error);
  if (error) return false;
  const std::filesystem::path b = std::filesystem::weakly_canonical(second, error);
  return !error && a == b;
}

// How errors name an input file: "-" is standard input.
std::string InputName(const std::string& path) { return path == "-" ? "(standard input)" : path; }

host::TCustomForm& LoadForm(host::TApplication& app, host::TClassRegistry& registry, const TOptions& options) {
  glassapp::RegisterDemoClasses(registry);
  if (!options.Form) return glassapp::LoadForm1(app, registry);
  const std::string text = cli::ReadInputFile(*options.Form, host::MaxFormTextSize);
  return glassapp::LoadFormText(app, registry, text, InputName(*options.Form));
}

// --preview: a form of a class or with methods of its own, which the registry does not know.
host::TCustomForm& LoadPreviewForm(host::TApplication& app, host::TClassRegistry& registry, const TOptions& options,
                                   std::optional<formrender::TPreview>& preview) {
  glassapp::RegisterDemoClasses(registry);
  preview.emplace();
  const std::string text = cli::ReadInputFile(*options.Form, host::MaxFormTextSize);
  host::TCustomForm& form = formrender::LoadPreview(app, registry, text, InputName(*options.Form), *preview);
  for (const std::string& warning : preview->Warnings) std::cerr << "formrender: " << warning << "\n";
  return form;
}

int Run(const TOptions& options) {
  host::THeadlessDisplay display;
  display.SetPixelsPerInch(ScalePixelsPerInch(options.Scale));
  host::TApplication app(display);
  app.SetSystemColors(ThemeColors(options.Theme));
  app.SetTitle("glassdemo");
  host::TClassRegistry registry;
  std::optional<formrender::TPreview> preview;
  host::TCustomForm& form = options.Preview && options.Form ? LoadPreviewForm(app, registry, options, preview)
                                                            : LoadForm(app, registry, options);

  std::vector<formrender::TScriptCommand> commands;
  const std::string scriptName = InputName(options.Script.value_or("script"));
  if (options.Script) {
    try {
      commands = formrender::ParseScript(cli::ReadInputFile(*options.Script, formrender::MaxScriptSize));
    } catch (const formrender::EScriptError& e) {
      std::cerr << "formrender: " << scriptName << ":" << e.what() << "\n";
      return BadInput;
    }
  }
  const host::TControl* control = nullptr;
  if (options.Control) {
    control = dynamic_cast<host::TControl*>(form.FindComponent(*options.Control));
    if (control == nullptr) throw cli::EUsage("the form has no control named '" + *options.Control + "'");
  }

  form.Show();
  app.ProcessMessages();
  display.Activate(form.Handle());
  formrender::TScriptRunner runner(display, form, registry, std::cout);
  runner.ReportShown();
  try {
    runner.Run(commands);
  } catch (const formrender::EScriptError& e) {
    std::cerr << "formrender: " << scriptName << ":" << e.what() << "\n";
    return BadInput;
  } catch (const formrender::EScriptOutputError& e) {
    std::cerr << "formrender: " << scriptName << ":" << e.what() << "\n";
    return OutputFailure;
  }
  if (options.Out) {
    std::vector<std::uint8_t> png;
    try {
      png = formrender::SnapshotPng(form, control);
    } catch (const formrender::ENothingToSnap& e) {
      throw cli::EInput(std::string("--out: ") + e.what());
    }
    formrender::WriteOutput(*options.Out, png);
  }
  if (options.Save) {
    const std::string text =
        preview ? formrender::StorePreviewText(registry, *preview, form) : host::StoreFormText(registry, form);
    formrender::WriteOutput(*options.Save, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  cli::ReportWritesBeyondTheFileSizeLimit();
  TOptions options;
  cli::TCommandLine commandLine("formrender", "", "Render a form description headlessly into PNG files.");
  commandLine.SetDescription(kDescription);
  commandLine.AddValue("form", 'f', options.Form, "Read the form from FILE instead of the demo's", "FILE");
  commandLine.AddValue("script", 's', options.Script, "Run the script in FILE on the form first", "FILE");
  commandLine.AddValue("out", 'o', options.Out, "Write a picture of the form's client area to FILE", "FILE.png");
  commandLine.AddValue("control", 'c', options.Control, "Picture only the control NAME (with --out)", "NAME");
  commandLine.AddValue("save", 0, options.Save, "Write the form's description to FILE after the script", "FILE");
  commandLine.AddValue("scale", 0, options.Scale, "Render for N device pixels per 96-dpi pixel (1 to 8)", "N");
  commandLine.AddValue("theme", 0, options.Theme, "The system colours: light (the default) or dark", "light|dark");
  commandLine.AddFlag("preview", 0, options.Preview,
                      "Show a form of an unknown class as a TForm, its unknown methods' events unbound");
  try {
    if (const std::optional<int> exit = commandLine.Parse(argc, argv, std::cout, std::cerr)) return *exit;
    if (options.Control && !options.Out) throw cli::EUsage("--control needs --out");
    // Values given are checked before anything else is said about the call.
    ScalePixelsPerInch(options.Scale);
    ThemeColors(options.Theme);
    if (options.Form == "-" && options.Script == "-")
      throw cli::EUsage("--form and --script cannot both read standard input");
    if (options.Out == "-" && options.Save == "-")
      throw cli::EUsage("--out and --save cannot both write standard output");
    if (options.Out && options.Save && SameFile(*options.Out, *options.Save))
      throw cli::EUsage("--out and --save name the same file '" + *options.Save + "'");
    if (!options.Out && !options.Save && !options.Script)
      throw cli::EUsage("nothing to do: --out FILE.png writes a picture, --save FILE the description, "
                        "--script FILE runs a script");
    return Run(options);
  } catch (const cli::EUsage& e) {
    return commandLine.ReportUsageError(e.what(), std::cerr);
  } catch (const host::EFormError& e) {
    std::cerr << "formrender: " << e.what() << "\n";
    return BadInput;
  } catch (const cli::EInput& e) {
    std::cerr << "formrender: " << e.what() << "\n";
    return BadInput;
  } catch (const std::exception& e) {
    std::cerr << "formrender: " << e.what() << "\n";
    return OutputFailure;
  }
}
