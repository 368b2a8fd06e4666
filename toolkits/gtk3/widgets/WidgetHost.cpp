#include "toolkits/gtk3/widgets/WidgetHost.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "toolkits/gtk3/display/GtkKeyMap.h"
#include "toolkits/gtk3/display/GtkPixelCopy.h"
#include "toolkits/gtk3/display/GtkPopupMenu.h"
#include "toolkits/gtk3/display/GtkScale.h"
#include "toolkits/gtk3/widgets/WidgetDisplay.h"
#include "host/core/Messages.h"
#include "host/gdi/DeviceContext.h"

namespace glass::gtk {
namespace {

using host::TInputEvent;
using Kind = host::TInputEvent::Kind;
constexpr int WheelStep = 120;

std::optional<host::TMouseButton> MouseButton(guint button) {
  switch (button) {
    case 1: return host::TMouseButton::mbLeft;
    case 2: return host::TMouseButton::mbMiddle;
    case 3: return host::TMouseButton::mbRight;
    default: return std::nullopt;
  }
}

host::TShiftFlag ButtonFlag(host::TMouseButton button) {
  return button == host::TMouseButton::mbLeft    ? host::TShiftFlag::ssLeft
         : button == host::TMouseButton::mbRight ? host::TShiftFlag::ssRight
                                                 : host::TShiftFlag::ssMiddle;
}

bool MovesFocus(guint keyval) {
  switch (keyval) {
    case GDK_KEY_Tab: case GDK_KEY_ISO_Left_Tab: case GDK_KEY_KP_Tab:
    case GDK_KEY_Left: case GDK_KEY_Right: case GDK_KEY_Up: case GDK_KEY_Down:
    case GDK_KEY_KP_Left: case GDK_KEY_KP_Right: case GDK_KEY_KP_Up: case GDK_KEY_KP_Down:
      return true;
    default:
      return false;
  }
}

// The keys a GTK button activates on; others go to the control but on to GTK as well.
bool Activates(guint keyval) {
  return keyval == GDK_KEY_space || keyval == GDK_KEY_KP_Space || keyval == GDK_KEY_Return ||
         keyval == GDK_KEY_ISO_Enter || keyval == GDK_KEY_KP_Enter;
}

}  // namespace

bool TBackdropForm::SetBackdrop(std::vector<gfx::TRGB24> pixels, int width, int height) {
  if (width == BackdropWidth_ && height == BackdropHeight_ && pixels == Backdrop_) return false;
  Backdrop_ = std::move(pixels);
  BackdropWidth_ = width;
  BackdropHeight_ = height;
  return true;
}

void TBackdropForm::WndProc(host::TMessage& message) {
  if (message.Msg != host::WM_ERASEBKGND || Backdrop_.empty()) {
    TCustomForm::WndProc(message);
    return;
  }
  // Where the backdrop does not reach (a size not yet taken in) the form's colour shows.
  auto* dc = reinterpret_cast<host::HDC>(message.WParam);
  host::FillRect(dc, ClientRect(), Color());
  const gfx::TRect area{0, 0, BackdropWidth_, BackdropHeight_};
  host::ForEachVisibleRun(*dc, area, [&](gfx::TRGB24* pixels, int x, int y, int count) {
    const gfx::TRGB24* source = Backdrop_.data() + static_cast<std::size_t>(y) * BackdropWidth_ + x;
    std::copy(source, source + count, pixels);
  });
  message.Result = 1;
}

TWidgetHost::TWidgetHost(GtkWidget* widget, host::TCustomForm& form)
    : Widget_(widget), Form_(&form), Window_(form.Handle()), Display_(TWidgetRuntime::Get().Display()) {
  Scale_ = std::max(gtk_widget_get_scale_factor(widget), 1);
  Display_.Attach(Window_, *this);
  // The application paints the forms it knows.
  Run([this](host::TApplication& app) {
    app.RegisterForm(Form_);
    Form_->Show();
  });
}

TWidgetHost::~TWidgetHost() {
  Display_.Detach(Window_);
  Display_.FreeWhenIdle(Form_);
}

int TWidgetHost::Scale() const { return Scale_; }

void TWidgetHost::Run(const std::function<void(host::TApplication&)>& work) { Display_.Run(this, work); }

void TWidgetHost::Realize() {
  gtk_widget_set_realized(Widget_, TRUE);
  GdkWindow* parent = gtk_widget_get_parent_window(Widget_);
  gtk_widget_set_window(Widget_, parent);
  g_object_ref(parent);

  GtkAllocation allocation;
  gtk_widget_get_allocation(Widget_, &allocation);
  GdkWindowAttr attributes{};
  attributes.window_type = GDK_WINDOW_CHILD;
  attributes.wclass = GDK_INPUT_ONLY;
  attributes.x = allocation.x;
  attributes.y = allocation.y;
  attributes.width = allocation.width;
  attributes.height = allocation.height;
  attributes.event_mask = gtk_widget_get_events(Widget_) | GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                          GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK;
  InputWindow_ = gdk_window_new(parent, &attributes, GDK_WA_X | GDK_WA_Y);
  gtk_widget_register_window(Widget_, InputWindow_);
}

void TWidgetHost::Unrealize() {
  if (InputWindow_ != nullptr) {
    gtk_widget_unregister_window(Widget_, InputWindow_);
    gdk_window_destroy(std::exchange(InputWindow_, nullptr));
  }
}

void TWidgetHost::Map() {
  if (InputWindow_ != nullptr) gdk_window_show(InputWindow_);
}

void TWidgetHost::Unmap() {
  if (InputWindow_ != nullptr) gdk_window_hide(InputWindow_);
}

void TWidgetHost::SizeAllocate(const GtkAllocation& allocation) {
  if (InputWindow_ != nullptr)
    gdk_window_move_resize(InputWindow_, allocation.x, allocation.y, allocation.width, allocation.height);
  const int width = std::max(allocation.width, 1) * Scale_, height = std::max(allocation.height, 1) * Scale_;
  if (width == Form_->ClientWidth() && height == Form_->ClientHeight()) return;
  Run([&](host::TApplication&) { Form_->ClientResized(width, height); });
}

void TWidgetHost::ScaleChanged(bool resolution) {
  const int scale = std::max(gtk_widget_get_scale_factor(Widget_), 1);
  if (scale == Scale_ && !resolution) return;
  Scale_ = scale;
  Run([this](host::TApplication&) { Form_->ScreenPixelsPerInchChanged(Display_.PixelsPerInch(Window_)); });
  gtk_widget_queue_resize(Widget_);
}

void TWidgetHost::TakeBackdrop(cairo_t* cr, int width, int height) {
  auto* form = dynamic_cast<TBackdropForm*>(Form_);
  if (form == nullptr) return;
  host::gtk::TCairoSurfacePtr image{cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)};
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return;
  cairo_surface_set_device_scale(image.get(), Scale_, Scale_);
  // The widget's origin in the surface GTK composes the window in: the source surface's own
  // device offset and scale take it on to that surface's pixels.
  double x = 0, y = 0;
  cairo_user_to_device(cr, &x, &y);
  cairo_t* copy = cairo_create(image.get());
  cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(copy, cairo_get_group_target(cr), -x, -y);
  cairo_pattern_set_filter(cairo_get_source(copy), CAIRO_FILTER_NEAREST);
  cairo_paint(copy);
  cairo_destroy(copy);
  cairo_surface_flush(image.get());

