// The hosting session of a Qt program's glass widgets: one per process, made with the first
// widget and gone with the last, on the Qt display.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "toolkits/hosting/Session.h"
#include "toolkits/qt6/display/QtDisplay.h"

namespace GlassQt::detail {

class TSession {
 public:
  // The running session, or a new one. Throws std::logic_error without a QApplication or
  // while another framework application runs in the process.
  static std::shared_ptr<TSession> Acquire();
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  glass::hosting::TSession& Hosting() { return Hosting_; }
  host::qt::TQtDisplay& Display() { return Display_; }
  // A component name no other widget's form uses.
  std::string UniqueName(std::string_view prefix) { return Hosting_.UniqueName(prefix); }

 private:
  TSession();

  glass::hosting::TSession Hosting_;
  host::qt::TQtDisplay& Display_;  // owned by Hosting_
};

}  // namespace GlassQt::detail
