// The GTK 4 widgets over whole lifetimes, in a real GTK 4 program on a display: widgets made
// and dropped unshown, shown and taken out of their window, buttons with a menu model, an
// action, a tooltip and a mnemonic, buttons inside a glass panel, form views with a form; each
// batch drawn once and destroyed, the process's resident memory flat after warm-up.
//
//   gtk4_widget_lifetimes soak COUNT [MAX_GROWTH_KB]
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

#include "toolkits/gtk4/widgets/glass-gtk4.h"

namespace {

constexpr const char* SmallForm =
    "object Small: TForm\n  ClientWidth = 120\n  ClientHeight = 40\n"
    "  object Go: TluGlassButton\n    Left = 4\n    Top = 4\n    Width = 80\n    Height = 30\n"
    "    Caption = '&Go'\n  end\nend\n";

void Drain() {
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

// Runs the main loop until the window has painted a frame (or a few seconds went by).
bool WaitForFrame(GtkWidget* window) {
  bool painted = false;
  GdkFrameClock* clock = gtk_widget_get_frame_clock(window);
  if (clock == nullptr) return false;
  const gulong handler = g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(+[](bool* seen) { *seen = true; }),
                                                  &painted);
  gtk_widget_queue_draw(window);
  const gint64 until = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
  while (!painted && g_get_monotonic_time() < until) g_main_context_iteration(nullptr, TRUE);
  g_signal_handler_disconnect(clock, handler);
  return painted;
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

GtkWidget* SoakButton(int i, GMenuModel* menu) {
  GtkWidget* button = glass_button_new(i % 3 == 0 ? "&Soak" : "Soak");
  if (i % 2 == 1) glass_button_set_menu_model(GLASS_BUTTON(button), menu);
  if (i % 4 == 2) gtk_actionable_set_action_name(GTK_ACTIONABLE(button), "soak.go");
  gtk_widget_set_tooltip_text(button, "a tooltip");
  return button;
}

// A batch of widgets: some never shown, the rest in box, drawn in one frame and taken out.
// False if the batch never painted.
bool Lifetimes(GtkWidget* window, GtkWidget* box, int count, GMenuModel* menu) {
  std::vector<GtkWidget*> shown;
  for (int i = 0; i < count; ++i) {
    if (i % 5 == 4) {
      // Made and dropped without a parent.
      GtkWidget* lone = SoakButton(i, menu);
      g_object_ref_sink(lone);
      g_object_unref(lone);
      continue;
    }
    GtkWidget* widget = SoakButton(i, menu);
    if (i % 5 == 1) {
      GtkWidget* panel = glass_vista_panel_new();
      glass_vista_panel_set_child(GLASS_VISTA_PANEL(panel), widget);
      widget = panel;
    } else if (i % 10 == 3) {
      g_object_ref_sink(widget);
      g_object_unref(widget);
      widget = glass_form_view_new();
      glass_form_view_load_from_string(GLASS_FORM_VIEW(widget), SmallForm, nullptr);
    }
    gtk_box_append(GTK_BOX(box), widget);
    shown.push_back(widget);
  }
  const bool painted = WaitForFrame(window);
  for (GtkWidget* widget : shown) gtk_box_remove(GTK_BOX(box), widget);
  Drain();
  return painted;
}

int Soak(int count, long maxGrowthKilobytes) {
  GtkWidget* window = gtk_window_new();
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  GSimpleActionGroup* group = g_simple_action_group_new();
  GSimpleAction* go = g_simple_action_new("go", nullptr);
  g_action_map_add_action(G_ACTION_MAP(group), G_ACTION(go));
  g_object_unref(go);
  gtk_widget_insert_action_group(box, "soak", G_ACTION_GROUP(group));
  g_object_unref(group);
  GMenu* menu = g_menu_new();
  g_menu_append(menu, "Item", "soak.go");
  gtk_window_set_child(GTK_WINDOW(window), box);
  gtk_window_present(GTK_WINDOW(window));
  WaitForFrame(window);
  // Warm-up: caches, fonts and the first allocations of every kind settle.
  constexpr int Batch = 10;
  const int warmUp = std::min(count, 500);
  int unpainted = 0;
  for (int i = 0; i < warmUp; i += Batch) unpainted += Lifetimes(window, box, Batch, G_MENU_MODEL(menu)) ? 0 : 1;
  const long before = ResidentKilobytes();
  for (int i = 0; i < count; i += Batch) unpainted += Lifetimes(window, box, Batch, G_MENU_MODEL(menu)) ? 0 : 1;
  const long after = ResidentKilobytes();
  gtk_window_destroy(GTK_WINDOW(window));
  g_object_unref(menu);
  Drain();
  std::printf("soak %d widgets after %d: resident %ld kB -> %ld kB (%+ld kB)\n", count, warmUp, before, after,
              after - before);
  if (unpainted > 0) {
    std::printf("%d batches were never painted\n", unpainted);
    return 1;
  }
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
  if (!gtk_init_check()) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "soak") return Soak(Number(argc > 2 ? argv[2] : nullptr, 2000), Number(argc > 3 ? argv[3] : nullptr, -1));
  std::fprintf(stderr, "usage: gtk4_widget_lifetimes soak COUNT [MAX_GROWTH_KB]\n");
  return 2;
}