  std::vector<gfx::TRGB24> pixels(static_cast<std::size_t>(width) * height);
  const unsigned char* data = cairo_image_surface_get_data(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      std::uint32_t word;
      std::memcpy(&word, data + static_cast<std::ptrdiff_t>(row) * stride + 4 * column, sizeof word);
      pixels[static_cast<std::size_t>(row) * width + column] = gfx::TRGB24{
          static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word >> 16)};
    }
  if (form->SetBackdrop(std::move(pixels), width, height)) form->InvalidateControls();
}

void TWidgetHost::CopyScreen(int width, int height) {
  if (!Backing_ || cairo_image_surface_get_width(Backing_.get()) != width ||
      cairo_image_surface_get_height(Backing_.get()) != height) {
    Backing_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  }
  cairo_surface_set_device_scale(Backing_.get(), Scale_, Scale_);
  cairo_surface_t* backing = Backing_.get();
  if (cairo_surface_status(backing) != CAIRO_STATUS_SUCCESS) return;
  cairo_surface_flush(backing);
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(backing);
  const host::gtk::TRgb24Image image{
      {cairo_image_surface_get_data(backing), static_cast<std::size_t>(stride * height)}, width, height, stride};
  host::gtk::CopyRowsToRgb24(Form_->Screen().Rows(), image, gfx::TRect{0, 0, width, height});
  cairo_surface_mark_dirty(backing);
}

