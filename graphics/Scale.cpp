#include "graphics/Scale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace gfx {
namespace {

// Numerator and denominator stay below this; a longer chain of odd steps is rounded to a
// fraction of this many parts, far finer than a pixel of any control.
constexpr std::int64_t MaxTerm = std::int64_t{1} << 24;

std::int64_t DivideRounded(std::int64_t n, std::int64_t d) {
  const std::int64_t q = (n < 0 ? -n : n) * 2 + d;
  const std::int64_t r = q / (2 * d);
  return n < 0 ? -r : r;
}

}  // namespace

TScale::TScale(std::int64_t m, std::int64_t d) {
  if (m <= 0 || d <= 0) return;
  const std::int64_t g = std::gcd(m, d);
  m /= g;
  d /= g;
  if (m >= MaxTerm || d >= MaxTerm) {
    // m / d as a whole number of 1 / Parts, held to what the terms can carry.
    constexpr std::int64_t Parts = MaxTerm / 64;
    const long double ratio = static_cast<long double>(m) / static_cast<long double>(d);
    m = std::clamp<std::int64_t>(std::llround(ratio * Parts), 1, MaxTerm - 1);
    d = Parts;
    const std::int64_t h = std::gcd(m, d);
    m /= h;
    d /= h;
  }
  M_ = m;
  D_ = d;
}

TScale TScale::Then(int m, int d) const {
  if (m <= 0 || d <= 0) return *this;
  return TScale(M_ * m, D_ * d);
}

int TScale::Apply(int value) const {
  const std::int64_t scaled = DivideRounded(std::int64_t{value} * M_, D_);
  return static_cast<int>(std::clamp<std::int64_t>(scaled, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

int TScale::NearestWhole() const { return static_cast<int>(std::max<std::int64_t>(1, DivideRounded(M_, D_))); }

}  // namespace gfx
