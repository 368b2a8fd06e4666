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

#include "controls/glassbutton/luGlassButton.h"
#include "toolkits/gobject/GlassHandles.h"
#include "toolkits/gobject/GlassProperties.h"
#include "toolkits/gtk4/widgets/WidgetHost.h"
#include "toolkits/gtk4/widgets/glass-gtk4.h"
#include "toolkits/hosting/HostedForm.h"

namespace {

using glass::gtk4::TWidgetHost;
using glass::gtk4::TWidgetRuntime;

enum {
  PROP_0,
  PROP_MENU_MODEL,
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
  glass::gobject::TGObjectRef<GMenuModel> MenuModel;
  std::string Font;  // a Pango font description the program gave, or empty: the theme's
  int Width = 75, Height = 25;  // logical pixels
  std::string ActionName;
  glass::gobject::TVariantRef ActionTarget;
  GtkShortcutController* Mnemonics = nullptr;  // owned by the widget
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
void UpdateAccessible(GlassButton* self) {
  TButtonState& state = StateOf(self);
  std::string label;
  const std::string& caption = state.Button->Caption();
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    label += caption[i];
  }
  gtk_accessible_update_property(GTK_ACCESSIBLE(self), GTK_ACCESSIBLE_PROPERTY_LABEL, label.c_str(), -1);
  gtk_accessible_update_state(GTK_ACCESSIBLE(self), GTK_ACCESSIBLE_STATE_DISABLED, !gtk_widget_is_sensitive(GTK_WIDGET(self)),
                              GTK_ACCESSIBLE_STATE_PRESSED,
                              state.Button->Down() ? GTK_ACCESSIBLE_TRISTATE_TRUE : GTK_ACCESSIBLE_TRISTATE_FALSE, -1);
  if (state.MenuModel)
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

void ActivateAction(GlassButton* self) {
  TButtonState& state = StateOf(self);
  if (state.ActionName.empty()) return;
  gtk_widget_activate_action_variant(GTK_WIDGET(self), state.ActionName.c_str(), state.ActionTarget.Get());
}

// The drop-down part shows the menu model in a GtkPopoverMenu under the button, and waits for
// it to close as the framework's menus do.
int ShowMenuModel(GlassButton* self) {
  TButtonState& state = StateOf(self);
  if (!state.MenuModel) return -1;
  GtkWidget* popover = gtk_popover_menu_new_from_model(state.MenuModel.Get());
  gtk_widget_set_parent(popover, GTK_WIDGET(self));
  gtk_popover_set_position(GTK_POPOVER(popover), GTK_POS_BOTTOM);
  // The popover's menu reads as the button does; GTK places it by absolute sides (start the
  // left edge), so right to left the button's alignment is mirrored.
  gtk_widget_set_direction(popover, gtk_widget_get_direction(GTK_WIDGET(self)));
  const host::TPopupAlignment alignment = state.Button->ShownDropDownAlignment();
  if (alignment == host::TPopupAlignment::paLeft) gtk_widget_set_halign(popover, GTK_ALIGN_START);
  if (alignment == host::TPopupAlignment::paRight) gtk_widget_set_halign(popover, GTK_ALIGN_END);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  const gulong closed = g_signal_connect_swapped(popover, "closed", G_CALLBACK(g_main_loop_quit), loop);
  gtk_popover_popup(GTK_POPOVER(popover));
  if (gtk_widget_get_visible(popover)) g_main_loop_run(loop);
  g_signal_handler_disconnect(popover, closed);
  g_main_loop_unref(loop);
  gtk_widget_unparent(popover);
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

void OnScaleChanged(GObject* object, GParamSpec*, gpointer) { StateOf(object).Host->Window().ScaleChanged(); }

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
  button.OnClick = [self](host::TObject*) { g_signal_emit(self, Signals[SIGNAL_CLICKED], 0); };
  state.Button = &button;
  state.Width = state.Hosted->NaturalWidth();
  state.Height = state.Hosted->NaturalHeight();
  form.SetBounds(0, 0, state.Width, state.Height);
  state.Host = std::make_unique<TWidgetHost>(widget, *state.Hosted);
  state.Host->Window().SetSpaceAsReturn(true);
  state.Host->Window().MenuHandler = [self](const host::TPopupMenuRequest&) { return ShowMenuModel(self); };
  state.Mnemonics = GTK_SHORTCUT_CONTROLLER(gtk_shortcut_controller_new());
  gtk_shortcut_controller_set_scope(state.Mnemonics, GTK_SHORTCUT_SCOPE_MANAGED);
  gtk_widget_add_controller(widget, GTK_EVENT_CONTROLLER(state.Mnemonics));
  g_signal_connect(self, "notify::scale-factor", G_CALLBACK(OnScaleChanged), nullptr);
  g_signal_connect(self, "direction-changed", G_CALLBACK(OnDirectionChanged), nullptr);
  g_signal_connect(self, "notify::root", G_CALLBACK(OnRootChanged), nullptr);
  FollowDirection(widget);
  ApplyFont(self);
  UpdateAccessible(self);
}

namespace {

void glass_button_dispose(GObject* object) {
  StateOf(object).MenuModel.Reset(nullptr);
  G_OBJECT_CLASS(glass_button_parent_class)->dispose(object);
}

void glass_button_finalize(GObject* object) {
  // The form may outlive the widget for a moment (it goes when no handler of it runs): its
  // button reports to nobody from now on.
  StateOf(object).Button->OnClick = {};
  StateOf(object).~TButtonState();
  G_OBJECT_CLASS(glass_button_parent_class)->finalize(object);
}

void glass_button_get_property(GObject* object, guint id, GValue* value, GParamSpec* pspec) {
  TButtonState& state = StateOf(object);
  switch (id) {
    case PROP_MENU_MODEL: g_value_set_object(value, state.MenuModel.Get()); return;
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

  constexpr auto flags = static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_EXPLICIT_NOTIFY | G_PARAM_STATIC_STRINGS);
  g_object_class_install_property(objectClass, PROP_MENU_MODEL,
                                  g_param_spec_object("menu-model", "Menu model", "The menu the drop-down part shows",
                                                      G_TYPE_MENU_MODEL, flags));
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

  Signals[SIGNAL_CLICKED] = g_signal_new_class_handler(
      "clicked", G_TYPE_FROM_CLASS(klass), static_cast<GSignalFlags>(G_SIGNAL_RUN_FIRST | G_SIGNAL_ACTION),
      G_CALLBACK(glass_button_real_clicked), nullptr, nullptr, nullptr, G_TYPE_NONE, 0);
  Signals[SIGNAL_ACTIVATE] = g_signal_new_class_handler(
      "activate", G_TYPE_FROM_CLASS(klass), static_cast<GSignalFlags>(G_SIGNAL_RUN_FIRST | G_SIGNAL_ACTION),
      G_CALLBACK(glass_button_real_activate), nullptr, nullptr, nullptr, G_TYPE_NONE, 0);
  gtk_widget_class_set_activate_signal(widgetClass, Signals[SIGNAL_ACTIVATE]);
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
