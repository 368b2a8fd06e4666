// A GTK module for end-to-end tests: loaded into a program with
// GTK_MODULES=/path/libgtk_dialog_log.so, it prints one line on standard output for each
// message dialog and each menu the program maps, so that a test can read what they say
// without an accessibility service:
//
//   dialog title="glassdemo" text="This is a messagge" secondary="" ok=1 buttons=1
//   menu items="This |is|just|a|test"
//   menu selected="This "
//
// (the second each time a menu item becomes the highlighted one, by keyboard or pointer).
//
// The program itself is not changed; without the variable nothing is loaded.
#include <gtk/gtk.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct TGFree {
  void operator()(gchar* text) const { g_free(text); }
};

struct TListFree {
  void operator()(GList* list) const { g_list_free(list); }
};

std::string TextOrEmpty(const gchar* text) { return text ? text : ""; }

void PrintLine(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

int ButtonCount(GtkDialog* dialog) {
  // The buttons are the dialog's only widgets with a response id.
  int count = 0;
  for (int response : {GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL, GTK_RESPONSE_CLOSE, GTK_RESPONSE_YES, GTK_RESPONSE_NO,
                       GTK_RESPONSE_APPLY, GTK_RESPONSE_HELP, GTK_RESPONSE_ACCEPT, GTK_RESPONSE_REJECT})
    if (gtk_dialog_get_widget_for_response(dialog, response) != nullptr) ++count;
  return count;
}

void LogMessageDialog(GtkMessageDialog* dialog) {
  gchar* text = nullptr;
  gchar* secondary = nullptr;
  g_object_get(dialog, "text", &text, "secondary-text", &secondary, nullptr);
  const std::unique_ptr<gchar, TGFree> ownedText(text), ownedSecondary(secondary);
  const bool hasOk = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK) != nullptr;
  PrintLine("dialog title=\"" + TextOrEmpty(gtk_window_get_title(GTK_WINDOW(dialog))) + "\" text=\"" +
            TextOrEmpty(text) + "\" secondary=\"" + TextOrEmpty(secondary) + "\" ok=" + (hasOk ? "1" : "0") +
            " buttons=" + std::to_string(ButtonCount(GTK_DIALOG(dialog))));
}

void LogMenu(GtkMenu* menu) {
  const std::unique_ptr<GList, TListFree> children(gtk_container_get_children(GTK_CONTAINER(menu)));
  std::string items;
  for (GList* child = children.get(); child != nullptr; child = child->next) {
    if (!GTK_IS_MENU_ITEM(child->data)) continue;
    if (!items.empty()) items += '|';
    items += TextOrEmpty(gtk_menu_item_get_label(GTK_MENU_ITEM(child->data)));
  }
  PrintLine("menu items=\"" + items + "\"");
}

gboolean OnWidgetMapped(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count < 1) return TRUE;
  auto* widget = static_cast<GObject*>(g_value_get_object(&values[0]));
  if (GTK_IS_MESSAGE_DIALOG(widget)) LogMessageDialog(GTK_MESSAGE_DIALOG(widget));
  if (GTK_IS_MENU(widget)) LogMenu(GTK_MENU(widget));
  return TRUE;  // stay connected
}

gboolean OnMenuItemSelected(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count < 1) return TRUE;
  auto* item = static_cast<GObject*>(g_value_get_object(&values[0]));
  if (GTK_IS_MENU_ITEM(item)) PrintLine("menu selected=\"" + TextOrEmpty(gtk_menu_item_get_label(GTK_MENU_ITEM(item))) + "\"");
  return TRUE;
}

}  // namespace

extern "C" G_MODULE_EXPORT void gtk_module_init(gint*, gchar***) {
  // The signal exists once the widget class does, which may not be yet.
  gpointer widgetClass = g_type_class_ref(GTK_TYPE_WIDGET);
  g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, OnWidgetMapped, nullptr, nullptr);
  g_type_class_unref(widgetClass);
  gpointer itemClass = g_type_class_ref(GTK_TYPE_MENU_ITEM);
  g_signal_add_emission_hook(g_signal_lookup("select", GTK_TYPE_MENU_ITEM), 0, OnMenuItemSelected, nullptr, nullptr);
  g_type_class_unref(itemClass);
}
