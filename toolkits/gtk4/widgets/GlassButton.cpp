// GlassButton: a glass button on a form of its own that fills the widget. GTK gives it focus,
// mnemonics, actions and its size; the control draws, and takes pointer and keys through the
// widget window's event controllers.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <optional>
#include <utility>
#include <vector>

#include "controls/glassbutton/luGlassButton.h"
#include "host/drawing/ImgList.h"
#include "toolkits/gdk/GlyphStrip.h"
#include "toolkits/gobject/GlassHandles.h"
#include "toolkits/gobject/GlassProperties.h"
#include "toolkits/gtk4/widgets/WidgetHost.h"
#include "toolkits/gtk4/widgets/glass-gtk4.h"
#include "toolkits/hosting/HostedForm.h"
#include "toolkits/hosting/ReadableText.h"

namespace {

using glass::gtk4::TWidgetHost;
using glass::gtk4::TWidgetRuntime;

enum {
  PROP_0,
  PROP_MENU_MODEL,
  PROP_ICON_NAME,
  PROP_WIDTH,
  PROP_HEIGHT,
  PROP_ACTION_NAME,
  PROP_ACTION_TARGET,
  PROP_FONT,
  PROP_FIRST_PUBLISHED,
};

enum { SIGNAL_CLICKED, SIGNAL_ACTIVATE, SIGNAL_COUNT };
guint Signals[SIGNAL_COUNT];

// Filled once by class_init.
glass::gobject::TPublishedProperties Published;

// Properties the widget has through GTK already (visibility, sensitivity, focus, tooltip,
// its place and size), that the form keeps to itself, or that are other objects.
constexpr std::string_view Skipped[] = {"Align", "Anchors", "AutoSize", "Enabled", "Height", "Hint",
                                        "Left", "ParentFont", "ShowHint", "TabOrder", "TabStop",
                                        "Top", "Visible", "Width"};

struct TButtonState {
  std::unique_ptr<glass::hosting::THostedForm> Hosted;
  std::unique_ptr<TWidgetHost> Host;
  lu::TluGlassButton* Button = nullptr;  // on the hosted form
  host::TPopupMenu* DropDown = nullptr;  // stands for the menu model on the form
  host::TImageList* Glyphs = nullptr;    // on the hosted form
  glass::gobject::TGObjectRef<GMenuModel> MenuModel;
  std::string IconName;
  std::string Font;  // a Pango font description the program gave, or empty: the theme's
  int Width = 75, Height = 25;  // logical pixels
  std::string ActionName;
  glass::gobject::TVariantRef ActionTarget;
  GtkShortcutController* Mnemonics = nullptr;  // owned by the widget
  // A stock button, never shown, on the same action: GTK tells it when the action's enabled
  // state changes, and the widget's sensitivity follows its own as a stock button's does.
  GtkWidget* ActionProxy = nullptr;
  gulong ActionProxyHandler = 0;
  guint KeyActivation = 0;              // the timeout of a key press under way
  std::uint32_t ActivationTime = 0;     // its press
  guint ActivationKeyval = 0;           // its key
  bool ReleaseAfterActivation = false;  // the timeout ended it; its key is still down
  // The caption's own colour while a dark style's text colour stands in for it.
  std::optional<gfx::TColor> OwnCaptionColor;
  GtkWidget* Popover = nullptr;  // the menu model's, a child of the widget once shown
  GtkWindow* MnemonicWindow = nullptr;  // the window whose mnemonic visibility is followed
  gulong MnemonicWindowHandler = 0;
  // What assistive technology was told last.
  std::string AccessibleLabel;
  int AccessibleFlags = -1;
};

}  // namespace

struct _GlassButton {
  GtkWidget parent_instance;
};
using GlassButtonPrivate = TButtonState;

static void glass_button_actionable_init(GtkActionableInterface* iface);

G_DEFINE_TYPE_WITH_CODE(GlassButton, glass_button, GTK_TYPE_WIDGET,
                        G_ADD_PRIVATE(GlassButton)
                        G_IMPLEMENT_INTERFACE(GTK_TYPE_ACTIONABLE, glass_button_actionable_init))

namespace {

TButtonState& StateOf(gpointer self) {
  return *static_cast<TButtonState*>(glass_button_get_instance_private(GLASS_BUTTON(self)));
}

void Repaint(TButtonState& state) { state.Host->Repaint(); }

// What assistive technology reads: the caption without its mnemonic marker, and the states.
// (Told again only when it changed: each update is an event on the accessibility bus.)
void UpdateAccessible(GlassButton* self) {
  TButtonState& state = StateOf(self);
  std::string label;
  const std::string& caption = state.Button->Caption();
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    label += caption[i];
  }
  if (label != state.AccessibleLabel) {
    state.AccessibleLabel = label;
    gtk_accessible_update_property(GTK_ACCESSIBLE(self), GTK_ACCESSIBLE_PROPERTY_LABEL, label.c_str(), -1);
  }
  const bool disabled = !gtk_widget_is_sensitive(GTK_WIDGET(self));
  const bool pressed = state.Button->Down();
  const bool popup = static_cast<bool>(state.MenuModel) || state.Button->DropDownMenu() != nullptr;
  const int flags = (disabled ? 1 : 0) | (pressed ? 2 : 0) | (popup ? 4 : 0);
  if (flags == state.AccessibleFlags) return;
  state.AccessibleFlags = flags;
  gtk_accessible_update_state(GTK_ACCESSIBLE(self), GTK_ACCESSIBLE_STATE_DISABLED, disabled, GTK_ACCESSIBLE_STATE_PRESSED,
                              pressed ? GTK_ACCESSIBLE_TRISTATE_TRUE : GTK_ACCESSIBLE_TRISTATE_FALSE, -1);
  if (popup)
    gtk_accessible_update_property(GTK_ACCESSIBLE(self), GTK_ACCESSIBLE_PROPERTY_HAS_POPUP, TRUE, -1);
  else
    gtk_accessible_reset_property(GTK_ACCESSIBLE(self), GTK_ACCESSIBLE_PROPERTY_HAS_POPUP);
}

