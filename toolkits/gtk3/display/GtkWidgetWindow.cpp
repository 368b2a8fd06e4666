#include "toolkits/gtk3/display/GtkWidgetWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "toolkits/gtk3/display/GtkDisplay.h"
#include "toolkits/gtk3/display/GtkInput.h"
#include "toolkits/gtk3/display/GtkPopupMenu.h"
#include "toolkits/gdk/GdkScale.h"
#include "toolkits/gdk/GdkKeys.h"

namespace host::gtk {
namespace {

using gdkkeys::Activates;
using gdkkeys::MovesFocus;

// Asks GTK to draw area (logical pixels of the widget) again. GTK takes the area in the
// coordinates of the window the widget draws on, where a windowless widget's own start at its
// allocation's corner.
void QueueDrawArea(GtkWidget* widget, const gfx::TRect& area) {
  GtkAllocation allocation{};
  if (!gtk_widget_get_has_window(widget)) gtk_widget_get_allocation(widget, &allocation);
  gtk_widget_queue_draw_area(widget, allocation.x + area.Left, allocation.y + area.Top, area.Width(), area.Height());
}

// What the widget's ancestors paint beneath it as their backgrounds (the window's first), then
// content over them: for a draw inside one of GTK's offscreen compositions, which holds only
// what the composed part drew, when the widget never drew into the window before.
void PaintAncestorsBeneath(GtkWidget* widget, cairo_surface_t* content, int scale) {
  const int width = cairo_image_surface_get_width(content), height = cairo_image_surface_get_height(content);
  const TCairoSurfacePtr composed(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  cairo_surface_set_device_scale(composed.get(), scale, scale);
  {
    const TCairoPtr cr(cairo_create(composed.get()));
    std::vector<GtkWidget*> ancestors;
    for (GtkWidget* up = gtk_widget_get_parent(widget); up != nullptr; up = gtk_widget_get_parent(up))
      ancestors.insert(ancestors.begin(), up);
    for (GtkWidget* ancestor : ancestors) {
      int x = 0, y = 0;
      if (!gtk_widget_translate_coordinates(widget, ancestor, 0, 0, &x, &y)) continue;
      cairo_save(cr.get());
      cairo_translate(cr.get(), -x, -y);
      gtk_render_background(gtk_widget_get_style_context(ancestor), cr.get(), 0, 0,
                            gtk_widget_get_allocated_width(ancestor), gtk_widget_get_allocated_height(ancestor));
      cairo_restore(cr.get());
    }
    // The composed part over them, pixel for pixel.
    cairo_surface_set_device_scale(content, 1, 1);
    cairo_surface_set_device_scale(composed.get(), 1, 1);
    cairo_set_source_surface(cr.get(), content, 0, 0);
    cairo_paint(cr.get());
  }
  cairo_surface_flush(composed.get());
  // The result replaces content.
  {
    const TCairoPtr back(cairo_create(content));
    cairo_set_operator(back.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(back.get(), composed.get(), 0, 0);
    cairo_paint(back.get());
  }
  cairo_surface_flush(content);
  cairo_surface_set_device_scale(content, scale, scale);
}

}  // namespace

TWidgetWindow::TWidgetWindow(TGtkDisplay& display, GtkWidget* widget, TWindowHandle window)
    : Display_(display), Sink_(display.Sink()), Widget_(widget), Window_(window) {
  Scale_ = std::max(gtk_widget_get_scale_factor(widget), 1);
  Display_.Attach(Window_, *this);
}

TWidgetWindow::~TWidgetWindow() {
  Unrealize();
  Display_.Detach(Window_);
}

void TWidgetWindow::Run(const std::function<void()>& work) { Display_.RunFor(Window_, work); }

void TWidgetWindow::Realize() {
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

void TWidgetWindow::Unrealize() {
  if (InputWindow_ != nullptr) {
    gtk_widget_unregister_window(Widget_, InputWindow_);
    gdk_window_destroy(std::exchange(InputWindow_, nullptr));
  }
}

void TWidgetWindow::Map() {
  if (InputWindow_ != nullptr) gdk_window_show(InputWindow_);
}

void TWidgetWindow::Unmap() {
  if (InputWindow_ != nullptr) gdk_window_hide(InputWindow_);
}

void TWidgetWindow::SizeAllocate(const GtkAllocation& allocation) {
  // The form may take another size: what lies beneath is handed over anew.
  HandedOverWhole_ = false;
  if (InputWindow_ != nullptr)
    gdk_window_move_resize(InputWindow_, allocation.x, allocation.y, allocation.width, allocation.height);
  const int width = std::max(allocation.width, 1) * Scale_, height = std::max(allocation.height, 1) * Scale_;
  const std::optional<TWindowView> view = Sink_.View(Window_);
  if (!view || (width == view->ClientWidth && height == view->ClientHeight)) return;
  Deliver(ResizeEvent(Window_, width, height));
}

void TWidgetWindow::ScaleChanged(bool resolution) {
  const int scale = std::max(gtk_widget_get_scale_factor(Widget_), 1);
  if (scale == Scale_ && !resolution) return;
  Scale_ = scale;
  HandedOverWhole_ = false;
  Deliver(ScaleEvent(Window_, PixelsPerInch()));
  gtk_widget_queue_resize(Widget_);
}

std::optional<TWidgetWindow::TBeneathPixels> TWidgetWindow::DirectBeneath(cairo_t* cr, int width, int height) const {
  cairo_surface_t* target = cairo_get_group_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
  const cairo_format_t format = cairo_image_surface_get_format(target);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return std::nullopt;
  double scaleX = 0, scaleY = 0, offsetX = 0, offsetY = 0;
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  if (scaleX != Scale_ || scaleY != Scale_) return std::nullopt;
  // Only a context that is moved by whole pixels, neither turned nor scaled, maps the widget's
  // pixels one to one onto the image's.
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  if (matrix.xx != 1 || matrix.yy != 1 || matrix.xy != 0 || matrix.yx != 0) return std::nullopt;
  double x = 0, y = 0;
  cairo_user_to_device(cr, &x, &y);
  const double left = x * scaleX + offsetX, top = y * scaleY + offsetY;
  if (left != std::floor(left) || top != std::floor(top)) return std::nullopt;
  const int column = static_cast<int>(left), row = static_cast<int>(top);
  if (column < 0 || row < 0 || column + width > cairo_image_surface_get_width(target) ||
      row + height > cairo_image_surface_get_height(target))
    return std::nullopt;
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  if (data == nullptr) return std::nullopt;
  const int stride = cairo_image_surface_get_stride(target);
  return TBeneathPixels{data + static_cast<std::ptrdiff_t>(row) * stride + 4 * static_cast<std::ptrdiff_t>(column),
                        stride, format == CAIRO_FORMAT_ARGB32};
}

std::optional<TWidgetWindow::TBeneathPixels> TWidgetWindow::CopiedBeneath(cairo_t* cr, int width, int height) {
  if (!BeneathImage_ || cairo_image_surface_get_width(BeneathImage_.get()) != width ||
      cairo_image_surface_get_height(BeneathImage_.get()) != height)
    BeneathImage_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  cairo_surface_t* image = BeneathImage_.get();
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    BeneathImage_.reset();
    return std::nullopt;
  }
  cairo_surface_set_device_scale(image, Scale_, Scale_);
  // The widget's origin in the surface GTK composes the window in: the source surface's own
  // device offset and scale take it on to that surface's pixels.
  double x = 0, y = 0;
  cairo_user_to_device(cr, &x, &y);
  cairo_t* copy = cairo_create(image);
  cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(copy, cairo_get_group_target(cr), -x, -y);
  cairo_pattern_set_filter(cairo_get_source(copy), CAIRO_FILTER_NEAREST);
  cairo_paint(copy);
  cairo_destroy(copy);
  cairo_surface_flush(image);
  return TBeneathPixels{cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image), true};
}

bool TWidgetWindow::DrawnParts(cairo_t* cr, int width, int height) {
  std::vector<gfx::TRect>& drawn = DrawnBeneath_;
  drawn.clear();
  const gfx::TRect whole{0, 0, width, height};
  cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
  if (clip->status != CAIRO_STATUS_SUCCESS) {
    cairo_rectangle_list_destroy(clip);
    drawn.push_back(whole);
    return false;
  }
  bool wholePixels = true;
  for (int i = 0; i < clip->num_rectangles; ++i) {
    const cairo_rectangle_t& r = clip->rectangles[i];
    const double left = r.x * Scale_, top = r.y * Scale_, right = (r.x + r.width) * Scale_,
                 bottom = (r.y + r.height) * Scale_;
    wholePixels = wholePixels && left == std::floor(left) && top == std::floor(top) && right == std::floor(right) &&
                   bottom == std::floor(bottom);
    const gfx::TRect device{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                            static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))};
    if (const gfx::TRect part = gfx::Intersect(device, whole); !part.IsEmpty()) drawn.push_back(part);
  }
  cairo_rectangle_list_destroy(clip);
  return wholePixels;
}

