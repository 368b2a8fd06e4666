// Registration of the framework's own classes with a class registry, so that form
// descriptions can name them: components, controls, forms, fonts and pictures, image lists,
// action lists and actions, popup menus and their items.
//
// Also the pieces that control classes registered elsewhere share with the framework's: the
// identifier lists of the framework's enumerations and the hooks that nest controls.
#pragma once

#include <string>
#include <vector>

#include "host/core/Classes.h"
#include "host/streaming/PropertyRegistry.h"

namespace host {

class TControl;
class TWinControl;

void RegisterFrameworkClasses(TClassRegistry& registry);

// Identifiers of enumeration values, in value order.
const std::vector<std::string>& AlignNames();
const std::vector<std::string>& BorderStyleNames();
const std::vector<std::string>& FontStyleNames();
const std::vector<std::string>& PopupAlignmentNames();
// Anchors, accepted in descriptions; controls here always keep to their left and top edges.
const std::vector<std::string>& AnchorNames();
constexpr std::uint32_t kAnchorsLeftTop = 0x3;

// Place-child hook of every control: a control nested in a control that holds controls
// gets it as parent; anything else refuses.
bool PlaceControl(TControl& control, TComponent& container);
// Stored-children hook of windowed controls: their child controls in creation order.
std::vector<TComponent*> ChildControls(const TWinControl& container);

// Stored-when tests for properties that a bound action supplies.
bool IsCaptionStored(const TControl& control);
bool IsOnClickStored(const TControl& control);
// A hint is stored unless the control's action supplies it; ShowHint unless it follows the
// parent's.
bool IsHintStored(const TControl& control);
bool IsShowHintStored(const TControl& control);
bool IsFontStored(const TControl& control);
// Enabled and Visible are stored also at their default, true, when the control's action
// holds false: left out, the value would follow the action's on loading.
bool EnabledDiffersFromAction(const TControl& control);
bool VisibleDiffersFromAction(const TControl& control);

}  // namespace host
