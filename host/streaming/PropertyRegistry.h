// The class registry: every class a form description may name, with its published
// properties on top of its base class's. One registry is made for the application and passed
// to the reader and writer; classes are added with Register<T>:
//
//   Register<TPanel>(registry, "TPanel", "TControl")
//       .Int("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1).Range(1, 100)
//       .Bool("Flat", &TPanel::Flat, &TPanel::SetFlat, false)
//       .Color("Color", &TPanel::Color, &TPanel::SetColor, gfx::clBtnFace)
//       .Enum("Align", &TPanel::Align, &TPanel::SetAlign, kAlignNames, alNone)
//       .Object("Font", &TPanel::Font)
//       .Event("OnClick", &TPanel::OnClick, &TPanel::SetOnClick);
//
// The last argument of a value property is its declared default, or std::nullopt for "always
// stored". Beware: a bare {} also means std::nullopt; write TFrames{} for an empty set default.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "host/streaming/ClassInfo.h"
#include "host/streaming/TypedProperties.h"

namespace host {

class TClassRegistry {
 public:
  TClassRegistry() = default;
  TClassRegistry(const TClassRegistry&) = delete;
  TClassRegistry& operator=(const TClassRegistry&) = delete;

  // Takes the class in; a second class of the same name or C++ type is a programming error.
  TClassInfo& Add(std::unique_ptr<TClassInfo> info);

  const TClassInfo* Find(std::string_view className) const;
  const TClassInfo* Find(std::type_index type) const;
  // The class registered for the object's dynamic type.
  const TClassInfo* FindFor(const TObject& object) const;
  // Every class, in the order registered.
  std::vector<const TClassInfo*> Classes() const;

 private:
  std::vector<std::unique_ptr<TClassInfo>> Classes_;
  std::map<std::type_index, const TClassInfo*> ByType_;
};

// Adds published members to one class, in published order. Every method returns the builder.
template <class T>
class TClassBuilder {
 public:
  explicit TClassBuilder(TClassInfo& info) : Info_(info) {}

  TClassInfo& Info() const { return Info_; }

  template <class G, class S>
  TClassBuilder& Int(std::string name, G get, S set, std::optional<std::int64_t> declaredDefault) {
    using V = detail::GetterValue<T, G>;
    static_assert(std::is_integral_v<V>, "Int takes an integral property");
    return AddValue<G, S>(std::move(name), TPropertyKind::Integer, get, set, detail::TIntegerCodec<V>{}, declaredDefault);
  }
  // The range of the Int property just added: stored values outside it are refused.
  TClassBuilder& Range(std::int64_t min, std::int64_t max) {
    Info_.LastProperty().SetRange(min, max);
    return *this;
  }
  // The Int property just added is a length in the control's pixels.
  TClassBuilder& Distance() {
    Info_.LastProperty().SetDistance();
    return *this;
  }
  // The type name toolkits publish the enumeration or set just added under, when it is not
  // the property's name ("DropDownAlignment" takes a "PopupAlignment").
  TClassBuilder& TypeName(std::string name) {
    Info_.LastProperty().SetTypeName(std::move(name));
    return *this;
  }

  template <class G, class S>
  TClassBuilder& Bool(std::string name, G get, S set, std::optional<bool> declaredDefault) {
    return AddValue<G, S>(std::move(name), TPropertyKind::Boolean, get, set, detail::TBooleanCodec{}, declaredDefault);
  }

  // names[i] is the identifier of enumeration value i.
  template <class G, class S>
  TClassBuilder& Enum(std::string name, G get, S set, std::vector<std::string> names,
                      std::optional<detail::GetterValue<T, G>> declaredDefault) {
    using V = detail::GetterValue<T, G>;
    return AddValue<G, S>(std::move(name), TPropertyKind::Enumeration, get, set,
                          detail::TEnumerationCodec<V>{std::move(names)}, declaredDefault);
  }

  // names[i] is the identifier of the member with bit i; the value is a TSet or an integer.
  template <class G, class S>
  TClassBuilder& Set(std::string name, G get, S set, std::vector<std::string> names,
                     std::optional<detail::GetterValue<T, G>> declaredDefault) {
    using V = detail::GetterValue<T, G>;
    return AddValue<G, S>(std::move(name), TPropertyKind::Set, get, set, detail::TSetCodec<V>{std::move(names)},
                          declaredDefault);
  }

  template <class G, class S>
  TClassBuilder& String(std::string name, G get, S set, std::optional<std::string> declaredDefault) {
    return AddValue<G, S>(std::move(name), TPropertyKind::String, get, set, detail::TStringCodec{},
                          std::move(declaredDefault));
  }

  // A colour: stored as a cl* name where it has one, as eight hex digits otherwise.
  template <class G, class S>
  TClassBuilder& Color(std::string name, G get, S set, std::optional<gfx::TColor> declaredDefault) {
    using V = detail::GetterValue<T, G>;
    return AddValue<G, S>(std::move(name), TPropertyKind::Color, get, set, detail::TColorCodec<V>{}, declaredDefault);
  }

  // A font character set: stored as a *_CHARSET name where it has one.
  template <class G, class S>
  TClassBuilder& Charset(std::string name, G get, S set, std::optional<int> declaredDefault) {
    using V = detail::GetterValue<T, G>;
    return AddValue<G, S>(std::move(name), TPropertyKind::Charset, get, set, detail::TCharsetCodec<V>{}, declaredDefault);
  }

