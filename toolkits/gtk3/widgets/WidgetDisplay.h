// The display behind the glass widgets: every window lives inside a GtkWidget of the
// program's own window instead of a top-level window of its own, and GTK's main loop (run by
// the program) drives the application's queue and timers. One application, class registry and
// display serve every widget of the process; they are made when the first widget is.
#pragma once

#include <gtk/gtk.h>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "toolkits/gtk3/display/GtkHandles.h"
#include "toolkits/gtk3/display/GtkTheme.h"
#include "host/display/DisplayBackend.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"

namespace glass::gtk {

class TWidgetHost;

class TWidgetDisplay final : public host::IDisplayBackend {
 public:
  TWidgetDisplay();
  ~TWidgetDisplay() override;
  TWidgetDisplay(const TWidgetDisplay&) = delete;
  TWidgetDisplay& operator=(const TWidgetDisplay&) = delete;

  // The application whose work Run runs (set once it exists).
  void SetApplication(host::TApplication* application) { Application_ = application; }

  // A widget shows the window from now on (until Detach).
  void Attach(host::TWindowHandle window, TWidgetHost& host);
  void Detach(host::TWindowHandle window);
  TWidgetHost* HostOf(host::TWindowHandle window) const;

  // Runs framework code on behalf of host (its input, its drawing): menus opened meanwhile
  // belong to host. Exceptions stay out of GTK's C frames: they are reported as warnings.
  void Run(TWidgetHost* host, const std::function<void(host::TApplication&)>& work);
  // Frees a widget's form once no framework code runs any more: a widget may go from inside
  // its own form's handlers (a click that destroys the window).
  void FreeWhenIdle(host::TCustomForm* form);

  // IDisplayBackend
  void WindowCreated(host::TWindowHandle, const host::TWindowView&) override {}
  void WindowDestroyed(host::TWindowHandle window) override { Detach(window); }
  void WindowShown(host::TWindowHandle, bool) override {}
  void Present(host::TWindowHandle window, const gfx::TRegion& area, const gfx::TPixelRows& screen) override;
  gfx::TPoint ClientOriginOnScreen(host::TWindowHandle window) const override;
  int PixelsPerInch(host::TWindowHandle window) const override;
  int PopupMenu(const host::TPopupMenuRequest& request) override;
  void MessageBox(std::string_view title, std::string_view text) override;
  void ShowHint(host::TWindowHandle window, const host::THintView& hint) override;
  void HideHint() override;
  void RunMessageLoop() override;
  void WakeUp() override;
  void StartTimer(unsigned id, unsigned ms) override;
  void StopTimer(unsigned id) override;
  void AccessibleChanged(host::TAccessibleId id, std::string_view name, host::TAccessibleChange change) override;
  std::optional<gfx::TSystemColorTable> ThemeColors() const override;
  bool AcceleratorsOnlyWithAlt() const override;
  bool AnimationsEnabled() const override;

 private:
  struct TTimer {
    TWidgetDisplay* Display = nullptr;
    unsigned Id = 0;
    host::gtk::TSourceId Source;
  };
  static gboolean OnTimer(gpointer data);
  static gboolean OnIdle(gpointer self);
  void SettingsChanged(const host::gtk::TDesktopSettingsWatch::TChanges& changes);

  host::TApplication* Application_ = nullptr;
  std::map<host::TWindowHandle, TWidgetHost*> Hosts_;
  std::map<unsigned, std::unique_ptr<TTimer>> Timers_;
  host::gtk::TSourceId Idle_;
  TWidgetHost* Running_ = nullptr;  // whose input or drawing is being handled
  int RunDepth_ = 0;
  std::vector<host::TCustomForm*> Doomed_;  // forms of gone widgets, freed when RunDepth_ is 0
  TWidgetHost* HintHost_ = nullptr;
  // Made once GTK has a display: the theme, underline setting and text scale it watches.
  std::unique_ptr<host::gtk::TDesktopSettingsWatch> Settings_;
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