// The caption's accelerator as GTK's mnemonic: the window's mnemonic modifier with that key
// activates the button.
void UpdateMnemonic(GlassButton* self) {
  TButtonState& state = StateOf(self);
  GListModel* shortcuts = G_LIST_MODEL(state.Mnemonics);
  while (g_list_model_get_n_items(shortcuts) > 0) {
    auto* shortcut = static_cast<GtkShortcut*>(g_list_model_get_item(shortcuts, 0));
    gtk_shortcut_controller_remove_shortcut(state.Mnemonics, shortcut);
    g_object_unref(shortcut);
  }
  const std::optional<std::uint16_t> key = glass::hosting::CaptionAccelerator(state.Button->Caption());
  if (!key) return;
  const guint keyval = gdk_keyval_to_lower(gdk_unicode_to_keyval(*key));
  gtk_shortcut_controller_add_shortcut(
      state.Mnemonics, gtk_shortcut_new(gtk_mnemonic_trigger_new(keyval), GTK_SHORTCUT_ACTION(g_object_ref(gtk_mnemonic_action_get()))));
}

void SyncActionSensitivity(GtkWidget* proxy, GParamSpec*, gpointer self) {
  gtk_widget_set_sensitive(GTK_WIDGET(self), gtk_widget_get_sensitive(proxy));
}

void DropActionProxy(GlassButton* self, bool restoreSensitivity) {
  TButtonState& state = StateOf(self);
  if (state.ActionProxy == nullptr) return;
  g_signal_handler_disconnect(state.ActionProxy, state.ActionProxyHandler);
  const bool heldInsensitive = !gtk_widget_get_sensitive(state.ActionProxy);
  gtk_widget_unparent(std::exchange(state.ActionProxy, nullptr));
  // Without an action the button is sensitive again, as a stock button's last action left it.
  if (heldInsensitive && restoreSensitivity) gtk_widget_set_sensitive(GTK_WIDGET(self), TRUE);
}

// The action proxy follows the button's action name and target.
void UpdateActionProxy(GlassButton* self) {
  TButtonState& state = StateOf(self);
  if (state.ActionName.empty()) {
    DropActionProxy(self, true);
    return;
  }
  if (state.ActionProxy == nullptr) {
    state.ActionProxy = gtk_button_new();
    gtk_widget_set_visible(state.ActionProxy, FALSE);
    gtk_widget_set_parent(state.ActionProxy, GTK_WIDGET(self));
    state.ActionProxyHandler =
        g_signal_connect(state.ActionProxy, "notify::sensitive", G_CALLBACK(SyncActionSensitivity), self);
  }
  gtk_actionable_set_action_target_value(GTK_ACTIONABLE(state.ActionProxy), state.ActionTarget.Get());
  gtk_actionable_set_action_name(GTK_ACTIONABLE(state.ActionProxy), state.ActionName.c_str());
  SyncActionSensitivity(state.ActionProxy, nullptr, self);
}

bool MnemonicsVisible(const TButtonState& state) {
  gboolean visible = FALSE;
  if (state.MnemonicWindow != nullptr) g_object_get(state.MnemonicWindow, "mnemonics-visible", &visible, nullptr);
  return visible;
}

void OnMnemonicsVisible(GObject*, GParamSpec*, gpointer self) {
  TButtonState& state = StateOf(self);
  state.Host->Run([&](host::TApplication&) { state.Host->Form().InvalidateControls(); });
  Repaint(state);
}

// The caption's underline shows while the window shows its mnemonics (Alt held), as a stock
// label's does.
void FollowMnemonicWindow(GlassButton* self, GtkWindow* window) {
  TButtonState& state = StateOf(self);
  if (window == state.MnemonicWindow) return;
  if (state.MnemonicWindow != nullptr) {
    g_signal_handler_disconnect(state.MnemonicWindow, state.MnemonicWindowHandler);
    g_object_remove_weak_pointer(G_OBJECT(state.MnemonicWindow), reinterpret_cast<gpointer*>(&state.MnemonicWindow));
  }
  state.MnemonicWindow = window;
  if (window != nullptr) {
    g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&state.MnemonicWindow));
    state.MnemonicWindowHandler =
        g_signal_connect(window, "notify::mnemonics-visible", G_CALLBACK(OnMnemonicsVisible), self);
  }
  OnMnemonicsVisible(nullptr, nullptr, self);
}

// A strip of glyphs side by side (or one icon) becomes the button's image list, at its
// logical size: the form scales it to the screen's.
void SetGlyphStrip(GlassButton* self, GdkPixbuf* strip) {
  TButtonState& state = StateOf(self);
  state.Host->Run([&](host::TApplication&) {
    if (strip == nullptr) {
      state.Button->SetImages(nullptr);
      if (state.Glyphs != nullptr) host::TComponent::Free(std::exchange(state.Glyphs, nullptr));
      return;
    }
    const host::gdkpixbuf::TGlyphStrip glyphs = host::gdkpixbuf::ReadGlyphStrip(strip, 0);
    if (state.Glyphs == nullptr) state.Glyphs = host::TComponent::Create<host::TImageList>(&state.Host->Form());
    state.Glyphs->Clear();
    state.Glyphs->SetWidth(glyphs.GlyphWidth);
    state.Glyphs->SetHeight(std::max(glyphs.Height, 1));
    state.Glyphs->AddStrip(glyphs.Width, glyphs.Height, glyphs.Rgba);
    state.Button->SetImages(state.Glyphs);
  });
  Repaint(state);
}

