// What an accessible of ours knows: the control it stands for (its id, NoControl once the control
// has gone) and what readers were last told about it, so that changes are reported as changes.
#pragma once

#include <atk/atk.h>

#include <optional>
#include <string>
#include <vector>

#include "host/display/AccessibleView.h"
#include "host/display/DisplayClient.h"

namespace host::gtk {

class TAccessibleBridge;

struct TAccessibleNode {
  AtkObject* Self = nullptr;
  TAccessibleId Id = TAccessibleId::NoControl;  // NoControl once the control is going or gone
  TAccessibleBridge* Bridge = nullptr;  // null once the display is gone
  bool IsFormArea = false;              // the drawing area's accessible: GTK describes it

  // What readers were last told (taken when the accessible is made).
  bool Synced = false;
  bool Syncing = false;                 // its child list is being reported
  TAccessibleRole Role = TAccessibleRole::Unknown;
  std::string Name;
  std::string Description;
  TAccessibleStates States;
  AtkObject* Parent = nullptr;
  bool ChildrenListed = false;          // a reader has asked for the children
  std::vector<TAccessibleId> Children;  // as last listed; every one has an accessible

  // Strings handed to ATK; each stays valid until the call that refills it.
  std::string NameOut;
  std::string DescriptionOut;
  std::vector<std::string> ActionNamesOut;
  std::vector<std::string> ActionDescriptionsOut;

  // The application to ask about the control, or null once the control or the display is
  // gone (or the control is being destroyed).
  IDisplayClient* Live() const;
  // The control's description now, or none once it is gone.
  std::optional<TAccessibleDescription> Describe() const;
};

// The node of one of our accessibles; null for any other object.
TAccessibleNode* NodeOf(AtkObject* object);
// A new accessible for control (the caller holds the one reference).
AtkObject* NewControlAccessible(TAccessibleId id, TAccessibleBridge& bridge);

AtkRole AtkRoleOf(TAccessibleRole role);
// The ATK states of a set of framework states (Enabled is ATK's enabled and sensitive).
void AddAtkStates(AtkStateSet* set, TAccessibleStates states);
// Each framework state with the ATK states it stands for, for reporting changes.
struct TAtkStatePair {
  TAccessibleState State;
  AtkStateType Atk;
};
const std::vector<TAtkStatePair>& AtkStatePairs();

}  // namespace host::gtk
