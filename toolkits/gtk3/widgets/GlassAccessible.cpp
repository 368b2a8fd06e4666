/*
 * Answers ATK's questions about a widget from the control whose pointer is stored on that widget.
 * A query goes from the accessible to its widget, then to the control, and asks the control to
 * describe itself afresh, so apart from the role and the strings handed out nothing is cached
 * here. Requests to act go the other way: DoAction queues a record and RunPendingAction carries it
 * out from an idle callback. The stored pointer is borrowed, so it has to be cleared through
 * SetAccessibleControl before the control goes away.
 */
#include "toolkits/gtk3/widgets/GlassAccessible.h"

#include <gtk/gtk-a11y.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkits/gtk3/display/GtkAccessibleNode.h"
#include "toolkits/gtk3/widgets/WidgetHost.h"

namespace {

constexpr const char* ControlKey = "glass-accessible-control";

struct GlassWidgetAccessible {
  GtkWidgetAccessible parent_instance;
};

struct GlassWidgetAccessibleClass {
  GtkWidgetAccessibleClass parent_class;
};

// Null when the accessible has lost its widget or the widget has no control set; callers must
// handle both.
host::TControl* ControlOf(AtkObject* object) {
  GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
  return widget ? static_cast<host::TControl*>(g_object_get_data(G_OBJECT(widget), ControlKey)) : nullptr;
}

// Strings handed to ATK live on the accessible until the call that replaces them.
const gchar* Kept(AtkObject* object, const char* key, const std::string& text) {
  // The text usually belongs to a temporary description, hence the copy. There is one slot per
  // key: asking for the name of action 1 frees the string returned for action 0.
  gchar* copy = g_strdup(text.c_str());
  g_object_set_data_full(G_OBJECT(object), key, copy, g_free);
  return copy;
}

// Declared ahead because the type macro names it, while its body needs the action functions
// further down.
void glass_widget_accessible_action_init(AtkActionIface* iface);

G_DEFINE_TYPE_WITH_CODE(GlassWidgetAccessible, glass_widget_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, glass_widget_accessible_action_init))

void glass_widget_accessible_init(GlassWidgetAccessible*) {}

void AccessibleInitialize(AtkObject* object, gpointer data) {
  ATK_OBJECT_CLASS(glass_widget_accessible_parent_class)->initialize(object, data);
  host::TControl* control = ControlOf(object);
  // The role is stored once here; later changes arrive through ControlAccessibleChanged.
  atk_object_set_role(object, control ? host::gtk::AtkRoleOf(control->Describe().Role) : ATK_ROLE_PUSH_BUTTON);
}

const gchar* AccessibleName(AtkObject* object) {
  // A name the program gave the accessible wins over the caption.
  if (const gchar* given = ATK_OBJECT_CLASS(glass_widget_accessible_parent_class)->get_name(object)) return given;
  host::TControl* control = ControlOf(object);
  return control ? Kept(object, "glass-name", control->Describe().Name) : nullptr;
}

AtkStateSet* AccessibleStates(AtkObject* object) {
  // The parent returns a reference that passes on to the caller, so the set is extended in place
  // and not released here.
  AtkStateSet* set = ATK_OBJECT_CLASS(glass_widget_accessible_parent_class)->ref_state_set(object);
  host::TControl* control = ControlOf(object);
  if (control == nullptr) return set;
  // Focus, sensitivity and visibility are the widget's, as GTK reports them.
  const host::TAccessibleStates states = control->Describe().States;
  for (const host::gtk::TAtkStatePair& pair : host::gtk::AtkStatePairs())
    if ((pair.State == host::TAccessibleState::Pressed || pair.State == host::TAccessibleState::Checked ||
         pair.State == host::TAccessibleState::HasPopup) &&
        states.Contains(pair.State))
      atk_state_set_add_state(set, pair.Atk);
  return set;
}

void glass_widget_accessible_class_init(GlassWidgetAccessibleClass* klass) {
  AtkObjectClass* atkClass = ATK_OBJECT_CLASS(klass);
  atkClass->initialize = AccessibleInitialize;
  atkClass->get_name = AccessibleName;
  atkClass->ref_state_set = AccessibleStates;
}

// With no control the list is empty, which makes the count 0 and fails the index checks below.
std::vector<host::TAccessibleAction> ActionsOf(AtkAction* action) {
  host::TControl* control = ControlOf(ATK_OBJECT(action));
  return control ? control->Describe().Actions : std::vector<host::TAccessibleAction>{};
}

