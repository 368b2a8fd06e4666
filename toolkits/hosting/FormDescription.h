// A whole form read from a description, as a form view shows it: made on the session's
// application, its controls' clicks reported by name, and its components' published
// properties read and written by name as the description's own text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/window/Forms.h"
#include "toolkits/hosting/Session.h"

namespace glass::hosting {

// The form text describes (name is the description's name in messages), made on the
// session's application. Throws with the reader's message, located, when it does not read
// or its root is no form; nothing of it is left then.
host::TCustomForm& ReadForm(TSession& session, std::string_view text, std::string_view name);

// Every control of the form reports its clicks to report with its name, after a click
// handler the description gave; with keepActionRoutes a control bound to an action keeps
// its own click route (the action's handler) and is left as it is.
void ReportClicks(host::TCustomForm& form, const std::function<void(const std::string&)>& report,
                  bool keepActionRoutes);
// The form's controls report their clicks to nobody any more (the view is going).
void SilenceClicks(host::TCustomForm& form);
// The component of that name: the form itself by its own name (in any case), else one it owns;
// null when there is none.
host::TComponent* FindNamed(host::TCustomForm& form, std::string_view name);
// The names of the form's controls, in creation order.
std::vector<std::string> ControlNames(const host::TCustomForm& form);

// The value of a published property (a dotted path into sub-objects) as a description
// writes it; nullopt with error set when component has none.
std::optional<std::string> ReadPropertyText(const TSession& session, host::TComponent& component,
                                            std::string_view componentName, std::string_view property,
                                            std::string& error);
// Applies value, written in the description's syntax, to the published property; false
// with error set when it does not fit.
bool WritePropertyText(TSession& session, host::TCustomForm& form, host::TComponent& component,
                       std::string_view componentName, std::string_view property, std::string_view value,
                       std::string& error);

}  // namespace glass::hosting
