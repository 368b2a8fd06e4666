// A form's screen as a plain copy, compared pixel for pixel, and the form repainted from
// nothing: what the tests that hold a screen to another repaint share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/PixelRows.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace glassapp::testing {

// Repaints the whole form from nothing. Every pixel a window keeps from an earlier paint
// (its finished image, the parent image beneath a translucent control) must be dropped here
// first, so that the result depends on the current state alone.
inline void RepaintFromNothing(host::TApplication& app, host::TCustomForm& form) {
  app.DiscardKeptPixels();
  form.InvalidateControls();
  app.PaintPending();
}

struct TSnapshot {
  int Width = 0;
  int Height = 0;
  std::vector<gfx::TRGB24> Pixels;
};

inline TSnapshot Snapshot(host::TCustomForm& form) {
  const gfx::TPixelRows rows = form.Screen().Rows();
  TSnapshot shot{rows.Width, rows.Height, {}};
  shot.Pixels.reserve(static_cast<std::size_t>(rows.Width) * static_cast<std::size_t>(rows.Height));
  for (int y = 0; y < rows.Height; ++y) shot.Pixels.insert(shot.Pixels.end(), rows.Row(y), rows.Row(y) + rows.Width);
  return shot;
}

inline std::string Hex(gfx::TRGB24 p) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", p.R, p.G, p.B);
  return text;
}

// Empty when equal; else where and how the two first differ, and how many pixels differ.
inline std::string FirstDifference(const TSnapshot& painted, const TSnapshot& fresh, std::string_view paintedName = "painted",
                            std::string_view freshName = "from nothing") {
  if (painted.Width != fresh.Width || painted.Height != fresh.Height)
    return "size " + std::to_string(painted.Width) + "x" + std::to_string(painted.Height) + " against " +
           std::to_string(fresh.Width) + "x" + std::to_string(fresh.Height);
  std::optional<std::size_t> first;
  std::size_t count = 0;
  for (std::size_t i = 0; i < painted.Pixels.size(); ++i) {
    const gfx::TRGB24 a = painted.Pixels[i], b = fresh.Pixels[i];
    if (a.R != b.R || a.G != b.G || a.B != b.B) {
      if (!first) first = i;
      ++count;
    }
  }
  if (!first) return {};
  const int x = static_cast<int>(*first % static_cast<std::size_t>(painted.Width));
  const int y = static_cast<int>(*first / static_cast<std::size_t>(painted.Width));
  return "first difference at (" + std::to_string(x) + "," + std::to_string(y) + "): " + std::string(paintedName) +
         " " + Hex(painted.Pixels[*first]) + ", " + std::string(freshName) + " " + Hex(fresh.Pixels[*first]) + "; " +
         std::to_string(count) + " pixels differ";
}

}  // namespace glassapp::testing
