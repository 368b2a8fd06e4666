/*
 * Creates and fills components from a parsed form, on a root that is passed in or created here. A
 * first pass creates, names, places and fills the objects depth first and queues the properties
 * that refer to others. A second resolves that queue once all names exist, and then Loaded is
 * called throughout. The loader records what it created and bound, so a failure can be undone
 * before the error is passed on. The queue points into the description, which must stay unchanged
 * until reading ends.
 */
#include "host/streaming/FormReader.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/streaming/FormParser.h"
#include "host/streaming/PropertyValues.h"
#include "host/streaming/SameText.h"

namespace host {

namespace {

// One form being read; on any failure Abandon() undoes what was created.
class TFormLoader {
 public:
  TFormLoader(const TClassRegistry& registry, std::string_view fileName, TComponent& root)
      : Registry_(registry), FileName_(fileName), Root_(root) {}

  void Load(const TFormObject& description) {
    // The class comes from the description, not from the root. The root only has to pass as an
    // instance of it, and fields and methods are then looked up in the described class.
    RootClass_ = Registry_.Find(description.ClassName);
    if (RootClass_ == nullptr || !RootClass_->IsInstance(Root_))
      Fail(description.Line, description.Column,
           "expected the class of the root, " + std::string(Root_.ClassName()) + ", found '" + description.ClassName + "'");
    // Stays set until the root's own Loaded has returned, or until Abandon clears it.
    Root_.SetLoadingState(true);
    // Comes before the children are read, because their names are checked against the root's final
    // name.
    Root_.SetName(NameFreeInOwner(description.Name));
    ApplyProperties(description, Root_, *RootClass_);
    for (const TFormObject& child : description.Children) ReadObject(child, Root_);
    // Waits for the whole tree, so a property may name a component that is described further down.
    ResolveReferences();
    CallLoaded(description);
  }

  // A second form read from the same description under the same owner (the application)
  // is told apart by a suffix: Form1, then Form1_2, Form1_3...
  std::string NameFreeInOwner(const std::string& name) const {
    const TComponent* owner = Root_.Owner();
    // A name held by the root itself counts as free, and without an owner every name is free.
    const auto taken = [&](const std::string& candidate) {
      const TComponent* holder = owner == nullptr ? nullptr : owner->FindComponent(candidate);
      return holder != nullptr && holder != &Root_;
    };
    if (!taken(name)) return name;
    // With Form1 and Form1_2 present this settles on Form1_3. It ends because an owner holds a
    // finite number of components.
    for (int n = 2;; ++n)
      if (const std::string candidate = name + "_" + std::to_string(n); !taken(candidate)) return candidate;
  }

  // Sets one property on a form that already exists. All components are there, so a reference is
  // resolved at once instead of being queued, and neither the loading state nor Loaded is
  // involved.
  void ApplyOne(TComponent& target, const TFormProperty& stored) {
    RootClass_ = Registry_.FindFor(Root_);
    const TClassInfo* info = Registry_.FindFor(target);
    if (RootClass_ == nullptr || info == nullptr)
      Fail(stored.Line, stored.Column, "expected a component of a registered class, found " +
                                           std::string(target.ClassName()) + " '" + target.Name() + "'");
    // Starts at the component and is moved by the path: for Font.Name it ends at the font object,
    // which is what the value must be applied to.
    TObject* holder = &target;
    const TPropertyInfo* property = nullptr;
    At(stored.Line, stored.Column, "finding " + stored.Name, [&] { property = FindPropertyPath(stored, holder, *info); });
    if (property->IsReference()) {
      const TReferenceScope scope{Root_, *RootClass_};
      At(stored.Value.Line, stored.Value.Column, "setting " + stored.Name,
         [&] { property->Resolve(*holder, stored.Value, stored.Name, scope); });
    } else {
      At(stored.Value.Line, stored.Value.Column, "setting " + stored.Name,
         [&] { property->Apply(*holder, stored.Value, stored.Name); });
    }
  }

