// A form shown inside a GtkWidget: the widget's allocation is the form's client area (in
// device pixels), what GTK drew beneath the widget becomes the form's background, the form's
// screen is painted 1:1 onto the widget, and the widget's input goes to the form as the
// framework's input events. The widget classes call these from their vfuncs.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "toolkits/gtk3/display/GtkHandles.h"
#include "graphics/PixelRows.h"
#include "graphics/Region.h"
#include "host/display/DisplayBackend.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace glass::gtk {

class TWidgetDisplay;

// A form that erases with the pixels GTK drew beneath its widget, so that translucent
// controls on it show them as they show a form's colour.
class TBackdropForm : public host::TCustomForm {
 public:
  using TCustomForm::TCustomForm;

  // Device pixels, rows top-down; true if they differ from the ones held.
  bool SetBackdrop(std::vector<gfx::TRGB24> pixels, int width, int height);
  void WndProc(host::TMessage& message) override;

 private:
  std::vector<gfx::TRGB24> Backdrop_;
  int BackdropWidth_ = 0;
  int BackdropHeight_ = 0;
};

class TWidgetHost {
 public:
  // widget shows form (owned by the application; the host frees it when it goes). A form that
  // is a TBackdropForm takes what GTK drew beneath the widget as its background.
  TWidgetHost(GtkWidget* widget, host::TCustomForm& form);
  ~TWidgetHost();
  TWidgetHost(const TWidgetHost&) = delete;
  TWidgetHost& operator=(const TWidgetHost&) = delete;

  host::TCustomForm& Form() const { return *Form_; }
  GtkWidget* Widget() const { return Widget_; }
  // Device pixels per logical pixel.
  int Scale() const;

  // Runs framework code for this widget (see TWidgetDisplay::Run).
  void Run(const std::function<void(host::TApplication&)>& work);

  // Widget vfuncs. The widget has no window of its own; an input-only window takes its
  // pointer events.
  void Realize();
  void Unrealize();
  void Map();
  void Unmap();
  void SizeAllocate(const GtkAllocation& allocation);
  void Draw(cairo_t* cr);
  gboolean Motion(const GdkEventMotion& event);
  gboolean ButtonPress(const GdkEventButton& event);
  gboolean ButtonRelease(const GdkEventButton& event);
  gboolean Scroll(const GdkEventScroll& event);
  gboolean Enter(const GdkEventCrossing& event);
  gboolean Leave(const GdkEventCrossing& event);
  // Keys GTK moves the focus with (Tab, arrows) stay GTK's unless the form keeps them.
  gboolean Key(const GdkEventKey& event, bool pressed);
  // The form moves the focus among its own controls with Tab and the arrows.
  void SetKeepsFocusKeys(bool keeps) { KeepsFocusKeys_ = keeps; }
  void FocusChanged(bool in);
  // The widget's scale factor may have changed (or, with resolution, the font resolution):
  // the form hears of its screen's pixels per inch.
  void ScaleChanged(bool resolution = false);

  // The display's calls for this widget's form.
  void Present(const gfx::TRegion& area);
  gfx::TPoint ClientOriginOnScreen() const;
  int PopupMenu(const host::TPopupMenuRequest& request);
  // Opens a menu for the form's controls instead of the framework's own (a drop-down part
  // showing a GMenuModel); -1 or a chosen index as PopupMenu.
  std::function<int(const host::TPopupMenuRequest&)> MenuHandler;
  // Called when the framework reports an accessible change of one of the form's controls.
  std::function<void(host::TAccessibleId, host::TAccessibleChange)> AccessibleChanged;

 private:
  void Deliver(const host::TInputEvent& event);
  host::TInputEvent MakeEvent(host::TInputEvent::Kind kind) const;
  host::TInputEvent MakePointerEvent(host::TInputEvent::Kind kind, double x, double y, guint state,
                                     guint32 time) const;
  // Reads the pixels beneath the widget from the context GTK draws into.
  void TakeBackdrop(cairo_t* cr, int width, int height);
  void CopyScreen(int width, int height);

  GtkWidget* Widget_;
  host::TCustomForm* Form_;
  host::TWindowHandle Window_;
  TWidgetDisplay& Display_;
  GdkWindow* InputWindow_ = nullptr;
  host::gtk::TCairoSurfacePtr Backing_;
  int Scale_ = 1;
  bool Drawing_ = false;
  bool KeepsFocusKeys_ = false;  // inside Draw: presented pixels are painted right away
};

}  // namespace glass::gtk