void TWidgetHost::Draw(cairo_t* cr) {
  GtkAllocation allocation;
  gtk_widget_get_allocation(Widget_, &allocation);
  const int width = std::max(allocation.width, 1) * Scale_, height = std::max(allocation.height, 1) * Scale_;
  Drawing_ = true;
  TakeBackdrop(cr, width, height);
  Run([](host::TApplication& app) { app.ProcessMessages(); });
  Drawing_ = false;
  CopyScreen(width, height);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, allocation.width, allocation.height);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, Backing_.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
}

void TWidgetHost::Present(const gfx::TRegion& area) {
  if (Drawing_) return;  // the draw in progress copies the whole screen afterwards
  for (const gfx::TRect& rect : area.Rects()) {
    const gfx::TRect logical = host::gtk::LogicalArea(rect, Scale_);
    gtk_widget_queue_draw_area(Widget_, logical.Left, logical.Top, logical.Width(), logical.Height());
  }
}

gfx::TPoint TWidgetHost::ClientOriginOnScreen() const {
  GdkWindow* window = gtk_widget_get_window(Widget_);
  if (window == nullptr) return {};
  gint x = 0, y = 0;
  gdk_window_get_origin(window, &x, &y);
  GtkAllocation allocation;
  gtk_widget_get_allocation(Widget_, &allocation);
  // A windowless widget's allocation is relative to the window it draws on.
  return gfx::TPoint{(x + allocation.x) * Scale_, (y + allocation.y) * Scale_};
}

int TWidgetHost::PopupMenu(const host::TPopupMenuRequest& request) {
  if (MenuHandler) return MenuHandler(request);
  GtkWidget* toplevel = gtk_widget_get_toplevel(Widget_);
  if (!gtk_widget_is_toplevel(toplevel) || !gtk_widget_get_realized(toplevel)) return -1;
  return host::gtk::RunPopupMenu(toplevel, request);
}

host::TInputEvent TWidgetHost::MakeEvent(Kind kind) const {
  TInputEvent event;
  event.What = kind;
  event.Window = Window_;
  return event;
}

host::TInputEvent TWidgetHost::MakePointerEvent(Kind kind, double x, double y, guint state, guint32 time) const {
  TInputEvent event = MakeEvent(kind);
  event.X = host::gtk::DeviceCoordinate(x, Scale_);
  event.Y = host::gtk::DeviceCoordinate(y, Scale_);
  event.Shift = host::gtk::ShiftStateFromModifiers(state);
  event.TimeMs = time;
  return event;
}

void TWidgetHost::Deliver(const host::TInputEvent& event) {
  Run([&](host::TApplication&) {
    if (host::IDisplayClient* client = Display_.Client()) client->Deliver(event);
  });
}

gboolean TWidgetHost::Motion(const GdkEventMotion& motion) {
  Deliver(MakePointerEvent(Kind::PointerMove, motion.x, motion.y, motion.state, motion.time));
  return TRUE;
}

