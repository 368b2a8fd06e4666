// Stores a component tree back as a form description: per component its published
// properties in published order, leaving out values equal to the declared default (a
// property without one is always stored), binary data only when there is some, references
// by component name and events by the name of the root's published method.
//
// Nesting follows the classes' stored-children hooks (controls list their child controls,
// an action list its actions); the root's owned components that no hook lists follow the
// root's listed children, in ownership order. Only components owned by the root are stored.
#pragma once

#include <string>

#include "host/core/Classes.h"
#include "host/streaming/FormTree.h"
#include "host/streaming/PropertyRegistry.h"

namespace host {

TFormObject StoreForm(const TClassRegistry& registry, const TComponent& root);
std::string StoreFormText(const TClassRegistry& registry, const TComponent& root);

}  // namespace host
