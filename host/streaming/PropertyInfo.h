// A published property: its name and kind, and how a stored value is applied through the
// write accessor and read back through the getter. The typed implementations live in
// TypedProperties.h; the registry's builder creates them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>

#include "host/core/Events.h"
#include "host/streaming/ClassInfo.h"
#include "host/streaming/FormTree.h"

namespace host {

enum class TPropertyKind { Integer, Boolean, Enumeration, Set, String, Color, Charset, Component, Event, Binary, Object };

// The values an integer property takes, both ends included.
struct TIntegerRange {
  std::int64_t Min = 0;
  std::int64_t Max = 0;
  bool Contains(std::int64_t value) const { return value >= Min && value <= Max; }
  friend bool operator==(const TIntegerRange&, const TIntegerRange&) = default;
};

class TPropertyInfo {
 public:
  TPropertyInfo(std::string name, TPropertyKind kind) : Name_(std::move(name)), Kind_(kind) {}
  virtual ~TPropertyInfo() = default;
  TPropertyInfo(const TPropertyInfo&) = delete;
  TPropertyInfo& operator=(const TPropertyInfo&) = delete;

  const std::string& Name() const { return Name_; }
  TPropertyKind Kind() const { return Kind_; }
  // Component and event references are resolved after every component exists.
  bool IsReference() const { return Kind_ == TPropertyKind::Component || Kind_ == TPropertyKind::Event; }

  // A plain value: converts it and calls the write accessor. path names the property in
  // messages ("Font.Height"). Throws EPropertyValueError for a value that does not fit.
  virtual void Apply(TObject& instance, const TFormValue& value, std::string_view path) const;
  // A reference: looks the name up in scope and calls the write accessor.
  virtual void Resolve(TObject& instance, const TFormValue& value, std::string_view path,
                       const TReferenceScope& scope) const;
  // The value to store, or nothing when it is left out: equal to the declared default, no
  // data, no reference, or no published method of the root that it calls.
  virtual std::optional<TFormValue> Store(const TObject& instance, std::string_view path,
                                          const TReferenceScope& scope) const;
  // A plain value's current value as it would be stored, also when it equals the default;
  // nothing for references, events, bytes and sub-objects.
  virtual std::optional<TFormValue> Read(const TObject& instance, std::string_view path) const;
  // Whether the writer leaves a value equal to a declared default out. Every declared default
  // is the value a new instance has, so that a value left out reads back as it was.
  virtual bool HasDeclaredDefault() const { return false; }
  // An object property: the sub-object whose own properties are set ("Font" of "Font.Name").
  virtual TObject* SubObject(TObject& instance) const;
  virtual const TObject* SubObject(const TObject& instance) const;
  // The declared class of the sub-object, used when its actual class is not registered.
  virtual std::type_index SubObjectType() const;

  // Integer properties take values in [min, max] only.
  virtual void SetRange(std::int64_t min, std::int64_t max);
  // An integer property's range (its type's unless one was set); nothing for other kinds.
  virtual std::optional<TIntegerRange> Range() const { return std::nullopt; }
  // The stored names of an enumeration's values (names[i] is value i) or of a set's members
  // (names[i] is bit i); empty for other kinds.
  virtual std::span<const std::string> ValueNames() const { return {}; }

  // The name of an enumeration's or a set's type as toolkits publish it ("PopupAlignment");
  // the property's own name unless the registry gives another.
  const std::string& TypeName() const { return TypeName_.empty() ? Name_ : TypeName_; }
  void SetTypeName(std::string name) { TypeName_ = std::move(name); }
  // An integer that is a length in the control's pixels (scaled with the form).
  bool IsDistance() const { return Distance_; }
  void SetDistance() { Distance_ = true; }

  // A property with a stored-when test is left out whenever the test says so.
  void SetStoredWhen(std::function<bool(const TObject&)> test) { StoredWhen_ = std::move(test); }
  bool IsStored(const TObject& instance) const { return !StoredWhen_ || StoredWhen_(instance); }
  // A plain value equal to its declared default is stored all the same whenever this test
  // says so: for a value that leaving out would not give back (a linked action fills it in).
  void SetStoredAtDefaultWhen(std::function<bool(const TObject&)> test) { StoredAtDefaultWhen_ = std::move(test); }
  bool IsStoredAtDefault(const TObject& instance) const { return StoredAtDefaultWhen_ && StoredAtDefaultWhen_(instance); }

 private:
  std::string Name_;
  std::string TypeName_;
  TPropertyKind Kind_;
  bool Distance_ = false;
  std::function<bool(const TObject&)> StoredWhen_;
  std::function<bool(const TObject&)> StoredAtDefaultWhen_;
};

}  // namespace host
