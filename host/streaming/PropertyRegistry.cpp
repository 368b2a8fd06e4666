/*
 * Holds the lookup side of the class registry and the default behaviour of properties. A
 * TClassInfo keeps only what its own class registers and points to its base; lookups walk that
 * chain from the most derived class upwards, so the nearest registration wins. Names are compared
 * with SameText throughout. Duplicate registrations raise logic_error, whereas a failed lookup
 * returns null or an empty result and leaves the reaction to the caller.
 */
#include "host/streaming/PropertyRegistry.h"

#include <algorithm>

#include "host/streaming/SameText.h"

namespace host {

// ---- TPropertyInfo: the operations a kind does not have ----

void TPropertyInfo::Apply(TObject&, const TFormValue&, std::string_view path) const {
  // Reached by kinds that do not override Apply. It raises a value error, since the mismatch comes
  // from the description being read and not from the registration.
  throw EPropertyValueError("'" + std::string(path) + "' is not set from a plain value");
}

void TPropertyInfo::Resolve(TObject&, const TFormValue&, std::string_view path, const TReferenceScope&) const {
  throw EPropertyValueError("'" + std::string(path) + "' is not a reference");
}

std::optional<TFormValue> TPropertyInfo::Store(const TObject&, std::string_view, const TReferenceScope&) const {
  return std::nullopt;
}

std::optional<TFormValue> TPropertyInfo::Read(const TObject&, std::string_view) const { return std::nullopt; }

TObject* TPropertyInfo::SubObject(TObject&) const { return nullptr; }
const TObject* TPropertyInfo::SubObject(const TObject&) const { return nullptr; }
// typeid(void) stands for no class.
std::type_index TPropertyInfo::SubObjectType() const { return typeid(void); }

void TPropertyInfo::SetRange(std::int64_t, std::int64_t) {
  throw std::logic_error("a range applies to integer properties only, not to " + Name_);
}

// ---- TReferenceScope ----

TComponent* TReferenceScope::FindComponent(std::string_view name) const {
  // The root is tested first, so a reference can name the root itself and the root wins over a
  // component of the same name.
  if (SameText(name, Root.Name())) return &Root;
  return Root.FindComponent(name);
}

// ---- TClassInfo ----

TClassInfo::TClassInfo(std::string className, const TClassInfo* base, std::type_index type, TInstanceTest isInstance,
                       TFactory factory)
    : ClassName_(std::move(className)),
      Base_(base),
      Type_(type),
      IsInstance_(std::move(isInstance)),
      Factory_(std::move(factory)) {}

TClassInfo::~TClassInfo() = default;

// Compares descriptors by address, and a class counts as inheriting from itself.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->Base_)
    if (c == &other) return true;
  return false;
}

TComponent* TClassInfo::Create(TComponent* owner) const {
  if (!Factory_) throw std::logic_error(ClassName_ + " cannot be created from a form description");
  return Factory_(owner);
}

const TPropertyInfo* TClassInfo::FindProperty(std::string_view name) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->Base_)
    for (const auto& p : c->Properties_)
      if (SameText(p->Name(), name)) return p.get();
  return nullptr;
}

// Lists base class properties first, each level in registration order. A property registered again
// further down appears only at its most derived place: with A and B in the base and A again in the
// descendant, the result is B, then the descendant's A.
std::vector<const TPropertyInfo*> TClassInfo::PublishedProperties() const {
  std::vector<const TClassInfo*> chain;
  for (const TClassInfo* c = this; c != nullptr; c = c->Base_) chain.insert(chain.begin(), c);
  std::vector<const TPropertyInfo*> result;
  for (std::size_t level = 0; level < chain.size(); ++level)
    for (const auto& p : chain[level]->Properties_) {
      // Only the levels below this one are searched; for the last level that range is empty, so
      // its properties are all kept.
      const bool republished = std::any_of(chain.begin() + static_cast<std::ptrdiff_t>(level) + 1, chain.end(),
                                           [&p](const TClassInfo* derived) {
                                             return std::any_of(derived->Properties_.begin(), derived->Properties_.end(),
                                                                [&p](const auto& q) { return SameText(q->Name(), p->Name()); });
                                           });
      if (!republished) result.push_back(p.get());
    }
  return result;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->Base_)
    for (const TMethodInfo& m : c->Methods_)
      if (SameText(m.Name, name)) return &m;
  return nullptr;
}

