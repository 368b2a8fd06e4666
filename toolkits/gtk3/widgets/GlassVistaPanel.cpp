// GlassVistaPanel: a vista panel on a form of its own that fills the widget, painted before
// the child, so that what the child leaves visible (and what glass buttons in it let
// through) is the panel.
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>

#include "controls/vistapanel/luVistaPanel.h"
#include "toolkits/gobject/GlassProperties.h"
#include "toolkits/gtk3/widgets/WidgetHost.h"
#include "toolkits/gtk3/widgets/glass-gtk.h"
#include "toolkits/hosting/HostedForm.h"

namespace {

using glass::gtk::TWidgetHost;
using glass::gtk::TWidgetRuntime;

// Id 0 is reserved by GObject. The published properties take their ids from PROP_FIRST_PUBLISHED
// upwards, so it must stay last: a new property of the widget's own goes before it, or the two
// ranges collide.
enum { PROP_0, PROP_WIDTH, PROP_HEIGHT, PROP_FIRST_PUBLISHED };

// Shared by all panels and filled once in class_init. The property getter and setter turn an id
// back into its published property through it.
glass::gobject::TPublishedProperties Published;

// Properties the widget has through GTK already, that the form keeps to itself, or that
// are read for compatibility only.
constexpr std::string_view Skipped[] = {"Align", "Anchors", "AutoSize", "Enabled", "ExplicitLeft", "ExplicitTop",
                                        "Height", "HelpContext", "Hint", "Left", "ParentBackground", "ShowHint",
                                        "Tag", "Top", "Visible", "Width"};

// Members are destroyed in reverse order, so Host goes before Hosted, whose form it was built on;
// keep Hosted declared first. Panel is a plain pointer to the panel that Hosted was filled with
// and is not deleted here.
struct TPanelState {
  std::unique_ptr<glass::hosting::THostedForm> Hosted;
  std::unique_ptr<TWidgetHost> Host;
  lu::TluVistaPanel* Panel = nullptr;
  int Width = 0, Height = 0;  // logical pixels, asked for at least
};

}  // namespace

struct _GlassVistaPanel {
  GtkBin parent_instance;
};
using GlassVistaPanelPrivate = TPanelState;

G_DEFINE_TYPE_WITH_PRIVATE(GlassVistaPanel, glass_vista_panel, GTK_TYPE_BIN)

namespace {

// Valid from the placement new in init until finalize runs the destructor; outside that span the
// private memory holds no TPanelState.
TPanelState& StateOf(gpointer self) {
  return *static_cast<TPanelState*>(glass_vista_panel_get_instance_private(GLASS_VISTA_PANEL(self)));
}

void OnScaleChanged(GObject* object, GParamSpec*, gpointer) { StateOf(object).Host->ScaleChanged(); }

}  // namespace

// The order matters: the panel has to be in the hosted form before its natural size is read, and
// the form gets that size before the host is built on it.
static void glass_vista_panel_init(GlassVistaPanel* self) {
  // GLib hands out the private part zeroed; the state is built in it and destroyed in finalize.
  TPanelState& state = *new (glass_vista_panel_get_instance_private(self)) TPanelState;
  GtkWidget* widget = GTK_WIDGET(self);
  gtk_widget_set_has_window(widget, FALSE);
  state.Hosted = std::make_unique<glass::hosting::THostedForm>(TWidgetRuntime::Get().Session(), self, 1, 1);
  state.Panel = &state.Hosted->Fill<lu::TluVistaPanel>();
  state.Width = state.Hosted->NaturalWidth();
  state.Height = state.Hosted->NaturalHeight();
  state.Hosted->Form().SetBounds(0, 0, state.Width, state.Height);
  state.Host = std::make_unique<TWidgetHost>(widget, state.Hosted->Form());
  // Connected last because the handler uses Host without checking it.
  g_signal_connect(self, "notify::scale-factor", G_CALLBACK(OnScaleChanged), nullptr);
}

namespace {

// The state was built by placement new, so its destructor is called by hand. That comes before
// chaining up, while the instance is still whole; GLib releases the memory itself afterwards.
void glass_vista_panel_finalize(GObject* object) {
  StateOf(object).~TPanelState();
  G_OBJECT_CLASS(glass_vista_panel_parent_class)->finalize(object);
}

void glass_vista_panel_get_property(GObject* object, guint id, GValue* value, GParamSpec* pspec) {
  TPanelState& state = StateOf(object);
  switch (id) {
    case PROP_WIDTH: g_value_set_int(value, state.Width); return;
    case PROP_HEIGHT: g_value_set_int(value, state.Height); return;
    default: break;
  }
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
      // Both sides share this code; the reference picks the field to change. Setting the value
      // already held returns early, with neither a resize nor a notification.
      int& side = id == PROP_WIDTH ? state.Width : state.Height;
      if (side == g_value_get_int(value)) return;
      side = g_value_get_int(value);
      gtk_widget_queue_resize(GTK_WIDGET(object));
      g_object_notify_by_pspec(object, pspec);
      return;
    }
    default: break;
  }
  if (const host::TPropertyInfo* property = Published.Find(id)) {
    glass::gobject::SetPublishedProperty(object, pspec, *property, *state.Panel, value);
    // The child may show the panel through itself: all of it is drawn again.
    gtk_widget_queue_draw(GTK_WIDGET(object));
    return;
  }
  G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
}

