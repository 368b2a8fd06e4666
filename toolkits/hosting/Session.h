// The framework's application behind a toolkit's glass widgets: one a process, on the display
// the toolkit shows its windows on, with the registry of the framework's classes and both
// controls. Framework code a widget starts (its input, its drawing, a property it sets) runs
// through Run, so that a form whose widget goes meanwhile is freed only once no framework
// code is on the stack any more.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/display/DisplayBackend.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"

namespace glass::hosting {

class THostedForm;

class TSession {
 public:
  // The application runs on display for as long as the session lives.
  explicit TSession(std::unique_ptr<host::IDisplayBackend> display);
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  host::TApplication& Application() { return *Application_; }
  host::IDisplayBackend& Display() { return *Display_; }
  const host::TClassRegistry& Registry() const { return Registry_; }
  // A component name no other widget's form uses.
  std::string UniqueName(std::string_view prefix);

  // Where an error raised by framework code run for a widget goes: a toolkit's C frames must
  // not see exceptions, so its widgets report them. Without one, Run raises them again.
  void SetErrorReport(std::function<void(std::string_view)> report) { ErrorReport_ = std::move(report); }
  // Runs framework code on behalf of a widget; the framework holds back the destruction of
  // components freed meanwhile until no framework code is on the stack.
  void Run(const std::function<void()>& work);
  // Frees component (one of the application's): now, or, while framework code runs, once the
  // outermost Run or the application's own work has unwound.
  void FreeWhenIdle(host::TComponent* component);
  // Dispatches what is queued and paints what is pending, so that a widget about to draw
  // shows the current pixels; a call while one runs returns at once.
  void Pump();
  // Whether a Pump runs now (further ones return at once).
  bool Pumping() const { return Pumping_; }
  // The form is the application's and shows (in the widget its window is attached to).
  void ShowForm(host::TCustomForm& form);

  // The one-control form behind each widget, so that a widget inside another finds the form
  // beneath it. The key is the toolkit's widget.
  void Register(const void* widget, THostedForm& form) { Hosted_[widget] = &form; }
  void Unregister(const void* widget) { Hosted_.erase(widget); }
  THostedForm* HostedFormOf(const void* widget) const;

 private:
  // Before the application, which reports to the display until it is gone.
  std::unique_ptr<host::IDisplayBackend> Display_;
  host::TClassRegistry Registry_;
  std::unique_ptr<host::TApplication> Application_;
  std::function<void(std::string_view)> ErrorReport_;
  bool Pumping_ = false;
  unsigned NamesGiven_ = 0;
  std::unordered_map<const void*, THostedForm*> Hosted_;
};

}  // namespace glass::hosting