// The themed icon at 16 logical pixels, whatever the scale: the form draws it at the screen's.
void LoadIcon(GlassButton* self) {
  TButtonState& state = StateOf(self);
  if (state.IconName.empty()) {
    SetGlyphStrip(self, nullptr);
    return;
  }
  constexpr int size = 16;
  GtkWidget* widget = GTK_WIDGET(self);
  GtkIconTheme* theme = gtk_icon_theme_get_for_display(gtk_widget_get_display(widget));
  if (!gtk_icon_theme_has_icon(theme, state.IconName.c_str())) {
    g_warning("GlassButton: no icon '%s' in the icon theme", state.IconName.c_str());
    SetGlyphStrip(self, nullptr);
    return;
  }
  GtkIconPaintable* icon = gtk_icon_theme_lookup_icon(theme, state.IconName.c_str(), nullptr, size, 1,
                                                      gtk_widget_get_direction(widget), GTK_ICON_LOOKUP_FORCE_REGULAR);
  GFile* file = gtk_icon_paintable_get_file(icon);
  GError* error = nullptr;
  GFileInputStream* stream = file != nullptr ? g_file_read(file, nullptr, &error) : nullptr;
  GdkPixbuf* pixbuf = stream != nullptr ? gdk_pixbuf_new_from_stream_at_scale(G_INPUT_STREAM(stream), size, size, TRUE,
                                                                               nullptr, &error)
                                        : nullptr;
  if (pixbuf == nullptr)
    g_warning("GlassButton: the icon '%s' does not load: %s", state.IconName.c_str(),
              error != nullptr ? error->message : "no file");
  SetGlyphStrip(self, pixbuf);
  g_clear_error(&error);
  if (pixbuf != nullptr) g_object_unref(pixbuf);
  if (stream != nullptr) g_object_unref(stream);
  if (file != nullptr) g_object_unref(file);
  g_object_unref(icon);
}

void ActivateAction(GlassButton* self) {
  TButtonState& state = StateOf(self);
  if (state.ActionName.empty()) return;
  gtk_widget_activate_action_variant(GTK_WIDGET(self), state.ActionName.c_str(), state.ActionTarget.Get());
}

// The drop-down part shows the menu model in a GtkPopoverMenu under the button, and waits for
// it to close as the framework's menus do.
// The popover stays the button's child while the model does, as a stock menu button keeps its
// own (one taken away at once after it closed leaves GTK's tooltip looking at its surface).
void DropPopover(TButtonState& state) {
  if (state.Popover != nullptr) gtk_widget_unparent(std::exchange(state.Popover, nullptr));
}

int ShowMenuModel(GlassButton* self) {
  TButtonState& state = StateOf(self);
  if (!state.MenuModel) return -1;
  if (state.Popover == nullptr) {
    state.Popover = gtk_popover_menu_new_from_model(state.MenuModel.Get());
    gtk_widget_set_parent(state.Popover, GTK_WIDGET(self));
  }
  // Both live on until the menu is done, whatever a handler does to them meanwhile.
  glass::gobject::TGObjectRef<GtkWidget> keepSelf, popover;
  keepSelf.Reset(GTK_WIDGET(self));
  popover.Reset(state.Popover);
  gtk_popover_set_position(GTK_POPOVER(popover.Get()), GTK_POS_BOTTOM);
  // The popover's menu reads as the button does; GTK places it by absolute sides (start the
  // left edge), so right to left the button's alignment is mirrored.
  gtk_widget_set_direction(popover.Get(), gtk_widget_get_direction(GTK_WIDGET(self)));
  const host::TPopupAlignment alignment = state.Button->ShownDropDownAlignment();
  gtk_widget_set_halign(popover.Get(), alignment == host::TPopupAlignment::paLeft    ? GTK_ALIGN_START
                                       : alignment == host::TPopupAlignment::paRight ? GTK_ALIGN_END
                                                                                     : GTK_ALIGN_FILL);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  const gulong closed = g_signal_connect_swapped(popover.Get(), "closed", G_CALLBACK(g_main_loop_quit), loop);
  gtk_popover_popup(GTK_POPOVER(popover.Get()));
  if (gtk_widget_get_visible(popover.Get())) g_main_loop_run(loop);
  g_signal_handler_disconnect(popover.Get(), closed);
  g_main_loop_unref(loop);
  return -1;
}

void SetMenuModel(GlassButton* self, GMenuModel* model) {
  TButtonState& state = StateOf(self);
  if (model == state.MenuModel.Get()) return;
  state.MenuModel.Reset(model);
  DropPopover(state);
  state.Host->Run([&](host::TApplication&) {
    if (model != nullptr && state.DropDown == nullptr) {
      state.DropDown = host::TComponent::Create<host::TPopupMenu>(&state.Host->Form());
      state.Button->SetDropDownMenu(state.DropDown);
    } else if (model == nullptr && state.DropDown != nullptr) {
      state.Button->SetDropDownMenu(nullptr);
      host::TComponent::Free(std::exchange(state.DropDown, nullptr));
    }
  });
  Repaint(state);
  UpdateAccessible(self);
  g_object_notify(G_OBJECT(self), "menu-model");
}

