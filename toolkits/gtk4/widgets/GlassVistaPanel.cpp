// GlassVistaPanel: a vista panel on a form of its own that fills the widget, a container of
// one child painted behind it, so that what the child leaves visible (and what glass buttons
// in it let through) is the panel.
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>

#include "controls/vistapanel/luVistaPanel.h"
#include "toolkits/gobject/GlassProperties.h"
#include "toolkits/gtk4/widgets/WidgetHost.h"
#include "toolkits/gtk4/widgets/glass-gtk4.h"
#include "toolkits/hosting/HostedForm.h"

namespace {

using glass::gtk4::TWidgetHost;
using glass::gtk4::TWidgetRuntime;

// GObject reserves id 0. The published properties take the open range from 4 upwards, so a new id
// of the widget's own has to go before PROP_FIRST_PUBLISHED.
enum { PROP_0, PROP_WIDTH, PROP_HEIGHT, PROP_CHILD, PROP_FIRST_PUBLISHED };

// Filled once in class_init and shared by all instances; the property getter and setter use it to
// get from an id back to the control's property.
glass::gobject::TPublishedProperties Published;

// Properties the widget has through GTK already, that the form keeps to itself, or that
// are read for compatibility only.
constexpr std::string_view Skipped[] = {"Align", "Anchors", "AutoSize", "Enabled", "ExplicitLeft", "ExplicitTop",
                                        "Height", "HelpContext", "Hint", "Left", "ParentBackground", "ShowHint",
                                        "Tag", "Top", "Visible", "Width"};

// Members are destroyed in reverse order, so Host goes before the Hosted form it was built on;
// swapping the two would leave Host referring to a dead form. Panel is a plain pointer to the
// control made by Hosted, and Child is kept alive by being parented to the widget.
struct TPanelState {
  std::unique_ptr<glass::hosting::THostedForm> Hosted;
  std::unique_ptr<TWidgetHost> Host;
  lu::TluVistaPanel* Panel = nullptr;
  GtkWidget* Child = nullptr;  // a child of the widget
  int Width = 0, Height = 0;   // logical pixels, asked for at least
};

}  // namespace

struct _GlassVistaPanel {
  GtkWidget parent_instance;
};
using GlassVistaPanelPrivate = TPanelState;

// Declared ahead because the type definition below names it.
static void glass_vista_panel_buildable_init(GtkBuildableIface* iface);

// GtkWidget is buildable already; implementing the interface again lets this class put its own
// add_child in front of the inherited one.
G_DEFINE_TYPE_WITH_CODE(GlassVistaPanel, glass_vista_panel, GTK_TYPE_WIDGET,
                        G_ADD_PRIVATE(GlassVistaPanel)
                        G_IMPLEMENT_INTERFACE(GTK_TYPE_BUILDABLE, glass_vista_panel_buildable_init))

namespace {

// Usable only between the construction in init and the destructor call in finalize.
TPanelState& StateOf(gpointer self) {
  return *static_cast<TPanelState*>(glass_vista_panel_get_instance_private(GLASS_VISTA_PANEL(self)));
}

// Host can be used unchecked because init connects this handler after creating it.
void OnScaleChanged(GObject* object, GParamSpec*, gpointer) { StateOf(object).Host->Window().ScaleChanged(); }

// GTK keeps the drawings of the widgets inside; those that show the panel through themselves
// draw again when its pixels change.
void QueueDrawInside(GtkWidget* widget) {
  // Starts with the widget itself and goes down through every descendant, since a glass widget may
  // sit at any depth.
  gtk_widget_queue_draw(widget);
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr; child = gtk_widget_get_next_sibling(child))
    QueueDrawInside(child);
}

}  // namespace

static void glass_vista_panel_init(GlassVistaPanel* self) {
  // GLib hands out the private part zeroed; the state is built in it and destroyed in finalize.
  TPanelState& state = *new (glass_vista_panel_get_instance_private(self)) TPanelState;
  // The steps build on each other: the form, the panel filling it, the form's size, then the host
  // over the finished form. The scale handler is connected last because it uses Host.
  state.Hosted = std::make_unique<glass::hosting::THostedForm>(TWidgetRuntime::Get().Session(), self, 1, 1);
  state.Panel = &state.Hosted->Fill<lu::TluVistaPanel>();
  // Opacity is read on each call, so a later change of the property counts without setting this
  // again. Below 255 the panel lets something through and may not claim to cover its area.
  state.Hosted->SetPaintsEveryPixel([panel = state.Panel] { return panel->Opacity() == 255; });
  // Until the application sets a width or height, the natural size is what measure asks for.
  state.Width = state.Hosted->NaturalWidth();
  state.Height = state.Hosted->NaturalHeight();
  state.Hosted->Form().SetBounds(0, 0, state.Width, state.Height);
  state.Host = std::make_unique<TWidgetHost>(GTK_WIDGET(self), *state.Hosted);
  g_signal_connect(self, "notify::scale-factor", G_CALLBACK(OnScaleChanged), nullptr);
}

