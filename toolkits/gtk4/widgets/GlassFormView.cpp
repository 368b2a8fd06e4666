// GlassFormView: a whole form description shown inside a widget, its controls live; their
// clicks come out as one signal with the control's name, their published properties are
// read and set by name through the class registry.
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "toolkits/gobject/FormViewCalls.h"
#include "toolkits/gtk4/widgets/WidgetHost.h"
#include "toolkits/gtk4/widgets/glass-gtk4.h"
#include "toolkits/hosting/FormDescription.h"

namespace {

using glass::gtk4::TWidgetHost;
using glass::gtk4::TWidgetRuntime;

enum { SIGNAL_CONTROL_CLICKED, SIGNAL_COUNT };
guint Signals[SIGNAL_COUNT];

struct TViewState {
  std::unique_ptr<TWidgetHost> Host;
  host::TCustomForm* Form = nullptr;  // the application's, freed when the view shows another or goes
  ~TViewState() {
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
  if (state.Host) state.Host->Window().RemoveControllers();
  state.Host.reset();
  TWidgetRuntime::Get().Session().FreeWhenIdle(std::exchange(state.Form, form));
  state.Host = std::make_unique<TWidgetHost>(widget, *form);
  state.Host->Window().SetKeepsFocusKeys(true);
  gtk_widget_queue_resize(widget);
  return TRUE;
}

void OnScaleChanged(GObject* object, GParamSpec*, gpointer) { StateOf(object).Host->Window().ScaleChanged(); }

// An empty form until a description is loaded.
constexpr std::string_view EmptyForm = "object Form: TForm\n  ClientWidth = 200\n  ClientHeight = 100\nend\n";

}  // namespace

static void glass_form_view_init(GlassFormView* self) {
  // GLib hands out the private part zeroed; the state is built in it and destroyed in finalize.
  new (glass_form_view_get_instance_private(self)) TViewState;
  gtk_widget_set_focusable(GTK_WIDGET(self), TRUE);
  ShowForm(self, EmptyForm, "empty form", nullptr);
  g_signal_connect(self, "notify::scale-factor", G_CALLBACK(OnScaleChanged), nullptr);
}

namespace {

void glass_form_view_dispose(GObject* object) {
  if (StateOf(object).Host) StateOf(object).Host->Window().DropPopover();
  G_OBJECT_CLASS(glass_form_view_parent_class)->dispose(object);
}

void glass_form_view_finalize(GObject* object) {
  // The form may outlive the view for a moment (it goes when no handler of it runs): its
  // controls report to nobody from now on.
  if (host::TCustomForm* form = StateOf(object).Form) glass::hosting::SilenceClicks(*form);
  StateOf(object).~TViewState();
  G_OBJECT_CLASS(glass_form_view_parent_class)->finalize(object);
}

// The form's client size, in logical pixels.
void glass_form_view_measure(GtkWidget* widget, GtkOrientation orientation, int, int* minimum, int* natural,
                             int* minimumBaseline, int* naturalBaseline) {
  const TWidgetHost& host = *StateOf(widget).Host;
  const int device = orientation == GTK_ORIENTATION_HORIZONTAL ? host.Form().ClientWidth() : host.Form().ClientHeight();
  *minimum = *natural = std::max(device / host.Scale(), 1);
  *minimumBaseline = *naturalBaseline = -1;
}

// The form, and the popover of its menus over it while one shows.
void glass_form_view_size_allocate(GtkWidget* widget, int width, int height, int) {
  StateOf(widget).Host->Window().SizeAllocate(width, height);
  if (GtkWidget* popover = StateOf(widget).Host->Window().Popover()) gtk_popover_present(GTK_POPOVER(popover));
}

void glass_form_view_snapshot(GtkWidget* widget, GtkSnapshot* snapshot) {
  StateOf(widget).Host->Window().Snapshot(snapshot);
  if (GtkWidget* popover = StateOf(widget).Host->Window().Popover()) gtk_widget_snapshot_child(widget, popover, snapshot);
}

}  // namespace

static void glass_form_view_class_init(GlassFormViewClass* klass) {
  GObjectClass* objectClass = G_OBJECT_CLASS(klass);
  GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(klass);
  objectClass->dispose = glass_form_view_dispose;
  objectClass->finalize = glass_form_view_finalize;
  widgetClass->measure = glass_form_view_measure;
  widgetClass->size_allocate = glass_form_view_size_allocate;
  widgetClass->snapshot = glass_form_view_snapshot;
  /**
   * GlassFormView::control-clicked:
   * @view: the view
   * @name: the name of the control that was clicked
   */
  Signals[SIGNAL_CONTROL_CLICKED] =
      g_signal_new("control-clicked", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0, nullptr, nullptr, nullptr,
                   G_TYPE_NONE, 1, G_TYPE_STRING);
  gtk_widget_class_set_css_name(widgetClass, "glassformview");
}

GtkWidget* glass_form_view_new() { return GTK_WIDGET(g_object_new(GLASS_TYPE_FORM_VIEW, nullptr)); }

gboolean glass_form_view_load_from_string(GlassFormView* view, const gchar* text, GError** error) {
  g_return_val_if_fail(GLASS_IS_FORM_VIEW(view) && text != nullptr, FALSE);
  return ShowForm(view, text, "form description", error);
}

gboolean glass_form_view_load_from_file(GlassFormView* view, const gchar* path, GError** error) {
  g_return_val_if_fail(GLASS_IS_FORM_VIEW(view) && path != nullptr, FALSE);
  const std::optional<std::string> text = glass::gobject::FileText(path, error);
  if (!text) return FALSE;
  const gboolean shown = ShowForm(view, *text, path, error);
  return shown;
}

gboolean glass_form_view_load_from_resource(GlassFormView* view, const gchar* resourcePath, GError** error) {
  g_return_val_if_fail(GLASS_IS_FORM_VIEW(view) && resourcePath != nullptr, FALSE);
  const std::optional<std::string> text = glass::gobject::ResourceText(resourcePath, error);
  if (!text) return FALSE;
  const gboolean shown = ShowForm(view, *text, resourcePath, error);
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