// The font the caption is drawn in: the program's, or the theme's for the widget.
PangoFontDescription* CaptionFont(GlassButton* self) {
  const TButtonState& state = StateOf(self);
  if (!state.Font.empty()) return pango_font_description_from_string(state.Font.c_str());
  PangoContext* context = gtk_widget_get_pango_context(GTK_WIDGET(self));
  const PangoFontDescription* font = context ? pango_context_get_font_description(context) : nullptr;
  return font ? pango_font_description_copy(font) : pango_font_description_from_string("Sans 10");
}

// The caption font goes to the button; the form scales it with the screen from then on.
void ApplyFont(GlassButton* self) {
  TButtonState& state = StateOf(self);
  PangoFontDescription* font = CaptionFont(self);
  const char* family = pango_font_description_get_family(font);
  const double size = pango_font_description_get_size(font) / static_cast<double>(PANGO_SCALE);
  const bool absolute = pango_font_description_get_size_is_absolute(font);
  host::TFontStyles style;
  if (pango_font_description_get_weight(font) >= PANGO_WEIGHT_SEMIBOLD) style.Include(host::TFontStyle::fsBold);
  if (pango_font_description_get_style(font) != PANGO_STYLE_NORMAL) style.Include(host::TFontStyle::fsItalic);
  const std::string name = family ? family : "Sans";
  pango_font_description_free(font);
  host::TFont& target = state.Button->Font();
  // Taken at 96 pixels per inch and scaled to the resolution the button's font is at now.
  const int designHeight = size > 0 ? static_cast<int>(std::lround(absolute ? size : size * 96 / 72)) : 0;
  const int height = -gfx::MulDiv(designHeight, target.PixelsPerInch(), 96);
  if (target.Name() == name && target.Height() == height && target.Style() == style) return;
  state.Host->Run([&](host::TApplication&) {
    target.SetName(name);
    target.SetHeight(height);
    target.SetStyle(style);
  });
  Repaint(state);
}

