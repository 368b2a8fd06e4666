// The typed property implementations behind the registry's builder: each holds the getter and
// write accessor of a class T and converts between stored values and the accessor's type.
// A getter is anything std::invoke can call with a const T& (a const member function, a data
// member pointer, a lambda); a write accessor is a member function, a data member pointer
// (the property writes its field directly) or a callable taking (T&, value).
#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "host/streaming/PropertyInfo.h"
#include "host/streaming/PropertyValues.h"

namespace host::detail {

// Strips reference and const, so a getter returning const std::string& gives std::string. Codecs
// and the typeid comparisons for events need this plain type.
template <class T, class G>
using GetterValue = std::remove_cvref_t<std::invoke_result_t<const G&, const T&>>;

// The cast is to a reference, so an instance of another class raises std::bad_cast instead of
// being read or written as a T.
template <class T>
T& InstanceOf(TObject& object) {
  return dynamic_cast<T&>(object);
}
template <class T>
const T& InstanceOf(const TObject& object) {
  return dynamic_cast<const T&>(object);
}

// A data member pointer needs its own branch because std::invoke takes only the object for one and
// has no place for the value to assign.
template <class T, class S, class V>
void Assign(T& object, const S& setter, V&& value) {
  if constexpr (std::is_member_object_pointer_v<S>)
    object.*setter = std::forward<V>(value);
  else
    std::invoke(setter, object, std::forward<V>(value));
}

// Tells set classes, which convert through Bits and FromBits, from plain integers used as bit
// masks, which TSetCodec casts directly.
template <class V>
concept SetLike = requires(const V v, std::uint32_t bits) {
  { v.Bits() } -> std::convertible_to<std::uint32_t>;
  { V::FromBits(bits) } -> std::same_as<V>;
};

// Codecs: Read turns a stored value into the accessor's type, Current turns the getter's
// value into the type compared with the declared default, Write stores that.
template <class V>
struct TIntegerCodec {
  using Value = std::int64_t;
  // The limits start as those of V, so a std::uint8_t property takes 0 to 255 until
  // TValueProperty::SetRange replaces them.
  std::int64_t Min = std::max<std::int64_t>(std::numeric_limits<std::int64_t>::min(),
                                            static_cast<std::int64_t>(std::numeric_limits<V>::min()));
  // The comparison is made unsigned so that the maximum of a 64-bit unsigned V does not turn into
  // -1; it is cut to the largest std::int64_t, which is all a stored integer can hold.
  std::int64_t Max = static_cast<std::int64_t>(
      std::min<std::uint64_t>(std::numeric_limits<std::int64_t>::max(),
                              static_cast<std::uint64_t>(std::numeric_limits<V>::max())));
  V Read(const TFormValue& v, std::string_view path) const {
    // The limits are handed over so that the value is checked before it is narrowed. The cast
    // itself checks nothing, so a range set later has to stay within what V can hold.
    return static_cast<V>(IntegerFromForm(v, path, Min, Max));
  }
  static Value Current(const V& v) { return static_cast<std::int64_t>(v); }
  TFormValue Write(Value v, std::string_view) const { return IntegerToForm(v); }
};

struct TBooleanCodec {
  using Value = bool;
  bool Read(const TFormValue& v, std::string_view path) const { return BooleanFromForm(v, path); }
  static Value Current(bool v) { return v; }
  TFormValue Write(Value v, std::string_view) const { return BooleanToForm(v); }
};

template <class V>
struct TEnumerationCodec {
  using Value = V;
  // The position is the value: Names[2] is the identifier of the enumerator with value 2. The list
  // therefore has to follow the enumeration's order, without gaps.
  std::vector<std::string> Names;
  V Read(const TFormValue& v, std::string_view path) const { return static_cast<V>(EnumFromForm(v, path, Names)); }
  static Value Current(const V& v) { return v; }
  TFormValue Write(Value v, std::string_view path) const { return EnumToForm(static_cast<int>(v), path, Names); }
};

template <class V>
struct TSetCodec {
  using Value = V;
  std::vector<std::string> Names;
  // Gives both kinds of set the same 32-bit form, in which bit i stands for Names[i]; bits 0 and 2
  // set, the value 5, are stored as Names[0] and Names[2].
  static std::uint32_t BitsOf(const V& v) {
    if constexpr (SetLike<V>)
      return v.Bits();
    else
      return static_cast<std::uint32_t>(v);
  }
  V Read(const TFormValue& v, std::string_view path) const {
    const std::uint32_t bits = SetFromForm(v, path, Names);
    if constexpr (SetLike<V>)
      return V::FromBits(bits);
    else
      return static_cast<V>(bits);
  }
  static Value Current(const V& v) { return v; }
  TFormValue Write(Value v, std::string_view path) const { return SetToForm(BitsOf(v), path, Names); }
};

struct TStringCodec {
  using Value = std::string;
  std::string Read(const TFormValue& v, std::string_view path) const { return StringFromForm(v, path); }
  // A template, so that getters may return anything std::string can be built from, such as a
  // std::string_view. The copy is owned, so comparing and writing it do not depend on the getter's
  // storage.
  template <class V>
  static Value Current(const V& v) {
    return std::string(v);
  }
  TFormValue Write(Value v, std::string_view) const { return StringToForm(std::move(v)); }
};

template <class V>
struct TColorCodec {
  using Value = gfx::TColor;
  V Read(const TFormValue& v, std::string_view path) const { return static_cast<V>(ColorFromForm(v, path)); }
  // Comparison with the default and writing both happen as gfx::TColor, whatever type the accessor
  // uses; only Read converts to V.
  static Value Current(const V& v) { return static_cast<gfx::TColor>(v); }
  TFormValue Write(Value v, std::string_view) const { return ColorToForm(v); }
};

template <class V>
struct TCharsetCodec {
  using Value = int;
  V Read(const TFormValue& v, std::string_view path) const { return static_cast<V>(CharsetFromForm(v, path)); }
  // The default is declared as an int, so a getter's narrower or enumerated type is widened before
  // the comparison.
  static Value Current(const V& v) { return static_cast<int>(v); }
  TFormValue Write(Value v, std::string_view) const { return CharsetToForm(v); }
};

// A plain value stored unless it equals the declared default (no default: always stored).
template <class T, class G, class S, class Codec>
class TValueProperty final : public TPropertyInfo {
 public:
  TValueProperty(std::string name, TPropertyKind kind, G getter, S setter, Codec codec,
                 std::optional<typename Codec::Value> declaredDefault)
      : TPropertyInfo(std::move(name), kind),
        Getter_(std::move(getter)),
        Setter_(std::move(setter)),
        Codec_(std::move(codec)),
        Default_(std::move(declaredDefault)) {}

