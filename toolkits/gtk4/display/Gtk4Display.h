// The display of a program's own GTK 4 widgets: each framework window shows inside the widget
// attached to it (gtk4::TWidgetWindow); timers and idle drains run on GLib's main context;
// menus belong to the widget whose framework code runs. The program has initialised GTK 4
// and runs its main loop.
#pragma once

#include <glib.h>

#include <functional>
#include <memory>
#include <unordered_map>

#include "host/display/DisplayBackend.h"

namespace host::gtk4 {

class TWidgetWindow;

class TGtk4Display : public IDisplayBackend {
 public:
  TGtk4Display();
  ~TGtk4Display() override;
  TGtk4Display(const TGtk4Display&) = delete;
  TGtk4Display& operator=(const TGtk4Display&) = delete;

  // A widget shows the window from now on (until Detach).
  using IDisplayBackend::Attach;
  void Attach(TWindowHandle window, TWidgetWindow& widget);
  void Detach(TWindowHandle window);
  TWidgetWindow* WidgetOf(TWindowHandle window) const;
  // Delivers an input event to the application for its window.
  void Deliver(const TInputEvent& event);
  std::optional<TWindowView> View(TWindowHandle window) const;
  // Runs framework code on behalf of the window: menus it opens belong to its widget.
  void RunFor(TWindowHandle window, const std::function<void()>& work);
  // Framework code the display runs goes through guard, which keeps exceptions away from
  // GTK's C frames; without one the first exception is raised again by RunMessageLoop.
  void SetGuard(std::function<void(const std::function<void()>&)> guard) { Guard_ = std::move(guard); }

  // IDisplayBackend
  void WindowCreated(TWindowHandle, const TWindowView&) override {}
  void WindowDestroyed(TWindowHandle) override {}
  void WindowShown(TWindowHandle, bool) override {}
  void Present(TWindowHandle window, const gfx::TRegion& area, const gfx::TPixelRows& screen) override;
  void WindowResized(TWindowHandle window, const gfx::TPixelRows& screen) override;
  gfx::TPoint ClientOriginOnScreen(TWindowHandle window) const override;
  int PixelsPerInch(TWindowHandle window) const override;
  int PopupMenu(const TPopupMenuRequest& request) override;
  void MessageBox(std::string_view title, std::string_view text) override;
  void ShowHint(TWindowHandle window, const THintView& hint) override;
  void HideHint() override;
  void RunMessageLoop() override;
  void WakeUp() override;
  void StartTimer(unsigned id, unsigned ms) override;
  void StopTimer(unsigned id) override;

 private:
  void Guarded(const std::function<void(IDisplayClient&)>& work);
  static gboolean OnTimer(gpointer data);
  static gboolean OnIdle(gpointer data);

  struct TTimer {
    TGtk4Display* Display = nullptr;
    unsigned Id = 0;
    guint Source = 0;
  };
  std::unordered_map<TWindowHandle, TWidgetWindow*> Widgets_;
  std::unordered_map<unsigned, std::unique_ptr<TTimer>> Timers_;
  std::function<void(const std::function<void()>&)> Guard_;
  std::exception_ptr Failure_;
  TWindowHandle Running_ = 0;
  TWindowHandle HintWindow_ = 0;
  guint Idle_ = 0;
};

}  // namespace host::gtk4
