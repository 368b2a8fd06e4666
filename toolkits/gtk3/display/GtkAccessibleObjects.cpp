// The ATK objects of the framework's controls: a drawing area whose accessible holds the
// form's controls, and an accessible per control that answers from the control's own
// description (AtkObject, AtkComponent for its extents and focus, AtkAction for its actions).
#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <cstddef>
#include <exception>
#include <memory>
#include <new>

#include "toolkits/gtk3/display/GtkAccessible.h"
#include "toolkits/gtk3/display/GtkAccessibleNode.h"
#include "toolkits/gdk/GdkScale.h"

namespace host::gtk {
namespace {

// The node lives inside the GObject instance: built in instance_init, destroyed in finalize.
struct TNodeStorage {
  // Raw aligned bytes, because GObject allocates the instance itself and runs no C++ constructors:
  // a plain TAccessibleNode member would have strings and vectors that were never built.
  alignas(TAccessibleNode) std::byte Bytes[sizeof(TAccessibleNode)];
  // Valid only between Build and Destroy. The launder is needed because the pointer comes from the
  // byte array, not from the construction.
  TAccessibleNode& Node() { return *std::launder(reinterpret_cast<TAccessibleNode*>(Bytes)); }
  // Id and Bridge keep their defaults (NoControl, null), so Live and Describe treat the accessible
  // as gone until both are set.
  void Build(AtkObject* self, bool isFormArea) {
    TAccessibleNode* node = std::construct_at(reinterpret_cast<TAccessibleNode*>(Bytes));
    node->Self = self;
    node->IsFormArea = isFormArea;
  }
  // Runs the node's destructor only; the bytes belong to the GObject instance, which is released
  // after its finalize chain.
  void Destroy() { std::destroy_at(&Node()); }
};

// ATK calls arrive from GTK's C frames: nothing may be thrown back into them.
template <class Result, class Work>
Result Shielded(Result fallback, Work work) noexcept {
  // A throw anywhere in work is logged and turned into the fallback: ChildCount then answers 0,
  // RefChild null, ControlIndexInParent -1. What work wrote through captured references before the
  // throw stays written.
  try {
    return work();
  } catch (const std::exception& e) {
    g_warning("accessibility: %s", e.what());
  } catch (...) {
    g_warning("accessibility: unknown failure");
  }
  return fallback;
}

// GObject types. Their names follow GObject's conventions, which its type macros require.

struct GlassFormArea {
  // GObject casts one instance pointer between a type and its ancestors, so the parent's struct
  // has to be the first member, here and in the structs below.
  GtkDrawingArea Parent;
};
struct GlassFormAreaClass {
  GtkDrawingAreaClass ParentClass;
};

struct GlassFormAccessible {
  GtkWidgetAccessible Parent;
  // Comes after the parent's part, so GTK's view of the instance is unchanged and only Node
  // reaches the extra bytes.
  TNodeStorage Storage;
};
struct GlassFormAccessibleClass {
  GtkWidgetAccessibleClass ParentClass;
};

struct GlassControlAccessible {
  AtkObject Parent;
  TNodeStorage Storage;
};
struct GlassControlAccessibleClass {
  AtkObjectClass ParentClass;
};

// Declared ahead of the macros that define them, so that the code can name the types in any order.
GType glass_form_area_get_type();
GType glass_form_accessible_get_type();
GType glass_control_accessible_get_type();

// G_IMPLEMENT_INTERFACE takes these two by name, so they must be declared before the macro; the
// _init and _class_init functions are declared by the macros themselves.
void glass_control_accessible_component_init(AtkComponentIface* iface);
void glass_control_accessible_action_init(AtkActionIface* iface);

// Each macro also defines a <name>_parent_class pointer, which the initialize and finalize
// overrides below use to chain up. A type is registered at the first call of its get_type.
G_DEFINE_TYPE(GlassFormArea, glass_form_area, GTK_TYPE_DRAWING_AREA)
G_DEFINE_TYPE(GlassFormAccessible, glass_form_accessible, GTK_TYPE_WIDGET_ACCESSIBLE)
G_DEFINE_TYPE_WITH_CODE(GlassControlAccessible, glass_control_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, glass_control_accessible_component_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, glass_control_accessible_action_init))

TAccessibleNode& Node(gpointer object) {
  // There is no third case: any object that is not a form accessible is read as a control's, so
  // pass only instances of these two types. NodeOf is the entry that checks. An AtkComponent or
  // AtkAction pointer works too, being the same instance address.
  if (G_TYPE_CHECK_INSTANCE_TYPE(object, glass_form_accessible_get_type()))
    return reinterpret_cast<GlassFormAccessible*>(object)->Storage.Node();
  return reinterpret_cast<GlassControlAccessible*>(object)->Storage.Node();
}

// ---------------------------------------------------------------------------------------
// Children and parent, shared by both accessibles.

gint ChildCount(AtkObject* object) {
  // Live is asked before Bridge is used, since a live node has a bridge and a gone one may have
  // null. The count is taken after SyncChildren, which brings the node's list up to date.
  return Shielded<gint>(0, [&] {
    TAccessibleNode& node = Node(object);
    if (!node.Live()) return 0;
    node.Bridge->SyncChildren(node);
    return static_cast<gint>(node.Children.size());
  });
}

// The reader owns the reference it gets, hence the g_object_ref on what AccessibleOf returns;
// handing that out without one would let the reader release a reference it never had.
AtkObject* RefChild(AtkObject* object, gint index) {
  return Shielded<AtkObject*>(nullptr, [&]() -> AtkObject* {
    TAccessibleNode& node = Node(object);
    if (!node.Live()) return nullptr;
    node.Bridge->SyncChildren(node);
    // Checked after the sync, because the list may have shrunk since the reader counted: index 3
    // of a list that now holds 3 gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= node.Children.size()) return nullptr;
    AtkObject* child = node.Bridge->AccessibleOf(node.Children[static_cast<std::size_t>(index)]);
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
  });
}

// ---------------------------------------------------------------------------------------
// The drawing area and its accessible.

void glass_form_area_class_init(GlassFormAreaClass* klass) {
  // With this GTK makes a GlassFormAccessible whenever it needs the accessible of such an area, so
  // no code here creates one.
  gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), glass_form_accessible_get_type());
}

