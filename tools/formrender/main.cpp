// formrender: renders a form headlessly, optionally after a script of input, into PNG files.
//
//   formrender [--form FILE] [--script FILE] [--out FILE.png] [--control NAME]
//              [--scale N] [--theme light|dark]
//
// Without --form the demo's own description is used. --scale renders what a screen with N
// device pixels per 96-dpi pixel shows (the form scales itself to 96 x N pixels per inch;
// N from 1 to 8, decimals allowed for text scales; script coordinates are then the scaled
// form's pixels); --theme picks the fixed light (default) or dark system colours. Menus and message boxes shown are
// printed on standard output, one line each. Bad arguments, descriptions or script lines
// end the program with exit code 2 and a message naming the line.
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "backends/headless/HeadlessDisplay.h"
#include "host/streaming/FormError.h"
#include "host/streaming/FormReader.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"
#include "tools/formrender/Script.h"
#include "tools/formrender/ScriptRunner.h"

namespace {

constexpr int BadInput = 2;

struct TOptions {
  std::optional<std::string> Form;
  std::optional<std::string> Script;
  std::optional<std::string> Out;
  std::optional<std::string> Control;
  std::optional<std::string> Scale;
  std::optional<std::string> Theme;
};

class EUsage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

TOptions ParseArguments(const std::vector<std::string>& args) {
  TOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::optional<std::string>* target = arg == "--form"      ? &options.Form
                                         : arg == "--script"  ? &options.Script
                                         : arg == "--out"     ? &options.Out
                                         : arg == "--control" ? &options.Control
                                         : arg == "--scale"   ? &options.Scale
                                         : arg == "--theme"   ? &options.Theme
                                                              : nullptr;
    if (target == nullptr) throw EUsage("unknown argument '" + arg + "'");
    if (i + 1 >= args.size()) throw EUsage(arg + " needs a value");
    *target = args[++i];
  }
  if (options.Control && !options.Out) throw EUsage("--control needs --out");
  return options;
}

// The screen's pixels per inch for --scale N: 96 x N, N between 1 and 8.
int ScalePixelsPerInch(const std::optional<std::string>& scale) {
  if (!scale) return 96;
  double factor = 0;
  const char* end = scale->data() + scale->size();
  const auto [stop, error] = std::from_chars(scale->data(), end, factor, std::chars_format::fixed);
  if (error != std::errc{} || stop != end || !(factor >= 1.0 && factor <= 8.0))
    throw EUsage("--scale needs a number from 1 to 8, not '" + *scale + "'");
  return static_cast<int>(std::lround(96.0 * factor));
}

const gfx::TSystemColorTable& ThemeColors(const std::optional<std::string>& theme) {
  if (!theme || *theme == "light") return gfx::StandardSystemColors();
  if (*theme == "dark") return gfx::DarkSystemColors();
  throw EUsage("--theme is light or dark, not '" + *theme + "'");
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EUsage("cannot read '" + path + "'");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

host::TCustomForm& LoadForm(host::TApplication& app, host::TClassRegistry& registry, const TOptions& options) {
  glassapp::RegisterDemoClasses(registry);
  if (!options.Form) return glassapp::LoadForm1(app, registry);
  const std::string text = ReadTextFile(*options.Form);
  host::TComponent* root = host::CreateFormFromText(registry, text, app, *options.Form);
  auto* form = dynamic_cast<host::TCustomForm*>(root);
  if (form == nullptr) {
    host::TComponent::Free(root);
    throw EUsage("the root of '" + *options.Form + "' is not a form");
  }
  app.RegisterForm(form);
  return *form;
}

int Run(const TOptions& options) {
  host::THeadlessDisplay display;
  display.SetPixelsPerInch(ScalePixelsPerInch(options.Scale));
  host::TApplication app(display);
  app.SetSystemColors(ThemeColors(options.Theme));
  app.SetTitle("glassdemo");
  host::TClassRegistry registry;
  host::TCustomForm& form = LoadForm(app, registry, options);

  std::vector<formrender::TScriptCommand> commands;
  if (options.Script) {
    try {
      commands = formrender::ParseScript(ReadTextFile(*options.Script));
    } catch (const formrender::EScriptError& e) {
      std::cerr << "formrender: " << *options.Script << ":" << e.what() << "\n";
      return BadInput;
    }
  }
  const host::TControl* control = nullptr;
  if (options.Control) {
    control = dynamic_cast<host::TControl*>(form.FindComponent(*options.Control));
    if (control == nullptr) throw EUsage("the form has no control named '" + *options.Control + "'");
  }

  form.Show();
  app.ProcessMessages();
  display.Activate(form);
  formrender::TScriptRunner runner(display, form, registry, std::cout);
  runner.ReportShown();
  try {
    runner.Run(commands);
  } catch (const formrender::EScriptError& e) {
    std::cerr << "formrender: " << options.Script.value_or("script") << ":" << e.what() << "\n";
    return BadInput;
  }
  if (options.Out) formrender::WriteSnapshot(form, *options.Out, control);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(ParseArguments(std::vector<std::string>(argv + 1, argv + argc)));
  } catch (const EUsage& e) {
    std::cerr << "formrender: " << e.what() << "\n"
              << "usage: formrender [--form FILE] [--script FILE] [--out FILE.png] [--control NAME]"
                 " [--scale N] [--theme light|dark]\n";
    return BadInput;
  } catch (const host::EFormError& e) {
    std::cerr << "formrender: " << e.what() << "\n";
    return BadInput;
  } catch (const std::exception& e) {
    std::cerr << "formrender: " << e.what() << "\n";
    return 1;
  }
}
