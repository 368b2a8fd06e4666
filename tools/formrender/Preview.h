// Previewing a form description without the program behind it: a root of a class the
// registry does not know is read as the nearest class it does (TForm for a form of one's
// own), and events bound to methods the root's class does not publish are left unbound. What
// was set aside is kept, so that storing the previewed form gives the description back with
// its own class and every binding in place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/streaming/FormTree.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace formrender {

// A binding the preview leaves out: the object it belongs to (by name) and the property.
struct TUnboundEvent {
  std::string ObjectName;
  bool OnRoot = false;
  host::TFormProperty Property;
};

struct TPreview {
  host::TFormObject Readable;  // the description as the reader gets it
  std::string RootClassName;   // the root's class as the description names it
  std::vector<TUnboundEvent> Unbound;
  std::vector<std::string> Warnings;  // "file:line:column: warning: ...", one per unbound name
};

// The class a form root of an unknown class is read as.
inline constexpr const char* kPreviewRootClass = "TForm";

// Prepares description for reading with registry. A root class the registry knows but cannot
// create is replaced by its nearest base that it can; an unknown one by TForm.
TPreview PrepareForPreview(const host::TClassRegistry& registry, host::TFormObject description,
                           const std::string& fileName);

// The stored form (StoreForm of what was read from preview.Readable) with the description's
// root class and the unbound events put back where the writer places them.
host::TFormObject RestorePreviewed(const host::TClassRegistry& registry, const TPreview& preview,
                                   host::TFormObject stored);

// Parses text, prepares it (preview receives what was set aside and the warnings) and creates
// the form, owned by the application and registered with it. Throws host::EFormError for a
// description that cannot be read even so, or whose root is no form.
host::TCustomForm& LoadPreview(host::TApplication& application, const host::TClassRegistry& registry,
                               std::string_view text, const std::string& fileName, TPreview& preview);

// The previewed form's description with everything the preview set aside.
std::string StorePreviewText(const host::TClassRegistry& registry, const TPreview& preview,
                             const host::TComponent& root);

}  // namespace formrender
