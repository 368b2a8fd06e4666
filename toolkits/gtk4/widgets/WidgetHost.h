// A form shown inside a GTK 4 widget: the GTK 4 display's widget window on the hosting
// session of the process. What lies beneath the widget is the screen of the glass panel it is
// inside when that panel paints every pixel; elsewhere the widget window composes the form's
// look over whatever GTK draws beneath. The widget classes call these from their vfuncs.
#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "toolkits/gtk4/display/Gtk4Display.h"
#include "toolkits/gtk4/display/Gtk4WidgetWindow.h"
#include "toolkits/hosting/HostedForm.h"
#include "toolkits/hosting/Session.h"

namespace glass::gtk4 {

// The process's hosting session for the widgets, on the GTK 4 display: made on first use and
// kept until the process ends. Errors of framework code become GLib warnings.
class TWidgetRuntime {
 public:
  static TWidgetRuntime& Get();

  hosting::TSession& Session() { return Session_; }
  host::TApplication& Application() { return Session_.Application(); }
  const host::TClassRegistry& Registry() const { return Session_.Registry(); }
  host::gtk4::TGtk4Display& Display() { return Display_; }

 private:
  TWidgetRuntime();
  hosting::TSession Session_;
  host::gtk4::TGtk4Display& Display_;  // owned by Session_
};

class TWidgetHost {
 public:
  // widget shows hosted's form from now on, over what lies beneath it.
  TWidgetHost(GtkWidget* widget, hosting::THostedForm& hosted);
  // widget shows form (the application's; its owner frees it), which paints every pixel.
  TWidgetHost(GtkWidget* widget, host::TCustomForm& form);
  TWidgetHost(const TWidgetHost&) = delete;
  TWidgetHost& operator=(const TWidgetHost&) = delete;

  host::TCustomForm& Form() const { return Form_; }
  GtkWidget* Widget() const { return Window_.Widget(); }
  host::gtk4::TWidgetWindow& Window() { return Window_; }
  int Scale() const { return Window_.Scale(); }

  // Runs framework code for this widget: menus it opens belong to it, errors become warnings
  // and a form that goes meanwhile is freed once it is done.
  void Run(const std::function<void(host::TApplication&)>& work);
  // Lets the framework paint what a change asked for.
  void Repaint();

 private:
  // The nearest glass widget around this one whose form paints every pixel, as the picture
  // this widget lies on.
  std::optional<host::gtk4::TOpaqueBeneath> OpaqueBeneath() const;

  host::TCustomForm& Form_;
  host::gtk4::TWidgetWindow Window_;
};

}  // namespace glass::gtk4
