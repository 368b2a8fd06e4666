// The GtkWindow a widget is in, followed as the widget moves between windows: whether the
// window shows mnemonic underlines now (GTK shows them while Alt is held, with
// gtk-auto-mnemonics) reaches the widget as it changes.
#pragma once

#include <gtk/gtk.h>

#include <functional>

namespace glass::gtk {

class TMnemonicsWatch {
 public:
  // changed hears the window's mnemonics-visible whenever it changes, and when the widget
  // comes into a window (or leaves one) that differs from what it heard last.
  explicit TMnemonicsWatch(std::function<void(bool visible)> changed) : Changed_(std::move(changed)) {}
  ~TMnemonicsWatch() { Stop(); }
  TMnemonicsWatch(const TMnemonicsWatch&) = delete;
  TMnemonicsWatch& operator=(const TMnemonicsWatch&) = delete;

  // The widget's toplevel now (from its hierarchy-changed); null when it is in no window.
  GtkWindow* Follow(GtkWidget* widget) {
    Stop();
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    if (gtk_widget_is_toplevel(toplevel) && GTK_IS_WINDOW(toplevel)) {
      Window_ = GTK_WINDOW(toplevel);
      g_object_add_weak_pointer(G_OBJECT(Window_), reinterpret_cast<gpointer*>(&Window_));
      Handler_ = g_signal_connect(Window_, "notify::mnemonics-visible", G_CALLBACK(&TMnemonicsWatch::OnNotify), this);
    }
    const bool visible = Window_ != nullptr && gtk_window_get_mnemonics_visible(Window_);
    if (visible != Visible_) Changed_(Visible_ = visible);
    return Window_;
  }
  GtkWindow* Window() const { return Window_; }
  // Follows no window any more.
  void Stop() {
    if (Window_ == nullptr) return;
    g_signal_handler_disconnect(Window_, Handler_);
    g_object_remove_weak_pointer(G_OBJECT(Window_), reinterpret_cast<gpointer*>(&Window_));
    Window_ = nullptr;
  }

 private:
  static void OnNotify(GObject* window, GParamSpec*, gpointer self) {
    auto& watch = *static_cast<TMnemonicsWatch*>(self);
    watch.Visible_ = gtk_window_get_mnemonics_visible(GTK_WINDOW(window));
    watch.Changed_(watch.Visible_);
  }
  std::function<void(bool)> Changed_;
  GtkWindow* Window_ = nullptr;
  gulong Handler_ = 0;
  bool Visible_ = false;  // as last reported
};

}  // namespace glass::gtk