// A GDK colour channel as a byte.
int ChannelByte(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

// The mean luminance of what lies beneath the caption at rest: the button's face without its
// caption over the window's background (the theme's), or over the glass panel it is inside.
std::optional<double> FaceLuminance(GlassButton* self) {
  TButtonState& state = StateOf(self);
  glass::hosting::TBackdropForm& form = state.Hosted->Form();
  const int width = form.ClientWidth(), height = form.ClientHeight();
  if (width <= 0 || height <= 0) return std::nullopt;
  GdkRGBA background{0.14f, 0.14f, 0.14f, 1.0f};
  gtk_style_context_lookup_color(gtk_widget_get_style_context(GTK_WIDGET(self)), "window_bg_color", &background);
  std::vector<gfx::TRGB24> plain(static_cast<std::size_t>(width) * height,
                                 gfx::PixelOf(gfx::RGB(ChannelByte(background.red), ChannelByte(background.green),
                                                       ChannelByte(background.blue))));
  const gfx::TPixelRows rows{reinterpret_cast<std::uint8_t*>(plain.data()), static_cast<std::ptrdiff_t>(width) * 3,
                             width, height};
  host::gtk4::TWidgetWindow& window = state.Host->Window();
  const std::optional<host::gtk4::TOpaqueBeneath> panel = window.FindOpaqueBeneath ? window.FindOpaqueBeneath() : std::nullopt;
  std::optional<double> mean;
  state.Host->Run([&](host::TApplication& app) {
    const std::string caption = state.Button->Caption();
    state.Button->SetCaption("");
    const gfx::TRect wanted = panel ? gfx::TRect{panel->Origin.X, panel->Origin.Y, panel->Origin.X + width,
                                                 panel->Origin.Y + height}
                                    : gfx::TRect{0, 0, width, height};
    const gfx::TRect source =
        panel ? gfx::Intersect(wanted, gfx::TRect{0, 0, panel->Rows.Width, panel->Rows.Height}) : wanted;
    state.Hosted->SetBackdrop(panel ? panel->Rows : rows, source,
                              gfx::TPoint{source.Left - wanted.Left, source.Top - wanted.Top});
    app.ProcessMessages();
    // The middle, where the caption lies, without the frame.
    mean = glass::hosting::MeanLuminance(form.Screen().Rows(),
                                         gfx::TRect{width / 8, height / 4, width - width / 8, height - height / 4});
    state.Button->SetCaption(caption);
    app.ProcessMessages();
  });
  return mean;
}

// A dark style (libadwaita's, GTK's prefer-dark) gives the caption the theme's light text
// colour, as it gives a stock label, unless black reads better against what lies beneath the
// caption at rest; a light style leaves the caption its own colour.
void FollowStyleColor(GlassButton* self) {
  TButtonState& state = StateOf(self);
  GdkRGBA text;
  gtk_style_context_get_color(gtk_widget_get_style_context(GTK_WIDGET(self)), &text);
  const int red = ChannelByte(text.red), green = ChannelByte(text.green), blue = ChannelByte(text.blue);
  const bool darkStyle = glass::hosting::RelativeLuminance(red, green, blue) > 0.5;
  host::TFont& font = state.Button->Font();
  gfx::TColor wanted = font.Color();
  if (!darkStyle) {
    if (!state.OwnCaptionColor) return;
    wanted = *std::exchange(state.OwnCaptionColor, std::nullopt);
  } else {
    if (!state.OwnCaptionColor) state.OwnCaptionColor = font.Color();
    wanted = gfx::RGB(red, green, blue);
    if (const std::optional<double> beneath = FaceLuminance(self);
        beneath && glass::hosting::BlackReadsBetter(red, green, blue, *beneath))
      wanted = gfx::clBlack;
  }
  if (font.Color() == wanted) return;
  state.Host->Run([&](host::TApplication&) { font.SetColor(wanted); });
  Repaint(state);
}

void OnScaleChanged(GObject* object, GParamSpec*, gpointer) {
  StateOf(object).Host->Window().ScaleChanged();
  if (!StateOf(object).IconName.empty()) LoadIcon(GLASS_BUTTON(object));
}

// A stock button clicks when its activation key is let go or, held, a quarter of a second
// after its press, whichever comes first; a key press it took shows as no state flag.
constexpr guint KeyActivationMs = 250;

bool ActivatesButton(guint keyval, GdkModifierType modifiers) {
  constexpr auto anyModifier =
      static_cast<GdkModifierType>(GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_ALT_MASK | GDK_SUPER_MASK | GDK_META_MASK);
  const bool key = keyval == GDK_KEY_space || keyval == GDK_KEY_KP_Space || keyval == GDK_KEY_Return ||
                   keyval == GDK_KEY_ISO_Enter || keyval == GDK_KEY_KP_Enter;
  return key && (modifiers & anyModifier) == 0;
}

// The key activation ends: the control sees its key let go, and clicks.
void FinishKeyActivation(TButtonState& state, std::uint32_t time) {
  if (state.KeyActivation != 0) g_source_remove(std::exchange(state.KeyActivation, 0));
  state.Host->Window().DeliverKey(GDK_KEY_Return, static_cast<GdkModifierType>(0), false, time);
}

gboolean OnKeyActivationTimeout(gpointer self) {
  TButtonState& state = StateOf(self);
  state.KeyActivation = 0;
  state.ReleaseAfterActivation = true;
  FinishKeyActivation(state, state.ActivationTime + KeyActivationMs);
  return G_SOURCE_REMOVE;
}

// Space and Return: the press starts the control's key press, the release or the timeout ends
// it; presses repeated meanwhile and a release after the timeout ended it are taken, as a stock
// button takes them.
bool ActivationKey(TButtonState& state, gpointer self, guint keyval, bool pressed, std::uint32_t time) {
  if (pressed) {
    if (state.KeyActivation != 0 || state.ReleaseAfterActivation) return true;
    state.ActivationTime = time;
    state.ActivationKeyval = keyval;
    state.KeyActivation = g_timeout_add(KeyActivationMs, OnKeyActivationTimeout, self);
    state.Host->Window().DeliverKey(GDK_KEY_Return, static_cast<GdkModifierType>(0), true, time);
    return true;
  }
  if (keyval != state.ActivationKeyval) return false;
  if (std::exchange(state.ReleaseAfterActivation, false)) return true;
  if (state.KeyActivation == 0) return false;
  FinishKeyActivation(state, time);
  return true;
}

// Before the widget window's own key controller: Space and Return as above; Down (with Alt or
// not) on a button with a menu opens the menu instead of moving the focus. (GTK sets the
// pointer's PRELIGHT and ACTIVE on every widget beneath it itself.)
gboolean OnButtonKey(GtkEventControllerKey* controller, guint keyval, guint, GdkModifierType modifiers, gpointer self,
                     bool pressed) {
  TButtonState& state = StateOf(self);
  const std::uint32_t time = gtk_event_controller_get_current_event_time(GTK_EVENT_CONTROLLER(controller));
  if (ActivatesButton(keyval, modifiers) || (!pressed && keyval == state.ActivationKeyval))
    return ActivationKey(state, self, keyval, pressed, time);
  if ((keyval == GDK_KEY_Down || keyval == GDK_KEY_KP_Down) && state.Button->DropDownMenu() != nullptr) {
    // Alt+Down asks what Down asks: the control sees the arrow alone.
    const auto plain = static_cast<GdkModifierType>(modifiers & ~GDK_ALT_MASK);
    state.Host->Window().DeliverKey(GDK_KEY_Down, plain, pressed, time);
    return TRUE;
  }
  return FALSE;
}

gboolean OnButtonKeyPressed(GtkEventControllerKey* controller, guint keyval, guint keycode, GdkModifierType modifiers,
                            gpointer self) {
  return OnButtonKey(controller, keyval, keycode, modifiers, self, true);
}

void OnButtonKeyReleased(GtkEventControllerKey* controller, guint keyval, guint keycode, GdkModifierType modifiers,
                         gpointer self) {
  OnButtonKey(controller, keyval, keycode, modifiers, self, false);
}



// The button lays itself out by the widget's direction, the default one while it has none.
// GTK tells a change of the default direction only to widgets in a window: one made before
// the change finds it when it joins one (its root changes).
void FollowDirection(GtkWidget* widget) {
  TButtonState& state = StateOf(widget);
  state.Hosted->SetRightToLeft(gtk_widget_get_direction(widget) == GTK_TEXT_DIR_RTL);
  Repaint(state);
}
void OnDirectionChanged(GtkWidget* widget, GtkTextDirection, gpointer) { FollowDirection(widget); }
void OnRootChanged(GObject* object, GParamSpec*, gpointer) { FollowDirection(GTK_WIDGET(object)); }

}  // namespace