// Unlike PublishedProperties, this goes from the most derived class to the base and keeps repeated
// names, so a name registered at two levels appears twice, the derived one first.
std::vector<const TMethodInfo*> TClassInfo::PublishedMethods() const {
  std::vector<const TMethodInfo*> result;
  for (const TClassInfo* c = this; c != nullptr; c = c->Base_)
    for (const TMethodInfo& m : c->Methods_) result.push_back(&m);
  return result;
}

const TFieldInfo* TClassInfo::FindField(std::string_view name) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->Base_)
    for (const TFieldInfo& f : c->Fields_)
      if (SameText(f.Name, name)) return &f;
  return nullptr;
}

// The nearest hook replaces those of the base classes; hooks are not chained. The pointer refers
// to the descriptor's own member.
const TClassInfo::TPlaceChild* TClassInfo::FindPlaceChild() const {
  for (const TClassInfo* c = this; c != nullptr; c = c->Base_)
    if (c->PlaceChild_) return &c->PlaceChild_;
  return nullptr;
}

// False means either that no class in the chain has a hook or that the hook itself declined the
// child.
bool TClassInfo::PlaceChild(TObject& child, TComponent& container) const {
  const TPlaceChild* hook = FindPlaceChild();
  return hook != nullptr && (*hook)(child, container);
}

// As with placing, the first class that has a hook answers alone. A descendant's hook must
// therefore also return the children its base would have listed.
std::vector<TComponent*> TClassInfo::StoredChildren(const TObject& container) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->Base_)
    if (c->StoredChildren_) return c->StoredChildren_(container);
  return {};
}

// Only this class's own list is checked, so a descendant may register a base property again and
// thereby override it. The returned reference outlives growth of the list, because the list holds
// pointers to the properties.
TPropertyInfo& TClassInfo::AddProperty(std::unique_ptr<TPropertyInfo> property) {
  for (const auto& p : Properties_)
    if (SameText(p->Name(), property->Name()))
      throw std::logic_error(ClassName_ + " registers property " + property->Name() + " twice");
  Properties_.push_back(std::move(property));
  return *Properties_.back();
}

// Qualifiers act on the property added last, so one has to be registered before this is called.
TPropertyInfo& TClassInfo::LastProperty() {
  if (Properties_.empty()) throw std::logic_error(ClassName_ + " has no property to qualify yet");
  return *Properties_.back();
}

void TClassInfo::AddMethod(TMethodInfo method) {
  if (std::any_of(Methods_.begin(), Methods_.end(), [&](const TMethodInfo& m) { return SameText(m.Name, method.Name); }))
    throw std::logic_error(ClassName_ + " registers method " + method.Name + " twice");
  Methods_.push_back(std::move(method));
}

// The duplicate test covers this class alone; a field of the same name in a base class is allowed,
// and FindField then returns the derived one.
void TClassInfo::AddField(TFieldInfo field) {
  if (std::any_of(Fields_.begin(), Fields_.end(), [&](const TFieldInfo& f) { return SameText(f.Name, field.Name); }))
    throw std::logic_error(ClassName_ + " registers field " + field.Name + " twice");
  Fields_.push_back(std::move(field));
}

// ---- TClassRegistry ----

TClassInfo& TClassRegistry::Add(std::unique_ptr<TClassInfo> info) {
  // Name and C++ type must both be new. Both tests come before the first change, so a rejected
  // class leaves the registry as it was.
  if (Find(info->ClassName()) != nullptr)
    throw std::logic_error("class " + info->ClassName() + " is registered twice");
  if (ByType_.contains(info->Type()))
    throw std::logic_error("class " + info->ClassName() + " registers a C++ type that is registered already");
  // The raw pointer is taken before info is moved from. It stays valid afterwards, since the move
  // hands over ownership without relocating the descriptor.
  ByType_.emplace(info->Type(), info.get());
  Classes_.push_back(std::move(info));
  return *Classes_.back();
}

std::vector<const TClassInfo*> TClassRegistry::Classes() const {
  std::vector<const TClassInfo*> classes;
  for (const auto& c : Classes_) classes.push_back(c.get());
  return classes;
}

const TClassInfo* TClassRegistry::Find(std::string_view className) const {
  for (const auto& c : Classes_)
    if (SameText(c->ClassName(), className)) return c.get();
  return nullptr;
}

const TClassInfo* TClassRegistry::Find(std::type_index type) const {
  auto it = ByType_.find(type);
  return it == ByType_.end() ? nullptr : it->second;
}

// typeid gives the object's actual class, and only an exact match is found: an instance of an
// unregistered descendant yields null even if its base is registered.
const TClassInfo* TClassRegistry::FindFor(const TObject& object) const { return Find(std::type_index(typeid(object))); }

}  // namespace host