  void Apply(TObject& instance, const TFormValue& value, std::string_view path) const override {
    // Both arguments are evaluated before Assign starts, so a value the codec refuses throws
    // before the write accessor is called and leaves the property as it was.
    Assign(InstanceOf<T>(instance), Setter_, Codec_.Read(value, path));
  }

  std::optional<TFormValue> Store(const TObject& instance, std::string_view path,
                                  const TReferenceScope&) const override {
    auto current = Codec_.Current(std::invoke(Getter_, InstanceOf<T>(instance)));
    // The first test asks whether a default was declared, not what it is: a default of 0 or false
    // still leaves an equal value out, while std::nullopt stores every value.
    if (Default_ && current == *Default_) return std::nullopt;
    return Codec_.Write(std::move(current), path);
  }

  std::optional<TFormValue> Read(const TObject& instance, std::string_view path) const override {
    // The same conversion as in Store without the default test, which lets the form storer write a
    // value that Store has just left out.
    return Codec_.Write(Codec_.Current(std::invoke(Getter_, InstanceOf<T>(instance))), path);
  }
  bool HasDeclaredDefault() const override { return Default_.has_value(); }

  void SetRange(std::int64_t min, std::int64_t max) override {
    // Detects the integer codec by its Min member. For other codecs the call goes to the base
    // class, so adding a member called Min to a codec would make its property accept ranges.
    if constexpr (requires { Codec_.Min; }) {
      Codec_.Min = min;
      Codec_.Max = max;
    } else {
      TPropertyInfo::SetRange(min, max);
    }
  }
  std::optional<TIntegerRange> Range() const override {
    if constexpr (requires { Codec_.Min; })
      return TIntegerRange{Codec_.Min, Codec_.Max};
    else
      return std::nullopt;
  }
  // The span points into the codec's own vector and is valid only while this property exists.
  std::span<const std::string> ValueNames() const override {
    if constexpr (requires { Codec_.Names; })
      return Codec_.Names;
    else
      return {};
  }