void glass_form_area_init(GlassFormArea*) {}

// The parent class goes first: it ties the accessible to its widget, and the role set afterwards
// is the one that stays.
void FormAccessibleInitialize(AtkObject* object, gpointer data) {
  ATK_OBJECT_CLASS(glass_form_accessible_parent_class)->initialize(object, data);
  // A container of controls, as the toolkit calls its own plain boxes.
  object->role = ATK_ROLE_FILLER;
}

// The node goes while the instance memory still exists; the parent's finalize follows, as GObject
// requires every override to chain up.
void FormAccessibleFinalize(GObject* object) {
  reinterpret_cast<GlassFormAccessible*>(object)->Storage.Destroy();
  G_OBJECT_CLASS(glass_form_accessible_parent_class)->finalize(object);
}

// Only the children are answered from the framework. Name, states, extents and the rest stay with
// GtkWidgetAccessible, which reads them from the widget.
void glass_form_accessible_class_init(GlassFormAccessibleClass* klass) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->initialize = FormAccessibleInitialize;
  atk->get_n_children = ChildCount;
  atk->ref_child = RefChild;
  G_OBJECT_CLASS(klass)->finalize = FormAccessibleFinalize;
}

void glass_form_accessible_init(GlassFormAccessible* self) { self->Storage.Build(ATK_OBJECT(self), true); }

// ---------------------------------------------------------------------------------------
// A control's accessible.

const gchar* ControlName(AtkObject* object) {
  // ATK takes a pointer it does not free, and the description is a local that dies on return, so
  // the text is copied into the node first. The pointer holds until the next name request on this
  // object; a gone control gives null.
  return Shielded<const gchar*>(nullptr, [&]() -> const gchar* {
    TAccessibleNode& node = Node(object);
    const std::optional<TAccessibleDescription> d = node.Describe();
    if (!d) return nullptr;
    node.NameOut = d->Name;
    return node.NameOut.c_str();
  });
}

