// How a control describes itself to assistive technology (the description's types are the
// display port's, host/display/AccessibleView.h), and the tree and geometry readers walk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graphics/Geometry.h"
#include "host/core/Sets.h"
#include "host/display/AccessibleView.h"

namespace host {

class TControl;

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
