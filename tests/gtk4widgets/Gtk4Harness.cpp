/*
 * Shows widgets in a bare GTK window, reads their pixels back as 32-bit words to compare with
 * pictures from an external form renderer, and sends input with xdotool. Captured and rendered
 * pictures both pass through Download, so Compare gets them in one layout. InitialiseGtk has to
 * succeed before any helper that touches the display. GTK handles events and frames only while its
 * main context turns, so waiting goes through Iterate. Widget bounds are logical pixels and
 * captures device pixels, hence the multiplications by scale.
 */
#include "Gtk4Harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace glassapp::testing {
namespace {

namespace fs = std::filesystem;

TPixels Download(GdkTexture* texture) {
  TPixels pixels;
  pixels.Width = gdk_texture_get_width(texture);
  pixels.Height = gdk_texture_get_height(texture);
  // The rows are packed without padding, a stride of four bytes per pixel, which At relies on when
  // it indexes by y * Width + x.
  pixels.Words.resize(static_cast<std::size_t>(pixels.Width) * pixels.Height);
  // Cairo's format: native-endian ARGB words, premultiplied (opaque here).
  gdk_texture_download(texture, reinterpret_cast<guchar*>(pixels.Words.data()), static_cast<gsize>(pixels.Width) * 4);
  return pixels;
}

fs::path Scratch() {
  // The process id keeps test processes running side by side out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("gtk4widgets-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

void Run(const std::string& command) {
  const int status = std::system(command.c_str());
  // A failed assertion returns from Run alone: the caller carries on with the failure recorded.
  ASSERT_EQ(status, 0) << command;
}

}  // namespace

TPixels TPixels::Crop(int x, int y, int width, int height) const {
  TPixels part;
  // Only the right and bottom edges are clipped, so x and y must not be negative. In a picture 100
  // wide, 20 columns from x = 90 become 10, and from x = 120 none.
  part.Width = std::max(0, std::min(width, Width - x));
  part.Height = std::max(0, std::min(height, Height - y));
  for (int row = 0; row < part.Height; ++row)
    for (int column = 0; column < part.Width; ++column) part.Words.push_back(At(x + column, y + row));
  return part;
}

TDifference Compare(const TPixels& a, const TPixels& b) {
  TDifference difference;
  // 256 is more than two channels can differ by (255), so pictures of unequal size fail whatever
  // tolerance a test allows.
  if (a.Width != b.Width || a.Height != b.Height) return TDifference{256, -1, -1};
  for (int y = 0; y < a.Height; ++y)
    for (int x = 0; x < a.Width; ++x)
      for (int shift : {0, 8, 16}) {
        const int d = std::abs(static_cast<int>((a.At(x, y) >> shift) & 0xFF) - static_cast<int>((b.At(x, y) >> shift) & 0xFF));
        // Strictly greater keeps the first place, row by row, where the largest difference occurs;
        // equal pictures leave 0 at -1, -1.
        if (d > difference.Largest) difference = TDifference{d, x, y};
      }
  return difference;
}

void InitialiseGtk() {
  static const bool initialised = gtk_init_check();
  ASSERT_TRUE(initialised) << "no display: the GTK 4 widget tests run under Xvfb";
}

bool Iterate(const std::function<bool()>& done, int timeoutMs) {
  // The monotonic clock counts microseconds. The loop polls without blocking and sleeps a
  // millisecond between turns, so the deadline is noticed even when no event arrives.
  const gint64 end = g_get_monotonic_time() + static_cast<gint64>(timeoutMs) * 1000;
  while (!done() && g_get_monotonic_time() < end) g_main_context_iteration(nullptr, FALSE), g_usleep(1000);
  return done();
}

void Settle(int ms) {
  // A condition that never holds makes Iterate run for the whole time.
  Iterate([] { return false; }, ms);
}

GtkWidget* ShowWindow(GtkWidget* child, const std::string& css) {
  GtkWidget* window = gtk_window_new();
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  GtkCssProvider* provider = gtk_css_provider_new();
  const std::string rule = "window.glass-test { background: " + css + "; }";
  gtk_css_provider_load_from_data(provider, rule.c_str(), -1);
  gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(provider),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
  gtk_widget_add_css_class(window, "glass-test");
  gtk_window_set_child(GTK_WINDOW(window), child);
  gtk_window_present(GTK_WINDOW(window));
  // Presenting only asks for the window; its child gets a size in later turns of the main context.
  Iterate([&] { return gtk_widget_get_mapped(child) && gtk_widget_get_width(child) > 0; });
  // At rest: no widget holds the focus.
  gtk_window_set_focus(GTK_WINDOW(window), nullptr);
  Settle();
  return window;
}

TPixels Capture(GtkWidget* window) {
  GdkPaintable* paintable = gtk_widget_paintable_new(window);
  const int width = gtk_widget_get_width(window), height = gtk_widget_get_height(window);
  GtkSnapshot* snapshot = gtk_snapshot_new();
  gdk_paintable_snapshot(paintable, snapshot, width, height);
  // This consumes the snapshot and gives null when nothing was drawn, in which case the returned
  // picture is empty.
  GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
  TPixels pixels;
  if (node != nullptr) {
    // In device pixels: the window's drawing scaled by its scale factor.
    const int scale = gtk_widget_get_scale_factor(window);
    if (scale != 1) {
      GskTransform* transform = gsk_transform_scale(nullptr, static_cast<float>(scale), static_cast<float>(scale));
      // The transform node holds its own references to the node and the transform, so both of ours
      // are dropped.
      GskRenderNode* scaled = gsk_transform_node_new(node, transform);
      gsk_transform_unref(transform);
      gsk_render_node_unref(node);
      node = scaled;
    }
    GskRenderer* renderer = gtk_native_get_renderer(GTK_NATIVE(window));
    const graphene_rect_t viewport =
        GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width * scale), static_cast<float>(height * scale));
    GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &viewport);
    pixels = Download(texture);
    g_object_unref(texture);
    gsk_render_node_unref(node);
  }
  g_object_unref(paintable);
  return pixels;
}

