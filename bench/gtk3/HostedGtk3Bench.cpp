// The demo's fourteen glass buttons as GTK 3 widgets (GlassButton) at the demo form's places
// over a CSS gradient, against the same window with fourteen empty GtkDrawingAreas at the same
// places: the toolkit's own cost of such a window, the floor of the hosted widgets. Each run is
// a multiple of the same run's pixel copy (x_floor). The window is offscreen and drawn into an
// image the window's size, as GTK draws a window after an expose.
//
//   glass_gtk3_bench [--benchmark_...]    (needs a display: xvfb-run gives it one)
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <vector>

#include "bench/BenchFloor.h"
#include "bench/BenchRun.h"
#include "bench/hosted/DemoButtonPlaces.h"
#include "bench/hosted/SteadySteps.h"
#include "toolkits/gtk3/widgets/glass-gtk.h"

namespace {

constexpr const char* BackgroundCss =
    ".demo-background { background-image: linear-gradient(to bottom, #f4f7fb, #c9d6e8 48%, #b3c5de 52%, #dfe8f3); }";

using bench::DemoButtonPlaces;
using bench::TButtonPlace;

enum class TWidgetKind { Glass, Empty };

// The window, offscreen, shown and laid out once; its fourteen widgets in the form's order.
class THostedWindow {
 public:
  THostedWindow(TWidgetKind kind, const std::vector<TButtonPlace>& places)
      : Window_(gtk_offscreen_window_new()), Places_(places) {
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, BackgroundCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_has_window(fixed, TRUE);
    gtk_style_context_add_class(gtk_widget_get_style_context(fixed), "demo-background");
    gtk_widget_set_size_request(fixed, bench::WindowWidth, bench::WindowHeight);
    for (const TButtonPlace& place : places) {
      GtkWidget* widget = nullptr;
      if (kind == TWidgetKind::Glass) {
        widget = glass_button_new(place.Caption.c_str());
        g_object_set(widget, "width", place.Width, "height", place.Height, "glossy-level", place.GlossyLevel, nullptr);
      } else {
        widget = gtk_drawing_area_new();
        gtk_widget_add_events(widget, GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
      }
      gtk_widget_set_size_request(widget, place.Width, place.Height);
      gtk_fixed_put(GTK_FIXED(fixed), widget, place.Left, place.Top);
      Widgets_.push_back(widget);
    }
    gtk_container_add(GTK_CONTAINER(Window_), fixed);
    gtk_widget_show_all(Window_);
    Settle();
    Surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bench::WindowWidth, bench::WindowHeight);
  }
  ~THostedWindow() {
    cairo_surface_destroy(Surface_);
    gtk_widget_destroy(Window_);
  }
  THostedWindow(const THostedWindow&) = delete;
  THostedWindow& operator=(const THostedWindow&) = delete;

  // Runs what the main loop has pending (size requests, idle redraws of the hosted forms).
  static void Settle() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  }

  // Draws the window, or the part of it in clip, as GTK draws it after an expose.
  void Draw(const GdkRectangle* clip = nullptr) {
    cairo_t* cr = cairo_create(Surface_);
    if (clip != nullptr) {
      gdk_cairo_rectangle(cr, clip);
      cairo_clip(cr);
    }
    gtk_widget_draw(Window_, cr);
    cairo_destroy(cr);
    cairo_surface_flush(Surface_);
  }

  // The pointer moves onto the widget's middle (over) or leaves it; the event goes to the
  // widget as GTK delivers it.
  void Hover(std::size_t index, bool over) {
    GtkWidget* widget = Widgets_[index];
    GdkEvent* event = gdk_event_new(over ? GDK_MOTION_NOTIFY : GDK_LEAVE_NOTIFY);
    GdkWindow* window = gtk_widget_get_window(widget);
    event->any.window = GDK_WINDOW(g_object_ref(window));
    gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    const double x = Places_[index].Width / 2.0, y = Places_[index].Height / 2.0;
    if (over) {
      event->motion.x = x;
      event->motion.y = y;
      event->motion.time = GDK_CURRENT_TIME;
    } else {
      event->crossing.x = x;
      event->crossing.y = Places_[index].Height + 8.0;
      event->crossing.mode = GDK_CROSSING_NORMAL;
      event->crossing.detail = GDK_NOTIFY_ANCESTOR;
      event->crossing.time = GDK_CURRENT_TIME;
    }
    gtk_widget_event(widget, event);
    gdk_event_free(event);
  }

