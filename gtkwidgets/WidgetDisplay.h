// The display behind the glass widgets: every form lives inside a GtkWidget of the program's
// own window instead of a top-level window of its own, and GTK's main loop (run by the
// program) drives the application's queue and timers. One application, class registry and
// display serve every widget of the process; they are made when the first widget is.
#pragma once

#include <gtk/gtk.h>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "backends/gtk/GtkHandles.h"
#include "host/display/DisplayBackend.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"

namespace glass::gtk {

class TWidgetHost;

class TWidgetDisplay final : public host::IDisplayBackend {
 public:
  TWidgetDisplay() = default;
  ~TWidgetDisplay() override;
  TWidgetDisplay(const TWidgetDisplay&) = delete;
  TWidgetDisplay& operator=(const TWidgetDisplay&) = delete;

  // A widget shows form from now on (until Detach).
  void Attach(host::TCustomForm& form, TWidgetHost& host);
  void Detach(const host::TCustomForm& form);
  TWidgetHost* HostOf(const host::TCustomForm& form) const;

  // Runs framework code on behalf of host (its input, its drawing): menus opened meanwhile
  // belong to host. Exceptions stay out of GTK's C frames: they are reported as warnings.
  void Run(TWidgetHost* host, const std::function<void(host::TApplication&)>& work);

  // IDisplayBackend
  void FormCreated(host::TCustomForm&) override {}
  void FormDestroyed(host::TCustomForm& form) override { Detach(form); }
  void FormShown(host::TCustomForm&, bool) override {}
  void Present(host::TCustomForm& form, const gfx::TRegion& area) override;
  gfx::TPoint ClientOriginOnScreen(const host::TCustomForm& form) const override;
  int PopupMenu(const host::TPopupMenuRequest& request) override;
  void MessageBox(std::string_view title, std::string_view text) override;
  void RunMessageLoop(host::TApplication& application) override;
  void WakeUp() override;
  void StartTimer(unsigned id, unsigned ms) override;
  void StopTimer(unsigned id) override;
  void ShowHint(host::TCustomForm& form, const host::THintView& hint) override;
  void HideHint() override;
  void AccessibleChanged(host::TControl& control, host::TAccessibleChange change) override;
  int PixelsPerInch(const host::TCustomForm& form) const override;
  std::optional<gfx::TSystemColorTable> ThemeColors() const override;
  bool AcceleratorsOnlyWithAlt() const override;

 private:
  struct TTimer {
    TWidgetDisplay* Display = nullptr;
    unsigned Id = 0;
    host::gtk::TSourceId Source;
  };
  static gboolean OnTimer(gpointer data);
  static gboolean OnIdle(gpointer self);

  std::map<const host::TCustomForm*, TWidgetHost*> Hosts_;
  std::map<unsigned, std::unique_ptr<TTimer>> Timers_;
  host::gtk::TSourceId Idle_;
  TWidgetHost* Running_ = nullptr;  // whose input or drawing is being handled
  TWidgetHost* HintHost_ = nullptr;
};

// The process's application for the widgets, with the display and the class registry of the
// framework's classes and both controls.
class TWidgetRuntime {
 public:
  static TWidgetRuntime& Get();

  host::TApplication& Application() { return Application_; }
  TWidgetDisplay& Display() { return Display_; }
  const host::TClassRegistry& Registry() const { return Registry_; }

 private:
  TWidgetRuntime();
  TWidgetDisplay Display_;
  host::TClassRegistry Registry_;
  host::TApplication Application_;
};

}  // namespace glass::gtk
