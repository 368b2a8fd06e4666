// Glass buttons redrawn in part or inside GTK's offscreen compositions draw the pixels a full
// redraw draws: a redraw of a corner, a scroll in a GtkScrolledWindow, a popup (as a tooltip
// is) going away over the button, a GtkStack crossfade between two equal pages (also to a page
// never shown before, whose button draws first inside the crossfade), a change of
// the background beneath it (against a button shown over the new one). Each reads
// the button's pixels from the X server and compares them with those after a full redraw.
//
//   widget_redraws corner|scroll|popup|crossfade|first_crossfade|backdrop
//
// Prints what it compared; exits 1 when the pixels differ.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <glass-gtk.h>

namespace {

// A grey (#c0c0c0) box behind the buttons, as the reproduction has it.
constexpr const char* Css = ".grey { background-color: #c0c0c0; } .blue { background-color: #4060c0; }";

void Settle(int milliseconds = 80) {
  const gint64 until = g_get_monotonic_time() + milliseconds * 1000;
  while (g_get_monotonic_time() < until) gtk_main_iteration_do(FALSE);
  gdk_display_sync(gdk_display_get_default());
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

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
  Settle();
  return drawn;
}

// The widget's pixels as the X server shows them.
GdkPixbuf* Shot(GtkWidget* widget) {
  GtkAllocation area;
  gtk_widget_get_allocation(widget, &area);
  int x = 0, y = 0;
  gtk_widget_translate_coordinates(widget, gtk_widget_get_toplevel(widget), 0, 0, &x, &y);
  return gdk_pixbuf_get_from_window(gtk_widget_get_window(gtk_widget_get_toplevel(widget)), x, y, area.width,
                                    area.height);
}

// The pixels after a redraw of the whole window.
GdkPixbuf* FullRedrawShot(GtkWidget* widget) {
  gtk_widget_queue_draw(gtk_widget_get_toplevel(widget));
  WaitForDraw(widget);
  return Shot(widget);
}

// Counts differing pixels (channel difference above tolerance) and prints the first.
int Differences(const char* what, GdkPixbuf* actual, GdkPixbuf* expected, int tolerance = 0) {
  const int width = gdk_pixbuf_get_width(expected), height = gdk_pixbuf_get_height(expected);
  if (gdk_pixbuf_get_width(actual) != width || gdk_pixbuf_get_height(actual) != height) {
    std::printf("%s: %dx%d, a full redraw %dx%d\n", what, gdk_pixbuf_get_width(actual), gdk_pixbuf_get_height(actual),
                width, height);
    return 1;
  }
  const int channels = gdk_pixbuf_get_n_channels(expected);
  const guint8* a = gdk_pixbuf_read_pixels(actual);
  const guint8* e = gdk_pixbuf_read_pixels(expected);
  int count = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const guint8* p = a + y * gdk_pixbuf_get_rowstride(actual) + x * channels;
      const guint8* q = e + y * gdk_pixbuf_get_rowstride(expected) + x * channels;
      bool differs = false;
      for (int c = 0; c < 3; ++c) differs = differs || std::abs(p[c] - q[c]) > tolerance;
      if (differs && count++ == 0)
        std::printf("%s: at (%d, %d) %d,%d,%d where a full redraw has %d,%d,%d\n", what, x, y, p[0], p[1], p[2], q[0],
                    q[1], q[2]);
    }
  std::printf("%s: %d pixels differ from a full redraw\n", what, count);
  return count;
}

GtkWidget* GreyBox(GtkOrientation orientation) {
  GtkWidget* box = gtk_box_new(orientation, 8);
  gtk_style_context_add_class(gtk_widget_get_style_context(box), "grey");
  gtk_container_set_border_width(GTK_CONTAINER(box), 8);
  return box;
}

GtkWidget* Button(const char* caption) {
  GtkWidget* button = glass_button_new(caption);
  g_object_set(button, "width", 100, "height", 30, "flat", FALSE, nullptr);
  gtk_widget_set_halign(button, GTK_ALIGN_START);
  return button;
}

