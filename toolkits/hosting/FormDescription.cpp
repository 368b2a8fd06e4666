/*
 * Builds a form from its description text and then works on it by name. Clicks are hooked by
 * wrapping the controls' handlers, and properties are reached through the session's class
 * registry. Reading walks a dotted path down to one value and formats it; writing goes the other
 * way, wrapping the value in a tiny description and letting the form parser and reader apply it.
 * Both property functions clear error on success.
 */
#include "toolkits/hosting/FormDescription.h"

#include <exception>
#include <stdexcept>
#include <typeindex>

#include "host/streaming/FormError.h"
#include "host/streaming/FormParser.h"
#include "host/streaming/FormReader.h"
#include "host/streaming/FormWriter.h"
#include "host/streaming/SameText.h"

namespace glass::hosting {

host::TCustomForm& ReadForm(TSession& session, std::string_view text, std::string_view name) {
  // A root of another class is refused at its line, as every other error is located.
  return host::CreateFormFromText<host::TCustomForm>(session.Registry(), text, session.Application(), name, "a form");
}

void ReportClicks(host::TCustomForm& form, const std::function<void(const std::string&)>& report,
                  bool keepActionRoutes) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* control = dynamic_cast<host::TControl*>(form.Components(i));
    if (control == nullptr || (keepActionRoutes && control->Action() != nullptr)) continue;
    // The present handler is copied before OnClick is replaced, so it still runs first. A second
    // call on the same form would wrap the first wrapper, and one click would be reported twice.
    host::TNotifyEvent own = control->OnClick;
    control->OnClick = [report, own, control](host::TObject* sender) {
      if (own) own(sender);
      report(control->Name());
    };
  }
}

// Empties OnClick altogether: the handlers that ReportClicks wrapped are dropped too, not put
// back.
void SilenceClicks(host::TCustomForm& form) {
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* control = dynamic_cast<host::TControl*>(form.Components(i))) control->OnClick = {};
}

host::TComponent* FindNamed(host::TCustomForm& form, std::string_view name) {
  // The form is not among its own components, so its name is tested separately, and it wins over a
  // component of the same name.
  if (host::SameText(name, form.Name())) return &form;
  return form.FindComponent(std::string(name));
}

std::vector<std::string> ControlNames(const host::TCustomForm& form) {
  std::vector<std::string> names;
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* control = dynamic_cast<host::TControl*>(form.Components(i))) names.push_back(control->Name());
  return names;
}

std::optional<std::string> ReadPropertyText(const TSession& session, host::TComponent& component,
                                            std::string_view componentName, std::string_view property,
                                            std::string& error) {
  const host::TClassRegistry& registry = session.Registry();
  const host::TClassInfo* info = registry.Find(component.ClassName());
  const std::string name(componentName), path(property);
  if (info == nullptr) {
    error = "the class of '" + name + "' is not registered";
    return std::nullopt;
  }
  host::TObject* object = &component;
  std::string_view rest = path;
  // Each pass resolves one part of the path. For "Font.Size" the first finds Font and steps into
  // its object, leaving "Size"; the second sees no dot and reads the value.
  for (;;) {
    const std::size_t dot = rest.find('.');
    const std::string_view part = rest.substr(0, dot);
    const host::TPropertyInfo* published = info != nullptr ? info->FindProperty(part) : nullptr;
    if (published == nullptr) {
      error = "'" + name + "' has no published property '" + path + "'";
      return std::nullopt;
    }
    if (dot == std::string_view::npos) {
      const std::optional<host::TFormValue> value = published->Read(*object, path);
      if (!value) {
        error = "'" + name + "." + path + "' is a reference, an event or data, not a value";
        return std::nullopt;
      }
      error.clear();
      return host::FormatFormValue(*value);
    }
    object = published->SubObject(*object);
    if (object == nullptr) {
      error = "'" + name + "." + std::string(part) + "' is not an object property";
      return std::nullopt;
    }
    // The object's actual class is looked up first, so properties added by a derived class are
    // found; the declared type is the fallback. If neither is registered, info stays null and the
    // next pass reports the property as not published.
    info = registry.Find(std::type_index(typeid(*object)));
    if (info == nullptr) info = registry.Find(published->SubObjectType());
    rest = rest.substr(dot + 1);
  }
}

bool WritePropertyText(TSession& session, host::TCustomForm& form, host::TComponent& component,
                       std::string_view componentName, std::string_view property, std::string_view value,
                       std::string& error) {
  const std::string prefix = "cannot set " + std::string(componentName) + "." + std::string(property) + ": ";
  // The value is read in the description's own syntax.
  const std::string text =
      "object Value: TValue\n  " + std::string(property) + " = " + std::string(value) + "\nend\n";
  try {
    const host::TFormObject parsed = host::ParseForm(text, "value");
    // A value holding a line break could bring in a second property, so anything but exactly one
    // is refused before the component is touched. The throw lands in the handler below and gets
    // the same prefix.
    if (parsed.Properties.size() != 1) throw std::runtime_error("expected one value");
    host::ApplyStoredProperty(session.Registry(), form, component, parsed.Properties.front(), "value");
  } catch (const host::EFormError& e) {
    error = prefix + e.Message();
    return false;
  } catch (const std::exception& e) {
    error = prefix + e.what();
    return false;
  }
  error.clear();
  return true;
}

}  // namespace glass::hosting