void TWidgetWindow::TakeBeneath(cairo_t* cr, const std::optional<TBeneathPixels>& direct, int width, int height) {
  if (BeneathSize_ != gfx::TPoint{width, height}) HandedOverWhole_ = false;
  // GTK mostly draws into an image: what lies beneath is read where it is. Into any other
  // surface (a server-side one) it is copied out first.
  const std::optional<TBeneathPixels> source = direct ? direct : CopiedBeneath(cr, width, height);
  if (!source) return;
  const std::vector<gfx::TRect>& drawn = DrawnBeneath_;
  const gfx::TRect whole{0, 0, width, height};

  const unsigned char* data = source->Data;
  std::ptrdiff_t stride = source->Stride;
  const std::ptrdiff_t handedStride = 4 * static_cast<std::ptrdiff_t>(width);
  const auto rowOf = [&](const gfx::TRect& part, int row) { return data + row * stride + 4 * std::ptrdiff_t{part.Left}; };
  const auto handedRowOf = [&](const gfx::TRect& part, int row) {
    return HandedOver_.data() + row * handedStride + 4 * std::ptrdiff_t{part.Left};
  };
  // Once all of the widget's area was handed over, a draw whose pixels beneath are those last
  // handed over would change nothing: the form already holds them.
  if (HandedOverWhole_) {
    bool same = true;
    for (const gfx::TRect& part : drawn)
      for (int row = part.Top; same && row < part.Bottom; ++row)
        same = std::memcmp(rowOf(part, row), handedRowOf(part, row), 4 * static_cast<std::size_t>(part.Width())) == 0;
    if (same) return;
  }

  bool opaque = true;
  if (source->HasAlpha)
    for (const gfx::TRect& part : drawn)
      for (int row = part.Top; opaque && row < part.Bottom; ++row)
        for (int column = part.Left; opaque && column < part.Right; ++column)
          opaque = data[row * stride + 4 * column + 3] == 0xFF;
  // A surface that is not opaque where GTK draws beneath the widget is one of GTK's offscreen compositions
  // (a crossfade's group, a page's snapshot): what lies beneath is not in it, and what the
  // last draw into the window handed over stays the background. Before any such draw, the
  // ancestors' backgrounds stand for it, painted beneath a copy of what the composition holds
  // (GTK's own surface is not written).
  const bool known = BeneathTaken_ && BeneathSize_ == gfx::TPoint{width, height};
  if (!opaque && known) return;
  if (!opaque) {
    const std::optional<TBeneathPixels> copied = direct ? CopiedBeneath(cr, width, height) : source;
    if (!copied) return;
    PaintAncestorsBeneath(Widget_, BeneathImage_.get(), Scale_);
    data = copied->Data;
    stride = copied->Stride;
  }
  if (BeneathSize_ != gfx::TPoint{width, height}) HandedOver_.clear();
  BeneathTaken_ = opaque || BeneathTaken_;
  BeneathSize_ = gfx::TPoint{width, height};
  Beneath_.resize(static_cast<std::size_t>(width) * height);
  for (const gfx::TRect& part : drawn)
    for (int row = part.Top; row < part.Bottom; ++row) {
      const unsigned char* from = rowOf(part, row);
      gfx::TRGB24* to = Beneath_.data() + static_cast<std::size_t>(row) * width + part.Left;
      for (int column = 0; column < part.Width(); ++column) {
        std::uint32_t word;
        std::memcpy(&word, from + 4 * column, sizeof word);
        to[column] = gfx::TRGB24{static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                                 static_cast<std::uint8_t>(word >> 16)};
      }
    }
  const gfx::TPixelRows rows{reinterpret_cast<std::uint8_t*>(Beneath_.data()), static_cast<std::ptrdiff_t>(width) * 3,
                             width, height};
  OnBeneath(rows, drawn);
  // What the form holds now, in the surface's bytes, for the comparison of the next draw.
  HandedOver_.resize(static_cast<std::size_t>(handedStride) * height);
  for (const gfx::TRect& part : drawn) {
    for (int row = part.Top; row < part.Bottom; ++row)
      std::memcpy(handedRowOf(part, row), rowOf(part, row), 4 * static_cast<std::size_t>(part.Width()));
    if (part == whole) HandedOverWhole_ = true;
  }
}