GtkWidget* Window(GtkWidget* child) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_move(GTK_WINDOW(window), 40, 40);
  gtk_container_add(GTK_CONTAINER(window), child);
  gtk_widget_show_all(window);
  return window;
}

int Corner() {
  GtkWidget* box = GreyBox(GTK_ORIENTATION_VERTICAL);
  GtkWidget* button = Button("Corner");
  gtk_box_pack_start(GTK_BOX(box), button, FALSE, FALSE, 0);
  Window(box);
  WaitForDraw(button);
  GdkPixbuf* full = FullRedrawShot(button);
  int failures = 0;
  // Each corner and a strip through the middle, redrawn alone.
  const GdkRectangle parts[] = {{0, 0, 8, 8}, {92, 0, 8, 8}, {0, 22, 8, 8}, {92, 22, 8, 8}, {40, 0, 20, 30}};
  for (const GdkRectangle& part : parts) {
    gtk_widget_queue_draw_area(button, part.x, part.y, part.width, part.height);
    WaitForDraw(button);
    GdkPixbuf* partial = Shot(button);
    failures += Differences("redraw of a part", partial, full);
    g_object_unref(partial);
  }
  g_object_unref(full);
  return failures == 0 ? 0 : 1;
}

int Scroll() {
  GtkWidget* box = GreyBox(GTK_ORIENTATION_VERTICAL);
  GtkWidget* buttons[12];
  for (GtkWidget*& button : buttons) {
    button = Button("Scrolled");
    gtk_box_pack_start(GTK_BOX(box), button, FALSE, FALSE, 0);
  }
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_widget_set_size_request(scrolled, 160, 150);
  gtk_container_add(GTK_CONTAINER(scrolled), box);
  Window(scrolled);
  WaitForDraw(buttons[0]);
  GtkAdjustment* adjustment = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scrolled));
  int failures = 0;
  // Steps that leave a button cut at the top edge, then scrolling back.
  for (const double step : {13.0, 27.0, 61.0, 5.0}) {
    gtk_adjustment_set_value(adjustment, step);
    WaitForDraw(scrolled);
    for (GtkWidget* button : {buttons[2], buttons[3]}) {
      GdkPixbuf* scrolledShot = Shot(button);
      GdkPixbuf* full = FullRedrawShot(button);
      failures += Differences("after a scroll", scrolledShot, full);
      g_object_unref(scrolledShot);
      g_object_unref(full);
    }
  }
  return failures == 0 ? 0 : 1;
}

int Popup() {
  GtkWidget* box = GreyBox(GTK_ORIENTATION_VERTICAL);
  GtkWidget* button = Button("Popup");
  gtk_box_pack_start(GTK_BOX(box), button, FALSE, FALSE, 0);
  GtkWidget* window = Window(box);
  WaitForDraw(button);
  GdkPixbuf* full = FullRedrawShot(button);
  // A popup window over the button's corner, as a tooltip is, shown and taken away: the X
  // server exposes what it covered, and GTK redraws that part.
  int x = 0, y = 0;
  gtk_widget_translate_coordinates(button, window, 0, 0, &x, &y);
  int originX = 0, originY = 0;
  gdk_window_get_origin(gtk_widget_get_window(window), &originX, &originY);
  GtkWidget* popup = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_window_set_default_size(GTK_WINDOW(popup), 30, 12);
  gtk_window_move(GTK_WINDOW(popup), originX + x + 80, originY + y + 22);
  gtk_widget_show_all(popup);
  Settle(200);
  gtk_widget_destroy(popup);
  Settle(200);
  GdkPixbuf* after = Shot(button);
  const int failures = Differences("after a popup went away", after, full);
  g_object_unref(after);
  g_object_unref(full);
  return failures == 0 ? 0 : 1;
}