graphene_rect_t Bounds(GtkWidget* widget) {
  graphene_rect_t bounds;
  GtkWidget* window = GTK_WIDGET(gtk_widget_get_root(widget));
  if (!gtk_widget_compute_bounds(widget, window, &bounds)) return GRAPHENE_RECT_INIT(0, 0, 0, 0);
  return bounds;
}

TPixels PixelsOf(GtkWidget* window, GtkWidget* widget) {
  const graphene_rect_t bounds = Bounds(widget);
  const int scale = gtk_widget_get_scale_factor(window);
  // The bounds are cut to whole logical pixels before scaling: an origin of 8.5 at scale 2 starts
  // at 16.
  return Capture(window).Crop(static_cast<int>(bounds.origin.x) * scale, static_cast<int>(bounds.origin.y) * scale,
                              static_cast<int>(bounds.size.width) * scale, static_cast<int>(bounds.size.height) * scale);
}

TPixels RenderForm(const std::string& description, int scale) {
  const fs::path dir = Scratch();
  // The temporary stream closes at the end of its statement, so the file is complete before the
  // command reads it.
  std::ofstream(dir / "form.form") << description;
  std::ofstream(dir / "form.script") << "deactivate\n";
  Run(std::string(FORMRENDER_PATH) + " --form " + (dir / "form.form").string() + " --script " +
      (dir / "form.script").string() + " --scale " + std::to_string(scale) + " --out " + (dir / "form.png").string() + " >/dev/null");
  GError* error = nullptr;
  GdkTexture* texture = gdk_texture_new_from_filename((dir / "form.png").c_str(), &error);
  TPixels pixels;
  if (texture == nullptr) {
    // A fatal assertion can't be used in a function that returns a value, so the failure is
    // recorded and an empty picture returned.
    ADD_FAILURE() << "formrender's picture: " << (error ? error->message : "unreadable");
    g_clear_error(&error);
  } else {
    pixels = Download(texture);
    g_object_unref(texture);
  }
  fs::remove_all(dir);
  return pixels;
}

void MovePointer(int x, int y) {
  // The screen is in device pixels: the window's logical pixels times the display's scale.
  int scale = 1;
  GListModel* monitors = gdk_display_get_monitors(gdk_display_get_default());
  if (g_list_model_get_n_items(monitors) > 0) {
    // The list model hands out a new reference, released below.
    auto* monitor = static_cast<GdkMonitor*>(g_list_model_get_item(monitors, 0));
    scale = std::max(gdk_monitor_get_scale_factor(monitor), 1);
    g_object_unref(monitor);
  }
  Run("xdotool mousemove " + std::to_string(x * scale) + " " + std::to_string(y * scale));
}

void Click(int x, int y) {
  MovePointer(x, y);
  // The motion is handled before the button goes down, so the widget under the pointer is already
  // known.
  Settle(100);
  Run("xdotool click 1");
  // GTK's loop stands still while xdotool runs; the click's handlers run during this wait.
  Settle(300);
}

void Key(const std::string& keys) {
  Run("xdotool key " + keys);
  Settle(300);
}

// The button stays down on the X server after this returns, until ReleaseButton.
void PressButton() {
  Run("xdotool mousedown 1");
  Settle(300);
}

void ReleaseButton() {
  Run("xdotool mouseup 1");
  Settle(300);
}

void KeyDown(const std::string& key) {
  Run("xdotool keydown " + key);
  Settle(300);
}

void KeyUp(const std::string& key) {
  Run("xdotool keyup " + key);
  Settle(300);
}

}  // namespace glassapp::testing
