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
  // The pixel storage is reused whenever it is large enough.
  void Resize(int width, int height);
  // As Resize, but the contents are whatever the storage held: for a caller that writes
  // every pixel before reading any.
  void ResizeForOverwrite(int width, int height);
  int Width() const { return Width_; }
  int Height() const { return Height_; }
  bool BottomUp() const { return BottomUp_; }
  gfx::TPixelRows Rows();
  // Two-level surfaces keep black and white pixels only; blits map them through colours.
  bool Monochrome() const { return Monochrome_; }
  void SetMonochrome(bool monochrome);

 private:
  // Checks the size and sets the dimensions; returns the bytes the pixels take.
  std::size_t SetDimensions(int width, int height);

  std::vector<std::uint8_t> Bits_;
  int Width_ = 0;
  int Height_ = 0;
  std::ptrdiff_t RowBytes_ = 0;
  bool BottomUp_ = true;
  bool Monochrome_ = false;
};

}  // namespace host
