// One line on what each published property of the controls does, for the toolkits' property
// descriptions (GLib's blurbs, the Qt property lists' comments).
#pragma once

#include <string_view>

namespace glass::hosting {

// The summary of a control class's published property; empty for one it does not describe.
std::string_view PropertySummary(std::string_view className, std::string_view property);

}  // namespace glass::hosting