static void glass_button_init(GlassButton* self) {
  // GLib hands out the private part zeroed; the state is built in it and destroyed in finalize.
  TButtonState& state = *new (glass_button_get_instance_private(self)) TButtonState;
  GtkWidget* widget = GTK_WIDGET(self);
  gtk_widget_set_focusable(widget, TRUE);
  gtk_widget_set_receives_default(widget, TRUE);
  state.Hosted = std::make_unique<glass::hosting::THostedForm>(TWidgetRuntime::Get().Session(), self, 1, 1);
  glass::hosting::TBackdropForm& form = state.Hosted->Form();
  auto& button = state.Hosted->Fill<lu::TluGlassButton>();
  button.SetTabStop(true);
  form.SetActiveControl(&button);
  button.OnClick = [self](host::TObject*) {
    g_signal_emit(self, Signals[SIGNAL_CLICKED], 0);
    UpdateAccessible(self);
  };
  state.Button = &button;
  form.AcceleratorsShown = [&state] { return MnemonicsVisible(state); };
  state.Width = state.Hosted->NaturalWidth();
  state.Height = state.Hosted->NaturalHeight();
  form.SetBounds(0, 0, state.Width, state.Height);
  state.Host = std::make_unique<TWidgetHost>(widget, *state.Hosted);
  state.Host->Window().SetSpaceAsReturn(true);
  state.Host->Window().MenuHandler = [self](const host::TPopupMenuRequest&) { return ShowMenuModel(self); };
  state.Mnemonics = GTK_SHORTCUT_CONTROLLER(gtk_shortcut_controller_new());
  gtk_shortcut_controller_set_scope(state.Mnemonics, GTK_SHORTCUT_SCOPE_MANAGED);
  gtk_widget_add_controller(widget, GTK_EVENT_CONTROLLER(state.Mnemonics));
  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect(keys, "key-pressed", G_CALLBACK(OnButtonKeyPressed), self);
  g_signal_connect(keys, "key-released", G_CALLBACK(OnButtonKeyReleased), self);
  gtk_widget_add_controller(widget, keys);
  g_signal_connect(self, "notify::scale-factor", G_CALLBACK(OnScaleChanged), nullptr);
  g_signal_connect(self, "direction-changed", G_CALLBACK(OnDirectionChanged), nullptr);
  g_signal_connect(self, "notify::root", G_CALLBACK(OnRootChanged), nullptr);
  FollowDirection(widget);
  ApplyFont(self);
  UpdateAccessible(self);
}

namespace {

void glass_button_dispose(GObject* object) {
  GlassButton* self = GLASS_BUTTON(object);
  DropActionProxy(self, false);
  if (StateOf(object).KeyActivation != 0) g_source_remove(std::exchange(StateOf(object).KeyActivation, 0));
  FollowMnemonicWindow(self, nullptr);
  DropPopover(StateOf(object));
  StateOf(object).MenuModel.Reset(nullptr);
  G_OBJECT_CLASS(glass_button_parent_class)->dispose(object);
}

void glass_button_finalize(GObject* object) {
  // The form may outlive the widget for a moment (it goes when no handler of it runs): its
  // button reports to nobody from now on.
  StateOf(object).Button->OnClick = {};
  StateOf(object).Hosted->Form().AcceleratorsShown = {};
  StateOf(object).~TButtonState();
  G_OBJECT_CLASS(glass_button_parent_class)->finalize(object);
}

void glass_button_get_property(GObject* object, guint id, GValue* value, GParamSpec* pspec) {
  TButtonState& state = StateOf(object);
  switch (id) {
    case PROP_MENU_MODEL: g_value_set_object(value, state.MenuModel.Get()); return;
    case PROP_ICON_NAME: g_value_set_string(value, state.IconName.empty() ? nullptr : state.IconName.c_str()); return;
    case PROP_WIDTH: g_value_set_int(value, state.Width); return;
    case PROP_HEIGHT: g_value_set_int(value, state.Height); return;
    case PROP_ACTION_NAME: g_value_set_string(value, state.ActionName.empty() ? nullptr : state.ActionName.c_str()); return;
    case PROP_ACTION_TARGET: g_value_set_variant(value, state.ActionTarget.Get()); return;
    case PROP_FONT: {
      PangoFontDescription* font = CaptionFont(GLASS_BUTTON(object));
      g_value_take_string(value, pango_font_description_to_string(font));
      pango_font_description_free(font);
      return;
    }
    default: break;
  }
  if (const host::TPropertyInfo* property = Published.Find(id)) {
    glass::gobject::ReadPublished(*property, *state.Button, value);
    return;
  }
  G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
}

void glass_button_set_property(GObject* object, guint id, const GValue* value, GParamSpec* pspec) {
  GlassButton* self = GLASS_BUTTON(object);
  TButtonState& state = StateOf(self);
  switch (id) {
    case PROP_MENU_MODEL: SetMenuModel(self, G_MENU_MODEL(g_value_get_object(value))); return;
    case PROP_ICON_NAME: {
      const gchar* name = g_value_get_string(value);
      if (state.IconName == (name ? name : "")) return;
      state.IconName = name ? name : "";
      LoadIcon(self);
      g_object_notify_by_pspec(object, pspec);
      return;
    }
    case PROP_WIDTH:
    case PROP_HEIGHT: {
      int& side = id == PROP_WIDTH ? state.Width : state.Height;
      if (side == g_value_get_int(value)) return;
      side = g_value_get_int(value);
      gtk_widget_queue_resize(GTK_WIDGET(self));
      g_object_notify_by_pspec(object, pspec);
      return;
    }
    case PROP_ACTION_NAME: gtk_actionable_set_action_name(GTK_ACTIONABLE(self), g_value_get_string(value)); return;
    case PROP_ACTION_TARGET: gtk_actionable_set_action_target_value(GTK_ACTIONABLE(self), g_value_get_variant(value)); return;
    case PROP_FONT: {
      const gchar* font = g_value_get_string(value);
      state.Font = font ? font : "";
      ApplyFont(self);
      g_object_notify_by_pspec(object, pspec);
      return;
    }
    default: break;
  }
  if (const host::TPropertyInfo* property = Published.Find(id)) {
    glass::gobject::SetPublishedProperty(object, pspec, *property, *state.Button, value);
    if (property->Name() == "Caption") UpdateMnemonic(self);
    Repaint(state);
    // What lies beneath the caption may have changed with the look.
    if (state.OwnCaptionColor) FollowStyleColor(self);
    UpdateAccessible(self);
    return;
  }
  G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
}

void glass_button_measure(GtkWidget* widget, GtkOrientation orientation, int, int* minimum, int* natural,
                          int* minimumBaseline, int* naturalBaseline) {
  const TButtonState& state = StateOf(widget);
  *minimum = *natural = std::max(orientation == GTK_ORIENTATION_HORIZONTAL ? state.Width : state.Height, 1);
  *minimumBaseline = *naturalBaseline = -1;
}

void glass_button_root(GtkWidget* widget) {
  GTK_WIDGET_CLASS(glass_button_parent_class)->root(widget);
  GtkRoot* root = gtk_widget_get_root(widget);
  FollowMnemonicWindow(GLASS_BUTTON(widget), GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr);
}

void glass_button_unroot(GtkWidget* widget) {
  FollowMnemonicWindow(GLASS_BUTTON(widget), nullptr);
  GTK_WIDGET_CLASS(glass_button_parent_class)->unroot(widget);
}

void glass_button_size_allocate(GtkWidget* widget, int width, int height, int) {
  StateOf(widget).Host->Window().SizeAllocate(width, height);
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr; child = gtk_widget_get_next_sibling(child))
    if (GTK_IS_POPOVER(child)) gtk_popover_present(GTK_POPOVER(child));
}