 private:
  G Getter_;
  S Setter_;
  Codec Codec_;
  std::optional<typename Codec::Value> Default_;
};

// Bytes handed to the write accessor as a whole; stored when the getter holds data (an
// engaged optional, or a non-empty vector).
template <class T, class G, class S>
class TBinaryProperty final : public TPropertyInfo {
 public:
  TBinaryProperty(std::string name, G getter, S setter)
      : TPropertyInfo(std::move(name), TPropertyKind::Binary), Getter_(std::move(getter)), Setter_(std::move(setter)) {}

  void Apply(TObject& instance, const TFormValue& value, std::string_view path) const override {
    // This is a reference into the stored value, not a copy. It reaches the accessor as a const
    // lvalue, so an accessor that keeps the bytes has to copy them.
    const std::vector<std::uint8_t>& bytes = BytesFromForm(value, path);
    Assign(InstanceOf<T>(instance), Setter_, bytes);
  }

  std::optional<TFormValue> Store(const TObject& instance, std::string_view, const TReferenceScope&) const override {
    // Plain auto makes a local copy even when the getter returns a reference, so the moves below
    // empty the copy and not the component's data.
    auto held = std::invoke(Getter_, InstanceOf<T>(instance));
    using Held = std::remove_cvref_t<decltype(held)>;
    if constexpr (std::is_same_v<Held, std::vector<std::uint8_t>>) {
      if (held.empty()) return std::nullopt;
      return TFormValue::Binary(std::move(held));
    } else {
      // Only the optional's engagement counts here: an engaged optional with zero bytes is stored
      // as empty binary data, whereas an empty vector in the branch above stores nothing.
      if (!held) return std::nullopt;
      return TFormValue::Binary(std::vector<std::uint8_t>(std::move(*held)));
    }
  }

 private:
  G Getter_;
  S Setter_;
};

// A reference to another component of the form, by name; nothing is stored for none.
template <class T, class G, class S>
class TComponentProperty final : public TPropertyInfo {
  using Pointer = GetterValue<T, G>;
  using Target = std::remove_pointer_t<Pointer>;
  static_assert(std::is_pointer_v<Pointer> && std::is_base_of_v<TComponent, Target>,
                "a component reference's getter returns a pointer to a component");

 public:
  TComponentProperty(std::string name, G getter, S setter)
      : TPropertyInfo(std::move(name), TPropertyKind::Component), Getter_(std::move(getter)), Setter_(std::move(setter)) {}

  void Resolve(TObject& instance, const TFormValue& value, std::string_view path,
               const TReferenceScope& scope) const override {
    const std::string& name = NameFromForm(value, path, "a component name");
    // The lookup goes by name alone, so the class is checked separately below. Both failures throw
    // before the accessor is called, and the messages tell an unknown name from a component of the
    // wrong class.
    TComponent* found = scope.FindComponent(name);
    if (found == nullptr)
      throw EPropertyValueError("expected the name of a component of " + scope.Root.Name() + " for '" +
                                std::string(path) + "', found '" + name + "'");
    auto* target = dynamic_cast<Target*>(found);
    if (target == nullptr)
      throw EPropertyValueError("expected a component that fits '" + std::string(path) + "', found '" + name +
                                "' of class " + std::string(found->ClassName()));
    Assign(InstanceOf<T>(instance), Setter_, target);
  }

