// The native popup menu: a GtkMenu built from a menu request, run modally at a screen point.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <string_view>

#include "host/display/DisplayBackend.h"

namespace host::gtk {

// A caption with "&" accelerator marks as a GTK mnemonic label: "&x" becomes "_x", "&&" a
// literal "&", a literal "_" is doubled; a trailing lone "&" is dropped.
std::string MnemonicLabel(std::string_view caption);

// Shows the menu over the window (a realised top-level) and returns once it has closed:
// the chosen item's index in request.Items, or -1 when it was dismissed.
int RunPopupMenu(GtkWidget* window, const TPopupMenuRequest& request);

}  // namespace host::gtk
