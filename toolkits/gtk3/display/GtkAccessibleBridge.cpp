// Which control has which accessible, and the reports that keep readers up to date: child
// lists compared with what a reader last saw, description and state changes, extents, and
// controls going away while a reader still holds their accessibles.
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkits/gtk3/display/GtkAccessible.h"
#include "toolkits/gtk3/display/GtkAccessibleNode.h"
#include "toolkits/gtk3/display/GtkHandles.h"

namespace host::gtk {

struct TAccessibleBridge::TEntry {
  AtkObject* Object = nullptr;
  TGObjectPtr<AtkObject> Held;  // a control's accessible; a drawing area holds its own
};

struct TAccessibleBridge::TState {
  std::unordered_map<TAccessibleId, TEntry> Entries;
  struct TArea {
    TWindowHandle Window = 0;
    TAccessibleId Root = TAccessibleId::NoControl;  // the window's client area
    GtkWidget* Widget = nullptr;
  };
  std::vector<TArea> Areas;

  TAccessibleNode* NodeFor(TAccessibleId id) {
    auto it = Entries.find(id);
    return it == Entries.end() ? nullptr : NodeOf(it->second.Object);
  }
};

namespace {

// Marks a node busy while it reports, so that a reader asking back meanwhile sees the list
// as reported so far instead of starting a second report.
class TSyncing {
 public:
  explicit TSyncing(bool& flag) : Flag_(flag) { Flag_ = true; }
  ~TSyncing() { Flag_ = false; }
  TSyncing(const TSyncing&) = delete;
  TSyncing& operator=(const TSyncing&) = delete;

