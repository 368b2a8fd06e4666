// What GlassFormView's C functions do on GLib alone, for both GTK versions' views: a form read
// from a description, a file or a resource, and its controls' published properties read and
// written by name. Failures come back as GLASS_ERROR errors.
#pragma once

#include <glib-object.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/window/Forms.h"
#include "toolkits/hosting/Session.h"

namespace glass::gobject {

// The form text describes (name in messages), or null with a GLASS_ERROR_FORM.
host::TCustomForm* ReadForm(hosting::TSession& session, std::string_view text, std::string_view name, GError** error);

// The text of a file, or of a resource in the registered resources; nothing with GLib's error.
std::optional<std::string> FileText(const gchar* path, GError** error);
std::optional<std::string> ResourceText(const gchar* resourcePath, GError** error);

// How a view runs framework code for itself (its host's Run).
using TRunner = std::function<void(const std::function<void(host::TApplication&)>&)>;

// glass_form_view_get_control_property and _set_control_property on the view's form: control
// names a control of it (the form itself when null or empty), property one of its published
// properties that has a value. A write runs through run and hands out the messages it posts.
gboolean GetControlProperty(hosting::TSession& session, host::TCustomForm& form, const gchar* control,
                            const gchar* property, GValue* value, GError** error);
gboolean SetControlProperty(hosting::TSession& session, host::TCustomForm& form, const gchar* control,
                            const gchar* property, const GValue* value, GError** error, const TRunner& run);

}  // namespace glass::gobject
