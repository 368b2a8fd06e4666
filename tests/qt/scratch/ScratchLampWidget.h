// A Qt widget over the scratch control, declared as the glass widgets are: its Qt properties,
// enumerations and accessors come from the generated ScratchQtProperties.h alone.
#pragma once

#include <QWidget>

#include <memory>

#include "ScratchQtProperties.h"
#include "scratch/ScratchLamp.h"

namespace GlassQt {

class ScratchLamp : public QWidget {
  Q_OBJECT
  GLASSQT_PUBLISHED_ScratchLamp

 public:
  explicit ScratchLamp(const host::TClassRegistry& registry)
      : Registry_(registry), Lamp_(std::make_unique<scratch::TScratchLamp>(nullptr)) {}
  scratch::TScratchLamp& Control() { return *Lamp_; }

 private:
  const host::TClassRegistry& Registry_;
  std::unique_ptr<scratch::TScratchLamp> Lamp_;
};

}  // namespace GlassQt

GLASSQT_PUBLISHED_OUTSIDE