  // Frees the components created so far, last first, and clears the fields bound to them.
  // Only components the root still holds are freed: one may have gone with another already
  // (a panel takes its controls along), so the root's list is walked, not Created_.
  void Abandon() noexcept {
    // Fields are cleared while their components still exist, so none is left pointing at freed
    // memory. As the function is noexcept, an exception from here on would end the program.
    for (const TFieldInfo* field : BoundFields_) field->Assign(Root_, nullptr);
    // Some of these pointers may go stale during the loop below, so they are only compared, never
    // followed.
    const std::unordered_set<const TComponent*> created(Created_.begin(), Created_.end());
    // One Free can remove several entries. If 10 components shrink to 6 after freeing index 9, the
    // next index is min(8, 5) = 5. Removals only move later entries down, so nothing still to be
    // visited is skipped.
    for (int i = Root_.ComponentCount() - 1; i >= 0; i = std::min(i - 1, Root_.ComponentCount() - 1))
      if (created.contains(Root_.Components(i))) TComponent::Free(Root_.Components(i));
    Created_.clear();
    Root_.SetLoadingState(false);
  }

 private:
  // A reference property waiting for the second pass. Instance is the component or the sub-object
  // reached by the path, and Stored points into the description; both must stay valid until then.
  struct TPendingReference {
    TObject* Instance;
    const TPropertyInfo* Property;
    const TFormProperty* Stored;
  };

  [[noreturn]] void Fail(int line, int column, const std::string& message) const {
    throw EFormError(FileName_, line, column, message);
  }

  // Runs step, turning any failure but EFormError into one at the given position.
  template <class Step>
  void At(int line, int column, std::string_view context, Step&& step) {
    // The order of the handlers matters: an EFormError already has its position and would get a
    // second one from the std::exception handler. A value error is used as worded, others get the
    // context in front. Exceptions not derived from std::exception pass through unchanged.
    try {
      step();
    } catch (const EFormError&) {
      throw;
    } catch (const EPropertyValueError& e) {
      Fail(line, column, e.what());
    } catch (const std::exception& e) {
      Fail(line, column, std::string(context) + ": " + e.what());
    }
  }

  void ReadObject(const TFormObject& object, TComponent& container) {
    const TClassInfo* info = Registry_.Find(object.ClassName);
    if (info == nullptr || !info->CanCreate())
      Fail(object.Line, object.Column, "expected a registered component class, found '" + object.ClassName + "'");
    // Checked before creating, so a duplicate leaves nothing to undo. The root is compared
    // separately because its own name must not be reused either.
    if (Root_.FindComponent(object.Name) != nullptr || SameText(object.Name, Root_.Name()))
      Fail(object.Line, object.Column, "expected a name not used yet in " + Root_.Name() + ", found '" + object.Name + "'");

    TComponent* component = nullptr;
    // The root owns every component however deeply it is nested; the container only matters for
    // placing.
    At(object.Line, object.Column, "creating " + object.Name, [&] { component = info->Create(&Root_); });
    // Recorded at once, so that Abandon can free the component if any later step throws.
    Created_.push_back(component);
    component->SetLoadingState(true);
    At(object.Line, object.Column, "naming " + object.Name, [&] { component->SetName(object.Name); });
    BindField(object, *component);
    // The component is in its container before its properties are set, and has them all before its
    // own children are placed in it.
    PlaceInContainer(object, *info, *component, container);
    ApplyProperties(object, *component, *info);
    for (const TFormObject& child : object.Children) ReadObject(child, *component);
  }

  // Having no field of that name is normal and not an error.
  void BindField(const TFormObject& object, TComponent& component) {
    const TFieldInfo* field = RootClass_->FindField(object.Name);
    if (field == nullptr) return;
    if (!field->Assign(Root_, &component))
      Fail(object.Line, object.Column, "expected a component that fits the field '" + field->Name + "' of " +
                                           RootClass_->ClassName() + ", found class " + object.ClassName);
    // Only a field that accepted the component is noted, so Abandon resets no others.
    BoundFields_.push_back(field);
  }

