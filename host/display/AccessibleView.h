// How assistive technology sees a control, in plain values a display can translate for its
// readers: a role, a name, a description, states, actions and bounds, and what changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Geometry.h"
#include "host/core/Sets.h"

namespace host {

// A control as the display knows it. The application hands out one id per control, never
// reuses it, and reports TAccessibleChange::Destroyed before it forgets it.
enum class TAccessibleId : std::uint64_t { NoControl = 0 };

enum class TAccessibleRole {
  Unknown,       // a control that says nothing about itself
  Client,        // the client area of a form, holding its controls
  Panel,         // a container of controls
  PushButton,
  ToggleButton,  // a button that stays down
};

enum class TAccessibleState {
  Enabled,     // takes input: it and every control above it are enabled
  Visible,     // its Visible is True
  Showing,     // visible up to a shown form
  Focusable,   // the keyboard can reach it (a windowed tab stop)
  Focused,
  Pressed,     // shows its pressed look
  Checked,     // a toggle button that is down
  HasPopup,    // opens a menu
  HasTooltip,  // shows its hint as a tooltip
};
using TAccessibleStates = TSet<TAccessibleState>;

struct TAccessibleAction {
  std::string Name;         // "click", "press"
  std::string Description;  // a sentence for the reader
  friend bool operator==(const TAccessibleAction&, const TAccessibleAction&) = default;
};

struct TAccessibleDescription {
  TAccessibleRole Role = TAccessibleRole::Unknown;
  std::string Name;
  std::string Description;
  TAccessibleStates States;
  std::vector<TAccessibleAction> Actions;
  gfx::TRect Bounds;  // in the form's client coordinates
};

// What changed about a control, as assistive technology sees it.
enum class TAccessibleChange {
  Children,     // controls were inserted into it or removed from it
  Name,         // its caption
  Description,  // its hint
  Role,
  States,       // enabled, visible, pressed, ... (of it and of the controls beneath it)
  Actions,
  Bounds,
  Focus,        // it got or lost the keyboard focus
  Destroyed,    // it is going away: forget it
};

}  // namespace host