// Takes a widget that has no parent yet, or null to leave the panel empty. Parenting takes over a
// floating reference, and unparenting drops the widget's hold, which may free the old child.
// Setting the same child again does nothing and sends no notification.
void glass_vista_panel_set_child(GlassVistaPanel* panel, GtkWidget* child) {
  g_return_if_fail(GLASS_IS_VISTA_PANEL(panel));
  g_return_if_fail(child == nullptr || GTK_IS_WIDGET(child));
  TPanelState& state = StateOf(panel);
  if (state.Child == child) return;
  // The field is cleared before the old child is unparented, so code that runs during the
  // unparenting finds no child here.
  if (state.Child != nullptr) gtk_widget_unparent(std::exchange(state.Child, nullptr));
  if (child != nullptr) {
    state.Child = child;
    gtk_widget_set_parent(child, GTK_WIDGET(panel));
  }
  g_object_notify(G_OBJECT(panel), "child");
}

// The caller gets no reference of its own; null means that there is no child.
GtkWidget* glass_vista_panel_get_child(GlassVistaPanel* panel) {
  g_return_val_if_fail(GLASS_IS_VISTA_PANEL(panel), nullptr);
  return StateOf(panel).Child;
}

namespace {

// GTK wants children unparented before a widget is finalized. Dispose can run more than once, and
// the second time set_child returns early because the child is null already.
void glass_vista_panel_dispose(GObject* object) {
  glass_vista_panel_set_child(GLASS_VISTA_PANEL(object), nullptr);
  G_OBJECT_CLASS(glass_vista_panel_parent_class)->dispose(object);
}

void glass_vista_panel_finalize(GObject* object) {
  // Matches the placement new in init, as GLib frees the private memory without running C++
  // destructors. It comes before the parent's finalize because Host was built on this widget.
  StateOf(object).~TPanelState();
  G_OBJECT_CLASS(glass_vista_panel_parent_class)->finalize(object);
}

void glass_vista_panel_get_property(GObject* object, guint id, GValue* value, GParamSpec* pspec) {
  TPanelState& state = StateOf(object);
  switch (id) {
    // Width and height give the size asked for, not the size allocated.
    case PROP_WIDTH: g_value_set_int(value, state.Width); return;
    case PROP_HEIGHT: g_value_set_int(value, state.Height); return;
    case PROP_CHILD: g_value_set_object(value, state.Child); return;
    default: break;
  }
  // Ids beyond the widget's own are the panel's published properties, read from the live control,
  // so no copy can fall out of step.
  if (const host::TPropertyInfo* property = Published.Find(id)) {
    glass::gobject::ReadPublished(*property, *state.Panel, value);
    return;
  }
  G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
}

void glass_vista_panel_set_property(GObject* object, guint id, const GValue* value, GParamSpec* pspec) {
  TPanelState& state = StateOf(object);
  switch (id) {
    case PROP_WIDTH:
    case PROP_HEIGHT: {
      // An unchanged value returns before the resize and the notification; with explicit notify,
      // sending one is up to this code. The panel itself takes its new size later, in
      // size_allocate.
      int& side = id == PROP_WIDTH ? state.Width : state.Height;
      if (side == g_value_get_int(value)) return;
      side = g_value_get_int(value);
      gtk_widget_queue_resize(GTK_WIDGET(object));
      g_object_notify_by_pspec(object, pspec);
      return;
    }
    case PROP_CHILD:
      // The cast lets null through, so setting the property to null removes the child. The
      // notification comes from set_child.
      glass_vista_panel_set_child(GLASS_VISTA_PANEL(object), GTK_WIDGET(g_value_get_object(value)));
      return;
    default: break;
  }
  if (const host::TPropertyInfo* property = Published.Find(id)) {
    // The panel is repainted whether or not the value was accepted, and then the widgets inside
    // are drawn again, because they may show its pixels.
    glass::gobject::SetPublishedProperty(object, pspec, *property, *state.Panel, value);
    state.Host->Repaint();
    QueueDrawInside(GTK_WIDGET(object));
    return;
  }
  G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
}

// The child's size, and at least the panel's own width and height.
void glass_vista_panel_measure(GtkWidget* widget, GtkOrientation orientation, int forSize, int* minimum,
                               int* natural, int* minimumBaseline, int* naturalBaseline) {
  const TPanelState& state = StateOf(widget);
  // Width and height may be set to 0, so 1 is the least asked for. With a width of 200 and a child
  // that needs 50 and prefers 300, the minimum is 200 and the natural width 300. A hidden child
  // counts as 0.
  const int own = std::max(orientation == GTK_ORIENTATION_HORIZONTAL ? state.Width : state.Height, 1);
  int childMinimum = 0, childNatural = 0;
  if (state.Child != nullptr && gtk_widget_get_visible(state.Child))
    gtk_widget_measure(state.Child, orientation, forSize, &childMinimum, &childNatural, nullptr, nullptr);
  *minimum = std::max(childMinimum, own);
  *natural = std::max(childNatural, own);
  *minimumBaseline = *naturalBaseline = -1;
}

void glass_vista_panel_size_allocate(GtkWidget* widget, int width, int height, int baseline) {
  TPanelState& state = StateOf(widget);
  // Panel and child both get the whole area; without a transform the child starts at the widget's
  // origin.
  state.Host->Window().SizeAllocate(width, height);
  if (state.Child != nullptr && gtk_widget_get_visible(state.Child))
    gtk_widget_allocate(state.Child, width, height, baseline, nullptr);
  // Where the panel lies beneath a glass widget inside may have moved.
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr; child = gtk_widget_get_next_sibling(child))
    QueueDrawInside(child);
}