  void PlaceInContainer(const TFormObject& object, const TClassInfo& info, TComponent& component,
                        TComponent& container) {
    // A class with a hook decides for itself which containers it accepts. A class without one may
    // stand only directly under the root.
    bool placed = false;
    At(object.Line, object.Column, "placing " + object.Name,
       [&] { placed = info.HasPlaceChild() ? info.PlaceChild(component, container) : &container == &Root_; });
    if (!placed)
      Fail(object.Line, object.Column, "expected a container that can hold " + object.ClassName + ", found " +
                                           std::string(container.ClassName()) + " '" + container.Name() + "'");
  }

  // Applies values in the order of the description, while references are put aside because their
  // targets may not exist yet.
  void ApplyProperties(const TFormObject& object, TObject& instance, const TClassInfo& info) {
    for (const TFormProperty& stored : object.Properties) {
      // Set anew for each property, since following a path changes it.
      TObject* target = &instance;
      const TPropertyInfo* property = nullptr;
      At(stored.Line, stored.Column, "finding " + stored.Name,
         [&] { property = FindPropertyPath(stored, target, info); });
      if (property->IsReference()) {
        Pending_.push_back({target, property, &stored});
        continue;
      }
      At(stored.Value.Line, stored.Value.Column, "setting " + stored.Name,
         [&] { property->Apply(*target, stored.Value, stored.Name); });
    }
  }

  // Walks "Font.Name" from instance through the sub-objects; target ends at the object that
  // holds the last property.
  const TPropertyInfo* FindPropertyPath(const TFormProperty& stored, TObject*& target, const TClassInfo& info) {
    // For Font.Name the first round finds Font, an object property, and moves target to that
    // object; the second finds Name there and returns it. On entry target must be an instance that
    // info describes.
    const TClassInfo* holder = &info;
    std::string_view rest = stored.Name;
    std::string walked;
    for (;;) {
      const std::size_t dot = rest.find('.');
      // Without a dot the length is npos and the part is all that remains.
      const std::string_view part = rest.substr(0, dot);
      const TPropertyInfo* property = holder->FindProperty(part);
      if (property == nullptr)
        Fail(stored.Line, stored.Column, "expected a property of " + holder->ClassName() + ", found '" +
                                             (walked.empty() ? "" : walked + ".") + std::string(part) + "'");
      walked += walked.empty() ? std::string(part) : "." + std::string(part);
      if (dot == std::string_view::npos) {
        // An object has no value of its own to set, so a path must go on to one of its properties.
        if (property->Kind() == TPropertyKind::Object)
          Fail(stored.Line, stored.Column, "expected a property of the object '" + walked + "', as in '" + walked +
                                               ".Name', found '" + walked + "' alone");
        return property;
      }
      if (property->Kind() != TPropertyKind::Object)
        Fail(stored.Line, stored.Column, "expected an object property before '.', found '" + walked + "'");
      TObject* sub = property->SubObject(*target);
      if (sub == nullptr) Fail(stored.Line, stored.Column, "expected an object in '" + walked + "', found none");
      // The object's actual class comes first, so properties added by a descendant are found; the
      // declared type serves only when that class is not registered.
      holder = Registry_.FindFor(*sub);
      if (holder == nullptr) holder = Registry_.Find(property->SubObjectType());
      if (holder == nullptr)
        Fail(stored.Line, stored.Column, "expected a registered class for the object '" + walked + "'");
      target = sub;
      rest = rest.substr(dot + 1);
    }
  }

  void ResolveReferences() {
    const TReferenceScope scope{Root_, *RootClass_};
    for (const TPendingReference& pending : Pending_)
      At(pending.Stored->Value.Line, pending.Stored->Value.Column, "setting " + pending.Stored->Name,
         [&] { pending.Property->Resolve(*pending.Instance, pending.Stored->Value, pending.Stored->Name, scope); });
  }

  void CallLoaded(const TFormObject& description) {
    // Components are recorded before their children, so containers are finished before what they
    // hold, and the root comes last. Each leaves the loading state only after its own Loaded has
    // returned.
    for (TComponent* component : Created_) {
      // Failures here belong to no single property, so they are reported at the root object's
      // position.
      At(description.Line, description.Column, "finishing " + component->Name(), [&] { component->Loaded(); });
      component->SetLoadingState(false);
    }
    At(description.Line, description.Column, "finishing " + Root_.Name(), [&] { Root_.Loaded(); });
    Root_.SetLoadingState(false);
  }

