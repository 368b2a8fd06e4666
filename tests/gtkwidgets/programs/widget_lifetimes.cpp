// The GTK widgets over whole lifetimes, in a real GTK program on a display: a form view that
// never loaded a form, finalized and shown empty; glass buttons created, shown and destroyed
// many times, the process's resident memory flat after warm-up.
//
//   widget_lifetimes empty-view
//   widget_lifetimes soak COUNT [MAX_GROWTH_KB]
//
// Prints what it measured; exits 1 on a failed check.
#include <gtk/gtk.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <glass-gtk.h>

namespace {

void DrainEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Runs the main loop until widget has drawn once (or a few seconds went by).
bool WaitForDraw(GtkWidget* widget) {
  bool drawn = false;
  const gulong handler = g_signal_connect_after(widget, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer seen) {
                                                  *static_cast<bool*>(seen) = true;
                                                  return FALSE;
                                                }),
                                                &drawn);
  const gint64 until = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
  while (!drawn && g_get_monotonic_time() < until) gtk_main_iteration_do(FALSE);
  g_signal_handler_disconnect(widget, handler);
  return drawn;
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

int EmptyView() {
  // Never shown: sunk and dropped, then destroyed without a parent.
  GtkWidget* floating = glass_form_view_new();
  g_object_ref_sink(floating);
  g_object_unref(floating);
  GtkWidget* lone = glass_form_view_new();
  g_object_ref_sink(lone);
  gtk_widget_destroy(lone);
  g_object_unref(lone);

  // Shown empty in a window: it asks for its size, draws, and goes with the window.
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* view = glass_form_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show_all(window);
  const bool drawn = WaitForDraw(view);
  const int width = gtk_widget_get_allocated_width(view), height = gtk_widget_get_allocated_height(view);
  gtk_widget_destroy(window);
  DrainEvents();
  std::printf("empty view drawn %d at %dx%d\n", drawn, width, height);
  if (!drawn || width < 1 || height < 1) return 1;
  return 0;
}

// A batch of glass buttons in box: shown, drawn in one frame, destroyed.
void ButtonLifetimes(GtkWidget* box, int count) {
  std::vector<GtkWidget*> buttons;
  for (int i = 0; i < count; ++i) {
    GtkWidget* button = glass_button_new("Soak");
    if (i % 2 == 1) {
      GMenu* menu = g_menu_new();
      g_menu_append(menu, "Item", "app.item");
      glass_button_set_menu_model(GLASS_BUTTON(button), G_MENU_MODEL(menu));
      g_object_unref(menu);
    }
    gtk_widget_set_tooltip_text(button, "a tooltip");
    gtk_container_add(GTK_CONTAINER(box), button);
    gtk_widget_show(button);
    buttons.push_back(button);
  }
  WaitForDraw(buttons.back());
  for (GtkWidget* button : buttons) gtk_widget_destroy(button);
  DrainEvents();
}

int Soak(int count, long maxGrowthKilobytes) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  gtk_widget_show_all(window);
  WaitForDraw(window);
  // Warm-up: caches, fonts and the first allocations of every kind settle.
  constexpr int Batch = 10;
  const int warmUp = std::min(count, 500);
  for (int i = 0; i < warmUp; i += Batch) ButtonLifetimes(box, Batch);
  const long before = ResidentKilobytes();
  for (int i = 0; i < count; i += Batch) ButtonLifetimes(box, Batch);
  const long after = ResidentKilobytes();
  gtk_widget_destroy(window);
  DrainEvents();
  std::printf("soak %d buttons after %d: resident %ld kB -> %ld kB (%+ld kB)\n", count, warmUp, before, after,
              after - before);
  if (maxGrowthKilobytes >= 0 && after - before > maxGrowthKilobytes) {
    std::printf("resident memory grew by more than %ld kB\n", maxGrowthKilobytes);
    return 1;
  }
  return 0;
}

int Number(const char* text, int fallback) {
  if (text == nullptr) return fallback;
  int value = fallback;
  const std::string_view view(text);
  std::from_chars(view.data(), view.data() + view.size(), value);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "empty-view") return EmptyView();
  if (what == "soak") return Soak(Number(argc > 2 ? argv[2] : nullptr, 2000), Number(argc > 3 ? argv[3] : nullptr, -1));
  std::fprintf(stderr, "usage: widget_lifetimes empty-view | soak COUNT [MAX_GROWTH_KB]\n");
  return 2;
}
