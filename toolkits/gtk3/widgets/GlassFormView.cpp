// GlassFormView: a whole form description shown inside a widget, its controls live; their
// clicks come out as one signal with the control's name, their published properties are
// read and set by name through the class registry.
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "toolkits/gtk3/display/GtkAccessible.h"
#include "toolkits/gtk3/widgets/FormSourceWatch.h"
#include "toolkits/gobject/FormViewCalls.h"
#include "toolkits/gtk3/widgets/HostedWidgetClass.h"
#include "toolkits/gtk3/widgets/MnemonicsWatch.h"
#include "toolkits/gtk3/widgets/WidgetHost.h"
#include "toolkits/gtk3/widgets/glass-gtk.h"
#include "toolkits/hosting/FormDescription.h"
#include "toolkits/hosting/ReadableCaptions.h"

namespace {

using glass::gtk::TWidgetHost;
using glass::gtk::TWidgetRuntime;

enum { SIGNAL_CONTROL_CLICKED, SIGNAL_COUNT };
guint Signals[SIGNAL_COUNT];
enum { PROP_0, PROP_WATCH };

struct TViewState {
  std::unique_ptr<TWidgetHost> Host;
  host::TCustomForm* Form = nullptr;  // the application's, freed when the view shows another or goes
  std::string Source;                 // the file the form was loaded from, if it was
  bool Watch = false;
  std::unique_ptr<glass::gtk::TFormSourceWatch> SourceWatch;  // while Watch is on and there is a Source
  glass::hosting::TReadableCaptions Captions;              // of Form's glass buttons
  std::unique_ptr<glass::gtk::TMnemonicsWatch> Mnemonics;  // the window's underlines reach the form
  bool MnemonicsVisible = false;                           // as Mnemonics last said
  ~TViewState() {
    Mnemonics.reset();
    Host.reset();
    TWidgetRuntime::Get().Session().FreeWhenIdle(Form);
  }
};

}  // namespace

struct _GlassFormView {
  GtkWidget parent_instance;
};
using GlassFormViewPrivate = TViewState;

G_DEFINE_TYPE_WITH_PRIVATE(GlassFormView, glass_form_view, GTK_TYPE_WIDGET)

namespace {

TViewState& StateOf(gpointer self) {
  return *static_cast<TViewState*>(glass_form_view_get_instance_private(GLASS_FORM_VIEW(self)));
}

// The captions of the form's glass buttons read against what lies beneath them under the
// theme of now (a dark theme's light text turns black on a pale panel).
void KeepCaptionsReadable(GlassFormView* self) {
  TViewState& state = StateOf(self);
  if (!state.Host || state.Form == nullptr) return;
  state.Host->Run([&](host::TApplication& app) { state.Captions.Apply(*state.Form, app.SystemColors()); });
}

gboolean ShowForm(GlassFormView* self, std::string_view text, std::string_view fileName, GError** error) {
  TViewState& state = StateOf(self);
  host::TCustomForm* form = glass::gobject::ReadForm(TWidgetRuntime::Get().Session(), text, fileName, error);
  if (form == nullptr) return FALSE;
  // Every control's click is reported with its name; a click handler the description gave
  // runs as well.
  glass::hosting::ReportClicks(
      *form, [self](const std::string& name) { g_signal_emit(self, Signals[SIGNAL_CONTROL_CLICKED], 0, name.c_str()); },
      false);
  GtkWidget* widget = GTK_WIDGET(self);
  const bool realized = gtk_widget_get_realized(widget);
  if (realized && state.Host) state.Host->Unrealize();
  state.Host.reset();
  TWidgetRuntime::Get().Session().FreeWhenIdle(std::exchange(state.Form, form));
  state.Captions.Forget();
  state.Host = std::make_unique<TWidgetHost>(widget, *form);
  state.Host->SetKeepsFocusKeys(true);
  // Readers see the form's controls as the view's children.
  TWidgetRuntime::Get().Display().ShowAccessibles(widget, form->Handle());
  if (realized) {
    state.Host->Realize();
    if (gtk_widget_get_mapped(widget)) state.Host->Map();
  }
  KeepCaptionsReadable(self);
  if (state.MnemonicsVisible) state.Host->Run([&](host::TApplication&) { form->AltHeldChanged(true); });
  gtk_widget_queue_resize(widget);
  return TRUE;
}

void ReloadSource(GlassFormView* self);

// Watches the file the form came from while the watch property is on.
void Rewatch(GlassFormView* self) {
  TViewState& state = StateOf(self);
  state.SourceWatch.reset();
  if (!state.Watch || state.Source.empty()) return;
  try {
    state.SourceWatch = std::make_unique<glass::gtk::TFormSourceWatch>(state.Source, [self] { ReloadSource(self); });
  } catch (const std::system_error& failure) {
    g_warning("%s", failure.what());
  }
}

// The file was saved: its new form replaces the one shown; one that does not read leaves the
// form as it is, and its error is reported.
void ReloadSource(GlassFormView* self) {
  GError* error = nullptr;
  if (!glass_form_view_load_from_file(self, StateOf(self).Source.c_str(), &error)) {
    g_warning("%s", error->message);
    g_error_free(error);
  }
}

void glass_form_view_set_property(GObject* object, guint id, const GValue* value, GParamSpec* pspec) {
  if (id != PROP_WATCH) {
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
    return;
  }
  StateOf(object).Watch = g_value_get_boolean(value);
  Rewatch(GLASS_FORM_VIEW(object));
}

void glass_form_view_get_property(GObject* object, guint id, GValue* value, GParamSpec* pspec) {
  if (id != PROP_WATCH) {
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
    return;
  }
  g_value_set_boolean(value, StateOf(object).Watch);
}

// An empty form until a description is loaded.
constexpr std::string_view EmptyForm = "object Form: TForm\n  ClientWidth = 200\n  ClientHeight = 100\nend\n";

}  // namespace

