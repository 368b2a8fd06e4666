// A form shown inside a GtkWidget: the GTK display's widget window (its allocation, input,
// pixels and what GTK drew beneath it) on the hosting session of the process, so that a
// backdrop form takes what lies beneath as its background and the framework paints what is
// pending at each draw. The widget classes call these from their vfuncs.
#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "toolkits/gtk3/display/GtkDisplay.h"
#include "toolkits/gtk3/display/GtkWidgetWindow.h"
#include "toolkits/hosting/BackdropForm.h"
#include "toolkits/hosting/Session.h"

namespace glass::gtk {

// The process's hosting session for the widgets, on the GTK display for widgets: made on
// first use and kept until the process ends. Errors of framework code become GLib warnings.
class TWidgetRuntime {
 public:
  static TWidgetRuntime& Get();

  hosting::TSession& Session() { return Session_; }
  host::TApplication& Application() { return Session_.Application(); }
  const host::TClassRegistry& Registry() const { return Session_.Registry(); }
  host::TGtkDisplay& Display() { return Display_; }

 private:
  TWidgetRuntime();
  hosting::TSession Session_;
  host::TGtkDisplay& Display_;  // owned by Session_
};

class TWidgetHost {
 public:
  // widget shows form (the application's; its owner frees it). A form that is a backdrop form
  // takes what GTK drew beneath the widget as its background.
  TWidgetHost(GtkWidget* widget, host::TCustomForm& form);
  TWidgetHost(const TWidgetHost&) = delete;
  TWidgetHost& operator=(const TWidgetHost&) = delete;

  host::TCustomForm& Form() const { return *Form_; }
  GtkWidget* Widget() const { return Window_.Widget(); }
  host::gtk::TWidgetWindow& Window() { return Window_; }
  // Device pixels per logical pixel.
  int Scale() const { return Window_.Scale(); }

  // Runs framework code for this widget: menus it opens belong to it, errors become warnings
  // and a form that goes meanwhile is freed once it is done.
  void Run(const std::function<void(host::TApplication&)>& work);
  // Lets the framework paint what a change asked for.
  void Repaint();

  // Widget vfuncs.
  void Realize() { Window_.Realize(); }
  void Unrealize() { Window_.Unrealize(); }
  void Map() { Window_.Map(); }
  void Unmap() { Window_.Unmap(); }
  void SizeAllocate(const GtkAllocation& allocation) { Window_.SizeAllocate(allocation); }
  void Draw(cairo_t* cr) { Window_.Draw(cr); }
  gboolean Input(const GdkEvent& event, bool keepKey = false) { return Window_.Input(event, keepKey); }
  // The form moves the focus among its own controls with Tab and the arrows.
  void SetKeepsFocusKeys(bool keeps) { Window_.SetKeepsFocusKeys(keeps); }
  void ScaleChanged() { Window_.ScaleChanged(); }

  // At a draw of the whole widget, before the form paints: what GTK drew beneath all of it
  // (device pixels, the widget's size).
  std::function<void(const gfx::TPixelRows& beneath)> OnWholeBeneath;

 private:
  host::TCustomForm* Form_;
  host::gtk::TWidgetWindow Window_;
};

}  // namespace glass::gtk
