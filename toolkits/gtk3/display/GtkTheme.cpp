/*
 * Reads the current GTK theme into opaque colours and tells its owner when desktop settings
 * change. ReadThemeRoles asks the style contexts of short-lived widgets for their colours and
 * flattens each over the colour it lies on, so backgrounds have to be worked out before the texts
 * on them. TDesktopSettingsWatch gathers notifications in Pending_ and passes them on in one idle
 * call, so a burst of changes reaches the callback together.
 */
#include "toolkits/gtk3/display/GtkTheme.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "toolkits/gtk3/display/GtkHandles.h"

namespace host::gtk {
namespace {

// Theme values outside 0..1 are clamped before scaling, so the result stays within 0..255.
int Channel(double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

// A theme colour laid over an opaque one.
gfx::TColor Over(const GdkRGBA& color, gfx::TColor under) {
  const double a = std::clamp(color.alpha, 0.0, 1.0);
  // Plain alpha blending: black at alpha 0.5 over white gives 0.5, which Channel rounds to 128. At
  // alpha 0 the lower colour comes back unchanged.
  const auto mix = [a](double top, int bottom) { return top * a + (bottom / 255.0) * (1 - a); };
  return gfx::RGB(Channel(mix(color.red, gfx::GetRValue(under))), Channel(mix(color.green, gfx::GetGValue(under))),
                  Channel(mix(color.blue, gfx::GetBValue(under))));
}

struct TStyleColors {
  GdkRGBA Background{};
  GdkRGBA Foreground{};
  GdkRGBA Border{};
};

// Reads a widget's three colours as they look in the given state. The state is set between save
// and restore, so the widget's own state is back in place on return.
TStyleColors ColorsOf(GtkWidget* widget, GtkStateFlags state) {
  GtkStyleContext* context = gtk_widget_get_style_context(widget);
  gtk_style_context_save(context);
  gtk_style_context_set_state(context, state);
  GdkRGBA* background = nullptr;
  GdkRGBA* foreground = nullptr;
  GdkRGBA* border = nullptr;
  // Each colour comes back as an allocated copy that the caller has to free, which the loop below
  // does.
  gtk_style_context_get(context, state, GTK_STYLE_PROPERTY_BACKGROUND_COLOR, &background, GTK_STYLE_PROPERTY_COLOR,
                        &foreground, "border-top-color", &border, nullptr);
  gtk_style_context_restore(context);
  TStyleColors colors;
  for (auto [from, to] : {std::pair{background, &colors.Background}, std::pair{foreground, &colors.Foreground},
                          std::pair{border, &colors.Border}}) {
    // A colour that was not delivered stays at zero alpha, so Over later yields just the colour
    // beneath it.
    if (from == nullptr) continue;
    *to = *from;
    gdk_rgba_free(from);
  }
  return colors;
}

// A style context for a CSS node path (one node a name, each with an optional class) under a
// parent context, for widgets GTK has no public class of (the tooltip window).
TGObjectPtr<GtkStyleContext> NodeContext(GtkStyleContext* parent, const char* name, const char* styleClass) {
  // The parent's path is copied because the append below would otherwise alter the path the parent
  // still uses.
  GtkWidgetPath* path = parent ? gtk_widget_path_copy(gtk_style_context_get_path(parent)) : gtk_widget_path_new();
  gtk_widget_path_append_type(path, G_TYPE_NONE);
  // Position -1 means the last element, the one just appended.
  gtk_widget_path_iter_set_object_name(path, -1, name);
  if (styleClass) gtk_widget_path_iter_add_class(path, -1, styleClass);
  TGObjectPtr<GtkStyleContext> context{gtk_style_context_new()};
  gtk_style_context_set_path(context.get(), path);
  // The context keeps its own hold on the path, so the reference taken here ends now.
  gtk_widget_path_unref(path);
  // The parent link lets inherited properties, such as the text colour, come down from the parent
  // node.
  if (parent) gtk_style_context_set_parent(context.get(), parent);
  return context;
}

// Gives transparent black when the property yields no value, which Over turns into the colour
// beneath.
GdkRGBA ContextColor(GtkStyleContext* context, const char* property) {
  GdkRGBA* value = nullptr;
  gtk_style_context_get(context, GTK_STATE_FLAG_NORMAL, property, &value, nullptr);
  GdkRGBA color{};
  if (value) {
    color = *value;
    gdk_rgba_free(value);
  }
  return color;
}

}  // namespace

TThemeRoles ReadThemeRoles() {
  // Stock widgets in a window that is never shown, made afresh so that every context
  // reflects the theme as it is now.
  TOwnedWidget window{gtk_offscreen_window_new()};
  // The containers take over the floating references of the widgets put into them, so only the
  // window and the menu need an owner here.
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(window.Get()), box);
  GtkWidget* button = gtk_button_new_with_label("x");
  GtkWidget* entry = gtk_entry_new();
  GtkWidget* label = gtk_label_new("x");
  GtkWidget* tree = gtk_tree_view_new();
  for (GtkWidget* widget : {button, entry, label, tree}) gtk_container_add(GTK_CONTAINER(box), widget);
  TOwnedWidget menu{gtk_menu_new()};
  GtkWidget* item = gtk_menu_item_new_with_label("x");
  gtk_menu_shell_append(GTK_MENU_SHELL(menu.Get()), item);

