// How assistive technology sees a control: a role, a name, a description, states, actions
// and bounds, in the framework's own terms; the displays translate them for their readers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graphics/Geometry.h"
#include "host/core/Sets.h"
#include "host/display/DisplayBackend.h"

namespace host {

class TControl;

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

// A caption as a reader says it: "&" accelerator marks removed, "&&" read as "&".
std::string CaptionWithoutAccelerators(std::string_view caption);

// The controls directly beneath control, in their stacking order (bottom first); none for a
// control that holds no others.
std::vector<TControl*> AccessibleChildren(const TControl& control);

// The control's bounds in its form's client coordinates (its parent's client coordinates
// when it has no form).
gfx::TRect BoundsInForm(const TControl& control);

// The description every control starts from: name from the caption, description from the
// long part of the hint, states from its enabled, visible, focus and hint settings.
TAccessibleDescription DescribeControl(const TControl& control);

}  // namespace host
