#include "toolkits/gtk3/display/GtkFormWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "toolkits/gtk3/display/GtkAccessible.h"
#include "toolkits/gtk3/display/GtkKeyMap.h"
#include "toolkits/gtk3/display/GtkPixelCopy.h"
#include "toolkits/gtk3/display/GtkScale.h"

namespace host::gtk {
namespace {

constexpr int WheelStep = 120;

TFormWindow& Self(gpointer data) { return *static_cast<TFormWindow*>(data); }

std::optional<TMouseButton> MouseButton(guint button) {
  switch (button) {
    case 1: return TMouseButton::mbLeft;
    case 2: return TMouseButton::mbMiddle;
    case 3: return TMouseButton::mbRight;
    default: return std::nullopt;
  }
}

TShiftFlag ButtonFlag(TMouseButton button) {
  return button == TMouseButton::mbLeft    ? TShiftFlag::ssLeft
         : button == TMouseButton::mbRight ? TShiftFlag::ssRight
                                           : TShiftFlag::ssMiddle;
}

}  // namespace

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
  gtk_widget_add_events(Area_, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                   GDK_SCROLL_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
  gtk_container_add(GTK_CONTAINER(window), Area_);
  MatchBacking(view.ClientWidth, view.ClientHeight);
  ConnectSignals();
}

TFormWindow::~TFormWindow() {
  g_signal_handlers_disconnect_by_data(Area_, this);
  g_signal_handlers_disconnect_by_data(Window_.Get(), this);
}

void TFormWindow::ConnectSignals() {
  g_signal_connect(Area_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(Area_, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(Area_, "button-press-event", G_CALLBACK(OnButtonPress), this);
  g_signal_connect(Area_, "button-release-event", G_CALLBACK(OnButtonRelease), this);
  g_signal_connect(Area_, "scroll-event", G_CALLBACK(OnScroll), this);
  g_signal_connect(Area_, "enter-notify-event", G_CALLBACK(OnEnter), this);
  g_signal_connect(Area_, "leave-notify-event", G_CALLBACK(OnLeave), this);
  g_signal_connect(Area_, "size-allocate", G_CALLBACK(OnSizeAllocate), this);
  GtkWidget* window = Window_.Get();
  g_signal_connect(window, "key-press-event", G_CALLBACK(OnKeyPress), this);
  g_signal_connect(window, "key-release-event", G_CALLBACK(OnKeyRelease), this);
  g_signal_connect(window, "focus-in-event", G_CALLBACK(OnFocusIn), this);
  g_signal_connect(window, "focus-out-event", G_CALLBACK(OnFocusOut), this);
  g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(window, "notify::scale-factor", G_CALLBACK(OnScaleFactor), this);
}

void TFormWindow::SetVisible(bool visible) {
  if (visible) {
    gtk_widget_show_all(Window_.Get());
    gtk_window_present(GTK_WINDOW(Window_.Get()));
  } else {
    gtk_widget_hide(Window_.Get());
  }
}

void TFormWindow::SetTitle(std::string_view title) {
  gtk_window_set_title(GTK_WINDOW(Window_.Get()), std::string(title).c_str());
}

void TFormWindow::SetIcon(GdkPixbuf* icon) { gtk_window_set_icon(GTK_WINDOW(Window_.Get()), icon); }

bool TFormWindow::MatchBacking(int width, int height) {
  if (Backing_ && BackingScale_ == Scale_ && cairo_image_surface_get_width(Backing_.get()) == width &&
      cairo_image_surface_get_height(Backing_.get()) == height)
    return false;
  Backing_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 0), std::max(height, 0)));
  // One backing pixel to one device pixel: drawn at the window's scale, nothing is resampled.
  cairo_surface_set_device_scale(Backing_.get(), Scale_, Scale_);
  BackingScale_ = Scale_;
  return true;
}

