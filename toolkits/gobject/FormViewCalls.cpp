/*
 * Does the work behind a form view's C calls and reports failures as a GError beside a null, empty
 * or FALSE result. A property call first finds the control by name, then its property through the
 * session's registry, and goes on to the value only when both are found. Reading happens directly,
 * while writing goes through the caller's runner.
 */
#include "toolkits/gobject/FormViewCalls.h"

#include <gio/gio.h>

#include <exception>

#include "toolkits/gobject/GlassProperties.h"
#include "toolkits/gobject/glass-error.h"
#include "toolkits/hosting/FormDescription.h"

namespace glass::gobject {
namespace {

host::TComponent* FindControl(host::TCustomForm& form, const gchar* name, GError** error) {
  if (name == nullptr || *name == '\0') return &form;
  if (host::TComponent* found = glass::hosting::FindNamed(form, name)) return found;
  g_set_error(error, GLASS_ERROR, GLASS_ERROR_NOT_FOUND, "the form has no control '%s'", name);
  return nullptr;
}

// The property is read once as a trial and the value dropped: one that yields nothing is reported
// the same way as an unknown name or an unregistered class.
const host::TPropertyInfo* FindProperty(const host::TClassRegistry& registry, host::TComponent& component,
                                        const gchar* name, GError** error) {
  const host::TClassInfo* info = registry.FindFor(component);
  const host::TPropertyInfo* property = info && name ? info->FindProperty(name) : nullptr;
  if (property == nullptr || property->Read(component, property->Name()) == std::nullopt) {
    // The class name is copied into a string because %s needs terminated text; the temporary lives
    // until the call returns.
    g_set_error(error, GLASS_ERROR, GLASS_ERROR_NOT_FOUND, "%s has no published value property '%s'",
                std::string(component.ClassName()).c_str(), name ? name : "");
    return nullptr;
  }
  return property;
}

}  // namespace

host::TCustomForm* ReadForm(hosting::TSession& session, std::string_view text, std::string_view name, GError** error) {
  try {
    return &glass::hosting::ReadForm(session, text, name);
  } catch (const std::exception& failure) {
    // The message goes through %s so that a percent sign in it is not taken as a format.
    g_set_error(error, GLASS_ERROR, GLASS_ERROR_FORM, "%s", failure.what());
    return nullptr;
  }
}

std::optional<std::string> FileText(const gchar* path, GError** error) {
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path, &contents, &length, error)) return std::nullopt;
  // Built with the length, so zero bytes in the file do not cut the text short.
  std::string text(contents, length);
  g_free(contents);
  return text;
}

std::optional<std::string> ResourceText(const gchar* resourcePath, GError** error) {
  GBytes* bytes = g_resources_lookup_data(resourcePath, G_RESOURCE_LOOKUP_FLAGS_NONE, error);
  if (bytes == nullptr) return std::nullopt;
  gsize length = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &length));
  // The data belongs to bytes, so it is copied before the reference is given up.
  std::string text(data, length);
  g_bytes_unref(bytes);
  return text;
}

gboolean GetControlProperty(hosting::TSession& session, host::TCustomForm& form, const gchar* control,
                            const gchar* property, GValue* value, GError** error) {
  host::TComponent* component = FindControl(form, control, error);
  if (component == nullptr) return FALSE;
  const host::TPropertyInfo* info = FindProperty(session.Registry(), *component, property, error);
  if (info == nullptr) return FALSE;
  ReadPublished(*info, *component, value);
  return TRUE;
}

gboolean SetControlProperty(hosting::TSession& session, host::TCustomForm& form, const gchar* control,
                            const gchar* property, const GValue* value, GError** error, const TRunner& run) {
  host::TComponent* component = FindControl(form, control, error);
  if (component == nullptr) return FALSE;
  const host::TPropertyInfo* info = FindProperty(session.Registry(), *component, property, error);
  if (info == nullptr) return FALSE;
  // The function passed to run fills these two by reference, so run has to finish it before
  // returning.
  gboolean applied = FALSE;
  std::string failure;
  run([&](host::TApplication& app) {
    try {
      WritePublished(*info, *component, value);
      applied = TRUE;
    } catch (const std::exception& problem) {
      failure = problem.what();
    }
    // Posted messages are handed out even when the write threw.
    app.ProcessMessages();
  });
  if (!applied) g_set_error(error, GLASS_ERROR, GLASS_ERROR_VALUE, "%s", failure.c_str());
  return applied;
}

}  // namespace glass::gobject