void TWidgetWindow::Draw(cairo_t* cr) {
  GtkAllocation allocation;
  gtk_widget_get_allocation(Widget_, &allocation);
  const int width = std::max(allocation.width, 1) * Scale_, height = std::max(allocation.height, 1) * Scale_;
  const bool wholePixels = DrawnParts(cr, width, height);
  const std::optional<TBeneathPixels> direct = DirectBeneath(cr, width, height);
  Drawing_ = true;
  if (OnBeneath) TakeBeneath(cr, direct, width, height);
  if (OnDraw) OnDraw();
  Drawing_ = false;
  // Into an image at whole pixels the window's pixels are copied where GTK draws now, which
  // is what painting them would do; otherwise cairo paints them.
  cairo_surface_t* target = cairo_get_group_target(cr);
  if (direct && wholePixels) cairo_surface_flush(target);
  if (direct && wholePixels && Backing_.CopyInto(direct->Data, direct->Stride, DrawnBeneath_)) {
    cairo_surface_mark_dirty(target);
  } else {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, allocation.width, allocation.height);
    cairo_clip(cr);
    Backing_.Paint(cr);
    cairo_restore(cr);
  }
  // What the framework presented meanwhile beyond what GTK draws now shows in a later draw.
  if (PresentedWhileDrawing_.empty()) return;
  GdkRectangle clip;
  const bool clipped = gdk_cairo_get_clip_rectangle(cr, &clip);
  for (const gfx::TRect& rect : std::exchange(PresentedWhileDrawing_, {})) {
    const bool inside = !clipped || (rect.Left >= clip.x && rect.Top >= clip.y && rect.Right <= clip.x + clip.width &&
                                     rect.Bottom <= clip.y + clip.height);
    if (!inside) QueueDrawArea(Widget_, rect);
  }
}

