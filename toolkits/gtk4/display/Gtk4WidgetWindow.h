// One of the application's windows shown inside a GTK 4 widget of the program's own (the glass
// widgets): the widget's size is the window's client area in device pixels, its event
// controllers' input goes to the window through the one GDK 4 translation (Gtk4Input.h), and
// what the window presents is kept and appended in snapshot() as a texture, 1:1 in device
// pixels.
//
// GTK 4 lets a widget read nothing of what was drawn beneath it. Over a picture the widget
// knows (a glass panel's screen) the window takes that picture as its backdrop and the
// texture is opaque. Elsewhere the window is rendered over black and over white, which gives
// each pixel's coverage and its colour premultiplied by it, and the texture of those is
// composed by GSK over whatever lies beneath.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/PixelRows.h"
#include "graphics/Region.h"
#include "host/display/DisplayBackend.h"

namespace host::gtk4 {

class TGtk4Display;

// A picture beneath the widget that covers every pixel of it: its rows and where the
// widget's top-left lies in them (device pixels).
struct TOpaqueBeneath {
  gfx::TPixelRows Rows;
  gfx::TPoint Origin;
};

class TWidgetWindow {
 public:
  // widget shows window from now on: the window is attached to the display and the widget
  // gets the event controllers that feed it.
  TWidgetWindow(TGtk4Display& display, GtkWidget* widget, TWindowHandle window);
  ~TWidgetWindow();
  TWidgetWindow(const TWidgetWindow&) = delete;
  TWidgetWindow& operator=(const TWidgetWindow&) = delete;

  GtkWidget* Widget() const { return Widget_; }
  // Takes the event controllers off the widget, which goes on to show another window.
  void RemoveControllers();
  TWindowHandle Handle() const { return Window_; }
  // Device pixels per logical pixel.
  int Scale() const { return Scale_; }
  // Runs framework code on behalf of this widget: menus it opens belong to it.
  void Run(const std::function<void()>& work);

  // Widget vfuncs: the allocation (logical pixels), the snapshot.
  void SizeAllocate(int width, int height);
  void Snapshot(GtkSnapshot* snapshot);
  // The widget's scale factor or the font resolution may have changed.
  void ScaleChanged();
  // Keys GTK moves the focus with (Tab, arrows) stay GTK's unless the window keeps them.
  void SetKeepsFocusKeys(bool keeps) { KeepsFocusKeys_ = keeps; }
  // Space reaches the window as Return (GTK's buttons activate on both; the control knows Return).
  void SetSpaceAsReturn(bool enabled) { SpaceAsReturn_ = enabled; }
  // A key the widget decided the window takes (a key GTK would move the focus with, say):
  // delivered as it is, whatever the window keeps otherwise.
  void DeliverKey(guint keyval, GdkModifierType state, bool pressed, std::uint32_t time);

  // At each snapshot: FindOpaqueBeneath names a picture beneath the widget, if there is one;
  // OnBeneath hands a part of what lies beneath to the form (image, its part source, at origin
  // of the client area); OnDraw lets the framework paint what is pending. Without OnBeneath
  // the window paints every pixel itself and is shown opaque.
  std::function<std::optional<TOpaqueBeneath>()> FindOpaqueBeneath;
  std::function<void(const gfx::TPixelRows& image, const gfx::TRect& source, gfx::TPoint origin)> OnBeneath;
  std::function<void()> OnDraw;
  // Whether the window paints every pixel whatever lies beneath it (an opaque panel): it is
  // shown opaque then and OnBeneath is not asked.
  std::function<bool()> PaintsEveryPixel;
  // Opens a menu for the window's controls instead of the framework's (a GMenuModel in a
  // GtkPopoverMenu); -1 or a chosen index as PopupMenu. Without one the framework's menu shows
  // as a GtkPopoverMenu of its items.
  std::function<int(const TPopupMenuRequest&)> MenuHandler;
  // The widget's popover of framework menus, a child of it once one showed (the widget
  // snapshots and allocates it as its child); DropPopover takes it away, in the widget's dispose.
  GtkWidget* Popover() const { return Popover_; }
  void DropPopover();

  // The display's calls for this window.
  void Present(const gfx::TRegion& area, const gfx::TPixelRows& screen);
  void Resized(const gfx::TPixelRows& screen);
  gfx::TPoint ClientOriginOnScreen() const { return {}; }
  int PixelsPerInch() const;
  int PopupMenu(const TPopupMenuRequest& request);
  void ShowHint(const std::string& text);
  void HideHint();

 private:
  void Deliver(const TInputEvent& event);
  void Copy(const gfx::TRect& area, const gfx::TPixelRows& screen);
  void InstallControllers();
  int ShowPopoverMenu(const TPopupMenuRequest& request);
  // Renders the window over a plain colour and returns what it shows.
  const std::vector<gfx::TRGB24>& RenderOver(gfx::TRGB24 colour);
  void MakeOpaqueTexture();
  void MakeTranslucentTexture(const std::vector<gfx::TRGB24>& overBlack, const std::vector<gfx::TRGB24>& overWhite);

  static void OnEnter(GtkEventControllerMotion*, double x, double y, gpointer self);
  static void OnMotion(GtkEventControllerMotion*, double x, double y, gpointer self);
  static void OnLeave(GtkEventControllerMotion*, gpointer self);
  static void OnPressed(GtkGestureClick*, int presses, double x, double y, gpointer self);
  static void OnReleased(GtkGestureClick*, int presses, double x, double y, gpointer self);
  static gboolean OnScroll(GtkEventControllerScroll*, double dx, double dy, gpointer self);
  static gboolean OnKeyPressed(GtkEventControllerKey*, guint keyval, guint keycode, GdkModifierType state,
                               gpointer self);
  static void OnKeyReleased(GtkEventControllerKey*, guint keyval, guint keycode, GdkModifierType state,
                            gpointer self);
  static void OnFocusIn(GtkEventControllerFocus*, gpointer self);
  static void OnFocusOut(GtkEventControllerFocus*, gpointer self);

  TGtk4Display& Display_;
  GtkWidget* Widget_;
  TWindowHandle Window_;
  std::vector<GtkEventController*> Controllers_;  // a reference of ours beside the widget's
  int Scale_ = 1;
  bool KeepsFocusKeys_ = false;
  bool SpaceAsReturn_ = false;
  double PointerX_ = 0, PointerY_ = 0;  // logical, the last position reported

  // The window's screen as presented (device pixels, rows top-down).
  std::vector<gfx::TRGB24> Screen_;
  int Width_ = 0, Height_ = 0;
  std::vector<gfx::TRGB24> Plain_;     // a plain backdrop
  std::vector<gfx::TRGB24> OverBlack_;
  GdkTexture* Texture_ = nullptr;
  GtkWidget* Popover_ = nullptr;
  bool TextureOpaque_ = false;
  // Something was presented since the texture was made; outside a snapshot the widget is
  // asked to draw again.
  bool Presented_ = true;
  bool Drawing_ = false;
};

}  // namespace host::gtk4
