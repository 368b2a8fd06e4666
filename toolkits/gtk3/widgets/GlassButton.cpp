// GlassButton: a glass button on a form of its own that fills the widget. GTK gives it focus,
// mnemonics, actions and its size; the control draws, and takes pointer and keys.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "controls/glassbutton/luGlassButton.h"
#include "toolkits/gtk3/widgets/GlassAccessible.h"
#include "toolkits/gobject/GlassHandles.h"
#include "toolkits/gobject/GlassProperties.h"
#include "toolkits/gtk3/widgets/HostedWidgetClass.h"
#include "toolkits/gtk3/widgets/MnemonicsWatch.h"
#include "toolkits/gtk3/widgets/WidgetHost.h"
#include "toolkits/gtk3/widgets/glass-gtk.h"
#include "toolkits/hosting/HostedForm.h"
#include "toolkits/hosting/ReadableText.h"
#include "host/drawing/ImgList.h"
#include "toolkits/gdk/GlyphStrip.h"

namespace {

using glass::gtk::TWidgetHost;
using glass::gtk::TWidgetRuntime;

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
  lu::TluGlassButton* Button = nullptr;     // on the host's form
  host::TPopupMenu* DropDown = nullptr;     // stands for the menu model on the form
  host::TImageList* Glyphs = nullptr;       // on the host's form
  glass::gobject::TGObjectRef<GMenuModel> MenuModel;
  std::string IconName;
  std::string Font;  // a Pango font description the program gave, or empty: the theme's
  int Width = 75, Height = 25;  // logical pixels
  std::string ActionName;
  glass::gobject::TVariantRef ActionTarget;
  guint Mnemonic = 0;  // registered with Mnemonics' window
  std::unique_ptr<glass::gtk::TMnemonicsWatch> Mnemonics;
  GActionGroup* WatchedGroup = nullptr;
  gulong WatchedHandler = 0;
  gfx::TColor ThemeCaptionColor = gfx::clWindowText;  // the caption's colour as made
  bool KeyPressHeld = false;  // Space or Return is down on the button
  bool PointerOver = false;   // between GDK's enter and leave of the button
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

// The window shows mnemonic underlines (with gtk-auto-mnemonics, while Alt is held anywhere
// in it): the caption's underline shows as a stock label's does, whichever widget has the keys.
void MnemonicsVisible(GlassButton* self, bool visible) {
  TButtonState& state = StateOf(self);
  state.Host->Run([&](host::TApplication&) { state.Host->Form().AltHeldChanged(visible); });
  Repaint(state);
}

void ForgetMnemonic(GlassButton* self) {
  TButtonState& state = StateOf(self);
  if (GtkWindow* window = state.Mnemonics->Window(); window != nullptr && state.Mnemonic != 0)
    gtk_window_remove_mnemonic(window, state.Mnemonic, GTK_WIDGET(self));
  state.Mnemonic = 0;
}

// GTK's mnemonic for the caption's accelerator, registered with the window the button is in.
void UpdateMnemonic(GlassButton* self) {
  TButtonState& state = StateOf(self);
  ForgetMnemonic(self);
  GtkWindow* window = state.Mnemonics->Follow(GTK_WIDGET(self));
  const std::optional<std::uint16_t> key = glass::hosting::CaptionAccelerator(state.Button->Caption());
  if (window == nullptr || !key) return;
  state.Mnemonic = gdk_keyval_to_lower(gdk_unicode_to_keyval(*key));
  gtk_window_add_mnemonic(window, state.Mnemonic, GTK_WIDGET(self));
}

// The action's enabled state is the button's sensitivity while the action is found.
void OnActionEnabledChanged(GActionGroup*, const gchar*, gboolean enabled, gpointer self) {
  gtk_widget_set_sensitive(GTK_WIDGET(self), enabled);
}

std::pair<std::string, std::string> SplitActionName(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return {"", name};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

void WatchAction(GlassButton* self) {
  TButtonState& state = StateOf(self);
  if (state.WatchedGroup != nullptr) {
    g_signal_handler_disconnect(state.WatchedGroup, state.WatchedHandler);
    g_object_unref(std::exchange(state.WatchedGroup, nullptr));
  }
  if (state.ActionName.empty()) return;
  const auto [prefix, action] = SplitActionName(state.ActionName);
  GActionGroup* group = gtk_widget_get_action_group(GTK_WIDGET(self), prefix.c_str());
  if (group == nullptr) return;
  state.WatchedGroup = G_ACTION_GROUP(g_object_ref(group));
  const std::string signal = "action-enabled-changed::" + action;
  state.WatchedHandler = g_signal_connect(group, signal.c_str(), G_CALLBACK(OnActionEnabledChanged), self);
  if (g_action_group_has_action(group, action.c_str()))
    gtk_widget_set_sensitive(GTK_WIDGET(self), g_action_group_get_action_enabled(group, action.c_str()));
}

void ActivateAction(GlassButton* self) {
  TButtonState& state = StateOf(self);
  if (state.ActionName.empty()) return;
  const auto [prefix, action] = SplitActionName(state.ActionName);
  GActionGroup* group = gtk_widget_get_action_group(GTK_WIDGET(self), prefix.c_str());
  if (group == nullptr || !g_action_group_get_action_enabled(group, action.c_str())) return;
  g_action_group_activate_action(group, action.c_str(), state.ActionTarget.Get());
}

// The drop-down part shows the menu model as GTK's own menu, under the button.
int ShowMenuModel(GlassButton* self) {
  TButtonState& state = StateOf(self);
  if (!state.MenuModel) return -1;
  GtkWidget* menu = gtk_menu_new_from_model(state.MenuModel.Get());
  g_object_ref_sink(menu);
  gtk_menu_attach_to_widget(GTK_MENU(menu), GTK_WIDGET(self), nullptr);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  const gulong done = g_signal_connect_swapped(menu, "deactivate", G_CALLBACK(g_main_loop_quit), loop);
  GdkGravity anchor = GDK_GRAVITY_SOUTH_WEST, gravity = GDK_GRAVITY_NORTH_WEST;
  // GTK places a menu by absolute gravities; right to left the button's alignment is mirrored.
  switch (state.Button->ShownDropDownAlignment()) {
    case host::TPopupAlignment::paRight: anchor = GDK_GRAVITY_SOUTH_EAST; gravity = GDK_GRAVITY_NORTH_EAST; break;
    case host::TPopupAlignment::paCenter: anchor = GDK_GRAVITY_SOUTH; gravity = GDK_GRAVITY_NORTH; break;
    case host::TPopupAlignment::paLeft: break;
  }
  gtk_menu_popup_at_widget(GTK_MENU(menu), GTK_WIDGET(self), anchor, gravity, nullptr);
  if (gtk_widget_get_visible(menu)) g_main_loop_run(loop);
  g_signal_handler_disconnect(menu, done);
  g_main_loop_unref(loop);
  gtk_menu_detach(GTK_MENU(menu));
  gtk_widget_destroy(menu);
  g_object_unref(menu);
  return -1;
}

void SetMenuModel(GlassButton* self, GMenuModel* model) {
  TButtonState& state = StateOf(self);
  if (model == state.MenuModel.Get()) return;
  state.MenuModel.Reset(model);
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
  g_object_notify(G_OBJECT(self), "menu-model");
}

// A strip of glyphs side by side (or one icon) becomes the button's image list.
void SetGlyphStrip(GlassButton* self, GdkPixbuf* strip, int glyphWidth) {
  TButtonState& state = StateOf(self);
  state.Host->Run([&](host::TApplication&) {
    if (strip == nullptr) {
      state.Button->SetImages(nullptr);
      if (state.Glyphs != nullptr) host::TComponent::Free(std::exchange(state.Glyphs, nullptr));
      return;
    }
    const host::gdkpixbuf::TGlyphStrip glyphs = host::gdkpixbuf::ReadGlyphStrip(strip, glyphWidth);
    if (state.Glyphs == nullptr) state.Glyphs = host::TComponent::Create<host::TImageList>(&state.Host->Form());
    state.Glyphs->Clear();
    state.Glyphs->SetWidth(glyphs.GlyphWidth);
    state.Glyphs->SetHeight(std::max(glyphs.Height, 1));
    state.Glyphs->AddStrip(glyphs.Width, glyphs.Height, glyphs.Rgba);
    state.Button->SetImages(state.Glyphs);
  });
  Repaint(state);
}

void LoadIcon(GlassButton* self) {
  TButtonState& state = StateOf(self);
  if (state.IconName.empty()) {
    SetGlyphStrip(self, nullptr, 0);
    return;
  }
  // The image list holds glyphs at their logical size; the form scales them to the screen's.
  constexpr int size = 16;
  GError* error = nullptr;
  GdkPixbuf* icon = gtk_icon_theme_load_icon(gtk_icon_theme_get_for_screen(gtk_widget_get_screen(GTK_WIDGET(self))),
                                            state.IconName.c_str(), size, GTK_ICON_LOOKUP_FORCE_SIZE, &error);
  if (icon == nullptr) {
    g_warning("GlassButton: no icon '%s': %s", state.IconName.c_str(), error ? error->message : "not found");
    g_clear_error(&error);
    return;
  }
  SetGlyphStrip(self, icon, 0);
  g_object_unref(icon);
}

// The font the caption is drawn in: the program's, or the theme's for the widget.
PangoFontDescription* CaptionFont(GlassButton* self) {
  const TButtonState& state = StateOf(self);
  if (!state.Font.empty()) return pango_font_description_from_string(state.Font.c_str());
  GtkStyleContext* context = gtk_widget_get_style_context(GTK_WIDGET(self));
  PangoFontDescription* font = nullptr;
  gtk_style_context_get(context, gtk_style_context_get_state(context), GTK_STYLE_PROPERTY_FONT, &font, nullptr);
  return font ? font : pango_font_description_from_string("Sans 10");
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
  // Taken at 96 pixels per inch and scaled to the resolution the button's font is at now (the
  // form's screen once it has scaled), as a form scales a font it read.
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

// The caption keeps the readable contrast against what lies beneath the button at rest: the
// theme's colour, or black where a dark theme's light text would vanish on a pale background.
void FollowBeneath(GlassButton* self, const gfx::TPixelRows& beneath) {
  TButtonState& state = StateOf(self);
  const std::optional<double> luminance =
      glass::hosting::MeanLuminance(beneath, gfx::TRect{0, 0, beneath.Width, beneath.Height});
  if (!luminance) return;
  const gfx::TColor theme = state.ThemeCaptionColor;
  const gfx::TColor shown = state.Hosted->ShownColor(theme);
  const gfx::TColor wanted =
      glass::hosting::BlackReadsBetter(gfx::GetRValue(shown), gfx::GetGValue(shown), gfx::GetBValue(shown), *luminance)
          ? gfx::clBlack
          : theme;
  if (state.Button->Font().Color() == wanted) return;
  state.Host->Run([&](host::TApplication&) { state.Button->Font().SetColor(wanted); });
}

void glass_button_scale_changed(GObject* object, GParamSpec*, gpointer);

// The button lays itself out by the widget's direction, the default one while it has none.
void FollowDirection(GtkWidget* widget) {
  TButtonState& state = StateOf(widget);
  state.Hosted->SetRightToLeft(gtk_widget_get_direction(widget) == GTK_TEXT_DIR_RTL);
  Repaint(state);
}

void glass_button_direction_changed(GtkWidget* widget, GtkTextDirection, gpointer) { FollowDirection(widget); }
// GTK tells a change of the default direction only to widgets inside a window: one made
// before the change finds it when it joins one.
void glass_button_hierarchy_changed(GtkWidget* widget, GtkWidget*, gpointer) { FollowDirection(widget); }

}  // namespace

static void glass_button_init(GlassButton* self) {
  // GLib hands out the private part zeroed; the state is built in it and destroyed in finalize.
  TButtonState& state = *new (glass_button_get_instance_private(self)) TButtonState;
  GtkWidget* widget = GTK_WIDGET(self);
  gtk_widget_set_has_window(widget, FALSE);
  gtk_widget_set_can_focus(widget, TRUE);
  gtk_widget_set_receives_default(widget, TRUE);
  state.Hosted = std::make_unique<glass::hosting::THostedForm>(TWidgetRuntime::Get().Session(), self, 1, 1);
  glass::hosting::TBackdropForm& form = state.Hosted->Form();
  auto& button = state.Hosted->Fill<lu::TluGlassButton>();
  button.SetTabStop(true);
  form.SetActiveControl(&button);
  button.OnClick = [self](host::TObject*) { g_signal_emit(self, Signals[SIGNAL_CLICKED], 0); };
  state.Button = &button;
  state.Width = state.Hosted->NaturalWidth();
  state.Height = state.Hosted->NaturalHeight();
  form.SetBounds(0, 0, state.Width, state.Height);
  state.Host = std::make_unique<TWidgetHost>(widget, form);
  state.Host->Window().MenuHandler = [self](const host::TPopupMenuRequest&) { return ShowMenuModel(self); };
  state.Host->Window().AccessibleChanged = [self](host::TAccessibleId id, host::TAccessibleChange change) {
    TButtonState& changed = StateOf(self);
    if (id == TWidgetRuntime::Get().Application().Link().IdOf(*changed.Button))
      glass::gtk::ControlAccessibleChanged(GTK_WIDGET(self), change);
  };
  glass::gtk::SetAccessibleControl(widget, &button);
  state.Mnemonics = std::make_unique<glass::gtk::TMnemonicsWatch>([self](bool visible) { MnemonicsVisible(self, visible); });
  g_signal_connect(self, "notify::scale-factor", G_CALLBACK(glass_button_scale_changed), nullptr);
  state.ThemeCaptionColor = button.Font().Color();
  state.Host->OnWholeBeneath = [self](const gfx::TPixelRows& beneath) { FollowBeneath(self, beneath); };
  g_signal_connect(self, "direction-changed", G_CALLBACK(glass_button_direction_changed), nullptr);
  g_signal_connect(self, "hierarchy-changed", G_CALLBACK(glass_button_hierarchy_changed), nullptr);
  FollowDirection(widget);
  ApplyFont(self);
}

namespace {

void glass_button_dispose(GObject* object) {
  GlassButton* self = GLASS_BUTTON(object);
  TButtonState& state = StateOf(self);
  ForgetMnemonic(self);
  state.Mnemonics->Stop();
  if (state.WatchedGroup != nullptr) {
    g_signal_handler_disconnect(state.WatchedGroup, state.WatchedHandler);
    g_object_unref(std::exchange(state.WatchedGroup, nullptr));
  }
  state.MenuModel.Reset(nullptr);
  G_OBJECT_CLASS(glass_button_parent_class)->dispose(object);
}

void glass_button_finalize(GObject* object) {
  GlassButton* self = GLASS_BUTTON(object);
  glass::gtk::SetAccessibleControl(GTK_WIDGET(self), nullptr);
  // The form may outlive the widget for a moment (it goes when no handler of it runs): its
  // button reports to nobody from now on.
  StateOf(self).Button->OnClick = {};
  StateOf(self).~TButtonState();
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
    return;
  }
  G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
}

TWidgetHost& HostOf(GtkWidget* widget) { return *StateOf(widget).Host; }
using THostedClass = glass::gtk::THostedWidgetClass<HostOf, &glass_button_parent_class>;

void glass_button_get_preferred_width(GtkWidget* widget, gint* minimum, gint* natural) {
  *minimum = *natural = std::max(StateOf(widget).Width, 1);
}

void glass_button_get_preferred_height(GtkWidget* widget, gint* minimum, gint* natural) {
  *minimum = *natural = std::max(StateOf(widget).Height, 1);
}

// GTK's state flags as a stock button sets them, so that CSS :hover and :active and whatever
// reads the flags see the control's state: PRELIGHT while the pointer is over the button (by
// GDK's crossings, as GTK's buttons take it), ACTIVE while the control's pressable part holds
// a press (a pointer press only while the pointer is inside, as GTK's buttons show it).
// releasing: a press is about to end (its click may run), and shows as ended first.
void SyncStateFlags(GtkWidget* widget, bool releasing = false) {
  const TButtonState& state = StateOf(widget);
  const lu::TPressablePart& part = state.Button->Pressable();
  const bool sensitive = gtk_widget_is_sensitive(widget);
  const bool prelight = sensitive && state.PointerOver;
  const bool active = sensitive && !releasing && part.Held() && ((state.PointerOver && part.PointerInside()) || state.KeyPressHeld);
  const GtkStateFlags flags = gtk_widget_get_state_flags(widget);
  const auto wanted = static_cast<GtkStateFlags>((flags & ~(GTK_STATE_FLAG_PRELIGHT | GTK_STATE_FLAG_ACTIVE)) |
                                                 (prelight ? GTK_STATE_FLAG_PRELIGHT : 0) |
                                                 (active ? GTK_STATE_FLAG_ACTIVE : 0));
  // Both at once: a change is seen as one, as a stock button's.
  if (wanted != flags) gtk_widget_set_state_flags(widget, wanted, TRUE);
}

// GTK buttons activate on Space as on Enter; the control knows Enter.
GdkEventKey AsButtonKey(const GdkEventKey& event) {
  GdkEventKey key = event;
  if (key.keyval == GDK_KEY_space || key.keyval == GDK_KEY_KP_Space) key.keyval = GDK_KEY_Return;
  return key;
}

bool PressesButton(guint keyval) {
  return keyval == GDK_KEY_space || keyval == GDK_KEY_KP_Space || keyval == GDK_KEY_Return ||
         keyval == GDK_KEY_ISO_Enter || keyval == GDK_KEY_KP_Enter;
}

// The down arrow (with Alt or not) opens the drop-down part's menu instead of moving the focus.
bool OpensMenu(GtkWidget* widget, guint keyval) {
  return (keyval == GDK_KEY_Down || keyval == GDK_KEY_KP_Down) && StateOf(widget).DropDown != nullptr;
}

gboolean ButtonKey(GtkWidget* widget, GdkEventKey* event, bool pressed) {
  TButtonState& state = StateOf(widget);
  if (PressesButton(event->keyval)) {
    state.KeyPressHeld = pressed;
    // The button shows released before its click runs, as a stock button does.
    if (!pressed) SyncStateFlags(widget, true);
  }
  GdkEventKey key = AsButtonKey(*event);
  // Alt+Down is the same request as Down: the control sees the arrow alone.
  const bool menuKey = OpensMenu(widget, event->keyval);
  if (menuKey) key.state &= ~GDK_MOD1_MASK;
  const gboolean handled = state.Host->Input(*reinterpret_cast<GdkEvent*>(&key), menuKey);
  SyncStateFlags(widget);
  return handled;
}

gboolean glass_button_key_press(GtkWidget* widget, GdkEventKey* event) {
  if (ButtonKey(widget, event, true)) return TRUE;
  return GTK_WIDGET_CLASS(glass_button_parent_class)->key_press_event(widget, event);
}

gboolean glass_button_key_release(GtkWidget* widget, GdkEventKey* event) {
  if (ButtonKey(widget, event, false)) return TRUE;
  return GTK_WIDGET_CLASS(glass_button_parent_class)->key_release_event(widget, event);
}

template <class Event>
gboolean glass_button_pointer(GtkWidget* widget, Event* event) {
  // Under a held press the pointer's place tells, as crossings may not come then.
  if constexpr (std::is_same_v<Event, GdkEventCrossing>) {
    if (event->detail != GDK_NOTIFY_INFERIOR) StateOf(widget).PointerOver = event->type == GDK_ENTER_NOTIFY;
  } else if constexpr (std::is_same_v<Event, GdkEventMotion>) {
    StateOf(widget).PointerOver = event->x >= 0 && event->y >= 0 && event->x < gtk_widget_get_allocated_width(widget) &&
                                  event->y < gtk_widget_get_allocated_height(widget);
  }
  const gboolean handled = THostedClass::PointerEvent(widget, event);
  SyncStateFlags(widget);
  return handled;
}

gboolean glass_button_focus_out(GtkWidget* widget, GdkEventFocus* event) {
  StateOf(widget).KeyPressHeld = false;
  const gboolean handled = THostedClass::FocusOut(widget, event);
  SyncStateFlags(widget);
  return handled;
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
  if (gtk_widget_get_can_focus(widget)) gtk_widget_grab_focus(widget);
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
}

void glass_button_style_updated(GtkWidget* widget) {
  GTK_WIDGET_CLASS(glass_button_parent_class)->style_updated(widget);
  ApplyFont(GLASS_BUTTON(widget));
}

void glass_button_hierarchy_changed(GtkWidget* widget, GtkWidget*) {
  UpdateMnemonic(GLASS_BUTTON(widget));
  WatchAction(GLASS_BUTTON(widget));
}

void glass_button_scale_changed(GObject* object, GParamSpec*, gpointer) {
  StateOf(object).Host->ScaleChanged();
  if (!StateOf(object).IconName.empty()) LoadIcon(GLASS_BUTTON(object));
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
  THostedClass::Install(widgetClass);
  widgetClass->get_preferred_width = glass_button_get_preferred_width;
  widgetClass->get_preferred_height = glass_button_get_preferred_height;
  widgetClass->key_press_event = glass_button_key_press;
  widgetClass->key_release_event = glass_button_key_release;
  widgetClass->motion_notify_event = glass_button_pointer<GdkEventMotion>;
  widgetClass->button_press_event = glass_button_pointer<GdkEventButton>;
  widgetClass->button_release_event = glass_button_pointer<GdkEventButton>;
  widgetClass->enter_notify_event = glass_button_pointer<GdkEventCrossing>;
  widgetClass->leave_notify_event = glass_button_pointer<GdkEventCrossing>;
  widgetClass->focus_out_event = glass_button_focus_out;
  widgetClass->mnemonic_activate = glass_button_mnemonic_activate;
  widgetClass->hierarchy_changed = glass_button_hierarchy_changed;
  widgetClass->state_flags_changed = glass_button_state_flags_changed;
  widgetClass->style_updated = glass_button_style_updated;

  g_object_class_install_property(
      objectClass, PROP_MENU_MODEL,
      g_param_spec_object("menu-model", "Menu model", "The menu the drop-down part shows", G_TYPE_MENU_MODEL,
                          static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_EXPLICIT_NOTIFY | G_PARAM_STATIC_STRINGS)));
  g_object_class_install_property(
      objectClass, PROP_ICON_NAME,
      g_param_spec_string("icon-name", "Icon name", "A themed icon shown as the glyph", nullptr,
                          static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_EXPLICIT_NOTIFY | G_PARAM_STATIC_STRINGS)));
  // The size the button asks for; the control's published Width and Height, in logical pixels,
  // up to the largest control a form holds.
  TWidgetRuntime& runtime = TWidgetRuntime::Get();
  host::TApplication& app = runtime.Application();
  auto* form = host::TComponent::Create<host::TForm>(&app);
  auto* defaults = host::TComponent::Create<lu::TluGlassButton>(form);
  g_object_class_install_property(
      objectClass, PROP_WIDTH,
      g_param_spec_int("width", "Width", "The width the button asks for", 1, host::MaxControlSide, defaults->Width(),
                       static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_EXPLICIT_NOTIFY | G_PARAM_STATIC_STRINGS)));
  g_object_class_install_property(
      objectClass, PROP_HEIGHT,
      g_param_spec_int("height", "Height", "The height the button asks for", 1, host::MaxControlSide, defaults->Height(),
                       static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_EXPLICIT_NOTIFY | G_PARAM_STATIC_STRINGS)));
  g_object_class_install_property(
      objectClass, PROP_FONT,
      g_param_spec_string("font", "Font", "The caption's font as a Pango font description; unset, the theme's",
                          nullptr,
                          static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_EXPLICIT_NOTIFY | G_PARAM_STATIC_STRINGS)));
  g_object_class_override_property(objectClass, PROP_ACTION_NAME, "action-name");
  g_object_class_override_property(objectClass, PROP_ACTION_TARGET, "action-target");
  const host::TClassInfo* info = runtime.Registry().Find("TluGlassButton");
  Published.FirstId = PROP_FIRST_PUBLISHED;
  Published.Properties =
      glass::gobject::InstallPublishedProperties(objectClass, *info, PROP_FIRST_PUBLISHED, *defaults, Skipped);
  host::TComponent::Free(form);

  // The action runs after the program's handlers of clicked, as a GtkButton's does.
  Signals[SIGNAL_CLICKED] = g_signal_new("clicked", G_TYPE_FROM_CLASS(klass),
                                         static_cast<GSignalFlags>(G_SIGNAL_RUN_LAST | G_SIGNAL_ACTION),
                                         0, nullptr, nullptr, nullptr, G_TYPE_NONE, 0);
  g_signal_override_class_handler("clicked", G_TYPE_FROM_CLASS(klass), G_CALLBACK(glass_button_real_clicked));
  Signals[SIGNAL_ACTIVATE] = g_signal_new_class_handler(
      "activate", G_TYPE_FROM_CLASS(klass), static_cast<GSignalFlags>(G_SIGNAL_RUN_FIRST | G_SIGNAL_ACTION),
      G_CALLBACK(glass_button_real_activate), nullptr, nullptr, nullptr, G_TYPE_NONE, 0);
  widgetClass->activate_signal = Signals[SIGNAL_ACTIVATE];

  gtk_widget_class_set_accessible_type(widgetClass, glass::gtk::ControlAccessibleType());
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
  WatchAction(GLASS_BUTTON(actionable));
  g_object_notify(G_OBJECT(actionable), "action-name");
}

GVariant* glass_button_get_action_target_value(GtkActionable* actionable) {
  return StateOf(actionable).ActionTarget.Get();
}

void glass_button_set_action_target_value(GtkActionable* actionable, GVariant* target) {
  StateOf(actionable).ActionTarget.Reset(target);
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

void glass_button_set_glyphs(GlassButton* button, GdkPixbuf* strip, gint glyphWidth) {
  g_return_if_fail(GLASS_IS_BUTTON(button));
  StateOf(button).IconName.clear();
  SetGlyphStrip(button, strip, glyphWidth);
}