  // A reference to a component of the form; the getter returns a pointer to it.
  template <class G, class S>
  TClassBuilder& Component(std::string name, G get, S set) {
    return Add(std::make_unique<detail::TComponentProperty<T, G, S>>(std::move(name), get, set));
  }

  // An event (a TEvent<...>) bound to a published method of the root form.
  template <class G, class S>
  TClassBuilder& Event(std::string name, G get, S set) {
    return Add(std::make_unique<detail::TEventProperty<T, G, S>>(std::move(name), get, set));
  }

  // Bytes: the getter returns std::optional<std::vector<uint8_t>> (nothing stored when empty)
  // or a vector (nothing stored when it has no bytes); the write accessor takes the bytes.
  template <class G, class S>
  TClassBuilder& Binary(std::string name, G get, S set) {
    return Add(std::make_unique<detail::TBinaryProperty<T, G, S>>(std::move(name), get, set));
  }

  // A sub-object (a font, a picture) reached through the getter; its class registers its own
  // properties, stored as "Font.Name".
  template <class G>
  TClassBuilder& Object(std::string name, G get) {
    return Add(std::make_unique<detail::TObjectProperty<T, G>>(std::move(name), get));
  }

  // The property just added is stored only when test(instance) holds.
  template <class P>
  TClassBuilder& StoredWhen(P test) {
    Info_.LastProperty().SetStoredWhen(
        [test](const TObject& object) { return std::invoke(test, detail::InstanceOf<T>(object)); });
    return *this;
  }

  // The property just added is stored also at its declared default when test(instance) holds.
  template <class P>
  TClassBuilder& StoredAtDefaultWhen(P test) {
    Info_.LastProperty().SetStoredAtDefaultWhen(
        [test](const TObject& object) { return std::invoke(test, detail::InstanceOf<T>(object)); });
    return *this;
  }

  // A published method of a root form, for events that name it.
  template <class C, class... Args>
  TClassBuilder& Method(std::string name, void (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<C, T>, "the method belongs to the class or a base");
    Info_.AddMethod(TMethodInfo{std::move(name), typeid(TEvent<Args...>), [method](TObject& root) {
                                  return std::any(TEvent<Args...>::Bind(
                                      static_cast<C*>(&detail::InstanceOf<T>(root)), method));
                                }});
    return *this;
  }

  // A published field of a root form, filled with the component of the same name.
  template <class C, class X>
  TClassBuilder& Field(std::string name, X* C::*field) {
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<TComponent, X>);
    Info_.AddField(TFieldInfo{std::move(name), [field](TObject& root, TComponent* component) {
                                X* typed = dynamic_cast<X*>(component);
                                if (component != nullptr && typed == nullptr) return false;
                                static_cast<C&>(detail::InstanceOf<T>(root)).*field = typed;
                                return true;
                              }});
    return *this;
  }

  // hook(T& child, TComponent& container) -> bool places a nested object in its container
  // (a control gets it as parent); false means the container cannot hold it.
  template <class H>
  TClassBuilder& PlaceChild(H hook) {
    Info_.SetPlaceChild([hook](TObject& child, TComponent& container) -> bool {
      return std::invoke(hook, detail::InstanceOf<T>(child), container);
    });
    return *this;
  }

  // hook(const T&) -> std::vector<TComponent*> lists the objects the writer nests inside.
  template <class H>
  TClassBuilder& StoredChildren(H hook) {
    Info_.SetStoredChildren([hook](const TObject& container) -> std::vector<TComponent*> {
      return std::invoke(hook, detail::InstanceOf<T>(container));
    });
    return *this;
  }

 private:
  template <class G, class S, class Codec>
  TClassBuilder& AddValue(std::string name, TPropertyKind kind, G get, S set, Codec codec,
                          std::optional<typename Codec::Value> declaredDefault) {
    return Add(std::make_unique<detail::TValueProperty<T, G, S, Codec>>(std::move(name), kind, get, set,
                                                                          std::move(codec), std::move(declaredDefault)));
  }
  TClassBuilder& Add(std::unique_ptr<TPropertyInfo> property) {
    Info_.AddProperty(std::move(property));
    return *this;
  }

  TClassInfo& Info_;
};

namespace detail {
template <class T>
TClassInfo::TFactory FactoryFor() {
  if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*> &&
                !std::is_abstract_v<T>)
    return [](TComponent* owner) -> TComponent* { return TComponent::Create<T>(owner); };
  else
    return {};
}
}  // namespace detail

// Registers class T under className on top of the already registered baseClassName (empty:
// no base). Components that can be built from an owner get a factory.
template <class T>
TClassBuilder<T> Register(TClassRegistry& registry, std::string className, std::string_view baseClassName = {}) {
  static_assert(std::is_base_of_v<TObject, T>, "registered classes descend from TObject");
  const TClassInfo* base = nullptr;
  if (!baseClassName.empty()) {
    base = registry.Find(baseClassName);
    if (base == nullptr)
      throw std::logic_error("base class " + std::string(baseClassName) + " of " + className + " is not registered");
  }
  auto info = std::make_unique<TClassInfo>(
      std::move(className), base, typeid(T),
      [](const TObject& object) { return dynamic_cast<const T*>(&object) != nullptr; }, detail::FactoryFor<T>());
  return TClassBuilder<T>(registry.Add(std::move(info)));
}

}  // namespace host