void glass_button_snapshot(GtkWidget* widget, GtkSnapshot* snapshot) {
  StateOf(widget).Host->Window().Snapshot(snapshot);
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr; child = gtk_widget_get_next_sibling(child))
    gtk_widget_snapshot_child(widget, child, snapshot);
}

// A mnemonic (or a reader) clicks the button as its accelerator does.
void ClickAsAccelerator(GlassButton* self) {
  TButtonState& state = StateOf(self);
  state.Host->Run([&](host::TApplication& app) {
    state.Button->DoAccessibleAction("click");
    app.ProcessMessages();
  });
}

gboolean glass_button_mnemonic_activate(GtkWidget* widget, gboolean groupCycling) {
  if (!gtk_widget_is_sensitive(widget)) return FALSE;
  if (gtk_widget_get_focusable(widget)) gtk_widget_grab_focus(widget);
  if (!groupCycling) ClickAsAccelerator(GLASS_BUTTON(widget));
  return TRUE;
}

// An insensitive widget (its own or a parent's sensitivity) shows the control's disabled look.
void glass_button_state_flags_changed(GtkWidget* widget, GtkStateFlags previous) {
  GTK_WIDGET_CLASS(glass_button_parent_class)->state_flags_changed(widget, previous);
  TButtonState& state = StateOf(widget);
  const bool sensitive = gtk_widget_is_sensitive(widget);
  if (state.Button->Enabled() == sensitive) return;
  state.Host->Run([&](host::TApplication&) { state.Button->SetEnabled(sensitive); });
  Repaint(state);
  UpdateAccessible(GLASS_BUTTON(widget));
}

void glass_button_css_changed(GtkWidget* widget, GtkCssStyleChange* change) {
  GTK_WIDGET_CLASS(glass_button_parent_class)->css_changed(widget, change);
  ApplyFont(GLASS_BUTTON(widget));
  FollowStyleColor(GLASS_BUTTON(widget));
}

void glass_button_real_clicked(GlassButton* self) { ActivateAction(self); }

void glass_button_real_activate(GlassButton* self) { ClickAsAccelerator(self); }

}  // namespace

