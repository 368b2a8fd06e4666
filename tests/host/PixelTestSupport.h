// Pixel helpers for drawing tests: readable pixels in messages, whole-bitmap snapshots and
// the list of pixels a drawing painted.
#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "graphics/PixelRows.h"
#include "host/drawing/Bitmap.h"

namespace gfx {
inline void PrintTo(const TRGB24& p, std::ostream* out) {
  *out << "(R " << int{p.R} << ", G " << int{p.G} << ", B " << int{p.B} << ")";
}
}  // namespace gfx

namespace host::testing {

constexpr gfx::TRGB24 WhitePixel{255, 255, 255};
constexpr gfx::TRGB24 BlackPixel{0, 0, 0};
// Channels given in the order red, green, blue.
constexpr gfx::TRGB24 Rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(r)};
}

// Every pixel, row by row from the top.
inline std::vector<gfx::TRGB24> Snapshot(TBitmap& bitmap) {
  std::vector<gfx::TRGB24> out;
  const gfx::TPixelRows rows = bitmap.Rows();
  for (int y = 0; y < rows.Height; ++y) out.insert(out.end(), rows.Row(y), rows.Row(y) + rows.Width);
  return out;
}

// A pattern in which every pixel of a small bitmap differs from every other.
inline gfx::TRGB24 PatternPixel(int x, int y) {
  return gfx::TRGB24{static_cast<std::uint8_t>(x * 7 + 1), static_cast<std::uint8_t>(y * 11 + 2),
                     static_cast<std::uint8_t>((x + y) * 3 + 3)};
}
inline void FillPattern(TBitmap& bitmap) {
  const gfx::TPixelRows rows = bitmap.Rows();
  for (int y = 0; y < rows.Height; ++y)
    for (int x = 0; x < rows.Width; ++x) rows.Row(y)[x] = PatternPixel(x, y);
}

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

// The pixels that are not white.
inline PixelSet Painted(TBitmap& bitmap) {
  PixelSet out;
  const gfx::TPixelRows rows = bitmap.Rows();
  for (int y = 0; y < rows.Height; ++y)
    for (int x = 0; x < rows.Width; ++x)
      if (!(rows.Row(y)[x] == WhitePixel)) out.emplace(x, y);
  return out;
}

}  // namespace host::testing
