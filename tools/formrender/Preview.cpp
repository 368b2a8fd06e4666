#include "tools/formrender/Preview.h"

#include <algorithm>

#include "host/streaming/ClassInfo.h"
#include "host/streaming/FormParser.h"
#include "host/streaming/FormReader.h"
#include "host/streaming/FormStore.h"
#include "host/streaming/FormWriter.h"
#include "host/streaming/PropertyInfo.h"
#include "host/streaming/SameText.h"

namespace formrender {

namespace {

std::string At(const std::string& fileName, int line, int column) {
  return fileName + ":" + std::to_string(line) + ":" + std::to_string(column) + ": warning: ";
}

// The registered class the root is read as; null when the description's own will do.
const host::TClassInfo* StandInRootClass(const host::TClassRegistry& registry, const std::string& className) {
  // A registered class that cannot be created gives way to its nearest ancestor that can. An
  // unregistered one, or one without such an ancestor, falls back to kPreviewRootClass; if that is
  // not registered either, the result is null and the class name stays.
  const host::TClassInfo* info = registry.Find(className);
  if (info != nullptr && info->CanCreate()) return nullptr;
  while (info != nullptr && !info->CanCreate()) info = info->Base();
  return info != nullptr ? info : registry.Find(kPreviewRootClass);
}

// The first segment of "Font.Name".
std::string_view HeadOf(std::string_view path) { return path.substr(0, path.find('.')); }

// Holds only references to its caller's data, so it must not outlive the PrepareForPreview call
// that makes it.
class TPreparer {
 public:
  TPreparer(const host::TClassRegistry& registry, const host::TClassInfo& rootClass, const std::string& fileName,
            TPreview& preview)
      : Registry_(registry), RootClass_(rootClass), FileName_(fileName), Preview_(preview) {}

  void SetAsideUnbound(host::TFormObject& object, bool onRoot, const host::TClassInfo* info) {
    if (info != nullptr) {
      // The predicate records each event before it is erased. erase_if tests a property once, so
      // none is recorded twice.
      std::erase_if(object.Properties, [&](const host::TFormProperty& stored) {
        if (!IsUnboundEvent(stored, *info)) return false;
        Preview_.Unbound.push_back(TUnboundEvent{object.Name, onRoot, stored});
        Warn(stored);
        return true;
      });
    }
    // Children are visited even when this object's own class is unknown and its properties were
    // left alone.
    for (host::TFormObject& child : object.Children) SetAsideUnbound(child, false, Registry_.Find(child.ClassName));
  }

 private:
  bool IsUnboundEvent(const host::TFormProperty& stored, const host::TClassInfo& info) const {
    if (stored.Name.find('.') != std::string::npos) return false;
    const host::TPropertyInfo* property = info.FindProperty(stored.Name);
    if (property == nullptr || property->Kind() != host::TPropertyKind::Event) return false;
    // "nil" says outright that there is no handler, so it can stay in the description.
    if (stored.Value.Kind != host::TFormValueKind::Identifier || host::SameText(stored.Value.Str, "nil")) return false;
    // Handlers are looked up on the root class, even when the event belongs to a child.
    return RootClass_.FindMethod(stored.Value.Str) == nullptr;
  }

  // Warns once per method, at the place of its first use. Two buttons sharing one missing handler
  // give two recorded events but a single warning.
  void Warn(const host::TFormProperty& stored) {
    const std::string& method = stored.Value.Str;
    if (std::any_of(Warned_.begin(), Warned_.end(),
                    [&](const std::string& name) { return host::SameText(name, method); }))
      return;
    Warned_.push_back(method);
    Preview_.Warnings.push_back(At(FileName_, stored.Value.Line, stored.Value.Column) + "'" + method +
                                "' is not a published method of " + RootClass_.ClassName() +
                                "; its events are left unbound");
  }