static void glass_button_class_init(GlassButtonClass* klass) {
  GObjectClass* objectClass = G_OBJECT_CLASS(klass);
  GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(klass);
  objectClass->dispose = glass_button_dispose;
  objectClass->finalize = glass_button_finalize;
  objectClass->get_property = glass_button_get_property;
  objectClass->set_property = glass_button_set_property;
  widgetClass->measure = glass_button_measure;
  widgetClass->size_allocate = glass_button_size_allocate;
  widgetClass->snapshot = glass_button_snapshot;
  widgetClass->mnemonic_activate = glass_button_mnemonic_activate;
  widgetClass->state_flags_changed = glass_button_state_flags_changed;
  widgetClass->css_changed = glass_button_css_changed;
  widgetClass->root = glass_button_root;
  widgetClass->unroot = glass_button_unroot;

  constexpr auto flags = static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_EXPLICIT_NOTIFY | G_PARAM_STATIC_STRINGS);
  g_object_class_install_property(objectClass, PROP_MENU_MODEL,
                                  g_param_spec_object("menu-model", "Menu model", "The menu the drop-down part shows",
                                                      G_TYPE_MENU_MODEL, flags));
  g_object_class_install_property(
      objectClass, PROP_ICON_NAME,
      g_param_spec_string("icon-name", "Icon name", "A themed icon shown as the glyph, at 16 logical pixels", nullptr,
                          flags));
  // The size the button asks for; the control's published Width and Height, in logical pixels.
  TWidgetRuntime& runtime = TWidgetRuntime::Get();
  host::TApplication& app = runtime.Application();
  auto* form = host::TComponent::Create<host::TForm>(&app);
  auto* defaults = host::TComponent::Create<lu::TluGlassButton>(form);
  g_object_class_install_property(objectClass, PROP_WIDTH,
                                  g_param_spec_int("width", "Width", "The width the button asks for", 1, G_MAXINT,
                                                   defaults->Width(), flags));
  g_object_class_install_property(objectClass, PROP_HEIGHT,
                                  g_param_spec_int("height", "Height", "The height the button asks for", 1, G_MAXINT,
                                                   defaults->Height(), flags));
  g_object_class_install_property(
      objectClass, PROP_FONT,
      g_param_spec_string("font", "Font", "The caption's font as a Pango font description; unset, the theme's",
                          nullptr, flags));
  g_object_class_override_property(objectClass, PROP_ACTION_NAME, "action-name");
  g_object_class_override_property(objectClass, PROP_ACTION_TARGET, "action-target");
  const host::TClassInfo* info = runtime.Registry().Find("TluGlassButton");
  Published.FirstId = PROP_FIRST_PUBLISHED;
  Published.Properties =
      glass::gobject::InstallPublishedProperties(objectClass, *info, PROP_FIRST_PUBLISHED, *defaults, Skipped);
  host::TComponent::Free(form);

  // The action runs after the program's handlers of clicked.
  Signals[SIGNAL_CLICKED] = g_signal_new_class_handler(
      "clicked", G_TYPE_FROM_CLASS(klass), static_cast<GSignalFlags>(G_SIGNAL_RUN_LAST | G_SIGNAL_ACTION),
      G_CALLBACK(glass_button_real_clicked), nullptr, nullptr, nullptr, G_TYPE_NONE, 0);
  Signals[SIGNAL_ACTIVATE] = g_signal_new_class_handler(
      "activate", G_TYPE_FROM_CLASS(klass), static_cast<GSignalFlags>(G_SIGNAL_RUN_FIRST | G_SIGNAL_ACTION),
      G_CALLBACK(glass_button_real_activate), nullptr, nullptr, nullptr, G_TYPE_NONE, 0);
  gtk_widget_class_set_activate_signal(widgetClass, Signals[SIGNAL_ACTIVATE]);
  gtk_widget_class_install_action(widgetClass, "click", nullptr, +[](GtkWidget* widget, const char*, GVariant*) {
    ClickAsAccelerator(GLASS_BUTTON(widget));
  });
  gtk_widget_class_set_accessible_role(widgetClass, GTK_ACCESSIBLE_ROLE_BUTTON);
  gtk_widget_class_set_css_name(widgetClass, "glassbutton");
}

namespace {

const gchar* glass_button_get_action_name(GtkActionable* actionable) {
  const std::string& name = StateOf(actionable).ActionName;
  return name.empty() ? nullptr : name.c_str();
}

void glass_button_set_action_name(GtkActionable* actionable, const gchar* name) {
  TButtonState& state = StateOf(actionable);
  const std::string next = name ? name : "";
  if (next == state.ActionName) return;
  state.ActionName = next;
  UpdateActionProxy(GLASS_BUTTON(actionable));
  g_object_notify(G_OBJECT(actionable), "action-name");
}

GVariant* glass_button_get_action_target_value(GtkActionable* actionable) {
  return StateOf(actionable).ActionTarget.Get();
}

void glass_button_set_action_target_value(GtkActionable* actionable, GVariant* target) {
  StateOf(actionable).ActionTarget.Reset(target);
  UpdateActionProxy(GLASS_BUTTON(actionable));
  g_object_notify(G_OBJECT(actionable), "action-target");
}

}  // namespace

static void glass_button_actionable_init(GtkActionableInterface* iface) {
  iface->get_action_name = glass_button_get_action_name;
  iface->set_action_name = glass_button_set_action_name;
  iface->get_action_target_value = glass_button_get_action_target_value;
  iface->set_action_target_value = glass_button_set_action_target_value;
}

GtkWidget* glass_button_new(const gchar* caption) {
  return GTK_WIDGET(g_object_new(GLASS_TYPE_BUTTON, "caption", caption ? caption : "", nullptr));
}

void glass_button_set_caption(GlassButton* button, const gchar* caption) {
  g_return_if_fail(GLASS_IS_BUTTON(button));
  g_object_set(button, "caption", caption ? caption : "", nullptr);
}

const gchar* glass_button_get_caption(GlassButton* button) {
  g_return_val_if_fail(GLASS_IS_BUTTON(button), nullptr);
  return StateOf(button).Button->Caption().c_str();
}

void glass_button_clicked(GlassButton* button) {
  g_return_if_fail(GLASS_IS_BUTTON(button));
  g_signal_emit(button, Signals[SIGNAL_CLICKED], 0);
}

void glass_button_set_menu_model(GlassButton* button, GMenuModel* model) {
  g_return_if_fail(GLASS_IS_BUTTON(button));
  SetMenuModel(button, model);
}

GMenuModel* glass_button_get_menu_model(GlassButton* button) {
  g_return_val_if_fail(GLASS_IS_BUTTON(button), nullptr);
  return StateOf(button).MenuModel.Get();
}