  const TClassRegistry& Registry_;
  std::string_view FileName_;
  TComponent& Root_;
  // Null until Load or ApplyOne sets it; the other functions rely on that.
  const TClassInfo* RootClass_ = nullptr;
  // In creation order and not owning: the root owns these components.
  std::vector<TComponent*> Created_;
  std::vector<const TFieldInfo*> BoundFields_;
  std::vector<TPendingReference> Pending_;
};

}  // namespace

// After a failure the root still exists, without the components created here but with the name and
// properties it had received by then. Components it held before are kept, as they were never
// recorded.
void ReadForm(const TClassRegistry& registry, const TFormObject& description, TComponent& root,
              std::string_view fileName) {
  TFormLoader loader(registry, fileName, root);
  try {
    loader.Load(description);
  } catch (...) {
    loader.Abandon();
    throw;
  }
}

namespace {

// Only creates the root, owned by owner, and reads nothing into it, which lets a caller examine it
// first. A failing constructor is reported at the root object's position.
TComponent* CreateRoot(const TClassRegistry& registry, const TFormObject& description, TComponent& owner,
                       std::string_view fileName) {
  const TClassInfo* info = registry.Find(description.ClassName);
  if (info == nullptr || !info->CanCreate())
    throw EFormError(fileName, description.Line, description.Column,
                     "expected a registered form class, found '" + description.ClassName + "'");
  TComponent* root = nullptr;
  try {
    root = info->Create(&owner);
  } catch (const std::exception& e) {
    throw EFormError(fileName, description.Line, description.Column,
                     "creating " + description.Name + ": " + e.what());
  }
  return root;
}

// ReadForm has already removed the created components when the error arrives here, so what remains
// to free is the root.
void ReadIntoCreatedRoot(const TClassRegistry& registry, const TFormObject& description, TComponent* root,
                         std::string_view fileName) {
  try {
    ReadForm(registry, description, *root, fileName);
  } catch (...) {
    TComponent::Free(root);
    throw;
  }
}

}  // namespace

TComponent* CreateForm(const TClassRegistry& registry, const TFormObject& description, TComponent& owner,
                       std::string_view fileName) {
  TComponent* root = CreateRoot(registry, description, owner, fileName);
  ReadIntoCreatedRoot(registry, description, root, fileName);
  return root;
}

TComponent& CreateFormOfKind(const TClassRegistry& registry, const TFormObject& description, TComponent& owner,
                             std::string_view fileName, TRootKind kind) {
  TComponent* root = CreateRoot(registry, description, owner, fileName);
  // The test needs an instance, so it follows creation, but it precedes reading so that an
  // unsuitable root is never filled.
  if (!kind.Accepts(*root)) {
    // Copied first, because the root that supplies the name is freed before the message is built.
    const std::string found(root->ClassName());
    TComponent::Free(root);
    throw EFormError(fileName, description.Line, description.Column,
                     "expected " + std::string(kind.Description) + " as the root, found " + found);
  }
  ReadIntoCreatedRoot(registry, description, root, fileName);
  return *root;
}

// Creates no components, so a failure needs no Abandon. The root supplies the names for
// references, while target, which may be the root itself, receives the value.
void ApplyStoredProperty(const TClassRegistry& registry, TComponent& root, TComponent& target,
                         const TFormProperty& stored, std::string_view fileName) {
  TFormLoader loader(registry, fileName, root);
  loader.ApplyOne(target, stored);
}

// The text is parsed completely first, so a syntax error leaves the root untouched. The temporary
// tree lives until ReadForm returns, as the queued references require.
void ReadFormText(const TClassRegistry& registry, std::string_view text, TComponent& root, std::string_view fileName) {
  ReadForm(registry, ParseForm(text, fileName), root, fileName);
}

// Likewise, a syntax error is thrown before any component is created.
TComponent* CreateFormFromText(const TClassRegistry& registry, std::string_view text, TComponent& owner,
                               std::string_view fileName) {
  return CreateForm(registry, ParseForm(text, fileName), owner, fileName);
}

}  // namespace host
