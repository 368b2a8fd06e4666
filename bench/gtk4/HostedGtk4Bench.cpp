// The demo's fourteen glass buttons as GTK 4 widgets (GlassButton) at the demo form's places
// over a CSS gradient, against the same window with fourteen empty GtkDrawingAreas at the same
// places (the toolkit's own cost of such a window, the floor of the hosted widgets) and against
// fourteen stock GtkButtons styled with CSS (the peer). Each run is a multiple of the same
// run's pixel copy (x_floor); the glass runs carry their multiple of the empty window's
// (x_empty_expose, x_empty_hover), the peer's runs theirs of the glass window's (x_glass_...).
//
// A frame is drawn as GTK 4 draws one: the window's tree is snapshotted (a widget that did not
// change hands in the render node it made before) and the nodes are drawn with cairo into an
// image the window's size, as GSK's cairo renderer draws them. The window is shown, but its own
// frames are held back while a benchmark runs, so that only the benchmark draws.
//
//   glass_gtk4_bench [--benchmark_...]    (needs a display: xvfb-run gives it one;
//                                          GSK_RENDERER=cairo as the tests run)
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "bench/BenchFloor.h"
#include "bench/BenchRun.h"
#include "bench/hosted/DemoButtonPlaces.h"
#include "bench/hosted/SteadySteps.h"
#include "toolkits/gtk4/widgets/glass-gtk4.h"

