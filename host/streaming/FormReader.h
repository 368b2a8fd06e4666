// Builds components from a parsed form description.
//
// Loading order:
//  1. The root is marked loading and gets the stored name; its properties are applied.
//  2. Each nested object, in stream order: created through its class's factory (constructor
//     values) with the root as owner, marked loading (csLoading), named, bound to the root's
//     field of that name, placed in its container through its class's place-child hook, its
//     stored properties applied in file order, then its own nested objects.
//  3. Component references and events, in file order, once every component exists.
//  4. Loaded() on every component in creation order, the root last, so that the root's
//     Loaded sees all of its components finished.
// Declared defaults play no part: a property the description leaves out keeps the value its
// constructor gave.
//
// On an error (EFormError with file, line, column and what was expected) nothing that was
// created survives: the components created so far are freed, last first, and the root's
// fields are cleared.
#pragma once

#include <string_view>

#include "host/core/Classes.h"
#include "host/streaming/FormError.h"
#include "host/streaming/FormParser.h"
#include "host/streaming/FormTree.h"
#include "host/streaming/PropertyRegistry.h"

namespace host {

// Reads the description into an existing root whose class is the stored one (or descends
// from it). After an error the root stays usable, without the created components and no
// longer loading; values already applied to the root itself stay applied.
void ReadForm(const TClassRegistry& registry, const TFormObject& description, TComponent& root,
              std::string_view fileName);

// Creates the root through its class's factory, owned by owner, and reads the description
// into it. After an error the root is destroyed as well.
TComponent* CreateForm(const TClassRegistry& registry, const TFormObject& description, TComponent& owner,
                       std::string_view fileName);

// Parse and read in one step.
void ReadFormText(const TClassRegistry& registry, std::string_view text, TComponent& root, std::string_view fileName);
TComponent* CreateFormFromText(const TClassRegistry& registry, std::string_view text, TComponent& owner,
                               std::string_view fileName);

// What a typed creation accepts as the root: a test of the created component and the words
// that name it in the error ("a form").
struct TRootKind {
  bool (*Accepts)(const TComponent& root);
  std::string_view Description;
};

// Creates the root and, before reading anything into it, checks its kind; a root of another
// class raises EFormError at the root's line ("expected a form as the root, found
// TluGlassButton") and nothing is left of it.
TComponent& CreateFormOfKind(const TClassRegistry& registry, const TFormObject& description, TComponent& owner,
                             std::string_view fileName, TRootKind kind);

// CreateFormFromText for a root that must be a T (or descend from it), returned as one:
// CreateFormFromText<TCustomForm>(registry, text, application, "my.form", "a form").
template <class T>
T& CreateFormFromText(const TClassRegistry& registry, std::string_view text, TComponent& owner,
                      std::string_view fileName, std::string_view description) {
  const TRootKind kind{[](const TComponent& root) { return dynamic_cast<const T*>(&root) != nullptr; }, description};
  return static_cast<T&>(CreateFormOfKind(registry, ParseForm(text, fileName), owner, fileName, kind));
}

// Applies one stored property to a component of a form that has finished loading, as a
// program would through its write accessor; references resolve among root's components.
// Throws EFormError at the property's position.
void ApplyStoredProperty(const TClassRegistry& registry, TComponent& root, TComponent& target,
                         const TFormProperty& stored, std::string_view fileName);

}  // namespace host