// secondShown: the page faded to was shown once before; else the first draw of its button is
// inside the composition.
int Crossfade(bool secondShown) {
  GtkWidget* stack = gtk_stack_new();
  gtk_stack_set_transition_type(GTK_STACK(stack), GTK_STACK_TRANSITION_TYPE_CROSSFADE);
  gtk_stack_set_transition_duration(GTK_STACK(stack), 1500);
  GtkWidget* pages[2];
  for (int i = 0; i < 2; ++i) {
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_set_border_width(GTK_CONTAINER(box), 8);
    pages[i] = Button("Faded");
    gtk_box_pack_start(GTK_BOX(box), pages[i], FALSE, FALSE, 0);
    gtk_stack_add_named(GTK_STACK(stack), box, i == 0 ? "one" : "two");
  }
  // The window's background lies beneath both pages; they are equal, so every frame of the
  // crossfade shows what each shows alone.
  GtkWidget* grey = GreyBox(GTK_ORIENTATION_VERTICAL);
  gtk_box_pack_start(GTK_BOX(grey), stack, FALSE, FALSE, 0);
  Window(grey);
  if (secondShown) {
    gtk_stack_set_visible_child_full(GTK_STACK(stack), "two", GTK_STACK_TRANSITION_TYPE_NONE);
    WaitForDraw(pages[1]);
    gtk_stack_set_visible_child_full(GTK_STACK(stack), "one", GTK_STACK_TRANSITION_TYPE_NONE);
  }
  WaitForDraw(pages[0]);
  GdkPixbuf* full = FullRedrawShot(pages[0]);
  gtk_stack_set_visible_child_name(GTK_STACK(stack), "two");
  int failures = 0;
  int frames = 0;
  for (int frame = 0; frame < 3; ++frame) {
    WaitForDraw(stack);
    if (!gtk_stack_get_transition_running(GTK_STACK(stack))) break;
    ++frames;
    GdkPixbuf* during = Shot(pages[0]);
    // The two surfaces blend with weights that need not add to exactly one.
    failures += Differences("inside a crossfade", during, full, 2);
    g_object_unref(during);
  }
  g_object_unref(full);
  if (frames == 0) {
    std::printf("no frame of the crossfade was seen\n");
    return 1;
  }
  return failures == 0 ? 0 : 1;
}

// The box behind a shown button turns from grey to blue: the button shows the blue through
// itself, as a button shown over blue from the start does.
int Backdrop() {
  GtkWidget* box = GreyBox(GTK_ORIENTATION_VERTICAL);
  GtkWidget* button = Button("Backdrop");
  gtk_box_pack_start(GTK_BOX(box), button, FALSE, FALSE, 0);
  GtkWidget* window = Window(box);
  WaitForDraw(button);
  GdkPixbuf* grey = Shot(button);
  GtkStyleContext* style = gtk_widget_get_style_context(box);
  gtk_style_context_remove_class(style, "grey");
  gtk_style_context_add_class(style, "blue");
  WaitForDraw(button);
  GdkPixbuf* changed = Shot(button);
  gtk_widget_destroy(window);

  GtkWidget* blueBox = GreyBox(GTK_ORIENTATION_VERTICAL);
  gtk_style_context_remove_class(gtk_widget_get_style_context(blueBox), "grey");
  gtk_style_context_add_class(gtk_widget_get_style_context(blueBox), "blue");
  GtkWidget* blueButton = Button("Backdrop");
  gtk_box_pack_start(GTK_BOX(blueBox), blueButton, FALSE, FALSE, 0);
  Window(blueBox);
  WaitForDraw(blueButton);
  GdkPixbuf* blue = Shot(blueButton);
  const bool moved = Differences("the grey background against the blue one", grey, blue) > 0;
  const int failures = Differences("after the background turned blue", changed, blue);
  g_object_unref(grey);
  g_object_unref(changed);
  g_object_unref(blue);
  return moved && failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, Css, -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "corner") return Corner();
  if (what == "scroll") return Scroll();
  if (what == "popup") return Popup();
  if (what == "crossfade") return Crossfade(true);
  if (what == "first_crossfade") return Crossfade(false);
  if (what == "backdrop") return Backdrop();
  std::fprintf(stderr, "usage: widget_redraws corner|scroll|popup|crossfade|first_crossfade|backdrop\n");
  return 2;
}
