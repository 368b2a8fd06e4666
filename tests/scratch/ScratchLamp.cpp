/*
 * Publishes the test control's enumeration and ranged integer in a class registry.
 */
#include "ScratchLamp.h"

#include "host/catalog/FrameworkClasses.h"

namespace scratch {

void RegisterScratchLamp(host::TClassRegistry& registry) {
  using L = TScratchLamp;
  // lmBright and 3 equal what a new lamp holds; the names follow the enumeration's order.
  host::Register<L>(registry, "TScratchLamp", "TComponent")
      .Enum("Mood", &L::Mood, &L::SetMood, {"lmCalm", "lmBright", "lmDim"}, TLampMood::lmBright)
      .Int("Glow", &L::Glow, &L::SetGlow, 3)
      .Range(0, 9);
}

TScratchRegistry::TScratchRegistry() {
  host::RegisterFrameworkClasses(Registry);
  RegisterScratchLamp(Registry);
}

}  // namespace scratch