const gchar* ControlDescription(AtkObject* object) {
  // Works as ControlName does, with a buffer of its own, so asking for the description leaves a
  // name handed out earlier intact.
  return Shielded<const gchar*>(nullptr, [&]() -> const gchar* {
    TAccessibleNode& node = Node(object);
    const std::optional<TAccessibleDescription> d = node.Describe();
    if (!d) return nullptr;
    node.DescriptionOut = d->Description;
    return node.DescriptionOut.c_str();
  });
}

AtkRole ControlRole(AtkObject* object) {
  // The fallback role is the one readers were last told, which is Unknown for a node that was
  // never synced.
  return Shielded<AtkRole>(ATK_ROLE_UNKNOWN, [&] {
    TAccessibleNode& node = Node(object);
    // A defunct object keeps the role it had.
    const std::optional<TAccessibleDescription> d = node.Describe();
    return AtkRoleOf(d ? d->Role : node.Role);
  });
}

// Unlike RefChild this adds no reference: ATK's get_parent hands out a borrowed pointer. A gone
// control and one without a parent both answer null.
AtkObject* ControlParent(AtkObject* object) {
  return Shielded<AtkObject*>(nullptr, [&]() -> AtkObject* {
    TAccessibleNode& node = Node(object);
    IDisplayClient* client = node.Live();
    const TAccessibleId parent = client ? client->AccessibleParent(node.Id) : TAccessibleId::NoControl;
    return parent == TAccessibleId::NoControl ? nullptr : node.Bridge->AccessibleOf(parent);
  });
}

// The position is searched in the parent's child list as the application gives it now, not in a
// stored copy: with siblings A, B, C the accessible of B answers 1.
gint ControlIndexInParent(AtkObject* object) {
  return Shielded<gint>(-1, [&] {
    TAccessibleNode& node = Node(object);
    IDisplayClient* client = node.Live();
    const TAccessibleId parent = client ? client->AccessibleParent(node.Id) : TAccessibleId::NoControl;
    // This also covers a null client, which yields NoControl above, so client can be used from
    // here on.
    if (parent == TAccessibleId::NoControl) return -1;
    const std::vector<TAccessibleId> siblings = client->AccessibleChildren(parent);
    for (std::size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i] == node.Id) return static_cast<gint>(i);
    return -1;
  });
}

AtkStateSet* ControlStates(AtkObject* object) {
  // Made outside the shield, so the caller gets a set it owns even when the description throws;
  // the set is then empty or partly filled.
  AtkStateSet* set = atk_state_set_new();
  Shielded<int>(0, [&] {
    TAccessibleNode& node = Node(object);
    // One Describe call decides both whether the control exists and which states it has, so the
    // two cannot disagree.
    if (const std::optional<TAccessibleDescription> d = node.Describe())
      AddAtkStates(set, d->States);
    else
      atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return 0;
  });
  return set;
}

void ControlFinalize(GObject* object) {
  reinterpret_cast<GlassControlAccessible*>(object)->Storage.Destroy();
  G_OBJECT_CLASS(glass_control_accessible_parent_class)->finalize(object);
}

void glass_control_accessible_class_init(GlassControlAccessibleClass* klass) {
  // Every question is answered from the control at the time it is asked; nothing here is cached
  // for ATK except the strings. The component and action entries are filled in by their own
  // interface initialisers.
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = ControlName;
  atk->get_description = ControlDescription;
  atk->get_role = ControlRole;
  atk->get_parent = ControlParent;
  atk->get_index_in_parent = ControlIndexInParent;
  atk->get_n_children = ChildCount;
  atk->ref_child = RefChild;
  atk->ref_state_set = ControlStates;
  G_OBJECT_CLASS(klass)->finalize = ControlFinalize;
}

void glass_control_accessible_init(GlassControlAccessible* self) { self->Storage.Build(ATK_OBJECT(self), false); }

// A control's bounds in its form in GTK's logical pixels: forms live in device pixels.
gfx::TRect LogicalBoundsInForm(const TAccessibleDescription& d, GdkWindow* areaWindow) {
  // The window's own scale factor is used, since it can differ between monitors: at scale 2 a
  // control from 20 to 60 device pixels spans 10 to 30 logical ones.
  return LogicalArea(d.Bounds, gdk_window_get_scale_factor(areaWindow));
}