 private:
  bool& Flag_;
};

}  // namespace

TAccessibleBridge::TAccessibleBridge(TAccessibleHost& host) : Host_(host), State_(std::make_unique<TState>()) {}

TAccessibleBridge::~TAccessibleBridge() {
  for (const TState::TArea& area : State_->Areas)
    g_signal_handlers_disconnect_by_func(area.Widget, reinterpret_cast<gpointer>(&TAccessibleBridge::OnAreaDestroyed),
                                         this);
  for (auto& [id, entry] : State_->Entries) {
    if (TAccessibleNode* node = NodeOf(entry.Object)) {
      node->Id = TAccessibleId::NoControl;
      node->Bridge = nullptr;
    }
  }
}

void TAccessibleBridge::AttachWindow(GtkWidget* area, TWindowHandle window) {
  AtkObject* object = gtk_widget_get_accessible(area);
  TAccessibleNode* node = NodeOf(object);
  IDisplayClient* client = Host_.Client();
  if (node == nullptr || client == nullptr) return;
  const TAccessibleId root = client->AccessibleRoot(window);
  if (root == TAccessibleId::NoControl) return;
  // An area handed over to another window follows that window's form from now on; readers
  // hear of the children that went and came.
  const auto& areas = State_->Areas;
  const bool handedOver =
      std::any_of(areas.begin(), areas.end(), [area](const TState::TArea& a) { return a.Widget == area; });
  if (handedOver) DetachForm(area);
  node->Id = root;
  node->Bridge = this;
  State_->Areas.push_back(TState::TArea{window, root, area});
  State_->Entries[root] = TEntry{object, {}};
  if (handedOver) {
    SyncChildren(*node);
    return;
  }
  g_signal_connect(area, "destroy", G_CALLBACK(&TAccessibleBridge::OnAreaDestroyed), this);
}

void TAccessibleBridge::OnAreaDestroyed(GtkWidget* area, gpointer self) {
  static_cast<TAccessibleBridge*>(self)->DetachForm(area);
}

void TAccessibleBridge::DetachForm(GtkWidget* area) {
  auto& areas = State_->Areas;
  auto it = std::find_if(areas.begin(), areas.end(), [area](const TState::TArea& a) { return a.Widget == area; });
  if (it == areas.end()) return;
  const TAccessibleId root = it->Root;
  areas.erase(it);
  if (TAccessibleNode* node = State_->NodeFor(root)) node->Id = TAccessibleId::NoControl;
  State_->Entries.erase(root);
}

GtkWidget* TAccessibleBridge::AreaOf(TWindowHandle window) const {
  for (const TState::TArea& area : State_->Areas)
    if (area.Window == window) return area.Widget;
  return nullptr;
}

AtkObject* TAccessibleBridge::AccessibleOf(TAccessibleId id) {
  if (auto it = State_->Entries.find(id); it != State_->Entries.end()) return it->second.Object;
  // A window's client area is reached through its drawing area only; a control that has
  // gone (or is going) gets none.
  IDisplayClient* client = Host_.Client();
  if (client == nullptr || client->AccessibleParent(id) == TAccessibleId::NoControl || !client->DescribeAccessible(id))
    return nullptr;
  AtkObject* object = NewControlAccessible(id, *this);
  State_->Entries[id] = TEntry{object, TGObjectPtr<AtkObject>(object)};
  // What the reader sees first is the starting point of every later report.
  SyncDescription(*NodeOf(object));
  return object;
}

void TAccessibleBridge::SyncChildren(TAccessibleNode& node) {
  IDisplayClient* client = node.Live();
  if (client == nullptr || node.Syncing) return;
  const std::vector<TAccessibleId> fresh = client->AccessibleChildren(node.Id);
  if (!node.ChildrenListed) {
    node.ChildrenListed = true;
    node.Children = fresh;
    for (TAccessibleId child : fresh) AccessibleOf(child);
    return;
  }
  if (node.Children == fresh) return;
  const TSyncing busy(node.Syncing);
  std::vector<TAccessibleId>& shown = node.Children;
  auto objectOf = [this](TAccessibleId id) {
    auto it = State_->Entries.find(id);
    return it == State_->Entries.end() ? nullptr : it->second.Object;
  };
  // Children that left, from the back so that each index is still the one readers know.
  for (std::size_t i = shown.size(); i-- > 0;) {
    if (std::find(fresh.begin(), fresh.end(), shown[i]) != fresh.end()) continue;
    AtkObject* child = objectOf(shown[i]);
    shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(i));
    g_signal_emit_by_name(node.Self, "children-changed::remove", static_cast<guint>(i), child);
  }
  // Children that arrived or moved, front to back.
  for (std::size_t j = 0; j < fresh.size(); ++j) {
    if (j < shown.size() && shown[j] == fresh[j]) continue;
    auto moved = std::find(shown.begin() + static_cast<std::ptrdiff_t>(std::min(j, shown.size())), shown.end(), fresh[j]);
    if (moved != shown.end()) {
      const auto from = static_cast<guint>(moved - shown.begin());
      AtkObject* child = objectOf(*moved);
      shown.erase(moved);
      g_signal_emit_by_name(node.Self, "children-changed::remove", from, child);
    }
    shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(j), fresh[j]);
    AtkObject* child = AccessibleOf(fresh[j]);
    g_signal_emit_by_name(node.Self, "children-changed::add", static_cast<guint>(j), child);
    if (TAccessibleNode* childNode = NodeOf(child)) SyncDescription(*childNode);
  }
}

void TAccessibleBridge::SyncDescription(TAccessibleNode& node) {
  // GTK describes the drawing area itself; only its children are ours.
  IDisplayClient* client = node.Live();
  if (client == nullptr || node.IsFormArea) return;
  const std::optional<TAccessibleDescription> described = client->DescribeAccessible(node.Id);
  if (!described) return;
  const TAccessibleDescription& d = *described;
  const TAccessibleId parentId = client->AccessibleParent(node.Id);
  AtkObject* parent = parentId != TAccessibleId::NoControl ? AccessibleOf(parentId) : nullptr;
  if (!node.Synced) {
    node.Synced = true;
    node.Role = d.Role;
    node.Name = d.Name;
    node.Description = d.Description;
    node.States = d.States;
    node.Parent = parent;
    return;
  }
  // What is recorded first, then reported: a reader may ask back while being told.
  std::vector<const char*> properties;
  if (d.Role != node.Role) properties.push_back("accessible-role");
  if (d.Name != node.Name) properties.push_back("accessible-name");
  if (d.Description != node.Description) properties.push_back("accessible-description");
  if (parent != node.Parent) properties.push_back("accessible-parent");
  std::vector<std::pair<AtkStateType, bool>> states;
  for (const TAtkStatePair& pair : AtkStatePairs()) {
    const bool now = d.States.Contains(pair.State);
    if (now != node.States.Contains(pair.State)) states.emplace_back(pair.Atk, now);
  }
  node.Role = d.Role;
  node.Name = d.Name;
  node.Description = d.Description;
  node.States = d.States;
  node.Parent = parent;
  const TGObjectPtr<AtkObject> keep(ATK_OBJECT(g_object_ref(node.Self)));
  for (const char* property : properties) g_object_notify(G_OBJECT(node.Self), property);
  for (const auto& [state, now] : states) {
    atk_object_notify_state_change(node.Self, state, now ? TRUE : FALSE);
    // Readers that follow the focus through ATK's focus tracker hear of it as GTK's own
    // widgets tell it; the tracker is deprecated but still what the bridge announces.
    if (state == ATK_STATE_FOCUSED && now) {
      G_GNUC_BEGIN_IGNORE_DEPRECATIONS
      atk_focus_tracker_notify(node.Self);
      G_GNUC_END_IGNORE_DEPRECATIONS
    }
  }
}

