// Writes the toolkits' enumeration types and property lists from the registry of the
// framework's classes and both controls (PropertyTypes.h has the options).
#include "controls/glassbutton/GlassButtonRegistry.h"
#include "controls/vistapanel/VistaPanelRegistry.h"
#include "host/catalog/FrameworkClasses.h"
#include "toolkits/hosting/generator/PropertyTypes.h"

int main(int argc, char** argv) {
  host::TClassRegistry registry;
  host::RegisterFrameworkClasses(registry);
  lu::RegisterGlassButton(registry);
  lu::RegisterVistaPanel(registry);
  return glass::hosting::RunGenerator(registry, argc, argv);
}