void TWidgetWindow::Present(const gfx::TRegion& area, const gfx::TPixelRows& screen) {
  Backing_.Present(area, screen, Scale_, [this](const gfx::TRect* logical) {
    if (logical == nullptr) {
      if (Drawing_)
        PresentedWhileDrawing_.push_back(gfx::TRect{0, 0, gtk_widget_get_allocated_width(Widget_),
                                                    gtk_widget_get_allocated_height(Widget_)});
      else
        gtk_widget_queue_draw(Widget_);
    } else if (Drawing_) {
      PresentedWhileDrawing_.push_back(*logical);
    } else {
      QueueDrawArea(Widget_, *logical);
    }
  });
}

gfx::TPoint TWidgetWindow::ClientOriginOnScreen() const {
  GdkWindow* window = gtk_widget_get_window(Widget_);
  if (window == nullptr) return {};
  gint x = 0, y = 0;
  gdk_window_get_origin(window, &x, &y);
  GtkAllocation allocation;
  gtk_widget_get_allocation(Widget_, &allocation);
  // A windowless widget's allocation is relative to the window it draws on.
  return gfx::TPoint{(x + allocation.x) * Scale_, (y + allocation.y) * Scale_};
}

int TWidgetWindow::PixelsPerInch() const {
  GdkScreen* screen = gdk_screen_get_default();
  return ScreenPixelsPerInch(Scale_, screen ? gdk_screen_get_resolution(screen) : 96.0);
}

int TWidgetWindow::PopupMenu(const TPopupMenuRequest& request) {
  if (MenuHandler) return MenuHandler(request);
  GtkWidget* toplevel = gtk_widget_get_toplevel(Widget_);
  if (!gtk_widget_is_toplevel(toplevel) || !gtk_widget_get_realized(toplevel)) return -1;
  // The framework's screen points are device pixels; GTK places the menu in logical ones.
  TPopupMenuRequest logical = request;
  logical.ScreenPoint = LogicalPoint(request.ScreenPoint, Scale_);
  return RunPopupMenu(toplevel, logical);
}

void TWidgetWindow::ShowHint(const std::string& text) {
  // GTK shows the widget's tooltip in its own style and time; the hint becomes it.
  gtk_widget_set_tooltip_text(Widget_, text.c_str());
  gtk_widget_trigger_tooltip_query(Widget_);
}

void TWidgetWindow::HideHint() { gtk_widget_set_tooltip_text(Widget_, nullptr); }

void TWidgetWindow::Deliver(const TInputEvent& event) { Sink_.Deliver(event); }

gboolean TWidgetWindow::Input(const GdkEvent& event, bool keepKey) {
  if (event.type == GDK_KEY_PRESS || event.type == GDK_KEY_RELEASE) {
    const guint keyval = event.key.keyval;
    const bool kept = KeepsFocusKeys_ || keepKey;
    if (!kept && MovesFocus(keyval)) return FALSE;
    const TGdkTranslation key = TranslateEvent(event, Window_, Scale_);
    if (!key.Event) return FALSE;
    Deliver(*key.Event);
    return kept || Activates(keyval) ? TRUE : FALSE;
  }
  const TGdkTranslation translated = TranslateEvent(event, Window_, Scale_);
  if (!translated.Event) return translated.Stop;
  // A press of the left button takes the keyboard focus first, as GTK's buttons do.
  if (translated.Event->What == TInputEvent::Kind::ButtonDown && translated.Event->Button == TMouseButton::mbLeft &&
      gtk_widget_get_can_focus(Widget_) && !gtk_widget_has_focus(Widget_))
    gtk_widget_grab_focus(Widget_);
  const gboolean stop = translated.Stop;
  // The window may go while the framework handles the event: nothing of it is used after.
  Deliver(*translated.Event);
  return stop;
}

}  // namespace host::gtk
