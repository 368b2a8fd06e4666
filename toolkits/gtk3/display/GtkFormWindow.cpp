/*
 * Ties one GTK top-level window and its drawing area to a form. GTK signals reach static handlers,
 * which get the object back from the user data and pass what the form must know to the sink;
 * pixels go the other way, from Present into the backing, which is painted when GTK asks for a
 * draw. The stored scale joins the two sides: lengths are turned into logical units for GTK and
 * multiplied back into device pixels for the form.
 */
#include "toolkits/gtk3/display/GtkFormWindow.h"

#include <algorithm>
#include <string>

#include "toolkits/gtk3/display/GtkAccessible.h"
#include "toolkits/gtk3/display/GtkInput.h"
#include "toolkits/gdk/GdkScale.h"

namespace host::gtk {
namespace {

TFormWindow& Self(gpointer data) { return *static_cast<TFormWindow*>(data); }

}  // namespace

// The scale is read before the size and position are set, because both are converted with it: 800
// device pixels at scale 2 ask GTK for 400. The signals are connected last, so no handler can run
// before the area and the backing are ready.
TFormWindow::TFormWindow(TWindowHandle handle, const TWindowView& view, TInputSink& sink, GdkPixbuf* icon)
    : Handle_(handle), Sink_(sink), Window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
  GtkWindow* window = GTK_WINDOW(Window_.Get());
  gtk_window_set_title(window, view.Caption.c_str());
  gtk_window_set_resizable(window, TRUE);
  gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_NORMAL);
  // The form is in device pixels, GTK places and sizes in logical ones.
  Scale_ = std::max(gtk_widget_get_scale_factor(Window_.Get()), 1);
  gtk_window_set_default_size(window, std::max(LogicalLength(view.ClientWidth, Scale_), 1),
                              std::max(LogicalLength(view.ClientHeight, Scale_), 1));
  const gfx::TPoint position = LogicalPoint(view.Position, Scale_);
  gtk_window_move(window, position.X, position.Y);
  if (icon) gtk_window_set_icon(window, icon);

  Area_ = NewFormArea();
  // GDK delivers only the event kinds a widget has asked for, so without this mask the area's
  // pointer handlers would stay silent.
  gtk_widget_add_events(Area_, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                   GDK_SCROLL_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
  gtk_container_add(GTK_CONTAINER(window), Area_);
  Backing_.Match(view.ClientWidth, view.ClientHeight, Scale_);
  ConnectSignals();
}

// The handlers go first, while both widgets still exist. Window_ destroys them after this body,
// and a signal emitted during that destruction would otherwise reach a half-destroyed object.
TFormWindow::~TFormWindow() {
  g_signal_handlers_disconnect_by_data(Area_, this);
  g_signal_handlers_disconnect_by_data(Window_.Get(), this);
}

// Pointer signals are taken from the area, so their coordinates are relative to the client area.
// Keys and focus changes are taken from the top-level window, where GTK delivers them first.
void TFormWindow::ConnectSignals() {
  g_signal_connect(Area_, "draw", G_CALLBACK(OnDraw), this);
  for (const char* signal : {"motion-notify-event", "button-press-event", "button-release-event", "scroll-event",
                             "enter-notify-event", "leave-notify-event"})
    g_signal_connect(Area_, signal, G_CALLBACK(OnInput), this);
  g_signal_connect(Area_, "size-allocate", G_CALLBACK(OnSizeAllocate), this);
  GtkWidget* window = Window_.Get();
  for (const char* signal : {"key-press-event", "key-release-event", "focus-in-event", "focus-out-event"})
    g_signal_connect(window, signal, G_CALLBACK(OnInput), this);
  g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(window, "notify::scale-factor", G_CALLBACK(OnScaleFactor), this);
}

void TFormWindow::TakeOver(TWindowHandle handle, const TWindowView& view) {
  // The handle changes before the resize, so that a size allocation following it is compared with
  // the new form's view and reported under the new handle.
  Handle_ = handle;
  SetTitle(view.Caption);
  // gtk_window_resize accepts only positive sizes, so a client length of 0 is raised to 1.
  gtk_window_resize(GTK_WINDOW(Window_.Get()), std::max(LogicalLength(view.ClientWidth, Scale_), 1),
                    std::max(LogicalLength(view.ClientHeight, Scale_), 1));
}

void TFormWindow::SetVisible(bool visible) {
  if (visible) {
    gtk_widget_show_all(Window_.Get());
    // Presenting also brings a window that is already visible to the front.
    gtk_window_present(GTK_WINDOW(Window_.Get()));
  } else {
    gtk_widget_hide(Window_.Get());
  }
}

