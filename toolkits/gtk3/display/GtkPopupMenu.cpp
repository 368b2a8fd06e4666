#include "toolkits/gtk3/display/GtkPopupMenu.h"

#include <utility>

#include "toolkits/gtk3/display/GtkHandles.h"

namespace host::gtk {
namespace {

// What the menu's signals report back to the loop that waits for it.
struct TMenuRun {
  GMainLoop* Loop = nullptr;
  int Chosen = -1;
};

struct TItemChoice {
  TMenuRun* Run = nullptr;
  int Index = -1;
};

void OnItemActivated(GtkMenuItem*, gpointer data) {
  const auto* choice = static_cast<const TItemChoice*>(data);
  choice->Run->Chosen = choice->Index;
}

void OnMenuDeactivated(GtkMenuShell*, gpointer data) {
  // GTK deactivates the menu before it activates the chosen item, in the same call; the
  // loop returns only after that call, so the choice is recorded by then.
  g_main_loop_quit(static_cast<TMenuRun*>(data)->Loop);
}

// The gravities that put the menu's top edge at the point and its left edge, right edge or
// centre on the point's x.
GdkGravity MenuAnchor(TPopupAlignment alignment) {
  switch (alignment) {
    case TPopupAlignment::paRight: return GDK_GRAVITY_NORTH_EAST;
    case TPopupAlignment::paCenter: return GDK_GRAVITY_NORTH;
    case TPopupAlignment::paLeft: break;
  }
  return GDK_GRAVITY_NORTH_WEST;
}

}  // namespace

std::string MnemonicLabel(std::string_view caption) {
  std::string label;
  label.reserve(caption.size() + 2);
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    if (c == '_') {
      label += "__";
    } else if (c != '&') {
      label += c;
    } else if (i + 1 < caption.size()) {
      // "&" marks the next character, "&&" is a literal "&".
      ++i;
      if (caption[i] == '&') {
        label += '&';
      } else if (caption[i] == '_') {
        label += "__";
      } else {
        label += '_';
        label += caption[i];
      }
    }
  }
  return label;
}

int RunPopupMenu(GtkWidget* window, const TPopupMenuRequest& request) {
  GdkWindow* target = gtk_widget_get_window(window);
  if (target == nullptr) return -1;

  TMainLoopPtr loop{g_main_loop_new(nullptr, FALSE)};
  TMenuRun run{loop.get(), -1};
  std::vector<TItemChoice> choices;
  choices.reserve(request.Items.size());

  TOwnedWidget menu{gtk_menu_new()};
  for (std::size_t i = 0; i < request.Items.size(); ++i) {
    const TPopupMenuItemView& view = request.Items[i];
    choices.push_back(TItemChoice{&run, static_cast<int>(i)});
    if (!view.Visible) continue;
    GtkWidget* item = gtk_menu_item_new_with_mnemonic(MnemonicLabel(view.Caption).c_str());
    gtk_widget_set_sensitive(item, view.Enabled);
    g_signal_connect(item, "activate", G_CALLBACK(OnItemActivated), &choices.back());
    gtk_menu_shell_append(GTK_MENU_SHELL(menu.Get()), item);
  }
  gtk_widget_show_all(menu.Get());
  const gulong deactivated = g_signal_connect(menu.Get(), "deactivate", G_CALLBACK(OnMenuDeactivated), &run);

  gint originX = 0, originY = 0;
  gdk_window_get_origin(target, &originX, &originY);
  const GdkRectangle point{request.ScreenPoint.X - originX, request.ScreenPoint.Y - originY, 1, 1};
  gtk_menu_set_screen(GTK_MENU(menu.Get()), gtk_widget_get_screen(window));
  gtk_menu_popup_at_rect(GTK_MENU(menu.Get()), target, &point, GDK_GRAVITY_NORTH_WEST,
                         MenuAnchor(request.Alignment), nullptr);
  // As GTK's own menu buttons do for a menu opened by a key.
  if (request.SelectFirst) gtk_menu_shell_select_first(GTK_MENU_SHELL(menu.Get()), TRUE);
  if (gtk_widget_get_visible(menu.Get())) g_main_loop_run(loop.get());
  g_signal_handler_disconnect(menu.Get(), deactivated);
  // The menu goes before the choices its items point to.
  return run.Chosen;
}

}  // namespace host::gtk
