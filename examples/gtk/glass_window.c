/* A GTK program in C with the glass widgets: a vista panel holding a glass button and a
 * stock label, built against the installed library with pkg-config glass-gtk-1.0:
 *
 *   cc glass_window.c $(pkg-config --cflags --libs glass-gtk-1.0) -o glass_window
 *
 *   glass_window           shows the window; each click on the button counts on the label
 *   glass_window --check   clicks the button once it shows, checks the label, exits 0 if it
 *                          counted (for the tests, which run it under Xvfb)
 */
#include <glass-gtk.h>
#include <string.h>

typedef struct {
  GtkLabel *label;
  int clicks;
  gboolean check;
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
  GtkWidget *button = g_object_get_data (G_OBJECT (window->label), "button");
  glass_button_clicked (GLASS_BUTTON (button));
  window->status = window->clicks == 1 && strcmp (gtk_label_get_text (window->label), "&Count: 1") == 0 ? 0 : 1;
  if (window->status != 0)
    g_printerr ("the click did not count: \"%s\"\n", gtk_label_get_text (window->label));
  gtk_main_quit ();
  return G_SOURCE_REMOVE;
}

int main (int argc, char **argv)
{
  Window window = { NULL, 0, argc > 1 && strcmp (argv[1], "--check") == 0, 0 };
  gtk_init (&argc, &argv);

  GtkWidget *top = gtk_window_new (GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title (GTK_WINDOW (top), "Glass in C");
  g_signal_connect (top, "destroy", G_CALLBACK (gtk_main_quit), NULL);

  GtkWidget *panel = glass_vista_panel_new ();
  g_object_set (panel, "style", GLASS_GRADIENT_STYLE_GLASS, "frames", GLASS_FRAMES_BOTTOM, NULL);
  GtkWidget *box = gtk_box_new (GTK_ORIENTATION_VERTICAL, 8);
  gtk_container_set_border_width (GTK_CONTAINER (box), 16);
  gtk_container_add (GTK_CONTAINER (panel), box);

  GtkWidget *button = glass_button_new ("&Count");
  g_object_set (button, "width", 120, "height", 32, "glossy", TRUE, "flat", FALSE,
                "shadow-style", GLASS_SHADOW_STYLE_GLOW, NULL);
  GtkWidget *label = gtk_label_new ("No clicks yet");
  window.label = GTK_LABEL (label);
  g_object_set_data (G_OBJECT (label), "button", button);
  g_signal_connect (button, "clicked", G_CALLBACK (on_clicked), &window);
  gtk_box_pack_start (GTK_BOX (box), button, FALSE, FALSE, 0);
  gtk_box_pack_start (GTK_BOX (box), label, FALSE, FALSE, 0);

  gtk_container_add (GTK_CONTAINER (top), panel);
  gtk_widget_show_all (top);
  if (window.check)
    g_timeout_add (200, click_and_check, &window);
  gtk_main ();
  return window.status;
}