static void glass_form_view_init(GlassFormView* self) {
  // GLib hands out the private part zeroed; the state is built in it and destroyed in finalize.
  new (glass_form_view_get_instance_private(self)) TViewState;
  GtkWidget* widget = GTK_WIDGET(self);
  gtk_widget_set_has_window(widget, FALSE);
  gtk_widget_set_can_focus(widget, TRUE);
  StateOf(self).Mnemonics = std::make_unique<glass::gtk::TMnemonicsWatch>([self](bool visible) {
    // The form's captions show their underlines while the window shows mnemonics.
    TViewState& state = StateOf(self);
    state.MnemonicsVisible = visible;
    state.Host->Run([&](host::TApplication& app) {
      state.Form->AltHeldChanged(visible);
      app.ProcessMessages();
    });
  });
  ShowForm(self, EmptyForm, "empty form", nullptr);
}

namespace {

void glass_form_view_finalize(GObject* object) {
  // The form may outlive the view for a moment (it goes when no handler of it runs): its
  // controls report to nobody from now on.
  if (host::TCustomForm* form = StateOf(object).Form) glass::hosting::SilenceClicks(*form);
  StateOf(object).~TViewState();
  G_OBJECT_CLASS(glass_form_view_parent_class)->finalize(object);
}

// The form's client size, in logical pixels.
void glass_form_view_get_preferred_width(GtkWidget* widget, gint* minimum, gint* natural) {
  const TWidgetHost& host = *StateOf(widget).Host;
  *minimum = *natural = std::max(host.Form().ClientWidth() / host.Scale(), 1);
}

void glass_form_view_get_preferred_height(GtkWidget* widget, gint* minimum, gint* natural) {
  const TWidgetHost& host = *StateOf(widget).Host;
  *minimum = *natural = std::max(host.Form().ClientHeight() / host.Scale(), 1);
}

TWidgetHost& HostOf(GtkWidget* widget) { return *StateOf(widget).Host; }
using THostedClass = glass::gtk::THostedWidgetClass<HostOf, &glass_form_view_parent_class>;

bool IsTab(guint keyval) {
  return keyval == GDK_KEY_Tab || keyval == GDK_KEY_ISO_Left_Tab || keyval == GDK_KEY_KP_Tab;
}

// The form's controls take the keys (arrows among them), but Tab is GTK's: it walks the
// form's tab order through the focus vfunc below and leaves the view at either end. Space
// presses a focused control as Enter does, as on GTK's buttons.
gboolean KeyEvent(GtkWidget* widget, GdkEventKey* event, bool pressed) {
  if (IsTab(event->keyval)) return FALSE;
  GdkEventKey key = *event;
  if (key.keyval == GDK_KEY_space || key.keyval == GDK_KEY_KP_Space) key.keyval = GDK_KEY_Return;
  if (StateOf(widget).Host->Input(*reinterpret_cast<GdkEvent*>(&key))) return TRUE;
  GtkWidgetClass* parent = GTK_WIDGET_CLASS(glass_form_view_parent_class);
  return pressed ? parent->key_press_event(widget, event) : parent->key_release_event(widget, event);
}

gboolean glass_form_view_key_press(GtkWidget* widget, GdkEventKey* event) { return KeyEvent(widget, event, true); }
gboolean glass_form_view_key_release(GtkWidget* widget, GdkEventKey* event) { return KeyEvent(widget, event, false); }

// The control after current in the form's tab order (before it, backwards), without going
// round: none at the end, and the first (or last) when current is none.
host::TWinControl* NextInTabOrder(host::TCustomForm& form, host::TWinControl* current, bool forward) {
  std::vector<host::TWinControl*> order;
  form.GetTabOrderList(order);
  const int count = static_cast<int>(order.size());
  const auto found = std::find(order.begin(), order.end(), current);
  int index = found == order.end() ? (forward ? -1 : count) : static_cast<int>(found - order.begin());
  for (index += forward ? 1 : -1; index >= 0 && index < count; index += forward ? 1 : -1) {
    host::TWinControl* candidate = order[static_cast<std::size_t>(index)];
    if (candidate->CanFocus() && candidate->TabStop()) return candidate;
  }
  return nullptr;
}

// GTK moves the focus: into the view it lands on the form's first control (the last one going
// backwards), inside it moves to the next, and past the last the view lets it go on.
gboolean glass_form_view_focus(GtkWidget* widget, GtkDirectionType direction) {
  const bool forward = direction == GTK_DIR_TAB_FORWARD || direction == GTK_DIR_DOWN || direction == GTK_DIR_RIGHT;
  TViewState& state = StateOf(widget);
  host::TCustomForm& form = state.Host->Form();
  host::TWinControl* current = gtk_widget_has_focus(widget) ? form.ActiveControl() : nullptr;
  host::TWinControl* next = NextInTabOrder(form, current, forward);
  // A view with no control to focus is passed over, as a box of no buttons is.
  if (next == nullptr) return FALSE;
  if (!gtk_widget_has_focus(widget)) gtk_widget_grab_focus(widget);
  state.Host->Run([&](host::TApplication& app) {
    next->SetFocus();
    app.ProcessMessages();
  });
  return TRUE;
}

void glass_form_view_hierarchy_changed(GtkWidget* widget, GtkWidget* previous) {
  if (auto chained = GTK_WIDGET_CLASS(glass_form_view_parent_class)->hierarchy_changed) chained(widget, previous);
  StateOf(widget).Mnemonics->Follow(widget);
}

void glass_form_view_dispose(GObject* object) {
  StateOf(object).Mnemonics->Stop();
  G_OBJECT_CLASS(glass_form_view_parent_class)->dispose(object);
}

// Another theme may have other text colours.
void glass_form_view_style_updated(GtkWidget* widget) {
  GTK_WIDGET_CLASS(glass_form_view_parent_class)->style_updated(widget);
  KeepCaptionsReadable(GLASS_FORM_VIEW(widget));
}

}  // namespace

