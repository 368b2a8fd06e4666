#include "host/gdi/SystemColors.h"

namespace host {
namespace {

// The table of the application object while one exists; it is the application's and lives
// in it, this is only where the floors beneath the application find it.
const gfx::TSystemColorTable* ApplicationTable = nullptr;

}  // namespace

const gfx::TSystemColorTable& CurrentSystemColors() {
  return ApplicationTable ? *ApplicationTable : gfx::StandardSystemColors();
}

gfx::TColor ColorToRGB(gfx::TColor color) { return gfx::ColorToRGB(color, CurrentSystemColors()); }

gfx::TColor BlendColor(gfx::TColor a, gfx::TColor b, int percent) {
  return gfx::BlendColor(a, b, percent, CurrentSystemColors());
}

TSystemColorsScope::TSystemColorsScope(const gfx::TSystemColorTable& table) : Previous_(ApplicationTable) {
  ApplicationTable = &table;
}

TSystemColorsScope::~TSystemColorsScope() { ApplicationTable = Previous_; }

}  // namespace host