gint ActionCount(AtkAction* action) { return static_cast<gint>(ActionsOf(action).size()); }

const gchar* ActionName(AtkAction* action, gint index) {
  const auto actions = ActionsOf(action);
  // With two actions, 0 and 1 pass, while -1 and 2 give null.
  if (index < 0 || static_cast<std::size_t>(index) >= actions.size()) return nullptr;
  return Kept(ATK_OBJECT(action), "glass-action-name", actions[static_cast<std::size_t>(index)].Name);
}

const gchar* ActionDescription(AtkAction* action, gint index) {
  const auto actions = ActionsOf(action);
  if (index < 0 || static_cast<std::size_t>(index) >= actions.size()) return nullptr;
  return Kept(ATK_OBJECT(action), "glass-action-description", actions[static_cast<std::size_t>(index)].Description);
}

// Holds the action's name rather than its index, so a list that changes before the idle callback
// runs cannot shift the request to another action.
struct TPendingAction {
  GtkWidget* Widget;  // referenced until the action ran
  std::string Name;
};

// A reader's request returns at once; the action (which may open a modal menu) runs from
// the main loop.
gboolean RunPendingAction(gpointer data) {
  const std::unique_ptr<TPendingAction> pending(static_cast<TPendingAction*>(data));
  // Looked up again because the control may have been cleared since the request was queued; the
  // action is then dropped.
  if (auto* control = static_cast<host::TControl*>(g_object_get_data(G_OBJECT(pending->Widget), ControlKey))) {
    glass::gtk::TWidgetRuntime& runtime = glass::gtk::TWidgetRuntime::Get();
    runtime.Display().RunFor(control->ParentForm()->Handle(), [&] {
      control->DoAccessibleAction(pending->Name);
      runtime.Application().ProcessMessages();
    });
  }
  // Released last, as this may be the final reference and destroy the widget.
  g_object_unref(pending->Widget);
  return G_SOURCE_REMOVE;
}

// TRUE means the request was queued, not that the action has run.
gboolean DoAction(AtkAction* action, gint index) {
  const auto actions = ActionsOf(action);
  if (index < 0 || static_cast<std::size_t>(index) >= actions.size()) return FALSE;
  GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(action));
  if (widget == nullptr || !gtk_widget_is_sensitive(widget)) return FALSE;
  auto pending = std::make_unique<TPendingAction>(
      TPendingAction{GTK_WIDGET(g_object_ref(widget)), actions[static_cast<std::size_t>(index)].Name});
  // Ownership of the record passes to the idle callback, which frees it and drops the widget
  // reference taken above.
  g_idle_add(RunPendingAction, pending.release());
  return TRUE;
}

void glass_widget_accessible_action_init(AtkActionIface* iface) {
  iface->get_n_actions = ActionCount;
  iface->get_name = ActionName;
  iface->get_description = ActionDescription;
  iface->do_action = DoAction;
}

}  // namespace

namespace glass::gtk {

GType ControlAccessibleType() { return glass_widget_accessible_get_type(); }

void SetAccessibleControl(GtkWidget* widget, host::TControl* control) {
  g_object_set_data(G_OBJECT(widget), ControlKey, control);
}

void ControlAccessibleChanged(GtkWidget* widget, host::TAccessibleChange change) {
  auto* control = static_cast<host::TControl*>(g_object_get_data(G_OBJECT(widget), ControlKey));
  AtkObject* object = gtk_widget_get_accessible(widget);
  if (control == nullptr || object == nullptr) return;
  const host::TAccessibleDescription description = control->Describe();
  switch (change) {
    // Carries no text: listeners ask again and reach AccessibleName.
    case host::TAccessibleChange::Name: g_object_notify(G_OBJECT(object), "accessible-name"); break;
    case host::TAccessibleChange::Role: atk_object_set_role(object, host::gtk::AtkRoleOf(description.Role)); break;
    case host::TAccessibleChange::States:
      // The change doesn't say which state moved, so both are sent with their current values:
      // pressed but unchecked gives TRUE, then FALSE.
      atk_object_notify_state_change(object, ATK_STATE_PRESSED,
                                     description.States.Contains(host::TAccessibleState::Pressed));
      atk_object_notify_state_change(object, ATK_STATE_CHECKED,
                                     description.States.Contains(host::TAccessibleState::Checked));
      break;
    default: break;
  }
}

}  // namespace glass::gtk
