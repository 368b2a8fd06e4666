// Runs a render script on a headless form and reports the menus and message boxes shown.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/HeadlessDisplay.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"
#include "tools/formrender/Script.h"

namespace formrender {

class TScriptRunner {
 public:
  TScriptRunner(host::THeadlessDisplay& display, host::TCustomForm& form, const host::TClassRegistry& registry,
                std::ostream& out)
      : Display_(display), Form_(form), Registry_(registry), Out_(out) {}

  // Throws EScriptError (with the command's line) when a command names nothing or fails.
  void Run(const std::vector<TScriptCommand>& commands);
  // Prints the menus and message boxes shown since the last report, one line each.
  void ReportShown();

 private:
  void Execute(const TScriptCommand& command);
  host::TControl& FindControl(const std::string& name, int line) const;
  void SetProperty(const TScriptCommand& command);

  host::THeadlessDisplay& Display_;
  host::TCustomForm& Form_;
  const host::TClassRegistry& Registry_;
  std::ostream& Out_;
  std::size_t MenusReported_ = 0;
  std::size_t MessagesReported_ = 0;
};

// The form's client area, or one control's rectangle within it, as a 24-bit PNG file.
void WriteSnapshot(host::TCustomForm& form, const std::string& path, const host::TControl* control);

}  // namespace formrender
