// 24-bit pixel rows reached by index through a signed stride (rows may lie bottom-up).
#pragma once

#include <cstddef>
#include <cstdint>

namespace gfx {

struct TRGB24 {
  std::uint8_t B = 0;
  std::uint8_t G = 0;
  std::uint8_t R = 0;
  friend constexpr bool operator==(const TRGB24&, const TRGB24&) = default;
};
static_assert(sizeof(TRGB24) == 3, "a pixel is three bytes");

struct TintRGB {
  std::int32_t iB = 0;
  std::int32_t iG = 0;
  std::int32_t iR = 0;
};

// A view of Height rows of Width pixels; Row(0) is the top row.
struct TPixelRows {
  std::uint8_t* Top = nullptr;  // first byte of row 0
  std::ptrdiff_t Stride = 0;    // signed distance from row y to row y + 1, in bytes
  int Width = 0;
  int Height = 0;

  TRGB24* Row(int y) const { return reinterpret_cast<TRGB24*>(Top + Stride * y); }
  bool Empty() const { return Width <= 0 || Height <= 0 || Top == nullptr; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
};

}  // namespace gfx