// The drawing area's window showing the control's form, or null; offset: where the area lies
// in that window (a widget without a window of its own draws on its parent's).
GdkWindow* AreaWindow(const TAccessibleNode& node, IDisplayClient& client, gfx::TPoint& offset) {
  // Null means either that no area shows the form or that the area is not realized yet and has no
  // GdkWindow. The offset is set only when there is an area, so read it only after a non-null
  // result.
  GtkWidget* area = node.Bridge->AreaOf(client.AccessibleWindow(node.Id));
  if (area == nullptr) return nullptr;
  offset = {};
  // Without a window of its own, the widget's allocation is relative to the window it draws on, so
  // its corner is the offset; with one, the drawing starts at 0, 0.
  if (!gtk_widget_get_has_window(area)) {
    GtkAllocation allocation;
    gtk_widget_get_allocation(area, &allocation);
    offset = gfx::TPoint{allocation.x, allocation.y};
  }
  return gtk_widget_get_window(area);
}

void ControlExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) {
  *x = *y = *width = *height = 0;
  // The outputs are zeroed beforehand, so each early return, and a throw before the results are
  // stored, reports an empty rectangle.
  Shielded<int>(0, [&] {
    TAccessibleNode& node = Node(component);
    IDisplayClient* client = node.Live();
    const std::optional<TAccessibleDescription> d = client ? client->DescribeAccessible(node.Id) : std::nullopt;
    gfx::TPoint offset;
    GdkWindow* areaWindow = d ? AreaWindow(node, *client, offset) : nullptr;
    if (areaWindow == nullptr) return 0;
    // The control's bounds in its form, placed by where GTK shows the form's area.
    gint areaX = 0, areaY = 0;
    // Gives the window's position on the root window in logical pixels, the same units as the
    // converted bounds and the allocation offset.
    gdk_window_get_origin(areaWindow, &areaX, &areaY);
    areaX += offset.X;
    areaY += offset.Y;
    // These are screen coordinates. The origin subtracted below turns them into the requested
    // kind; for screen coordinates it stays 0, 0.
    const gfx::TRect bounds = gfx::Offset(LogicalBoundsInForm(*d, areaWindow), areaX, areaY);
    gint originX = 0, originY = 0;
    if (coords == ATK_XY_WINDOW) {
      // Example: area at 100, 50 on the screen, control at 10, 20 in the form, top-level at 90,
      // 30. The control is at 110, 70 on the screen and so at 20, 40 in the window.
      gdk_window_get_origin(gdk_window_get_toplevel(areaWindow), &originX, &originY);
    } else if (coords == ATK_XY_PARENT) {
      // The parent's screen position is the area's origin plus the parent's place in the form.
      // With the parent at 30, 40 and the control at 35, 48, both in form coordinates, the result
      // is 5, 8.
      originX = areaX;
      originY = areaY;
      const TAccessibleId parent = client->AccessibleParent(node.Id);
      const TAccessibleId root = client->AccessibleRoot(client->AccessibleWindow(node.Id));
      // The form's root coincides with the area, so its direct children are measured from the
      // area's origin alone.
      if (parent != TAccessibleId::NoControl && parent != root)
        if (const std::optional<TAccessibleDescription> p = client->DescribeAccessible(parent)) {
          const gfx::TRect parentBounds = LogicalBoundsInForm(*p, areaWindow);
          originX += parentBounds.Left;
          originY += parentBounds.Top;
        }
    }
    *x = bounds.Left - originX;
    *y = bounds.Top - originY;
    *width = bounds.Width();
    *height = bounds.Height();
    return 0;
  });
}