  const host::TClassRegistry& Registry_;
  const host::TClassInfo& RootClass_;
  const std::string& FileName_;
  TPreview& Preview_;
  std::vector<std::string> Warned_;
};

// Searches depth first, a parent before its children, and returns the first match.
host::TFormObject* FindObject(host::TFormObject& object, const std::string& name) {
  if (host::SameText(object.Name, name)) return &object;
  for (host::TFormObject& child : object.Children)
    if (host::TFormObject* found = FindObject(child, name)) return found;
  return nullptr;
}

// Puts property among the object's stored ones where the writer would: in published order.
void InsertInPublishedOrder(const host::TClassInfo* info, host::TFormObject& object, host::TFormProperty property) {
  auto position = object.Properties.end();
  if (info != nullptr) {
    const std::vector<const host::TPropertyInfo*> published = info->PublishedProperties();
    // A dotted path ranks with its head, and a name that is not published ranks after all the
    // others.
    const auto rank = [&](std::string_view path) {
      const std::string_view head = HeadOf(path);
      const auto found = std::find_if(published.begin(), published.end(),
                                      [&](const host::TPropertyInfo* p) { return host::SameText(p->Name(), head); });
      return found - published.begin();
    };
    const auto own = rank(property.Name);
    // Goes before the first property of a higher rank. If Caption, Font, OnClick and OnShow are
    // published in that order, OnClick has rank 2 and lands between a stored Font.Name and OnShow.
    // Without class information the property goes to the end.
    position = std::find_if(object.Properties.begin(), object.Properties.end(),
                            [&](const host::TFormProperty& stored) { return rank(stored.Name) > own; });
  }
  object.Properties.insert(position, std::move(property));
}

}  // namespace

TPreview PrepareForPreview(const host::TClassRegistry& registry, host::TFormObject description,
                           const std::string& fileName) {
  TPreview preview;
  preview.RootClassName = description.ClassName;
  if (const host::TClassInfo* standIn = StandInRootClass(registry, description.ClassName)) {
    preview.Warnings.push_back(At(fileName, description.Line, description.Column) + "'" + description.ClassName +
                               "' is not a registered form class; the form is shown as a " + standIn->ClassName());
    description.ClassName = standIn->ClassName();
  }
  preview.Readable = std::move(description);
  // Looked up afresh, since the class name may just have changed. If it is still unknown, the
  // events stay where they are.
  const host::TClassInfo* rootClass = registry.Find(preview.Readable.ClassName);
  if (rootClass != nullptr) {
    TPreparer preparer(registry, *rootClass, fileName, preview);
    preparer.SetAsideUnbound(preview.Readable, true, rootClass);
  }
  return preview;
}

host::TFormObject RestorePreviewed(const host::TClassRegistry& registry, const TPreview& preview,
                                   host::TFormObject stored) {
  for (const TUnboundEvent& unbound : preview.Unbound) {
    // The root is reached by the flag, so its name does not matter. Other objects are found by
    // name, so a renamed component counts as gone.
    host::TFormObject* object = unbound.OnRoot ? &stored : FindObject(stored, unbound.ObjectName);
    if (object == nullptr) continue;  // a component the script took away
    const auto sameName = [&](const host::TFormProperty& p) { return host::SameText(p.Name, unbound.Property.Name); };
    if (std::any_of(object->Properties.begin(), object->Properties.end(), sameName)) continue;  // bound since
    InsertInPublishedOrder(registry.Find(object->ClassName), *object, unbound.Property);
  }
  // Comes after the loop, because placing the root's events needs the class the form was really
  // built from, and the original name may not be registered.
  stored.ClassName = preview.RootClassName;
  return stored;
}

host::TCustomForm& LoadPreview(host::TApplication& application, const host::TClassRegistry& registry,
                               std::string_view text, const std::string& fileName, TPreview& preview) {
  preview = PrepareForPreview(registry, host::ParseForm(text, fileName), fileName);
  // The cast below relies on this test, which accepts only components that are a TCustomForm.
  const host::TRootKind kind{
      [](const host::TComponent& root) { return dynamic_cast<const host::TCustomForm*>(&root) != nullptr; }, "a form"};
  auto& form =
      static_cast<host::TCustomForm&>(host::CreateFormOfKind(registry, preview.Readable, application, fileName, kind));
  application.RegisterForm(&form);
  return form;
}

std::string StorePreviewText(const host::TClassRegistry& registry, const TPreview& preview,
                             const host::TComponent& root) {
  return host::WriteForm(RestorePreviewed(registry, preview, host::StoreForm(registry, root)));
}

}  // namespace formrender
