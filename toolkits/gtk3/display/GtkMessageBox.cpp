/*
 * Shows a text in a modal GTK dialog and blocks in a nested main loop until it is answered.
 */
#include "toolkits/gtk3/display/GtkMessageBox.h"

#include <string>

#include "toolkits/gtk3/display/GtkHandles.h"

namespace host::gtk {

void RunMessageBox(GtkWindow* parent, std::string_view title, std::string_view text) {
  const std::string message(text);
  // The text is an argument of "%s", so a percent sign in it stays literal.
  TOwnedWidget dialog{gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                             GTK_MESSAGE_OTHER, GTK_BUTTONS_OK, "%s", message.c_str())};
  GtkWindow* window = GTK_WINDOW(dialog.Get());
  gtk_window_set_title(window, std::string(title).c_str());
  gtk_window_set_position(window, parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
  gtk_dialog_run(GTK_DIALOG(dialog.Get()));
}

}  // namespace host::gtk
