// The property-type generator over the framework's classes and the scratch control, as the
// toolkits' builds run it over the controls.
#include "ScratchLamp.h"
#include "host/catalog/FrameworkClasses.h"
#include "toolkits/hosting/generator/PropertyTypes.h"

int main(int argc, char** argv) {
  host::TClassRegistry registry;
  host::RegisterFrameworkClasses(registry);
  scratch::RegisterScratchLamp(registry);
  return glass::hosting::RunGenerator(registry, argc, argv);
}
