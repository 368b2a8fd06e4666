#include "toolkits/gtk3/display/GtkPixelCopy.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace host::gtk {
namespace {

#if defined(__x86_64__)
bool HasByteShuffle() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

// Four pixels at a time into their words with one byte shuffle (the processor's, where it has
// one): sixteen bytes are read for twelve, so it stops while a whole read lies inside the row.
// Returns how many pixels it did.
__attribute__((target("ssse3"))) int ExpandWithShuffle(const std::uint8_t* source, std::uint8_t* target, int count) {
  const __m128i order = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  for (; x + 6 <= count; x += 4) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 3 * x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 4 * x), _mm_or_si128(_mm_shuffle_epi8(in, order), opaque));
  }
  return x;
}
#endif

}  // namespace

gfx::TRect CopyRowsToRgb24(const gfx::TPixelRows& rows, const TRgb24Image& image, const gfx::TRect& area) {
  if (rows.Empty() || image.Width <= 0 || image.Height <= 0) return {};
  const gfx::TRect cut{std::max({area.Left, 0}), std::max({area.Top, 0}),
                       std::min({area.Right, rows.Width, image.Width}),
                       std::min({area.Bottom, rows.Height, image.Height})};
  if (cut.IsEmpty()) return {};
  const auto lastByte = static_cast<std::size_t>(image.Stride * (cut.Bottom - 1) + 4 * std::ptrdiff_t{cut.Right});
  if (image.Stride < 4 * std::ptrdiff_t{image.Width} || lastByte > image.Bytes.size()) return {};
  for (int y = cut.Top; y < cut.Bottom; ++y) {
    const gfx::TRGB24* source = rows.Row(y);
    std::uint8_t* target = image.Bytes.data() + image.Stride * y;
    int x = cut.Left;
    if constexpr (std::endian::native == std::endian::little) {
#if defined(__x86_64__)
      if (HasByteShuffle()) x += ExpandWithShuffle(reinterpret_cast<const std::uint8_t*>(source + x), target + 4 * std::ptrdiff_t{x}, cut.Right - x);
#endif
      // Four pixels' twelve bytes as three words: each pixel's blue, green and red bytes are
      // already where its word wants them.
      for (; x + 4 <= cut.Right; x += 4) {
        std::uint32_t in[3];
        std::memcpy(in, source + x, sizeof in);
        const std::uint32_t out[4] = {0xFF000000u | (in[0] & 0xFFFFFFu), 0xFF000000u | (in[0] >> 24) | ((in[1] << 8) & 0xFFFFFFu),
                                      0xFF000000u | (in[1] >> 16) | ((in[2] << 16) & 0xFFFFFFu), 0xFF000000u | (in[2] >> 8)};
        std::memcpy(target + 4 * std::ptrdiff_t{x}, out, sizeof out);
      }
    }
    for (; x < cut.Right; ++x) {
      const gfx::TRGB24 p = source[x];
      const std::uint32_t word = 0xFF000000u | (std::uint32_t{p.R} << 16) | (std::uint32_t{p.G} << 8) | std::uint32_t{p.B};
      std::memcpy(target + 4 * std::ptrdiff_t{x}, &word, sizeof word);
    }
  }
  return cut;
}

}  // namespace host::gtk
