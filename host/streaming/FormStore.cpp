/*
 * Walks a live component tree and turns it into the description that WriteForm prints. The
 * components that some container nests are marked first, then the root is stored recursively
 * through the stored-children hooks, and the root's remaining owned components are appended as its
 * direct children. For each object the published properties are walked, and sub-objects such as a
 * font are flattened into dotted paths. A single reference scope, built on the root, turns
 * component pointers and events back into names.
 */
#include "host/streaming/FormStore.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>

#include "host/streaming/FormWriter.h"

namespace host {

namespace {

// One instance serves one Store call: Listed_ is filled once and not cleared. The registry and the
// root are held by reference and must outlive it.
class TFormStorer {
 public:
  // The scope only looks components and methods up; binding the root's methods to compare
  // them with stored events changes nothing, hence the one const_cast.
  TFormStorer(const TClassRegistry& registry, const TComponent& root)
      : Registry_(registry), Root_(root), Scope_{const_cast<TComponent&>(root), ClassOf(root)} {}

  TFormObject Store() {
    // Must run before the loop below, which reads Listed_; otherwise a nested control would be
    // stored twice, inside its parent and again at the top.
    MarkListedChildren();
    TFormObject object = StoreComponent(Root_);
    for (int i = 0; i < Root_.ComponentCount(); ++i) {
      const TComponent* owned = Root_.Components(i);
      if (!Listed_.contains(owned)) object.Children.push_back(StoreComponent(*owned));
    }
    return object;
  }

 private:
  const TClassInfo& ClassOf(const TObject& object) const {
    const TClassInfo* info = Registry_.FindFor(object);
    // A component whose C++ type is not registered may still report a registered class name, so
    // that is tried next. Other objects have no such name and go straight to the error.
    if (info == nullptr)
      if (const auto* component = dynamic_cast<const TComponent*>(&object))
        info = Registry_.Find(component->ClassName());
    if (info == nullptr) throw std::logic_error("the class of an object to store is not registered");
    return *info;
  }

  std::vector<TComponent*> ChildrenToStore(const TComponent& container) const {
    std::vector<TComponent*> children = ClassOf(container).StoredChildren(container);
    // A dropped child takes its whole subtree with it, since StoreComponent descends only through
    // this list. MarkListedChildren uses the same filter, so marking and nesting agree.
    std::erase_if(children, [this](const TComponent* c) { return c == nullptr || c->Owner() != &Root_; });
    return children;
  }

  // Components some container lists are stored inside it, not at the top.
  void MarkListedChildren() {
    for (const TComponent* child : ChildrenToStore(Root_)) Listed_.insert(child);
    for (int i = 0; i < Root_.ComponentCount(); ++i)
      for (const TComponent* child : ChildrenToStore(*Root_.Components(i))) Listed_.insert(child);
  }

  TFormObject StoreComponent(const TComponent& component) {
    TFormObject object;
    object.Name = component.Name();
    object.ClassName = ClassOf(component).ClassName();
    StoreProperties(component, ClassOf(component), "", object.Properties);
    for (const TComponent* child : ChildrenToStore(component)) object.Children.push_back(StoreComponent(*child));
    return object;
  }

  void StoreProperties(const TObject& instance, const TClassInfo& info, const std::string& prefix,
                       std::vector<TFormProperty>& out) {
    for (const TPropertyInfo* property : info.PublishedProperties()) {
      if (!property->IsStored(instance)) continue;
      const std::string path = prefix + property->Name();
      // The object itself has no value: its properties go into the same list under a longer
      // prefix, so Name inside Font becomes "Font.Name". A null sub-object adds nothing, and a
      // stored-when test that fails on the object leaves out everything below it.
      if (property->Kind() == TPropertyKind::Object) {
        if (const TObject* sub = property->SubObject(instance)) {
          const TClassInfo* subInfo = Registry_.FindFor(*sub);
          if (subInfo == nullptr) subInfo = Registry_.Find(property->SubObjectType());
          if (subInfo == nullptr) throw std::logic_error("the class of " + path + " is not registered");
          StoreProperties(*sub, *subInfo, path + ".", out);
        }
        continue;
      }
      // Store yields nothing for a value at its default. With a default of 1 and a current value
      // of 1, the property is left out unless the stored-at-default test holds; then Read supplies
      // the 1.
      std::optional<TFormValue> value = property->Store(instance, path, Scope_);
      if (!value && property->IsStoredAtDefault(instance)) value = property->Read(instance, path);
      if (value) out.push_back(TFormProperty{path, std::move(*value)});
    }
  }

  // The declaration order matters: the constructor calls ClassOf while initialising Scope_, and
  // ClassOf uses Registry_, so Registry_ must come before Scope_.
  const TClassRegistry& Registry_;
  const TComponent& Root_;
  TReferenceScope Scope_;
  std::set<const TComponent*> Listed_;
};

}  // namespace

TFormObject StoreForm(const TClassRegistry& registry, const TComponent& root) {
  return TFormStorer(registry, root).Store();
}

std::string StoreFormText(const TClassRegistry& registry, const TComponent& root) {
  return WriteForm(StoreForm(registry, root));
}

}  // namespace host
