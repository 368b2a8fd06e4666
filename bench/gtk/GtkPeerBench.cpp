// The peer: the demo's fourteen buttons and two panels as stock GTK 3 widgets styled with CSS
// (gradients, rounded borders, a translucent panel), at the places and with the captions of
// the demo form, drawn in full into an image the size of the window, as the repaint of the
// demo window is (BM_RepaintDemoWindow). GTK needs a display: without one the benchmark says
// so and is skipped (xvfb-run gives it one).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "bench/hosted/DemoButtonPlaces.h"
#include "backends/headless/HeadlessDisplay.h"
#include "controls/glassbutton/luGlassButton.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace {

constexpr const char* PeerCss = R"css(
.panel { background-image: linear-gradient(to bottom, #f4f7fb, #c9d6e8 48%, #b3c5de 52%, #dfe8f3); }
.panel.translucent { opacity: 0.77; background-image: linear-gradient(to bottom, #6d8fb8, #3a5f8f); }
button { background-image: linear-gradient(to bottom, rgba(255,255,255,0.9), rgba(190,205,225,0.8) 49%,
                                           rgba(150,170,200,0.8) 51%, rgba(220,230,245,0.9));
         border: 1px solid rgba(40,60,90,0.7); border-radius: 4px; padding: 0; min-height: 0; min-width: 0;
         box-shadow: inset 0 1px rgba(255,255,255,0.8), 0 1px 2px rgba(0,0,0,0.3);
         font-size: 9pt; color: #102030; }
)css";

// One widget of the peer: where the demo has it, in form coordinates, and its caption.
struct TPeerItem {
  int Left, Top, Width, Height;
  std::string Caption;
  bool Panel;
  bool Translucent;
};

// The demo form's panels and buttons, in the order they paint.
std::vector<TPeerItem> DemoItems() {
  host::THeadlessDisplay display;
  host::TApplication app(display);
  host::TClassRegistry registry;
  glassapp::TForm1& form = glassapp::BuildMainForm(app, registry);
  std::vector<TPeerItem> items;
  const auto visit = [&](auto& self, host::TWinControl& parent) -> void {
    for (int i = 0; i < parent.ControlCount(); ++i) {
      host::TWinControl* child = parent.Controls(i)->AsWinControl();
      if (child == nullptr || !child->Visible()) continue;
      const gfx::TPoint origin = app.ClientOffsetInForm(&parent);
      const int left = origin.X + child->Left(), top = origin.Y + child->Top();
      if (auto* panel = dynamic_cast<lu::TluVistaPanel*>(child))
        items.push_back({left, top, child->Width(), child->Height(), "", true, panel->Opacity() < 255});
      else if (dynamic_cast<lu::TluGlassButton*>(child))
        items.push_back({left, top, child->Width(), child->Height(), child->Caption(), false, false});
      self(self, *child);
    }
  };
  visit(visit, form);
  return items;
}

// The peer window, offscreen, shown and laid out once.
class TPeerWindow {
 public:
  TPeerWindow(const std::vector<TPeerItem>& items, int width, int height)
      : Window_(gtk_offscreen_window_new()), Width_(width), Height_(height) {
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, PeerCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_size_request(fixed, width, height);
    for (const TPeerItem& item : items) {
      GtkWidget* widget = item.Panel ? gtk_event_box_new() : gtk_button_new_with_mnemonic(bench::GtkMnemonic(item.Caption).c_str());
      GtkStyleContext* style = gtk_widget_get_style_context(widget);
      if (item.Panel) gtk_style_context_add_class(style, "panel");
      if (item.Translucent) gtk_style_context_add_class(style, "translucent");
      gtk_widget_set_size_request(widget, item.Width, item.Height);
      gtk_fixed_put(GTK_FIXED(fixed), widget, item.Left, item.Top);
    }
    gtk_container_add(GTK_CONTAINER(Window_), fixed);
    gtk_widget_show_all(Window_);
    while (gtk_events_pending()) gtk_main_iteration();
    Surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  }
  ~TPeerWindow() {
    cairo_surface_destroy(Surface_);
    gtk_widget_destroy(Window_);
  }
  TPeerWindow(const TPeerWindow&) = delete;
  TPeerWindow& operator=(const TPeerWindow&) = delete;

  // Everything drawn anew, as after an expose of the whole window.
  void Draw() {
    cairo_t* cr = cairo_create(Surface_);
    gtk_widget_draw(Window_, cr);
    cairo_destroy(cr);
    cairo_surface_flush(Surface_);
  }
  int Width() const { return Width_; }
  int Height() const { return Height_; }

 private:
  GtkWidget* Window_;
  cairo_surface_t* Surface_ = nullptr;
  int Width_, Height_;
};

void BM_PeerGtkCssDemoWindow(benchmark::State& state) {
  if (!gtk_init_check(nullptr, nullptr)) {
    state.SkipWithError("GTK 3 peer: no display (run the benchmarks under xvfb-run for it)");
    return;
  }
  const std::vector<TPeerItem> items = DemoItems();
  TPeerWindow peer(items, 425, 239);
  int buttons = 0, panels = 0;
  for (const TPeerItem& item : items) (item.Panel ? panels : buttons)++;
  state.counters["buttons"] = buttons;
  state.counters["panels"] = panels;
  for (int i = 0; i < 20; ++i) peer.Draw();
  for (auto _ : state) peer.Draw();
}
BENCHMARK(BM_PeerGtkCssDemoWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