void TFormWindow::SetTitle(std::string_view title) {
  // GTK needs a terminated string, which a string_view does not promise, hence the copy.
  gtk_window_set_title(GTK_WINDOW(Window_.Get()), std::string(title).c_str());
}

void TFormWindow::SetIcon(GdkPixbuf* icon) { gtk_window_set_icon(GTK_WINDOW(Window_.Get()), icon); }

void TFormWindow::Present(const gfx::TRegion& area, const gfx::TPixelRows& rows) {
  // The backing calls this with a logical rectangle to redraw, or with null for the whole area.
  // Queuing only schedules the work; the pixels reach the screen in a later OnDraw.
  Backing_.Present(area, rows, Scale_, [this](const gfx::TRect* logical) {
    if (logical == nullptr)
      gtk_widget_queue_draw(Area_);
    else
      gtk_widget_queue_draw_area(Area_, logical->Left, logical->Top, logical->Width(), logical->Height());
  });
}

std::optional<gfx::TPoint> TFormWindow::ClientOriginOnScreen() const {
  GdkWindow* window = gtk_widget_get_window(Area_);
  // Before it is realised the area has no GDK window, and so no origin to report.
  if (window == nullptr) return std::nullopt;
  gint x = 0, y = 0;
  gdk_window_get_origin(window, &x, &y);
  return gfx::TPoint{x * Scale_, y * Scale_};
}

int TFormWindow::PixelsPerInch() const {
  return ScreenPixelsPerInch(Scale_, gdk_screen_get_resolution(gtk_widget_get_screen(Window_.Get())));
}

void TFormWindow::FollowFormSize(const gfx::TPixelRows& screen) {
  gtk_window_resize(GTK_WINDOW(Window_.Get()), std::max(LogicalLength(screen.Width, Scale_), 1),
                    std::max(LogicalLength(screen.Height, Scale_), 1));
  Present(gfx::TRegion{}, screen);
}

void TFormWindow::ResolutionChanged() {
  Sink_.Deliver(ScaleEvent(Handle_, PixelsPerInch()));
}

// Every handler below hands the event on as its last step: the framework may destroy the
// form, and with it this object, while it handles the event.

gboolean TFormWindow::OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
  Self(self).Backing_.Paint(cr);
  return TRUE;
}

gboolean TFormWindow::OnInput(GtkWidget*, GdkEvent* event, gpointer self) {
  TFormWindow& w = Self(self);
  // While our own popup menu is open its grab moves the keyboard focus: no change of the
  // window's activation.
  if (event->type == GDK_FOCUS_CHANGE && w.MenuOpen_) return FALSE;
  const TGdkTranslation translated = TranslateEvent(*event, w.Handle_, w.Scale_);
  if (translated.Event) w.Sink_.Deliver(*translated.Event);
  return translated.Stop;
}

// Reports a size only when it differs from the form's own, so a resize the form asked for does not
// come back to it as an event. At scale 2 an allocation of 401 × 300 is 802 × 600; a form of 800 ×
// 600 gets a Resize, one already at 802 × 600 gets nothing.
void TFormWindow::OnSizeAllocate(GtkWidget*, GdkRectangle* allocation, gpointer self) {
  TFormWindow& w = Self(self);
  const int width = allocation->width * w.Scale_, height = allocation->height * w.Scale_;
  const std::optional<TWindowView> view = w.Sink_.View(w.Handle_);
  if (!view || (width == view->ClientWidth && height == view->ClientHeight)) return;
  w.Sink_.Deliver(ResizeEvent(w.Handle_, width, height));
}

void TFormWindow::OnScaleFactor(GObject*, GParamSpec*, gpointer self) {
  // The window went to a monitor of another scale, or the scale changed: the form scales
  // itself to the screen's new pixels per inch and the window follows its new size.
  TFormWindow& w = Self(self);
  const int scale = std::max(gtk_widget_get_scale_factor(w.Window_.Get()), 1);
  if (scale == w.Scale_) return;
  // Stored before the report, because PixelsPerInch computes the value sent from it.
  w.Scale_ = scale;
  w.ResolutionChanged();
}

gboolean TFormWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  // The framework decides: closing the main form ends the loop, and the form's destruction
  // takes the window away.
  TFormWindow& w = Self(self);
  w.Sink_.Deliver(CloseEvent(w.Handle_));
  // TRUE keeps GTK's default handling from destroying the window on its own.
  return TRUE;
}

}  // namespace host::gtk
