// The system colour table colours resolve through: the one the application holds while it
// exists (the display may replace it, for example from the desktop theme), the standard
// table otherwise.
#pragma once

#include "graphics/Color.h"

namespace host {

// The current table.
const gfx::TSystemColorTable& CurrentSystemColors();
// A system colour becomes its RGB value in the current table; a plain colour keeps its low
// 24 bits.
gfx::TColor ColorToRGB(gfx::TColor color);
// Percent of a over b, channel by channel, after resolving both through the current table.
gfx::TColor BlendColor(gfx::TColor a, gfx::TColor b, int percent);

// Makes a table current for as long as the scope lives; the previous one comes back after.
// The application holds one over its own table for its whole life.
class TSystemColorsScope {
 public:
  explicit TSystemColorsScope(const gfx::TSystemColorTable& table);
  ~TSystemColorsScope();
  TSystemColorsScope(const TSystemColorsScope&) = delete;
  TSystemColorsScope& operator=(const TSystemColorsScope&) = delete;

 private:
  const gfx::TSystemColorTable* Previous_;
};

}  // namespace host
