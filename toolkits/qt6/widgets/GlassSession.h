// The framework's application for the glass widgets of a Qt program: one per process, made
// with the first widget and gone with the last, on the Qt display, with the registry of the
// framework's classes and both controls.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "toolkits/qt6/display/QtDisplay.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"

class QWidget;

namespace GlassQt::detail {

class THostedForm;

class TSession {
 public:
  // The running session, or a new one. Throws std::logic_error without a QApplication or
  // while another framework application runs in the process.
  static std::shared_ptr<TSession> Acquire();
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  host::TApplication& Application() { return *Application_; }
  host::qt::TQtDisplay& Display() { return Display_; }
  const host::TClassRegistry& Registry() const { return Registry_; }
  // A component name no other widget's form uses.
  std::string UniqueName(std::string_view prefix);
  // The form behind each glass widget, so that one inside another can find its parent's.
  void Register(const QWidget& widget, THostedForm& form) { Hosted_[&widget] = &form; }
  void Unregister(const QWidget& widget) { Hosted_.erase(&widget); }
  THostedForm* HostedFormOf(const QWidget& widget) const {
    const auto found = Hosted_.find(&widget);
    return found == Hosted_.end() ? nullptr : found->second;
  }

 private:
  TSession();

  host::qt::TQtDisplay Display_;
  std::unique_ptr<host::TApplication> Application_;
  host::TClassRegistry Registry_;
  unsigned NamesGiven_ = 0;
  std::unordered_map<const QWidget*, THostedForm*> Hosted_;
};

}  // namespace GlassQt::detail