void glass_vista_panel_snapshot(GtkWidget* widget, GtkSnapshot* snapshot) {
  TPanelState& state = StateOf(widget);
  // The panel is drawn first so that the child lies on top of it.
  state.Host->Window().Snapshot(snapshot);
  if (state.Child != nullptr) gtk_widget_snapshot_child(widget, state.Child, snapshot);
}

}  // namespace

static void glass_vista_panel_class_init(GlassVistaPanelClass* klass) {
  GObjectClass* objectClass = G_OBJECT_CLASS(klass);
  GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(klass);
  objectClass->dispose = glass_vista_panel_dispose;
  objectClass->finalize = glass_vista_panel_finalize;
  objectClass->get_property = glass_vista_panel_get_property;
  objectClass->set_property = glass_vista_panel_set_property;
  widgetClass->measure = glass_vista_panel_measure;
  widgetClass->size_allocate = glass_vista_panel_size_allocate;
  widgetClass->snapshot = glass_vista_panel_snapshot;

  TWidgetRuntime& runtime = TWidgetRuntime::Get();
  // A panel on a throwaway form supplies the default values of the property specs. Both have to
  // last until InstallPublishedProperties has read them, so the form is freed only after that.
  auto* form = host::TComponent::Create<host::TForm>(&runtime.Application());
  auto* defaults = host::TComponent::Create<lu::TluVistaPanel>(form);
  // The names and descriptions given with these flags are literals, so GObject can keep the
  // pointers without copying.
  constexpr auto flags = static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_EXPLICIT_NOTIFY | G_PARAM_STATIC_STRINGS);
  g_object_class_install_property(objectClass, PROP_WIDTH,
                                  g_param_spec_int("width", "Width", "The width the panel asks for at least",
                                                   0, G_MAXINT, defaults->Width(), flags));
  g_object_class_install_property(objectClass, PROP_HEIGHT,
                                  g_param_spec_int("height", "Height", "The height the panel asks for at least",
                                                   0, G_MAXINT, defaults->Height(), flags));
  g_object_class_install_property(objectClass, PROP_CHILD,
                                  g_param_spec_object("child", "Child", "The widget the panel holds",
                                                      GTK_TYPE_WIDGET, flags));
  // FirstId has to be the same id that is passed to the installation below, or Find would pair ids
  // with the wrong properties. The registry must know TluVistaPanel by this point.
  Published.FirstId = PROP_FIRST_PUBLISHED;
  Published.Properties = glass::gobject::InstallPublishedProperties(
      objectClass, *runtime.Registry().Find("TluVistaPanel"), PROP_FIRST_PUBLISHED, *defaults, Skipped);
  host::TComponent::Free(form);
  gtk_widget_class_set_css_name(widgetClass, "glassvistapanel");
}

namespace {

// The inherited implementation, set when the interface is initialised and needed for whatever
// add_child does not handle itself.
GtkBuildableIface* ParentBuildable = nullptr;

// A widget listed as a child in a UI file becomes the panel's child, and a second one replaces the
// first. Other objects, such as event controllers, go to GtkWidget's own handling.
void glass_vista_panel_add_child(GtkBuildable* buildable, GtkBuilder* builder, GObject* child, const char* type) {
  if (GTK_IS_WIDGET(child))
    glass_vista_panel_set_child(GLASS_VISTA_PANEL(buildable), GTK_WIDGET(child));
  else
    ParentBuildable->add_child(buildable, builder, child, type);
}

}  // namespace

static void glass_vista_panel_buildable_init(GtkBuildableIface* iface) {
  // Has to be fetched here, where the interface structure is at hand, before add_child can run.
  ParentBuildable = static_cast<GtkBuildableIface*>(g_type_interface_peek_parent(iface));
  iface->add_child = glass_vista_panel_add_child;
}

// The new widget has a floating reference, which the container it is put into takes over.
GtkWidget* glass_vista_panel_new() { return GTK_WIDGET(g_object_new(GLASS_TYPE_VISTA_PANEL, nullptr)); }
