// The formrender input script: parsed, then run on the demo window. Bad scripts must end in
// a script error naming the line; good ones must run without any other failure. Snapshots
// (which write files) are left out, and so are sizes beyond the paint budget.
#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "backends/headless/HeadlessDisplay.h"
#include "fuzz/FuzzSupport.h"
#include "host/streaming/SameText.h"
#include "host/window/Application.h"
#include "tools/formrender/Script.h"
#include "tools/formrender/ScriptRunner.h"

namespace {

constexpr int kLargestSide = 1024;

bool EndsWithSize(std::string_view name) {
  for (const std::string_view size : {"Width", "Height"})
    if (name.size() >= size.size() && host::SameText(name.substr(name.size() - size.size()), size)) return true;
  return false;
}

// Commands kept: everything but snapshots, window sizes past the budget, and sizes set to
// anything but a plain small number.
bool Keep(const formrender::TScriptCommand& command) {
  using Kind = formrender::TScriptCommand::Kind;
  if (command.What == Kind::Snap) return false;
  if (command.What == Kind::Resize) return command.X <= kLargestSide && command.Y <= kLargestSide;
  if (command.What == Kind::Set && EndsWithSize(command.Name)) {
    int value = 0;
    const char* end = command.Value.data() + command.Value.size();
    const auto [at, ec] = std::from_chars(command.Value.data(), end, value);
    return ec == std::errc{} && at == end && value <= kLargestSide;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<formrender::TScriptCommand> commands;
  try {
    commands = formrender::ParseScript(glassfuzz::AsText(data, size));
  } catch (const formrender::EScriptError& e) {
    if (e.Line() < 1 || e.Column() < 1) glassfuzz::Fault("a script error without a line and column");
    return 0;
  }
  std::erase_if(commands, [](const formrender::TScriptCommand& c) { return !Keep(c); });

  host::THeadlessDisplay display;
  host::TApplication app(display);
  host::TForm& form = glassapp::LoadForm1(app, glassfuzz::DemoRegistry());
  form.Show();
  app.ProcessMessages();
  display.Activate(form.Handle());
  std::ostringstream out;
  formrender::TScriptRunner runner(display, form, glassfuzz::DemoRegistry(), out);
  // Each command alone, so that one that names nothing does not stop the rest.
  for (const formrender::TScriptCommand& command : commands) {
    try {
      runner.Run({command});
    } catch (const formrender::EScriptError& e) {
      if (e.Line() != command.Line) glassfuzz::Fault("a script error names another line");
    }
  }
  return 0;
}
