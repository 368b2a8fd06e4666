// A control that exists only in the tests: its published enumeration and ranged integer must
// reach GTK and Qt through the generated property types with no edit of either toolkit.
#pragma once

#include <cstdint>

#include "host/streaming/PropertyRegistry.h"
#include "host/window/Controls.h"

namespace scratch {

enum class TLampMood : std::uint8_t { lmCalm, lmBright, lmDim };

class TScratchLamp : public host::TCustomControl {
 public:
  explicit TScratchLamp(host::TComponent* owner) : host::TCustomControl(owner) {}
  std::string_view ClassName() const override { return "TScratchLamp"; }

  TLampMood Mood() const { return Mood_; }
  void SetMood(TLampMood value) { Mood_ = value; }
  int Glow() const { return Glow_; }
  void SetGlow(int value) { Glow_ = value; }

 private:
  TLampMood Mood_ = TLampMood::lmBright;
  int Glow_ = 3;
};

// Needs the framework's classes registered first.
void RegisterScratchLamp(host::TClassRegistry& registry);

// The framework's classes and the scratch control.
struct TScratchRegistry {
  TScratchRegistry();
  host::TClassRegistry Registry;
};

}  // namespace scratch