namespace {

using bench::DemoButtonPlaces;
using bench::TButtonPlace;

// The background of every window; the stock buttons' look as the GTK 3 peer has it, and a
// second look for "every button changed".
constexpr const char* Css = R"css(
.demo-background { background-image: linear-gradient(to bottom, #f4f7fb, #c9d6e8 48%, #b3c5de 52%, #dfe8f3); }
button.peer { background-image: linear-gradient(to bottom, rgba(255,255,255,0.9), rgba(190,205,225,0.8) 49%,
                                                rgba(150,170,200,0.8) 51%, rgba(220,230,245,0.9));
              border: 1px solid rgba(40,60,90,0.7); border-radius: 4px; padding: 0; min-height: 0; min-width: 0;
              box-shadow: inset 0 1px rgba(255,255,255,0.8), 0 1px 2px rgba(0,0,0,0.3);
              font-size: 9pt; color: #102030; }
button.peer:hover { background-image: linear-gradient(to bottom, #ffffff, #c8d8ec 49%, #a0b8d8 51%, #e8f0fa); }
button.peer.step { background-image: linear-gradient(to bottom, rgba(255,255,255,0.92), rgba(192,207,227,0.8) 49%,
                                                     rgba(152,172,202,0.8) 51%, rgba(222,232,247,0.9)); }
)css";

// Glass buttons over the gradient (composed by GSK from renders over black and white), inside
// an opaque glass panel (which they take as what lies beneath: one render), empty widgets, and
// the stock buttons.
enum class TWidgetKind { Glass, GlassInPanel, Empty, Peer };

// The window, shown, laid out and drawn once by GTK; its fourteen widgets in the form's order.
class THostedWindow {
 public:
  THostedWindow(TWidgetKind kind, const std::vector<TButtonPlace>& places)
      : Window_(gtk_window_new()), Fixed_(gtk_fixed_new()), Root_(Fixed_), Places_(places) {
    gtk_widget_set_size_request(Fixed_, bench::WindowWidth, bench::WindowHeight);
    if (kind == TWidgetKind::GlassInPanel) {
      Root_ = glass_vista_panel_new();
      g_object_set(Root_, "width", bench::WindowWidth, "height", bench::WindowHeight, nullptr);
      glass_vista_panel_set_child(GLASS_VISTA_PANEL(Root_), Fixed_);
    } else {
      gtk_widget_add_css_class(Fixed_, "demo-background");
    }
    for (const TButtonPlace& place : places) {
      GtkWidget* widget = nullptr;
      if (kind == TWidgetKind::Glass || kind == TWidgetKind::GlassInPanel) {
        widget = glass_button_new(place.Caption.c_str());
        g_object_set(widget, "width", place.Width, "height", place.Height, "glossy-level", place.GlossyLevel, nullptr);
      } else if (kind == TWidgetKind::Peer) {
        widget = gtk_button_new_with_mnemonic(place.Caption.c_str());
        gtk_widget_add_css_class(widget, "peer");
      } else {
        widget = gtk_drawing_area_new();
        // The pointer reaches it as it reaches the others.
        gtk_widget_add_controller(widget, gtk_event_controller_motion_new());
      }
      gtk_widget_set_size_request(widget, place.Width, place.Height);
      gtk_fixed_put(GTK_FIXED(Fixed_), widget, place.Left, place.Top);
      Widgets_.push_back(widget);
    }
    gtk_window_set_child(GTK_WINDOW(Window_), Root_);
    gtk_window_set_resizable(GTK_WINDOW(Window_), FALSE);
    gtk_window_present(GTK_WINDOW(Window_));
    // Until GTK has laid the window out and drawn it.
    const gint64 until = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
    while ((!gtk_widget_get_mapped(Widgets_.back()) || gtk_widget_get_width(Fixed_) < bench::WindowWidth) &&
           g_get_monotonic_time() < until)
      g_main_context_iteration(nullptr, TRUE);
    Settle();
    Surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bench::WindowWidth, bench::WindowHeight);
    // From now on only the benchmark draws: the window's own frames (its surface's paint
    // handler on the frame clock) are held back.
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(Window_));
    Clock_ = gdk_surface_get_frame_clock(surface);
    HeldBack_ = g_signal_handlers_block_matched(Clock_, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA),
                                                g_signal_lookup("paint", GDK_TYPE_FRAME_CLOCK), 0, nullptr, nullptr,
                                                surface);
    Surface__ = surface;
  }
  ~THostedWindow() {
    if (HeldBack_ > 0)
      g_signal_handlers_unblock_matched(Clock_, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA),
                                        g_signal_lookup("paint", GDK_TYPE_FRAME_CLOCK), 0, nullptr, nullptr, Surface__);
    cairo_surface_destroy(Surface_);
    gtk_window_destroy(GTK_WINDOW(Window_));
    Settle();
  }
  THostedWindow(const THostedWindow&) = delete;
  THostedWindow& operator=(const THostedWindow&) = delete;

  // Whether the window's own frames are held back.
  bool Ready() const { return HeldBack_ > 0; }

  // Runs what the main loop has pending (idle drains of the hosted forms, restyles).
  static void Settle() {
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
  }

  // Draws a frame of the window, or of the part of it in clip: the tree snapshotted (what did
  // not change hands in its node), the nodes drawn into the image.
  void Draw(const graphene_rect_t* clip = nullptr) {
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gtk_widget_snapshot_child(Window_, Root_, snapshot);
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    if (node == nullptr) return;
    cairo_t* cr = cairo_create(Surface_);
    if (clip != nullptr) {
      cairo_rectangle(cr, clip->origin.x, clip->origin.y, clip->size.width, clip->size.height);
      cairo_clip(cr);
    }
    gsk_render_node_draw(node, cr);
    cairo_destroy(cr);
    cairo_surface_flush(Surface_);
    gsk_render_node_unref(node);
  }

  // The pointer comes onto the widget's middle (over) or leaves it, as GTK delivers a
  // crossing: the hover state flag, and the motion controllers' enter or leave.
  void Hover(std::size_t index, bool over) {
    GtkWidget* widget = Widgets_[index];
    if (over)
      gtk_widget_set_state_flags(widget, GTK_STATE_FLAG_PRELIGHT, FALSE);
    else
      gtk_widget_unset_state_flags(widget, GTK_STATE_FLAG_PRELIGHT);
    GListModel* controllers = gtk_widget_observe_controllers(widget);
    for (guint i = 0; i < g_list_model_get_n_items(controllers); ++i) {
      auto* controller = static_cast<GtkEventController*>(g_list_model_get_item(controllers, i));
      if (GTK_IS_EVENT_CONTROLLER_MOTION(controller)) {
        if (over)
          g_signal_emit_by_name(controller, "enter", Places_[index].Width / 2.0, Places_[index].Height / 2.0);
        else
          g_signal_emit_by_name(controller, "leave");
      }
      g_object_unref(controller);
    }
    g_object_unref(controllers);
  }

  graphene_rect_t Area(std::size_t index) const {
    const TButtonPlace& place = Places_[index];
    return GRAPHENE_RECT_INIT(static_cast<float>(place.Left), static_cast<float>(place.Top),
                              static_cast<float>(place.Width), static_cast<float>(place.Height));
  }
  const std::vector<GtkWidget*>& Widgets() const { return Widgets_; }

 private:
  GtkWidget* Window_;
  GtkWidget* Fixed_;  // where the widgets stand
  GtkWidget* Root_;   // the window's child: the fixed, or the panel holding it
  std::vector<TButtonPlace> Places_;
  std::vector<GtkWidget*> Widgets_;
  cairo_surface_t* Surface_ = nullptr;
  GdkFrameClock* Clock_ = nullptr;
  GdkSurface* Surface__ = nullptr;
  guint HeldBack_ = 0;
};

bool HaveDisplay(benchmark::State& state) {
  static const bool initialised = [] {
    if (!gtk_init_check()) return false;
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, Css, -1);
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    return true;
  }();
  if (!initialised) state.SkipWithError("GTK 4: no display (run the benchmarks under xvfb-run)");
  return initialised;
}

// The window's own frames are held back, or the benchmark says why not.
bool Ready(benchmark::State& state, const THostedWindow& window) {
  state.counters["widgets"] = static_cast<double>(window.Widgets().size());
  if (window.Ready()) return true;
  state.SkipWithError("GTK 4: the window's own frames could not be held back");
  return false;
}