gboolean ControlGrabFocus(AtkComponent* component) {
  // Two steps: GTK's focus moves to the area that shows the form, then the framework's focus moves
  // to the control. The answer is the framework's alone.
  return Shielded<gboolean>(FALSE, [&] {
    TAccessibleNode& node = Node(component);
    IDisplayClient* client = node.Live();
    if (client == nullptr) return FALSE;
    // The keys reach the control through the widget that shows its form: GTK's focus goes
    // there first (a form view among a program's widgets).
    if (GtkWidget* area = node.Bridge->AreaOf(client->AccessibleWindow(node.Id));
        area != nullptr && gtk_widget_get_can_focus(area) && !gtk_widget_has_focus(area))
      gtk_widget_grab_focus(area);
    // Moving GTK's focus emits signals that may run application code, and that code may have
    // destroyed the control, so the node is asked again.
    if (!node.Live()) return FALSE;
    bool focused = false;
    // Copied because the work below runs application code, during which the node's Id may be
    // cleared.
    const TAccessibleId id = node.Id;
    // The work may not run at all when there is no client; focused then stays false and the reader
    // is told so.
    node.Bridge->Host().RunGuarded([&](IDisplayClient& client) {
      focused = client.FocusAccessible(id);
      // Handles the messages the focus change posted before the reader gets its answer.
      client.ProcessMessages();
    });
    return focused ? TRUE : FALSE;
  });
}

AtkLayer ControlLayer(AtkComponent*) { return ATK_LAYER_WIDGET; }

void glass_control_accessible_component_init(AtkComponentIface* iface) {
  // Entries not set here keep the interface's defaults.
  iface->get_extents = ControlExtents;
  iface->grab_focus = ControlGrabFocus;
  iface->get_layer = ControlLayer;
}

gint ActionCount(AtkAction* action) {
  return Shielded<gint>(0, [&] {
    // A gone control counts as having no actions, so a reader's loop over them ends at once.
    const std::optional<TAccessibleDescription> d = Node(action).Describe();
    return d ? static_cast<gint>(d->Actions.size()) : 0;
  });
}

// The name (or description) of action i, kept in the node until the next such call.
const gchar* ActionText(AtkAction* action, gint i, bool description) {
  // Both bounds are checked against the actions as they are now, which may be fewer than when the
  // reader counted them.
  return Shielded<const gchar*>(nullptr, [&]() -> const gchar* {
    TAccessibleNode& node = Node(action);
    const std::optional<TAccessibleDescription> d = node.Describe();
    if (!d) return nullptr;
    const std::vector<TAccessibleAction>& actions = d->Actions;
    if (i < 0 || static_cast<std::size_t>(i) >= actions.size()) return nullptr;
    std::vector<std::string>& out = description ? node.ActionDescriptionsOut : node.ActionNamesOut;
    // One slot per action: while the number of actions stays the same, asking for action 1 leaves
    // the text handed out for action 0 in place. A changed number may move or drop the strings.
    out.resize(actions.size());
    const TAccessibleAction& chosen = actions[static_cast<std::size_t>(i)];
    out[static_cast<std::size_t>(i)] = description ? chosen.Description : chosen.Name;
    return out[static_cast<std::size_t>(i)].c_str();
  });
}

const gchar* ActionName(AtkAction* action, gint i) { return ActionText(action, i, false); }
const gchar* ActionDescription(AtkAction* action, gint i) { return ActionText(action, i, true); }
// Null tells readers that the action has no key binding.
const gchar* ActionKeyBinding(AtkAction*, gint) { return nullptr; }

gboolean DoAction(AtkAction* action, gint i) {
  // TRUE means that the request was accepted, not that the action has run.
  return Shielded<gboolean>(FALSE, [&] {
    TAccessibleNode& node = Node(action);
    const std::optional<TAccessibleDescription> d = node.Describe();
    if (!d || i < 0 || static_cast<std::size_t>(i) >= d->Actions.size()) return FALSE;
    // Queued, not run here: the reader waits for this answer, and a click may open a modal box.
    bool queued = false;
    // The index is turned into a name now, because the control's list of actions may have changed
    // by the time the queued request is carried out.
    const TAccessibleId id = node.Id;
    const std::string name = d->Actions[static_cast<std::size_t>(i)].Name;
    node.Bridge->Host().RunGuarded([&](IDisplayClient& client) { queued = client.RequestAccessibleAction(id, name); });
    return queued ? TRUE : FALSE;
  });
}

void glass_control_accessible_action_init(AtkActionIface* iface) {
  iface->get_n_actions = ActionCount;
  iface->get_name = ActionName;
  // The framework gives one name per action, so it serves as the localized one too.
  iface->get_localized_name = ActionName;
  iface->get_description = ActionDescription;
  iface->get_keybinding = ActionKeyBinding;
  iface->do_action = DoAction;
}

}  // namespace