  TThemeRoles roles;
  const TStyleColors windowColors = ColorsOf(window.Get(), GTK_STATE_FLAG_NORMAL);
  // The window background may itself be see-through, so it is laid over white first; this opaque
  // face is then the base for the other roles.
  const gfx::TColor face = Over(windowColors.Background, gfx::clWhite);
  roles.WindowBackground = face;
  const TStyleColors buttonColors = ColorsOf(button, GTK_STATE_FLAG_NORMAL);
  roles.ButtonBorder = Over(buttonColors.Border, face);
  // The text colour is read from the label inside the button, since a theme can style that node
  // apart from the button.
  roles.ButtonText = Over(ColorsOf(gtk_bin_get_child(GTK_BIN(button)), GTK_STATE_FLAG_NORMAL).Foreground, face);
  const TStyleColors view = ColorsOf(entry, GTK_STATE_FLAG_NORMAL);
  roles.ViewBackground = Over(view.Background, face);
  // Text is flattened over its own background, not over the face, so a half-transparent text
  // colour blends with what is really behind it.
  roles.ViewText = Over(view.Foreground, roles.ViewBackground);
  // The tree view stands in for selected rows: its selected state supplies both colours of the
  // pair.
  const TStyleColors selected = ColorsOf(tree, GTK_STATE_FLAG_SELECTED);
  roles.SelectedBackground = Over(selected.Background, roles.ViewBackground);
  roles.SelectedText = Over(selected.Foreground, roles.SelectedBackground);
  roles.InsensitiveText = Over(ColorsOf(label, GTK_STATE_FLAG_INSENSITIVE).Foreground, face);

  const TGObjectPtr<GtkStyleContext> tooltip = NodeContext(nullptr, "tooltip", "background");
  // A context built by hand belongs to no widget, so it is given the screen whose style providers
  // it should use.
  gtk_style_context_set_screen(tooltip.get(), gtk_widget_get_screen(window.Get()));
  roles.TooltipBackground = Over(ContextColor(tooltip.get(), GTK_STYLE_PROPERTY_BACKGROUND_COLOR), face);
  const TGObjectPtr<GtkStyleContext> tooltipLabel = NodeContext(tooltip.get(), "label", nullptr);
  roles.TooltipText = Over(ContextColor(tooltipLabel.get(), GTK_STYLE_PROPERTY_COLOR), roles.TooltipBackground);

