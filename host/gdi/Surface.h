// Pixel storage behind bitmaps and screens: 24 bits a pixel, rows padded to four bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/PixelRows.h"

namespace host {

// Larger surfaces are refused (std::length_error) rather than attempted.
inline constexpr long long MaxSurfacePixels = 256LL * 1024 * 1024;

class TSurface {
 public:
  // Bitmaps lie bottom-up in memory (negative stride), screens top-down.
  explicit TSurface(bool bottomUp = true) : BottomUp_(bottomUp) {}
  TSurface(int width, int height, bool bottomUp);

  // New contents are white; with a side of 0 both sides are kept but there are no pixels.
  void Resize(int width, int height);
  int Width() const { return Width_; }
  int Height() const { return Height_; }
  bool BottomUp() const { return BottomUp_; }
  gfx::TPixelRows Rows();
  // Two-level surfaces keep black and white pixels only; blits map them through colours.
  bool Monochrome() const { return Monochrome_; }
  void SetMonochrome(bool monochrome);

 private:
  std::vector<std::uint8_t> Bits_;
  int Width_ = 0;
  int Height_ = 0;
  std::ptrdiff_t RowBytes_ = 0;
  bool BottomUp_ = true;
  bool Monochrome_ = false;
};

}  // namespace host