// ---------------------------------------------------------------------------------------

IDisplayClient* TAccessibleNode::Live() const {
  // The control is described just to learn whether it still exists, and the description is
  // dropped. The client returned is borrowed: ask again after anything that may run application
  // code.
  if (Id == TAccessibleId::NoControl || Bridge == nullptr) return nullptr;
  IDisplayClient* client = Bridge->Host().Client();
  return client && client->DescribeAccessible(Id) ? client : nullptr;
}

std::optional<TAccessibleDescription> TAccessibleNode::Describe() const {
  // Asks the application once, where calling Live first would describe the control twice.
  IDisplayClient* client = Id == TAccessibleId::NoControl || Bridge == nullptr ? nullptr : Bridge->Host().Client();
  return client ? client->DescribeAccessible(Id) : std::nullopt;
}

TAccessibleNode* NodeOf(AtkObject* object) {
  // Accepts any AtkObject, including GTK's own, and is the checked way to a node. The pointer is
  // borrowed and lasts as long as the object.
  if (object == nullptr) return nullptr;
  if (G_TYPE_CHECK_INSTANCE_TYPE(object, glass_form_accessible_get_type()) ||
      G_TYPE_CHECK_INSTANCE_TYPE(object, glass_control_accessible_get_type()))
    return &Node(object);
  return nullptr;
}

// The widget comes with a floating reference, as GTK widgets do; the container it is added to
// takes that over.
GtkWidget* NewFormArea() { return GTK_WIDGET(g_object_new(glass_form_area_get_type(), nullptr)); }

GType FormAccessibleType() { return glass_form_accessible_get_type(); }

AtkObject* NewControlAccessible(TAccessibleId id, TAccessibleBridge& bridge) {
  // The node is already built when g_object_new returns, since instance_init has run. Until the
  // next two assignments the object would answer as defunct. The bridge is kept by address and has
  // to outlive the node's use of it.
  auto* object = ATK_OBJECT(g_object_new(glass_control_accessible_get_type(), nullptr));
  TAccessibleNode& node = Node(object);
  node.Id = id;
  node.Bridge = &bridge;
  return object;
}

AtkRole AtkRoleOf(TAccessibleRole role) {
  // Unknown breaks out to the same return that a value outside the enumeration would reach.
  switch (role) {
    case TAccessibleRole::Client: return ATK_ROLE_FILLER;
    case TAccessibleRole::Panel: return ATK_ROLE_PANEL;
    case TAccessibleRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
    case TAccessibleRole::ToggleButton: return ATK_ROLE_TOGGLE_BUTTON;
    case TAccessibleRole::Unknown: break;
  }
  return ATK_ROLE_UNKNOWN;
}

const std::vector<TAtkStatePair>& AtkStatePairs() {
  // Enabled is listed twice on purpose, so a change of that one state is reported as two ATK
  // changes. A framework state without a row here never reaches readers.
  static const std::vector<TAtkStatePair> pairs = {
      {TAccessibleState::Enabled, ATK_STATE_ENABLED},       {TAccessibleState::Enabled, ATK_STATE_SENSITIVE},
      {TAccessibleState::Visible, ATK_STATE_VISIBLE},       {TAccessibleState::Showing, ATK_STATE_SHOWING},
      {TAccessibleState::Focusable, ATK_STATE_FOCUSABLE},   {TAccessibleState::Focused, ATK_STATE_FOCUSED},
      {TAccessibleState::Pressed, ATK_STATE_PRESSED},       {TAccessibleState::Checked, ATK_STATE_CHECKED},
      {TAccessibleState::HasPopup, ATK_STATE_HAS_POPUP},    {TAccessibleState::HasTooltip, ATK_STATE_HAS_TOOLTIP},
  };
  return pairs;
}

void AddAtkStates(AtkStateSet* set, TAccessibleStates states) {
  // For example, Enabled and Visible together add three ATK states: enabled, sensitive and
  // visible.
  for (const TAtkStatePair& pair : AtkStatePairs())
    if (states.Contains(pair.State)) atk_state_set_add_state(set, pair.Atk);
}

}  // namespace host::gtk
