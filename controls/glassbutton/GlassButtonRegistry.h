// Makes TluGlassButton known to form descriptions: its published properties in published
// order, each with its declared default, on top of the framework's classes.
#pragma once

#include "host/streaming/PropertyRegistry.h"

namespace lu {

// Needs the framework's classes registered first (host::RegisterFrameworkClasses).
void RegisterGlassButton(host::TClassRegistry& registry);

}  // namespace lu