  roles.MenuBackground = Over(ColorsOf(menu.Get(), GTK_STATE_FLAG_NORMAL).Background, face);
  roles.MenuText = Over(ColorsOf(gtk_bin_get_child(GTK_BIN(item)), GTK_STATE_FLAG_NORMAL).Foreground,
                        roles.MenuBackground);
  // GTK marks the menu item under the pointer or keyboard selection with the prelight state, not
  // the selected one.
  roles.MenuSelectedBackground = Over(ColorsOf(item, GTK_STATE_FLAG_PRELIGHT).Background, roles.MenuBackground);
  return roles;
}

// Answers false when there are no settings or the property does not exist; the class is asked
// first because reading an unknown property makes GObject print a warning.
bool AcceleratorsOnlyWithAlt() {
  GtkSettings* settings = gtk_settings_get_default();
  if (settings == nullptr ||
      g_object_class_find_property(G_OBJECT_GET_CLASS(settings), "gtk-auto-mnemonics") == nullptr)
    return false;
  gboolean automatic = FALSE;
  g_object_get(settings, "gtk-auto-mnemonics", &automatic, nullptr);
  return automatic != FALSE;
}

bool AnimationsEnabled() {
  GtkSettings* settings = gtk_settings_get_default();
  // Without settings, animations count as enabled, the same value the variable below starts with.
  if (settings == nullptr) return true;
  gboolean enabled = TRUE;
  g_object_get(settings, "gtk-enable-animations", &enabled, nullptr);
  return enabled != FALSE;
}

// Either object can be null when there is no display, and is then simply not watched. The handlers
// get the bare this pointer, so the watch has to stay at one address while connected.
TDesktopSettingsWatch::TDesktopSettingsWatch(std::function<void(const TChanges&)> changed)
    : Changed_(std::move(changed)), Settings_(gtk_settings_get_default()), Screen_(gdk_screen_get_default()) {
  if (Settings_) {
    for (const char* signal : {"notify::gtk-theme-name", "notify::gtk-application-prefer-dark-theme",
                               "notify::gtk-auto-mnemonics", "notify::gtk-enable-animations"})
      g_signal_connect(Settings_, signal, G_CALLBACK(OnSettingNotify), this);
  }
  if (Screen_) g_signal_connect(Screen_, "notify::resolution", G_CALLBACK(OnSettingNotify), this);
}

// The settings and the screen can outlive the watch, so its handlers and any queued idle call are
// removed before the pointer they carry goes stale.
TDesktopSettingsWatch::~TDesktopSettingsWatch() {
  if (Settings_) g_signal_handlers_disconnect_by_data(Settings_, this);
  if (Screen_) g_signal_handlers_disconnect_by_data(Screen_, this);
  if (Idle_ != 0) g_source_remove(Idle_);
}

// Records which kind of change came in; both theme properties fall to the last branch. An idle
// call already queued is reused, so a theme and a resolution change in one burst arrive as one
// TChanges with both flags set.
void TDesktopSettingsWatch::OnSettingNotify(GObject*, GParamSpec* property, gpointer self) {
  auto& watch = *static_cast<TDesktopSettingsWatch*>(self);
  const char* name = g_param_spec_get_name(property);
  if (std::strcmp(name, "gtk-auto-mnemonics") == 0)
    watch.Pending_.Accelerators = true;
  else if (std::strcmp(name, "resolution") == 0)
    watch.Pending_.Resolution = true;
  else if (std::strcmp(name, "gtk-enable-animations") == 0)
    watch.Pending_.Animations = true;
  else
    watch.Pending_.Theme = true;
  // GTK loads a new theme in its own handler of the same notification; the colours are read
  // once the loop is idle again, when every style context has taken it in.
  if (watch.Idle_ == 0) watch.Idle_ = g_idle_add(&TDesktopSettingsWatch::OnIdle, self);
}

gboolean TDesktopSettingsWatch::OnIdle(gpointer self) {
  auto& watch = *static_cast<TDesktopSettingsWatch*>(self);
  // The id and the pending flags are reset before the callback runs, so a setting that changes
  // during it queues a new idle call and is not lost.
  watch.Idle_ = 0;
  const TChanges changes = std::exchange(watch.Pending_, TChanges{});
  watch.Changed_(changes);
  return G_SOURCE_REMOVE;
}

}  // namespace host::gtk
