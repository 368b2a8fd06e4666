// One form's top-level GTK window: placement, caption, icon, the form's screen surface shown
// 1:1 in device pixels, the window's input translated into the framework's input events, and
// the window's scale factor reported to the form.
#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string_view>

#include "toolkits/gtk3/display/GtkBacking.h"
#include "toolkits/gtk3/display/GtkHandles.h"
#include "graphics/PixelRows.h"
#include "graphics/Region.h"
#include "host/display/InputEvent.h"
#include "host/display/WindowView.h"

namespace host::gtk {

// Where translated input goes (the display hands it to the application, which drains its
// queue), and where the window learns what the application made of it.
class TInputSink {
 public:
  virtual void Deliver(const TInputEvent& event) = 0;
  virtual std::optional<TWindowView> View(TWindowHandle window) const = 0;

 protected:
  ~TInputSink() = default;
};

class TFormWindow {
 public:
  TFormWindow(TWindowHandle handle, const TWindowView& view, TInputSink& sink, GdkPixbuf* icon);
  ~TFormWindow();
  TFormWindow(const TFormWindow&) = delete;
  TFormWindow& operator=(const TFormWindow&) = delete;

  TWindowHandle Handle() const { return Handle_; }
  GtkWidget* Window() const { return Window_.Get(); }
  // The drawing area that shows the form's screen (its accessible holds the controls).
  GtkWidget* Area() const { return Area_; }

  // The window goes on as another form's, handle's, where it is: its title and size become
  // the view's; what it shows stays until the form presents.
  void TakeOver(TWindowHandle handle, const TWindowView& view);
  void SetVisible(bool visible);
  void SetTitle(std::string_view title);
  void SetIcon(GdkPixbuf* icon);
  // While our own popup menu is open its grab moves the keyboard focus; that is no change
  // of the window's activation, so focus changes are not reported meanwhile.
  void SetMenuOpen(bool open) { MenuOpen_ = open; }
  // Takes the changed area (client coordinates) of the form's screen and redraws it.
  void Present(const gfx::TRegion& area, const gfx::TPixelRows& screen);
  // Screen position (device pixels) of the client area's top-left, once the window is realised.
  std::optional<gfx::TPoint> ClientOriginOnScreen() const;
  // Device pixels per logical pixel.
  int Scale() const { return Scale_; }
  // The screen's pixels per inch at the window: its scale and the font resolution.
  int PixelsPerInch() const;
  // The form changed its size on its own: the window takes it and shows every pixel of
  // the form's new screen.
  void FollowFormSize(const gfx::TPixelRows& screen);
  // The font resolution changed; the form hears of the screen's new pixels per inch.
  void ResolutionChanged();

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  // Pointer, wheel, crossing, key and focus events, through the one GDK translation.
  static gboolean OnInput(GtkWidget* widget, GdkEvent* event, gpointer self);
  static void OnSizeAllocate(GtkWidget* widget, GdkRectangle* allocation, gpointer self);
  static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer self);
  static void OnScaleFactor(GObject* widget, GParamSpec* property, gpointer self);

  void ConnectSignals();

  TWindowHandle Handle_;
  TInputSink& Sink_;
  TOwnedWidget Window_;
  GtkWidget* Area_ = nullptr;  // owned by the window
  TScreenBacking Backing_;
  int Scale_ = 1;
  bool MenuOpen_ = false;
};

}  // namespace host::gtk
