// The tooltip window: a pop-up of the theme's "tooltip" kind holding a wrapping label, placed
// under the pointer like the toolkit's own tooltips and known to readers as a tool tip.
#include "toolkits/gtk3/display/GtkTooltip.h"

#include <algorithm>
#include <string>

namespace host::gtk {
namespace {

// A window styled as the theme styles tooltips; the type macros want GObject's names.
struct GlassTooltipWindow {
  GtkWindow Parent;
};
struct GlassTooltipWindowClass {
  GtkWindowClass ParentClass;
};

GType glass_tooltip_window_get_type();
G_DEFINE_TYPE(GlassTooltipWindow, glass_tooltip_window, GTK_TYPE_WINDOW)

void glass_tooltip_window_class_init(GlassTooltipWindowClass* klass) {
  gtk_widget_class_set_css_name(GTK_WIDGET_CLASS(klass), "tooltip");
}

void glass_tooltip_window_init(GlassTooltipWindow*) {}

// Room between the pointer and the tooltip beneath or above it.
constexpr int PointerGap = 4;
// The label wraps beyond this many characters, as the toolkit's tooltips do.
constexpr int MaxWidthChars = 70;

}  // namespace

void TTooltip::Create() {
  Window_ = TOwnedWidget(GTK_WIDGET(g_object_new(glass_tooltip_window_get_type(), "type", GTK_WINDOW_POPUP, nullptr)));
  GtkWindow* window = GTK_WINDOW(Window_.Get());
  gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_TOOLTIP);
  gtk_window_set_resizable(window, FALSE);
  gtk_style_context_add_class(gtk_widget_get_style_context(Window_.Get()), GTK_STYLE_CLASS_BACKGROUND);
  Label_ = gtk_label_new(nullptr);
  gtk_label_set_line_wrap(GTK_LABEL(Label_), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(Label_), MaxWidthChars);
  gtk_container_add(GTK_CONTAINER(window), Label_);
  gtk_widget_show(Label_);
  atk_object_set_role(gtk_widget_get_accessible(Window_.Get()), ATK_ROLE_TOOL_TIP);
}

void TTooltip::Show(GtkWindow* owner, std::string_view text, gfx::TPoint pointer) {
  if (Window_.Get() == nullptr) Create();
  GtkWidget* widget = Window_.Get();
  GtkWindow* window = GTK_WINDOW(widget);
  const std::string shown(text);
  gtk_label_set_text(GTK_LABEL(Label_), shown.c_str());
  gtk_window_set_title(window, shown.c_str());
  atk_object_set_name(gtk_widget_get_accessible(widget), shown.c_str());
  if (owner) {
    gtk_window_set_transient_for(window, owner);
    gtk_window_set_screen(window, gtk_window_get_screen(owner));
  }

  // Under the pointer's cursor, centred on it, inside the work area of its monitor; above
  // the pointer when there is no room below.
  gtk_window_resize(window, 1, 1);
  GtkRequisition size{};
  gtk_widget_get_preferred_size(widget, nullptr, &size);
  GdkDisplay* display = gtk_widget_get_display(widget);
  GdkRectangle area{0, 0, 0, 0};
  if (GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, pointer.X, pointer.Y))
    gdk_monitor_get_workarea(monitor, &area);
  const int cursor = static_cast<int>(gdk_display_get_default_cursor_size(display));
  int x = pointer.X - size.width / 2;
  int y = pointer.Y + cursor + PointerGap;
  if (area.width > 0 && area.height > 0) {
    if (y + size.height > area.y + area.height) y = pointer.Y - size.height - PointerGap;
    x = std::clamp(x, area.x, std::max(area.x, area.x + area.width - size.width));
    y = std::max(y, area.y);
  }
  gtk_window_move(window, x, y);
  gtk_widget_show(widget);
}

void TTooltip::Hide() {
  if (Window_.Get()) gtk_widget_hide(Window_.Get());
}

bool TTooltip::Visible() const { return Window_.Get() && gtk_widget_get_visible(Window_.Get()); }

}  // namespace host::gtk