// The panel gets the whole allocation, border included, and only the child is inset. The widget
// has no window of its own, so the child's position starts from the allocation's x and y rather
// than from 0.
void glass_vista_panel_size_allocate(GtkWidget* widget, GtkAllocation* allocation) {
  gtk_widget_set_allocation(widget, allocation);
  StateOf(widget).Host->SizeAllocate(*allocation);
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
  if (child != nullptr && gtk_widget_get_visible(child)) {
    const int border = static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(widget)));
    // The border comes off both sides: a width of 200 with a border of 10 leaves 180. A width of
    // 15 would leave -5, so the child gets 1 instead of a negative size.
    GtkAllocation inner{allocation->x + border, allocation->y + border, std::max(allocation->width - 2 * border, 1),
                        std::max(allocation->height - 2 * border, 1)};
    gtk_widget_size_allocate(child, &inner);
  }
}

// The child's size with the border, and at least the panel's own width and height.
void PreferredSize(GtkWidget* widget, bool width, gint* minimum, gint* natural) {
  const TPanelState& state = StateOf(widget);
  // The width and height properties may be 0; the request still stays at 1 or more.
  const int own = std::max(width ? state.Width : state.Height, 1);
  // Both sides together, added to the child's size but not to the panel's own. With a border of 5
  // and an own width of 120, a child of 80 gives max(90, 120) = 120 and a child of 150 gives 160.
  const int border = 2 * static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(widget)));
  gint childMinimum = 0, childNatural = 0;
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
  if (child != nullptr && gtk_widget_get_visible(child)) {
    if (width)
      gtk_widget_get_preferred_width(child, &childMinimum, &childNatural);
    else
      gtk_widget_get_preferred_height(child, &childMinimum, &childNatural);
  }
  *minimum = std::max(childMinimum + border, own);
  *natural = std::max(childNatural + border, own);
}

void glass_vista_panel_get_preferred_width(GtkWidget* widget, gint* minimum, gint* natural) {
  PreferredSize(widget, true, minimum, natural);
}

void glass_vista_panel_get_preferred_height(GtkWidget* widget, gint* minimum, gint* natural) {
  PreferredSize(widget, false, minimum, natural);
}

// The host paints first and the parent's handler then draws the child over it; the other way round
// the panel would cover the child.
gboolean glass_vista_panel_draw(GtkWidget* widget, cairo_t* cr) {
  StateOf(widget).Host->Draw(cr);
  return GTK_WIDGET_CLASS(glass_vista_panel_parent_class)->draw(widget, cr);
}

}  // namespace

static void glass_vista_panel_class_init(GlassVistaPanelClass* klass) {
  GObjectClass* objectClass = G_OBJECT_CLASS(klass);
  GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(klass);
  objectClass->finalize = glass_vista_panel_finalize;
  objectClass->get_property = glass_vista_panel_get_property;
  objectClass->set_property = glass_vista_panel_set_property;
  widgetClass->size_allocate = glass_vista_panel_size_allocate;
  widgetClass->get_preferred_width = glass_vista_panel_get_preferred_width;
  widgetClass->get_preferred_height = glass_vista_panel_get_preferred_height;
  widgetClass->draw = glass_vista_panel_draw;

  TWidgetRuntime& runtime = TWidgetRuntime::Get();
  // A throwaway form and panel, made only to read the default values for the property specs.
  auto* form = host::TComponent::Create<host::TForm>(&runtime.Application());
  auto* defaults = host::TComponent::Create<lu::TluVistaPanel>(form);
  // With explicit notify GObject sends no notification of its own after a set, which is why the
  // setter notifies for width and height itself.
  constexpr auto flags = static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_EXPLICIT_NOTIFY | G_PARAM_STATIC_STRINGS);
  g_object_class_install_property(objectClass, PROP_WIDTH,
                                  g_param_spec_int("width", "Width", "The width the panel asks for at least",
                                                   0, host::MaxControlSide, defaults->Width(), flags));
  g_object_class_install_property(objectClass, PROP_HEIGHT,
                                  g_param_spec_int("height", "Height", "The height the panel asks for at least",
                                                   0, host::MaxControlSide, defaults->Height(), flags));
  // Must be the same id that the properties are installed from on the next line, or lookups by id
  // would find the wrong property.
  Published.FirstId = PROP_FIRST_PUBLISHED;
  Published.Properties = glass::gobject::InstallPublishedProperties(objectClass, *runtime.Registry().Find("TluVistaPanel"),
                                                                PROP_FIRST_PUBLISHED, *defaults, Skipped);
  // Freed only once every default has been read: the panel was created with this form as its
  // owner, so defaults is not to be used after this.
  host::TComponent::Free(form);
  gtk_widget_class_set_css_name(widgetClass, "glassvistapanel");
}

// Returns a floating reference, as GTK constructors do; the container the panel is added to takes
// it over.
GtkWidget* glass_vista_panel_new() { return GTK_WIDGET(g_object_new(GLASS_TYPE_VISTA_PANEL, nullptr)); }