gboolean TWidgetHost::ButtonPress(const GdkEventButton& button) {
  // GDK adds double and triple press events after the plain ones; the framework tells
  // double clicks itself from the press times.
  if (button.type != GDK_BUTTON_PRESS) return TRUE;
  const std::optional<host::TMouseButton> which = MouseButton(button.button);
  if (!which) return FALSE;
  if (*which == host::TMouseButton::mbLeft && gtk_widget_get_can_focus(Widget_) && !gtk_widget_has_focus(Widget_))
    gtk_widget_grab_focus(Widget_);
  TInputEvent event = MakePointerEvent(Kind::ButtonDown, button.x, button.y, button.state, button.time);
  event.Button = *which;
  Deliver(event);
  return TRUE;
}

gboolean TWidgetHost::ButtonRelease(const GdkEventButton& button) {
  const std::optional<host::TMouseButton> which = MouseButton(button.button);
  if (!which) return FALSE;
  TInputEvent event = MakePointerEvent(Kind::ButtonUp, button.x, button.y, button.state, button.time);
  event.Button = *which;
  // The mask holds the buttons down before the event: the released one no longer counts.
  event.Shift.Exclude(ButtonFlag(*which));
  Deliver(event);
  return TRUE;
}

gboolean TWidgetHost::Scroll(const GdkEventScroll& scroll) {
  TInputEvent event = MakePointerEvent(Kind::Wheel, scroll.x, scroll.y, scroll.state, scroll.time);
  switch (scroll.direction) {
    case GDK_SCROLL_UP: event.WheelDelta = WheelStep; break;
    case GDK_SCROLL_DOWN: event.WheelDelta = -WheelStep; break;
    case GDK_SCROLL_SMOOTH: event.WheelDelta = static_cast<int>(std::lround(-scroll.delta_y * WheelStep)); break;
    default: return FALSE;
  }
  if (event.WheelDelta != 0) Deliver(event);
  return FALSE;  // scrolled containers around the widget still scroll
}

gboolean TWidgetHost::Enter(const GdkEventCrossing& crossing) {
  // The end of a grab (a menu closing) is no move: the controls keep their look until the
  // pointer really moves.
  if (crossing.mode == GDK_CROSSING_UNGRAB || crossing.mode == GDK_CROSSING_GTK_UNGRAB) return FALSE;
  Deliver(MakePointerEvent(Kind::PointerMove, crossing.x, crossing.y, crossing.state, crossing.time));
  return FALSE;
}

gboolean TWidgetHost::Leave(const GdkEventCrossing& crossing) {
  if (crossing.mode == GDK_CROSSING_GRAB || crossing.mode == GDK_CROSSING_GTK_GRAB ||
      crossing.detail == GDK_NOTIFY_INFERIOR)
    return FALSE;
  TInputEvent event = MakeEvent(Kind::PointerLeave);
  event.TimeMs = crossing.time;
  Deliver(event);
  return FALSE;
}

gboolean TWidgetHost::Key(const GdkEventKey& key, bool pressed) {
  if (!KeepsFocusKeys_ && MovesFocus(key.keyval)) return FALSE;
  const std::optional<host::gtk::TMappedKey> mapped = host::gtk::VirtualKeyFromKeyval(key.keyval);
  if (!mapped) return FALSE;
  TInputEvent event = MakeEvent(pressed ? Kind::KeyDown : Kind::KeyUp);
  event.Key = mapped->Key;
  event.Shift = host::gtk::KeyEventShiftState(key.state, *mapped, pressed);
  event.TimeMs = key.time;
  Deliver(event);
  return KeepsFocusKeys_ || Activates(key.keyval) ? TRUE : FALSE;
}

void TWidgetHost::FocusChanged(bool in) { Deliver(MakeEvent(in ? Kind::Activate : Kind::Deactivate)); }

}  // namespace glass::gtk