  GdkRectangle Area(std::size_t index) const {
    const TButtonPlace& place = Places_[index];
    return {place.Left, place.Top, place.Width, place.Height};
  }
  const std::vector<GtkWidget*>& Widgets() const { return Widgets_; }

 private:
  GtkWidget* Window_;
  std::vector<TButtonPlace> Places_;
  std::vector<GtkWidget*> Widgets_;
  cairo_surface_t* Surface_ = nullptr;
};

bool HaveDisplay(benchmark::State& state) {
  if (gtk_init_check(nullptr, nullptr)) return true;
  state.SkipWithError("GTK 3: no display (run the benchmarks under xvfb-run)");
  return false;
}

void CountWidgets(benchmark::State& state, const THostedWindow& window) {
  state.counters["widgets"] = static_cast<double>(window.Widgets().size());
}

// Nothing changed: the whole window drawn again.
void HostedExpose(benchmark::State& state, TWidgetKind kind) {
  if (!HaveDisplay(state)) return;
  THostedWindow window(kind, DemoButtonPlaces());
  CountWidgets(state, window);
  bench::TimeSteadySteps(state, [&] {
    window.Draw();
    THostedWindow::Settle();
  });
}

// Every button changed (its glossy level, one step up or back each iteration), then the
// whole window drawn.
void BM_HostedGtk3DemoRepaint(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  const std::vector<TButtonPlace> places = DemoButtonPlaces();
  THostedWindow window(TWidgetKind::Glass, places);
  CountWidgets(state, window);
  int step = 0;
  const auto change = [&] {
    step ^= 1;
    for (std::size_t i = 0; i < places.size(); ++i)
      g_object_set(window.Widgets()[i], "glossy-level", places[i].GlossyLevel + step, nullptr);
    window.Draw();
    THostedWindow::Settle();
  };
  bench::TimeSteadySteps(state, change);
}

// The pointer moves onto the second button or off it again (one or the other each
// iteration); what the main loop has pending runs, and the button's area is drawn.
void HostedHover(benchmark::State& state, TWidgetKind kind) {
  if (!HaveDisplay(state)) return;
  THostedWindow window(kind, DemoButtonPlaces());
  CountWidgets(state, window);
  const std::size_t hovered = window.Widgets().size() > 1 ? 1 : 0;
  const GdkRectangle area = window.Area(hovered);
  bool over = false;
  const auto change = [&] {
    over = !over;
    window.Hover(hovered, over);
    THostedWindow::Settle();
    window.Draw(&area);
  };
  window.Draw();
  bench::TimeSteadySteps(state, change);
}

void BM_HostedGtk3DemoExpose(benchmark::State& state) { HostedExpose(state, TWidgetKind::Glass); }
void BM_HostedGtk3DemoHover(benchmark::State& state) { HostedHover(state, TWidgetKind::Glass); }
void BM_HostedGtk3EmptyExpose(benchmark::State& state) { HostedExpose(state, TWidgetKind::Empty); }
void BM_HostedGtk3EmptyHover(benchmark::State& state) { HostedHover(state, TWidgetKind::Empty); }

// The empty window first: the glass window's runs carry their ratio to it.
BENCHMARK(BM_HostedGtk3EmptyExpose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostedGtk3EmptyHover)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostedGtk3DemoExpose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostedGtk3DemoRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostedGtk3DemoHover)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithSameRunRatios(
      argc, argv,
      {{"x_empty_expose", "BM_HostedGtk3EmptyExpose", "BM_HostedGtk3DemoExpose",
        "the glass window's processor time per iteration / that of BM_HostedGtk3EmptyExpose in this run"},
       {"x_empty_hover", "BM_HostedGtk3EmptyHover", "BM_HostedGtk3DemoHover",
        "the glass window's processor time per iteration / that of BM_HostedGtk3EmptyHover in this run"}});
}
