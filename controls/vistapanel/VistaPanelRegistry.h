// Makes TluVistaPanel known to form descriptions: its published properties with their
// declared defaults, and the framework properties it publishes again.
#pragma once

#include "host/streaming/PropertyRegistry.h"

namespace lu {

// Needs the framework's classes registered first (host::RegisterFrameworkClasses).
void RegisterVistaPanel(host::TClassRegistry& registry);

}  // namespace lu
