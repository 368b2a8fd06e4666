// A device scale as an exact fraction: how many device pixels a control's design pixel has
// become after the scaling steps its form went through (96 -> 192 is 2/1, 96 -> 144 is 3/2).
#pragma once

#include <cstdint>

namespace gfx {

class TScale {
 public:
  constexpr TScale() = default;
  // m / d, reduced; a ratio that is not positive counts as 1.
  TScale(std::int64_t m, std::int64_t d);

  std::int64_t Numerator() const { return M_; }
  std::int64_t Denominator() const { return D_; }
  bool IsOne() const { return M_ == D_; }
  // This scale followed by a step of m / d (a step that is not positive is ignored).
  TScale Then(int m, int d) const;
  // value * scale rounded half away from zero, saturated at the ends of the int range.
  int Apply(int value) const;
  // The whole factor nearest to the scale, at least 1.
  int NearestWhole() const;
  friend bool operator==(const TScale&, const TScale&) = default;

 private:
  std::int64_t M_ = 1;
  std::int64_t D_ = 1;
};

}  // namespace gfx
