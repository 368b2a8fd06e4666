/* A GTK 4 program in C with the glass widgets: a vista panel holding a glass button and a
 * stock label, built against the installed library with pkg-config glass-gtk4-1.0:
 *
 *   cc glass_window.c $(pkg-config --cflags --libs glass-gtk4-1.0) -o glass_window
 *
 *   glass_window           shows the window; each click on the button counts on the label
 *   glass_window --check   clicks the button once it shows, checks the label, exits 0 if it
 *                          counted (for the tests, which run it under Xvfb)
 */
#include <glass-gtk4.h>
#include <string.h>

typedef struct {
  GtkLabel *label;
  GlassButton *button;
  GMainLoop *loop;
  int clicks;
  int status;
} Window;

static void on_clicked (GlassButton *button, Window *window)
{
  gchar *text = g_strdup_printf ("%s: %d", glass_button_get_caption (button), ++window->clicks);
  gtk_label_set_text (window->label, text);
  g_free (text);
}

static gboolean click_and_check (gpointer data)
{
  Window *window = data;
  glass_button_clicked (window->button);
  window->status = window->clicks == 1 && strcmp (gtk_label_get_text (window->label), "&Count: 1") == 0 ? 0 : 1;
  if (window->status != 0)
    g_printerr ("the click did not count: \"%s\"\n", gtk_label_get_text (window->label));
  g_main_loop_quit (window->loop);
  return G_SOURCE_REMOVE;
}

/* Closing ends the loop; main destroys the window after it. */
static gboolean on_close_request (GtkWindow *top, Window *window)
{
  (void) top;
  g_main_loop_quit (window->loop);
  return TRUE;
}

int main (int argc, char **argv)
{
  gboolean check = argc > 1 && strcmp (argv[1], "--check") == 0;
  Window window = { NULL, NULL, g_main_loop_new (NULL, FALSE), 0, 0 };
  gtk_init ();

  GtkWidget *top = gtk_window_new ();
  gtk_window_set_title (GTK_WINDOW (top), "Glass in C");
  g_signal_connect (top, "close-request", G_CALLBACK (on_close_request), &window);

  GtkWidget *panel = glass_vista_panel_new ();
  g_object_set (panel, "style", GLASS_GRADIENT_STYLE_GLASS, "frames", GLASS_FRAMES_BOTTOM, NULL);
  GtkWidget *box = gtk_box_new (GTK_ORIENTATION_VERTICAL, 8);
  gtk_widget_set_margin_start (box, 16);
  gtk_widget_set_margin_end (box, 16);
  gtk_widget_set_margin_top (box, 16);
  gtk_widget_set_margin_bottom (box, 16);
  glass_vista_panel_set_child (GLASS_VISTA_PANEL (panel), box);

  GtkWidget *button = glass_button_new ("&Count");
  g_object_set (button, "width", 120, "height", 32, "glossy", TRUE, "flat", FALSE,
                "shadow-style", GLASS_SHADOW_STYLE_GLOW, NULL);
  GtkWidget *label = gtk_label_new ("No clicks yet");
  window.label = GTK_LABEL (label);
  window.button = GLASS_BUTTON (button);
  g_signal_connect (button, "clicked", G_CALLBACK (on_clicked), &window);
  gtk_box_append (GTK_BOX (box), button);
  gtk_box_append (GTK_BOX (box), label);

  gtk_window_set_child (GTK_WINDOW (top), panel);
  gtk_window_present (GTK_WINDOW (top));
  if (check)
    g_timeout_add (200, click_and_check, &window);
  g_main_loop_run (window.loop);
  gtk_window_destroy (GTK_WINDOW (top));
  g_main_loop_unref (window.loop);
  return window.status;
}
