// The real desktop: a GTK 3 top-level window per form, GTK's main loop driving the
// application's queue and its timers, the native popup menu, message box and tooltip, and
// the forms' controls for assistive technology.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>

#include "host/display/DisplayBackend.h"

typedef struct _GtkWidget GtkWidget;

namespace host {

namespace gtk {
class TInputSink;
class TWidgetWindow;
}  // namespace gtk

// There is no display to open (no DISPLAY, or the server refuses us).
class EDisplayUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Create it before the application and keep it until the application is gone: the forms
// report their destruction to it.
class TGtkDisplay : public IDisplayBackend {
 public:
  // Initialises GTK on the default display; raises EDisplayUnavailable without one.
  TGtkDisplay();
  // The display of a program's own GTK widgets: the program has initialised GTK (or, while
  // introspection data is made, runs without a display), and windows show only inside the
  // widgets attached to them (gtk::TWidgetWindow).
  struct TInsideWidgets {};
  explicit TGtkDisplay(TInsideWidgets);
  ~TGtkDisplay() override;
  TGtkDisplay(const TGtkDisplay&) = delete;
  TGtkDisplay& operator=(const TGtkDisplay&) = delete;

  // True if GTK can open the default display (it is then initialised).
  static bool DisplayAvailable();

  // The program icon for every window: width × height pixels, four bytes each in the order
  // red, green, blue, alpha (not premultiplied), rows top-down. Raises std::invalid_argument
  // when the sizes and the data do not agree.
  void SetIconRgba(int width, int height, std::span<const std::uint8_t> rgba);

  // Brings the form's window to the front and gives it the input focus, as the desktop
  // does when the user picks it (nothing happens to a form that is not shown).
  void Raise(TWindowHandle window);

  // A widget shows the window from now on (until Detach); its input reaches the
  // application through Sink.
  using IDisplayBackend::Attach;
  void Attach(TWindowHandle window, gtk::TWidgetWindow& widget);
  void Detach(TWindowHandle window);
  gtk::TInputSink& Sink();
  // The widget's accessible (of FormAccessibleType) lists the window's controls to readers
  // from now on, until the widget goes or shows another window this way.
  void ShowAccessibles(GtkWidget* widget, TWindowHandle window);
  // Runs framework code on behalf of the window: menus and message boxes it opens belong to
  // the window's widget.
  void RunFor(TWindowHandle window, const std::function<void()>& work);
  // Framework code the display runs (input, timers, idle drains, setting changes) runs
  // through guard from now on, which keeps exceptions away from GTK's C frames itself;
  // without one the first exception ends RunMessageLoop, which raises it again.
  void SetGuard(std::function<void(const std::function<void()>&)> guard);

  // IDisplayBackend
  void WindowCreated(TWindowHandle window, const TWindowView& view) override;
  void WindowDestroyed(TWindowHandle window) override;
  void WindowShown(TWindowHandle window, bool visible) override;
  bool WindowHandedOver(TWindowHandle from, TWindowHandle to, const TWindowView& view) override;
  void WindowCaptionChanged(TWindowHandle window, std::string_view caption) override;
  void WindowResized(TWindowHandle window, const gfx::TPixelRows& screen) override;
  void Present(TWindowHandle window, const gfx::TRegion& area, const gfx::TPixelRows& screen) override;
  gfx::TPoint ClientOriginOnScreen(TWindowHandle window) const override;
  int PopupMenu(const TPopupMenuRequest& request) override;
  void MessageBox(std::string_view title, std::string_view text) override;
  // Runs GTK's main loop until the application terminates. An exception raised while the
  // queue was drained ends the loop and is raised again here.
  void RunMessageLoop() override;
  void WakeUp() override;
  void StartTimer(unsigned id, unsigned ms) override;
  void StopTimer(unsigned id) override;
  void ShowHint(TWindowHandle window, const THintView& hint) override;
  void HideHint() override;
  void AccessibleChanged(TAccessibleId id, std::string_view name, TAccessibleChange change) override;
  // The monitor's scale and the font resolution; the theme's colours and underline setting.
  int PixelsPerInch(TWindowHandle window) const override;
  std::optional<gfx::TSystemColorTable> ThemeColors() const override;
  bool AcceleratorsOnlyWithAlt() const override;
  bool AnimationsEnabled() const override;

 private:
  class TImpl;
  std::unique_ptr<TImpl> Impl_;
};

}  // namespace host