void TFormWindow::Present(const gfx::TRegion& area, const gfx::TPixelRows& rows) {
  const bool remade = MatchBacking(rows.Width, rows.Height);
  cairo_surface_t* backing = Backing_.get();
  if (cairo_surface_status(backing) != CAIRO_STATUS_SUCCESS) return;
  cairo_surface_flush(backing);
  const int width = cairo_image_surface_get_width(backing), height = cairo_image_surface_get_height(backing);
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(backing);
  const TRgb24Image image{{cairo_image_surface_get_data(backing), static_cast<std::size_t>(stride * height)},
                          width, height, stride};
  if (remade) {
    CopyRowsToRgb24(rows, image, gfx::TRect{0, 0, width, height});
    cairo_surface_mark_dirty(backing);
    gtk_widget_queue_draw(Area_);
    return;
  }
  for (const gfx::TRect& rect : area.Rects()) {
    const gfx::TRect copied = CopyRowsToRgb24(rows, image, rect);
    if (copied.IsEmpty()) continue;
    cairo_surface_mark_dirty_rectangle(backing, copied.Left, copied.Top, copied.Width(), copied.Height());
    const gfx::TRect logical = LogicalArea(copied, Scale_);
    gtk_widget_queue_draw_area(Area_, logical.Left, logical.Top, logical.Width(), logical.Height());
  }
}

std::optional<gfx::TPoint> TFormWindow::ClientOriginOnScreen() const {
  GdkWindow* window = gtk_widget_get_window(Area_);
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
  TInputEvent event = MakeEvent(TInputEvent::Kind::ScaleChanged);
  event.X = PixelsPerInch();
  Sink_.Deliver(event);
}

TInputEvent TFormWindow::MakeEvent(TInputEvent::Kind kind) const {
  TInputEvent event;
  event.What = kind;
  event.Window = Handle_;
  return event;
}

TInputEvent TFormWindow::MakePointerEvent(TInputEvent::Kind kind, double x, double y, guint state,
                                          guint32 time) const {
  TInputEvent event = MakeEvent(kind);
  event.X = DeviceCoordinate(x, Scale_);
  event.Y = DeviceCoordinate(y, Scale_);
  event.Shift = ShiftStateFromModifiers(state);
  event.TimeMs = time;
  return event;
}

// Every handler below hands the event on as its last step: the framework may destroy the
// form, and with it this object, while it handles the event.

gboolean TFormWindow::OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
  TFormWindow& w = Self(self);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, w.Backing_.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  return TRUE;
}

gboolean TFormWindow::OnMotion(GtkWidget*, GdkEventMotion* motion, gpointer self) {
  TFormWindow& w = Self(self);
  w.Sink_.Deliver(w.MakePointerEvent(TInputEvent::Kind::PointerMove, motion->x, motion->y, motion->state, motion->time));
  return TRUE;
}

gboolean TFormWindow::DeliverButton(TInputEvent::Kind kind, const GdkEventButton& button) {
  const std::optional<TMouseButton> which = MouseButton(button.button);
  if (!which) return FALSE;
  TInputEvent event = MakePointerEvent(kind, button.x, button.y, button.state, button.time);
  event.Button = *which;
  // The mask holds the buttons down before the event: the released one no longer counts.
  if (kind == TInputEvent::Kind::ButtonUp) event.Shift.Exclude(ButtonFlag(*which));
  Sink_.Deliver(event);
  return TRUE;
}

gboolean TFormWindow::OnButtonPress(GtkWidget*, GdkEventButton* button, gpointer self) {
  // GDK adds double and triple press events after the plain ones; the framework detects
  // double clicks itself from the press times.
  if (button->type != GDK_BUTTON_PRESS) return TRUE;
  return Self(self).DeliverButton(TInputEvent::Kind::ButtonDown, *button);
}

gboolean TFormWindow::OnButtonRelease(GtkWidget*, GdkEventButton* button, gpointer self) {
  return Self(self).DeliverButton(TInputEvent::Kind::ButtonUp, *button);
}

gboolean TFormWindow::OnScroll(GtkWidget*, GdkEventScroll* scroll, gpointer self) {
  TFormWindow& w = Self(self);
  TInputEvent event = w.MakePointerEvent(TInputEvent::Kind::Wheel, scroll->x, scroll->y, scroll->state, scroll->time);
  switch (scroll->direction) {
    case GDK_SCROLL_UP: event.WheelDelta = WheelStep; break;
    case GDK_SCROLL_DOWN: event.WheelDelta = -WheelStep; break;
    case GDK_SCROLL_SMOOTH: event.WheelDelta = static_cast<int>(std::lround(-scroll->delta_y * WheelStep)); break;
    default: return FALSE;
  }
  if (event.WheelDelta == 0) return TRUE;
  w.Sink_.Deliver(event);
  return TRUE;
}

