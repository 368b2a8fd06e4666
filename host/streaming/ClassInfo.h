// What the form reader and writer know of a class: its name and base, how to create it,
// its published properties, methods and fields, and how its instances nest.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "host/core/Classes.h"

namespace host {

class TClassInfo;
class TPropertyInfo;

// A published method of a root form, bound by name to an event property: Bind returns the
// event (a TEvent<...> in a std::any) that calls the method on the root.
struct TMethodInfo {
  std::string Name;
  std::type_index EventType;
  std::function<std::any(TObject& root)> Bind;
};

// A published field of a root form that the reader fills with the component of that name.
// Assign returns false when the component does not fit the field's type.
struct TFieldInfo {
  std::string Name;
  std::function<bool(TObject& root, TComponent* component)> Assign;
};

// Where component references and event handlers are looked up: the root and its class.
struct TReferenceScope {
  TComponent& Root;
  const TClassInfo& RootClass;

  // A component owned by the root, or the root itself, by name.
  TComponent* FindComponent(std::string_view name) const;
};

class TClassInfo {
 public:
  using TFactory = std::function<TComponent*(TComponent* owner)>;
  using TInstanceTest = std::function<bool(const TObject&)>;
  using TPlaceChild = std::function<bool(TObject& child, TComponent& container)>;
  using TStoredChildren = std::function<std::vector<TComponent*>(const TObject& container)>;

  TClassInfo(std::string className, const TClassInfo* base, std::type_index type, TInstanceTest isInstance,
             TFactory factory);
  ~TClassInfo();
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  const std::string& ClassName() const { return ClassName_; }
  const TClassInfo* Base() const { return Base_; }
  std::type_index Type() const { return Type_; }
  bool InheritsFrom(const TClassInfo& other) const;
  bool IsInstance(const TObject& object) const { return IsInstance_(object); }

  bool CanCreate() const { return static_cast<bool>(Factory_); }
  // Creates an instance owned by owner; the class must be creatable.
  TComponent* Create(TComponent* owner) const;

  // Looks in this class first, then up the base chain; names compare without case.
  const TPropertyInfo* FindProperty(std::string_view name) const;
  // Base classes' properties first, each class's in registration order; a property that a
  // descendant registers again appears once, at the descendant's place.
  std::vector<const TPropertyInfo*> PublishedProperties() const;
  const TMethodInfo* FindMethod(std::string_view name) const;
  std::vector<const TMethodInfo*> PublishedMethods() const;
  const TFieldInfo* FindField(std::string_view name) const;

  // The nearest hook up the base chain. PlaceChild returns false when there is no hook or the
  // hook refuses the container; StoredChildren is empty without a hook.
  bool HasPlaceChild() const { return FindPlaceChild() != nullptr; }
  bool PlaceChild(TObject& child, TComponent& container) const;
  std::vector<TComponent*> StoredChildren(const TObject& container) const;

  // Registration.
  TPropertyInfo& AddProperty(std::unique_ptr<TPropertyInfo> property);
  TPropertyInfo& LastProperty();
  void AddMethod(TMethodInfo method);
  void AddField(TFieldInfo field);
  void SetPlaceChild(TPlaceChild hook) { PlaceChild_ = std::move(hook); }
  void SetStoredChildren(TStoredChildren hook) { StoredChildren_ = std::move(hook); }

 private:
  const TPlaceChild* FindPlaceChild() const;

  std::string ClassName_;
  const TClassInfo* Base_;
  std::type_index Type_;
  TInstanceTest IsInstance_;
  TFactory Factory_;
  std::vector<std::unique_ptr<TPropertyInfo>> Properties_;
  std::vector<TMethodInfo> Methods_;
  std::vector<TFieldInfo> Fields_;
  TPlaceChild PlaceChild_;
  TStoredChildren StoredChildren_;
};

}  // namespace host