void TAccessibleBridge::SyncSubtree(TAccessibleNode& node) {
  IDisplayClient* client = node.Live();
  if (client == nullptr) return;
  SyncDescription(node);
  // Every descendant a reader holds, also those reached without listing their parents.
  std::vector<TAccessibleId> pending = client->AccessibleChildren(node.Id);
  while (!pending.empty()) {
    const TAccessibleId id = pending.back();
    pending.pop_back();
    if (TAccessibleNode* descendant = State_->NodeFor(id)) SyncDescription(*descendant);
    const std::vector<TAccessibleId> beneath = client->AccessibleChildren(id);
    pending.insert(pending.end(), beneath.begin(), beneath.end());
  }
}

void TAccessibleBridge::Forget(TAccessibleId id) {
  auto it = State_->Entries.find(id);
  if (it == State_->Entries.end()) return;
  AtkObject* object = it->second.Object;
  TAccessibleNode* node = NodeOf(object);
  // Out of the parent's list while the parent is still whole, then defunct. The control is
  // going and no longer answers for its parent: that is the one readers were last told of,
  // else whichever listed it.
  auto lists = [id](const TAccessibleNode* candidate) {
    return candidate && candidate->ChildrenListed &&
           std::find(candidate->Children.begin(), candidate->Children.end(), id) != candidate->Children.end();
  };
  TAccessibleNode* parentNode = node ? NodeOf(node->Parent) : nullptr;
  if (!lists(parentNode)) {
    parentNode = nullptr;
    for (auto& [otherId, entry] : State_->Entries)
      if (TAccessibleNode* candidate = NodeOf(entry.Object); candidate != node && lists(candidate)) {
        parentNode = candidate;
        break;
      }
  }
  if (parentNode) {
    auto& shown = parentNode->Children;
    const auto at = std::find(shown.begin(), shown.end(), id);
    const auto index = static_cast<guint>(at - shown.begin());
    shown.erase(at);
    g_signal_emit_by_name(parentNode->Self, "children-changed::remove", index, object);
  }
  if (node) {
    node->Id = TAccessibleId::NoControl;
    if (!node->IsFormArea) atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
  }
  // Drops the bridge's reference; a reader holding the object keeps a defunct one.
  State_->Entries.erase(id);
}

void TAccessibleBridge::Changed(TAccessibleId id, TAccessibleChange change) {
  if (change == TAccessibleChange::Destroyed) {
    Forget(id);
    return;
  }
  TAccessibleNode* node = State_->NodeFor(id);
  if (node == nullptr) return;
  switch (change) {
    case TAccessibleChange::Children:
      SyncChildren(*node);
      break;
    case TAccessibleChange::States:
      // Enabled and showing pass on to the controls beneath.
      SyncSubtree(*node);
      break;
    case TAccessibleChange::Bounds:
      if (!node->IsFormArea && node->Live()) {
        gint x = 0, y = 0, width = 0, height = 0;
        atk_component_get_extents(ATK_COMPONENT(node->Self), &x, &y, &width, &height, ATK_XY_SCREEN);
        AtkRectangle bounds{x, y, width, height};
        g_signal_emit_by_name(node->Self, "bounds-changed", &bounds);
      }
      break;
    default:
      SyncDescription(*node);
      break;
  }
}

}  // namespace host::gtk