  std::optional<TFormValue> Store(const TObject& instance, std::string_view, const TReferenceScope&) const override {
    const Target* target = std::invoke(Getter_, InstanceOf<T>(instance));
    // The name is the only link the description can hold, so a reference to an unnamed component
    // is left out just like a null one.
    if (target == nullptr || target->Name().empty()) return std::nullopt;
    return TFormValue::Identifier(target->Name());
  }

 private:
  G Getter_;
  S Setter_;
};

// An event bound to a published method of the root, by the method's name.
template <class T, class G, class S>
class TEventProperty final : public TPropertyInfo {
  using Event = GetterValue<T, G>;

 public:
  TEventProperty(std::string name, G getter, S setter)
      : TPropertyInfo(std::move(name), TPropertyKind::Event), Getter_(std::move(getter)), Setter_(std::move(setter)) {}

  void Resolve(TObject& instance, const TFormValue& value, std::string_view path,
               const TReferenceScope& scope) const override {
    const std::string& name = NameFromForm(value, path, "a method name");
    const TMethodInfo* method = scope.RootClass.FindMethod(name);
    if (method == nullptr)
      throw EPropertyValueError("expected a published method of " + scope.RootClass.ClassName() + " for '" +
                                std::string(path) + "', found '" + name + "'");
    // The any returned by Bind holds exactly the TEvent type recorded in EventType. Checking it
    // first gives an error that names the property, where the any_cast below would throw
    // std::bad_any_cast.
    if (method->EventType != std::type_index(typeid(Event)))
      throw EPropertyValueError("expected a method with the parameters of '" + std::string(path) + "', found '" +
                                name + "' with other parameters");
    Assign(InstanceOf<T>(instance), Setter_, std::any_cast<Event>(method->Bind(scope.Root)));
  }

  std::optional<TFormValue> Store(const TObject& instance, std::string_view, const TReferenceScope& scope) const override {
    const Event event = std::invoke(Getter_, InstanceOf<T>(instance));
    if (!event) return std::nullopt;
    // An event does not carry its method's name, so each published method with the same event type
    // is bound to the root and compared. The type test has to come first, because any_cast throws
    // on another type. If two names publish the same method, the first in published order is
    // stored; a handler that matches none is left out.
    for (const TMethodInfo* method : scope.RootClass.PublishedMethods())
      if (method->EventType == std::type_index(typeid(Event)) && std::any_cast<Event>(method->Bind(scope.Root)) == event)
        return TFormValue::Identifier(method->Name);
    return std::nullopt;
  }

 private:
  G Getter_;
  S Setter_;
};

// A sub-object reached through the getter; its own class's properties are set and stored
// as "Name.Property".
template <class T, class G>
class TObjectProperty final : public TPropertyInfo {
  using Result = std::invoke_result_t<const G&, T&>;
  using Target = std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<Result>>>;
  static_assert(std::is_base_of_v<TObject, Target>, "a sub-object is a TObject");

 public:
  TObjectProperty(std::string name, G getter) : TPropertyInfo(std::move(name), TPropertyKind::Object), Getter_(std::move(getter)) {}

  // May return null when the getter returns a pointer; the form storer then skips the property.
  TObject* SubObject(TObject& instance) const override { return Get(InstanceOf<T>(instance)); }
  // Reading the sub-object changes nothing, so a getter that is not const may serve here too.
  const TObject* SubObject(const TObject& instance) const override {
    return Get(const_cast<T&>(InstanceOf<T>(instance)));
  }
  // The static type the getter declares, not the type of the object it returns. The storer falls
  // back on it when the actual class, perhaps a descendant, is not registered.
  std::type_index SubObjectType() const override { return typeid(Target); }

 private:
  Target* Get(T& instance) const {
    // decltype(auto) keeps a returned reference a reference, so &result is the address of the real
    // sub-object. With plain auto it would be the address of a local copy that is gone on return.
    // For the same reason a getter has to return a pointer or a reference, not a value.
    decltype(auto) result = std::invoke(Getter_, instance);
    if constexpr (std::is_pointer_v<std::remove_cvref_t<Result>>)
      return result;
    else
      return &result;
  }

  G Getter_;
};

}  // namespace host::detail
