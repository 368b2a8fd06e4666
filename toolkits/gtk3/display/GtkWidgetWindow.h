// One of the application's windows shown inside a GtkWidget of the program's own window (the
// glass widgets): the widget's allocation is the window's client area in device pixels, the
// widget's input goes to the window through the one GDK translation (GtkInput.h), what the
// window presents is kept in a screen backing and drawn 1:1, and what GTK drew beneath the
// widget is handed to whoever shows a form there. The widget has no GdkWindow of its own; an
// input-only window takes its pointer events.
#pragma once

#include <gtk/gtk.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "graphics/Geometry.h"
#include "graphics/PixelRows.h"
#include "graphics/Region.h"
#include "host/display/DisplayBackend.h"
#include "toolkits/gtk3/display/GtkBacking.h"
#include "toolkits/gtk3/display/GtkFormWindow.h"

namespace host {
class TGtkDisplay;
}

namespace host::gtk {

class TWidgetWindow {
 public:
  // widget shows window from now on (the display is told; it stops when the host goes).
  TWidgetWindow(TGtkDisplay& display, GtkWidget* widget, TWindowHandle window);
  ~TWidgetWindow();
  TWidgetWindow(const TWidgetWindow&) = delete;
  TWidgetWindow& operator=(const TWidgetWindow&) = delete;

  GtkWidget* Widget() const { return Widget_; }
  TWindowHandle Handle() const { return Window_; }
  // Device pixels per logical pixel.
  int Scale() const { return Scale_; }
  // Runs framework code on behalf of this widget: menus and message boxes it opens belong to it.
  void Run(const std::function<void()>& work);

  // Widget vfuncs.
  void Realize();
  void Unrealize();
  void Map();
  void Unmap();
  void SizeAllocate(const GtkAllocation& allocation);
  // Runs OnBeneath and OnDraw, then draws the window's pixels.
  void Draw(cairo_t* cr);
  // Pointer, wheel, crossing, key and focus events; what the handler returns. Keys GTK moves
  // the focus with (Tab, arrows) stay GTK's unless the window keeps them, or keepKey says this
  // one is the window's (the down arrow on a button with a drop-down part).
  gboolean Input(const GdkEvent& event, bool keepKey = false);
  void SetKeepsFocusKeys(bool keeps) { KeepsFocusKeys_ = keeps; }
  // The widget's scale factor may have changed (or, with resolution, the font resolution):
  // the window hears of its screen's pixels per inch.
  void ScaleChanged(bool resolution = false);

  // At each draw, before the window's pixels are drawn: OnBeneath hears what GTK drew beneath
  // the widget (device pixels, rows top-down, the widget's size) and the parts of it GTK draws
  // now, so that a form can take it as its background; then OnDraw lets the framework paint
  // what is pending. What is presented meanwhile is drawn by this draw.
  std::function<void(const gfx::TPixelRows& beneath, std::span<const gfx::TRect> drawn)> OnBeneath;
  std::function<void()> OnDraw;
  // Opens a menu for the window's controls instead of the framework's own (a drop-down part
  // showing a GMenuModel); -1 or a chosen index as PopupMenu.
  std::function<int(const TPopupMenuRequest&)> MenuHandler;
  // Called when the framework reports an accessible change of one of the window's controls.
  std::function<void(TAccessibleId, TAccessibleChange)> AccessibleChanged;

  // The display's calls for this window.
  void Present(const gfx::TRegion& area, const gfx::TPixelRows& screen);
  gfx::TPoint ClientOriginOnScreen() const;
  int PixelsPerInch() const;
  int PopupMenu(const TPopupMenuRequest& request);
  void ShowHint(const std::string& text);
  void HideHint();

 private:
  void Deliver(const TInputEvent& event);
  // The widget's top-left pixel in what GTK drew beneath it, its row stride, and whether the
  // bytes carry alpha.
  struct TBeneathPixels {
    unsigned char* Data;
    std::ptrdiff_t Stride;
    bool HasAlpha;
  };
  // In the image the context draws into, when the widget's pixels map one to one onto it.
  std::optional<TBeneathPixels> DirectBeneath(cairo_t* cr, int width, int height) const;
  // Copied out of the context's surface into an image of the widget's size.
  std::optional<TBeneathPixels> CopiedBeneath(cairo_t* cr, int width, int height);
  // The parts of the widget (device pixels) GTK draws now, into DrawnBeneath_; false when
  // they are not whole pixels (or the clip is no set of rectangles: the whole widget then).
  bool DrawnParts(cairo_t* cr, int width, int height);
  // Reads what GTK drew beneath the widget (direct: where it lies in the target image, if it
  // can be read there) and hands it over where it changed.
  void TakeBeneath(cairo_t* cr, const std::optional<TBeneathPixels>& direct, int width, int height);

  TGtkDisplay& Display_;
  TInputSink& Sink_;
  GtkWidget* Widget_;
  TWindowHandle Window_;
  GdkWindow* InputWindow_ = nullptr;
  TScreenBacking Backing_;
  std::vector<gfx::TRGB24> Beneath_;
  // The surface what lies beneath is copied into when it cannot be read in place, kept from
  // draw to draw, and the rectangles of the widget GTK draws now.
  TCairoSurfacePtr BeneathImage_;
  std::vector<gfx::TRect> DrawnBeneath_;
  // What was last handed over, in the surface's bytes (rows of the widget's width), and
  // whether all of it has been.
  std::vector<unsigned char> HandedOver_;
  bool HandedOverWhole_ = false;
  // Whether what lies beneath was handed over before, and at which size (device pixels).
  bool BeneathTaken_ = false;
  gfx::TPoint BeneathSize_;
  int Scale_ = 1;
  bool KeepsFocusKeys_ = false;
  // Inside Draw: presented pixels are drawn by the draw in progress where GTK draws; the rest
  // is asked for again afterwards.
  bool Drawing_ = false;
  std::vector<gfx::TRect> PresentedWhileDrawing_;  // logical
};

}  // namespace host::gtk