gboolean TFormWindow::OnEnter(GtkWidget*, GdkEventCrossing* crossing, gpointer self) {
  // Entering is reported as a move to the entry point, so hover state follows at once. The
  // end of a grab (a menu or a modal box closing) is no move: the pointer is where it was, and
  // the controls keep the look they were left with until it really moves.
  if (crossing->mode == GDK_CROSSING_UNGRAB || crossing->mode == GDK_CROSSING_GTK_UNGRAB) return FALSE;
  TFormWindow& w = Self(self);
  w.Sink_.Deliver(
      w.MakePointerEvent(TInputEvent::Kind::PointerMove, crossing->x, crossing->y, crossing->state, crossing->time));
  return FALSE;
}

gboolean TFormWindow::OnLeave(GtkWidget*, GdkEventCrossing* crossing, gpointer self) {
  // A grab (an open menu, a modal box) takes the pointer away without it leaving the window.
  if (crossing->mode == GDK_CROSSING_GRAB || crossing->mode == GDK_CROSSING_GTK_GRAB ||
      crossing->detail == GDK_NOTIFY_INFERIOR)
    return FALSE;
  TFormWindow& w = Self(self);
  TInputEvent event = w.MakeEvent(TInputEvent::Kind::PointerLeave);
  event.TimeMs = crossing->time;
  w.Sink_.Deliver(event);
  return FALSE;
}

gboolean TFormWindow::DeliverKey(TInputEvent::Kind kind, const GdkEventKey& key) {
  const std::optional<TMappedKey> mapped = VirtualKeyFromKeyval(key.keyval);
  if (!mapped) return FALSE;
  TInputEvent event = MakeEvent(kind);
  event.Key = mapped->Key;
  event.Shift = KeyEventShiftState(key.state, *mapped, kind == TInputEvent::Kind::KeyDown);
  event.TimeMs = key.time;
  Sink_.Deliver(event);
  return TRUE;
}

gboolean TFormWindow::OnKeyPress(GtkWidget*, GdkEventKey* key, gpointer self) {
  // Held keys repeat as further presses, each one a key-down.
  return Self(self).DeliverKey(TInputEvent::Kind::KeyDown, *key);
}

gboolean TFormWindow::OnKeyRelease(GtkWidget*, GdkEventKey* key, gpointer self) {
  return Self(self).DeliverKey(TInputEvent::Kind::KeyUp, *key);
}

gboolean TFormWindow::OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer self) {
  TFormWindow& w = Self(self);
  if (w.MenuOpen_) return FALSE;
  w.Sink_.Deliver(w.MakeEvent(TInputEvent::Kind::Activate));
  return FALSE;
}

gboolean TFormWindow::OnFocusOut(GtkWidget*, GdkEventFocus*, gpointer self) {
  TFormWindow& w = Self(self);
  if (w.MenuOpen_) return FALSE;
  w.Sink_.Deliver(w.MakeEvent(TInputEvent::Kind::Deactivate));
  return FALSE;
}

void TFormWindow::OnSizeAllocate(GtkWidget*, GdkRectangle* allocation, gpointer self) {
  TFormWindow& w = Self(self);
  const int width = allocation->width * w.Scale_, height = allocation->height * w.Scale_;
  const std::optional<TWindowView> view = w.Sink_.View(w.Handle_);
  if (!view || (width == view->ClientWidth && height == view->ClientHeight)) return;
  TInputEvent event = w.MakeEvent(TInputEvent::Kind::Resize);
  event.X = width;
  event.Y = height;
  w.Sink_.Deliver(event);
}

void TFormWindow::OnScaleFactor(GObject*, GParamSpec*, gpointer self) {
  // The window went to a monitor of another scale, or the scale changed: the form scales
  // itself to the screen's new pixels per inch and the window follows its new size.
  TFormWindow& w = Self(self);
  const int scale = std::max(gtk_widget_get_scale_factor(w.Window_.Get()), 1);
  if (scale == w.Scale_) return;
  w.Scale_ = scale;
  w.ResolutionChanged();
}

gboolean TFormWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  // The framework decides: closing the main form ends the loop, and the form's destruction
  // takes the window away.
  TFormWindow& w = Self(self);
  w.Sink_.Deliver(w.MakeEvent(TInputEvent::Kind::Close));
  return TRUE;
}

}  // namespace host::gtk
