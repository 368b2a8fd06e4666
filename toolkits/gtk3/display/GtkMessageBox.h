// The native message box: a GtkMessageDialog with the text and one OK button.
#pragma once

#include <gtk/gtk.h>

#include <string_view>

namespace host::gtk {

// Shows the box modal to parent (may be null) and returns once the user has closed it.
// Other sources of the main context keep running while it is open.
void RunMessageBox(GtkWindow* parent, std::string_view title, std::string_view text);

}  // namespace host::gtk
