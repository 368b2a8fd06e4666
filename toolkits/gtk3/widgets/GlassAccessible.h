// The accessible of a widget that is one control (the glass button): GTK's widget accessible
// with the control's own role, name, pressed and checked states and actions ("click",
// "press"), as the control describes itself.
#pragma once

#include <gtk/gtk.h>

#include "host/display/DisplayBackend.h"

namespace host {
class TControl;
}

namespace glass::gtk {

GType ControlAccessibleType();
// The control widget stands for (null: none any more).
void SetAccessibleControl(GtkWidget* widget, host::TControl* control);
// Tells readers what changed about the widget's control.
void ControlAccessibleChanged(GtkWidget* widget, host::TAccessibleChange change);

}  // namespace glass::gtk
