// Runs a render script on a headless form and reports the menus and message boxes shown.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <stdexcept>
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

  // Throws EScriptError (with the command's line and column) when a command names nothing or
  // fails, EScriptOutputError when a snap cannot be written.
  void Run(const std::vector<TScriptCommand>& commands);
  // Prints the menus and message boxes shown since the last report, one line each.
  void ReportShown();

 private:
  void Execute(const TScriptCommand& command);
  host::TControl& FindControl(const std::string& name, const TScriptCommand& command) const;
  void SetProperty(const TScriptCommand& command);

  host::THeadlessDisplay& Display_;
  host::TCustomForm& Form_;
  const host::TClassRegistry& Registry_;
  std::ostream& Out_;
  std::size_t MenusReported_ = 0;
  std::size_t MessagesReported_ = 0;
};

// A snap or other output could not be written (exit status 1, not the 2 of bad input): what()
// is "LINE:COLUMN: cannot write 'FILE': REASON".
class EScriptOutputError : public std::runtime_error {
 public:
  EScriptOutputError(int line, int column, const std::string& message)
      : std::runtime_error(std::to_string(line) + ":" + std::to_string(column) + ": " + message) {}
};

// The control asked for lies outside the form, or the form has no client area.
class ENothingToSnap : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The form's client area, or one control's rectangle within it, as a 24-bit PNG.
std::vector<std::uint8_t> SnapshotPng(host::TCustomForm& form, const host::TControl* control);

// Writes the bytes to the file, replacing it whole (host::WriteFile), or to standard output
// for "-".
void WriteOutput(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace formrender
