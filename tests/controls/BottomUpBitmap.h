// A 24-bit test bitmap stored bottom-up (negative stride) with guard bytes after each row,
// plus the integer divisions the expected values are written with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "graphics/PixelRows.h"

namespace gfx {
// Readable pixels in test failure messages.
inline void PrintTo(const TRGB24& p, std::ostream* out) {
  *out << "(R " << int{p.R} << ", G " << int{p.G} << ", B " << int{p.B} << ")";
}
}  // namespace gfx

namespace lu::testing {

constexpr gfx::TRGB24 White{255, 255, 255};
constexpr gfx::TRGB24 Black{0, 0, 0};
constexpr gfx::TRGB24 Grey(int v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)};
}
// Channels given in the order red, green, blue.
constexpr gfx::TRGB24 Rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(r)};
}

class TBottomUpBitmap {
 public:
  static constexpr std::uint8_t GuardByte = 0xA5;
  static constexpr int GuardBytes = 5;

  TBottomUpBitmap(int width, int height, gfx::TRGB24 fill = White)
      : Width_(width), Height_(height), RowBytes_(static_cast<std::ptrdiff_t>(width) * 3 + GuardBytes),
        Bytes_(static_cast<std::size_t>(RowBytes_ * height), GuardByte) {
    for (int y = 0; y < height; ++y) {
      std::uint8_t* row = Bytes_.data() + static_cast<std::ptrdiff_t>(y) * RowBytes_;
      for (int x = 0; x < width; ++x) {
        row[3 * x] = fill.B;
        row[3 * x + 1] = fill.G;
        row[3 * x + 2] = fill.R;
      }
    }
  }

  gfx::TPixelRows Rows() {
    if (Height_ == 0) return gfx::TPixelRows{nullptr, 0, Width_, 0};
    // Row 0 (the top) is the last row in memory.
    return gfx::TPixelRows{Bytes_.data() + RowBytes_ * (Height_ - 1), -RowBytes_, Width_, Height_};
  }

  gfx::TRGB24& At(int x, int y) {
    return *reinterpret_cast<gfx::TRGB24*>(Bytes_.data() + RowBytes_ * (Height_ - 1 - y) + 3 * x);
  }
  int Width() const { return Width_; }
  int Height() const { return Height_; }

  bool GuardsIntact() const {
    for (int y = 0; y < Height_; ++y)
      for (int i = 0; i < GuardBytes; ++i)
        if (Bytes_[static_cast<std::size_t>(RowBytes_ * y + Width_ * 3 + i)] != GuardByte) return false;
    return true;
  }

  friend bool operator==(const TBottomUpBitmap& a, const TBottomUpBitmap& b) {
    return a.Width_ == b.Width_ && a.Height_ == b.Height_ && a.Bytes_ == b.Bytes_;
  }

 private:
  int Width_;
  int Height_;
  std::ptrdiff_t RowBytes_;
  std::vector<std::uint8_t> Bytes_;
};

// Division rounding toward minus infinity, written without shifts.
constexpr int FloorDiv(int a, int b) {
  const int q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Division rounding toward zero, written on magnitudes.
constexpr int TruncDiv(int a, int b) {
  const int magnitude = (a < 0 ? -a : a) / (b < 0 ? -b : b);
  return ((a < 0) != (b < 0)) ? -magnitude : magnitude;
}

// p moved towards c by w/256 of the distance, rounding down.
constexpr int Toward(int p, int c, int w) { return p + FloorDiv((c - p) * w, 256); }

}  // namespace lu::testing
