#include "ScratchLamp.h"

namespace scratch {

void RegisterScratchLamp(host::TClassRegistry& registry) {
  using L = TScratchLamp;
  host::Register<L>(registry, "TScratchLamp", "TComponent")
      .Enum("Mood", &L::Mood, &L::SetMood, {"lmCalm", "lmBright", "lmDim"}, TLampMood::lmBright)
      .Int("Glow", &L::Glow, &L::SetGlow, 3)
      .Range(0, 9);
}

}  // namespace scratch