static void glass_form_view_class_init(GlassFormViewClass* klass) {
  GObjectClass* objectClass = G_OBJECT_CLASS(klass);
  GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(klass);
  objectClass->finalize = glass_form_view_finalize;
  objectClass->set_property = glass_form_view_set_property;
  objectClass->get_property = glass_form_view_get_property;
  THostedClass::Install(widgetClass);
  widgetClass->get_preferred_width = glass_form_view_get_preferred_width;
  widgetClass->get_preferred_height = glass_form_view_get_preferred_height;
  widgetClass->key_press_event = glass_form_view_key_press;
  widgetClass->key_release_event = glass_form_view_key_release;
  widgetClass->focus = glass_form_view_focus;
  widgetClass->style_updated = glass_form_view_style_updated;
  widgetClass->hierarchy_changed = glass_form_view_hierarchy_changed;
  objectClass->dispose = glass_form_view_dispose;
  /**
   * GlassFormView::control-clicked:
   * @view: the view
   * @name: the name of the control that was clicked
   */
  Signals[SIGNAL_CONTROL_CLICKED] =
      g_signal_new("control-clicked", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0, nullptr, nullptr, nullptr,
                   G_TYPE_NONE, 1, G_TYPE_STRING);
  /**
   * GlassFormView:watch:
   *
   * While on, the view shows the file it was loaded from again each time the file is saved
   * (glass_form_view_load_from_file()); a save that does not read keeps the form shown and
   * is reported as a warning with its file, line and column.
   */
  g_object_class_install_property(
      objectClass, PROP_WATCH,
      g_param_spec_boolean("watch", "Watch", "Show the file the form was loaded from again after each save", FALSE,
                           static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
  gtk_widget_class_set_accessible_type(widgetClass, host::gtk::FormAccessibleType());
  gtk_widget_class_set_css_name(widgetClass, "glassformview");
}

GtkWidget* glass_form_view_new() { return GTK_WIDGET(g_object_new(GLASS_TYPE_FORM_VIEW, nullptr)); }

gboolean glass_form_view_load_from_string(GlassFormView* view, const gchar* text, GError** error) {
  g_return_val_if_fail(GLASS_IS_FORM_VIEW(view) && text != nullptr, FALSE);
  if (!ShowForm(view, text, "form description", error)) return FALSE;
  StateOf(view).Source.clear();
  Rewatch(view);
  return TRUE;
}

gboolean glass_form_view_load_from_file(GlassFormView* view, const gchar* path, GError** error) {
  g_return_val_if_fail(GLASS_IS_FORM_VIEW(view) && path != nullptr, FALSE);
  const std::optional<std::string> text = glass::gobject::FileText(path, error);
  if (!text) return FALSE;
  const gboolean shown = ShowForm(view, *text, path, error);
  // A reload of the watched file keeps its watch, which is running it.
  if (shown && StateOf(view).Source != path) {
    StateOf(view).Source = path;
    Rewatch(view);
  }
  return shown;
}

gboolean glass_form_view_load_from_resource(GlassFormView* view, const gchar* resourcePath, GError** error) {
  g_return_val_if_fail(GLASS_IS_FORM_VIEW(view) && resourcePath != nullptr, FALSE);
  const std::optional<std::string> text = glass::gobject::ResourceText(resourcePath, error);
  if (!text) return FALSE;
  const gboolean shown = ShowForm(view, *text, resourcePath, error);
  if (shown) {
    StateOf(view).Source.clear();
    Rewatch(view);
  }
  return shown;
}

gboolean glass_form_view_get_control_property(GlassFormView* view, const gchar* control, const gchar* property,
                                              GValue* value, GError** error) {
  g_return_val_if_fail(GLASS_IS_FORM_VIEW(view) && value != nullptr, FALSE);
  return glass::gobject::GetControlProperty(TWidgetRuntime::Get().Session(), StateOf(view).Host->Form(), control,
                                            property, value, error);
}

gboolean glass_form_view_set_control_property(GlassFormView* view, const gchar* control, const gchar* property,
                                              const GValue* value, GError** error) {
  g_return_val_if_fail(GLASS_IS_FORM_VIEW(view) && value != nullptr, FALSE);
  TWidgetHost& widgetHost = *StateOf(view).Host;
  const gboolean applied = glass::gobject::SetControlProperty(
      TWidgetRuntime::Get().Session(), widgetHost.Form(), control, property, value, error,
      [&widgetHost](const std::function<void(host::TApplication&)>& work) { widgetHost.Run(work); });
  gtk_widget_queue_resize(GTK_WIDGET(view));
  return applied;
}