// Nothing changed: the whole window drawn again.
void HostedExpose(benchmark::State& state, TWidgetKind kind) {
  if (!HaveDisplay(state)) return;
  THostedWindow window(kind, DemoButtonPlaces());
  if (!Ready(state, window)) return;
  bench::TimeSteadySteps(state, [&] {
    window.Draw();
    THostedWindow::Settle();
  });
}

// Every button changed (the glass button's glossy level one step up or back; the stock
// button's look between two gradients), then the whole window drawn.
void HostedRepaint(benchmark::State& state, TWidgetKind kind) {
  if (!HaveDisplay(state)) return;
  const std::vector<TButtonPlace> places = DemoButtonPlaces();
  THostedWindow window(kind, places);
  if (!Ready(state, window)) return;
  int step = 0;
  const auto change = [&] {
    step ^= 1;
    for (std::size_t i = 0; i < places.size(); ++i) {
      GtkWidget* widget = window.Widgets()[i];
      if (kind != TWidgetKind::Peer)
        g_object_set(widget, "glossy-level", places[i].GlossyLevel + step, nullptr);
      else if (step != 0)
        gtk_widget_add_css_class(widget, "step");
      else
        gtk_widget_remove_css_class(widget, "step");
    }
    THostedWindow::Settle();
    window.Draw();
    THostedWindow::Settle();
  };
  bench::TimeSteadySteps(state, change);
}

// The pointer comes onto the second button or leaves it again (one or the other each
// iteration); what the main loop has pending runs, and the button's area is drawn.
void HostedHover(benchmark::State& state, TWidgetKind kind) {
  if (!HaveDisplay(state)) return;
  THostedWindow window(kind, DemoButtonPlaces());
  if (!Ready(state, window)) return;
  const std::size_t hovered = window.Widgets().size() > 1 ? 1 : 0;
  const graphene_rect_t area = window.Area(hovered);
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

void BM_HostedGtk4EmptyExpose(benchmark::State& state) { HostedExpose(state, TWidgetKind::Empty); }
void BM_HostedGtk4EmptyHover(benchmark::State& state) { HostedHover(state, TWidgetKind::Empty); }
void BM_HostedGtk4DemoExpose(benchmark::State& state) { HostedExpose(state, TWidgetKind::Glass); }
void BM_HostedGtk4DemoRepaint(benchmark::State& state) { HostedRepaint(state, TWidgetKind::Glass); }
void BM_HostedGtk4DemoHover(benchmark::State& state) { HostedHover(state, TWidgetKind::Glass); }
void BM_HostedGtk4PanelDemoExpose(benchmark::State& state) { HostedExpose(state, TWidgetKind::GlassInPanel); }
void BM_HostedGtk4PanelDemoRepaint(benchmark::State& state) { HostedRepaint(state, TWidgetKind::GlassInPanel); }
void BM_PeerGtk4CssButtonsExpose(benchmark::State& state) { HostedExpose(state, TWidgetKind::Peer); }
void BM_PeerGtk4CssButtonsRepaint(benchmark::State& state) { HostedRepaint(state, TWidgetKind::Peer); }
void BM_PeerGtk4CssButtonsHover(benchmark::State& state) { HostedHover(state, TWidgetKind::Peer); }

// The empty window first: the glass window's runs carry their ratio to it.
BENCHMARK(BM_HostedGtk4EmptyExpose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostedGtk4EmptyHover)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostedGtk4DemoExpose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostedGtk4DemoRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostedGtk4DemoHover)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostedGtk4PanelDemoExpose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostedGtk4PanelDemoRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerGtk4CssButtonsExpose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerGtk4CssButtonsRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerGtk4CssButtonsHover)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithSameRunRatios(
      argc, argv,
      {{"x_empty_expose", "BM_HostedGtk4EmptyExpose", "BM_HostedGtk4DemoExpose",
        "the glass window's processor time per iteration / that of BM_HostedGtk4EmptyExpose in this run"},
       {"x_empty_hover", "BM_HostedGtk4EmptyHover", "BM_HostedGtk4DemoHover",
        "the glass window's processor time per iteration / that of BM_HostedGtk4EmptyHover in this run"},
       {"x_glass_expose", "BM_HostedGtk4DemoExpose", "BM_PeerGtk4CssButtonsExpose",
        "the stock window's processor time per iteration / that of BM_HostedGtk4DemoExpose in this run"},
       {"x_glass_repaint", "BM_HostedGtk4DemoRepaint", "BM_PeerGtk4CssButtonsRepaint",
        "the stock window's processor time per iteration / that of BM_HostedGtk4DemoRepaint in this run"},
       {"x_glass_hover", "BM_HostedGtk4DemoHover", "BM_PeerGtk4CssButtonsHover",
        "the stock window's processor time per iteration / that of BM_HostedGtk4DemoHover in this run"}});
}
