// Copies of pixel rectangles between a store and pixel rows.
#include "host/window/KeptPixels.h"

#include <algorithm>
#include <cstring>

namespace host {

void TPixelStore::Reset(const gfx::TRect& box) {
  Box_ = box;
  // A negative side counts as zero before the cast, which would otherwise turn it into a huge
  // count.
  const auto count = static_cast<std::size_t>(std::max(box.Width(), 0)) * static_cast<std::size_t>(std::max(box.Height(), 0));
  // The vector grows here but does not shrink, so it may hold more pixels than the box needs; the
  // box's rows lie packed at its start.
  if (Pixels_.size() < count) Pixels_.resize(count);
}

void TPixelStore::CopyFrom(const gfx::TPixelRows& rows, gfx::TPoint at, const gfx::TRect& rect) {
  const auto width = static_cast<std::size_t>(Box_.Width());
  const auto bytes = static_cast<std::size_t>(rect.Width()) * sizeof(gfx::TRGB24);
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    const gfx::TRGB24* from = rows.Row(at.Y + y) + (at.X + rect.Left);
    // Rows are Box_.Width() pixels apart: with a box of Left 10, Top 20 and width 100, y 22 and
    // rect.Left 15 give 2 * 100 + 5 = 205.
    gfx::TRGB24* to = Pixels_.data() + static_cast<std::size_t>(y - Box_.Top) * width + (rect.Left - Box_.Left);
    std::memcpy(to, from, bytes);
  }
}

void TPixelStore::CopyTo(const gfx::TPixelRows& rows, gfx::TPoint at, const gfx::TRect& rect) const {
  const auto width = static_cast<std::size_t>(Box_.Width());
  const auto bytes = static_cast<std::size_t>(rect.Width()) * sizeof(gfx::TRGB24);
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    const gfx::TRGB24* from = Pixels_.data() + static_cast<std::size_t>(y - Box_.Top) * width + (rect.Left - Box_.Left);
    std::memcpy(rows.Row(at.Y + y) + (at.X + rect.Left), from, bytes);
  }
}

void CopyLentPixels(const gfx::TPixelRows& lent, const gfx::TPixelRows& rows, gfx::TPoint at, const gfx::TRect& rect) {
  const auto bytes = static_cast<std::size_t>(rect.Width()) * sizeof(gfx::TRGB24);
  for (int y = rect.Top; y < rect.Bottom; ++y) std::memcpy(rows.Row(at.Y + y) + (at.X + rect.Left), lent.Row(y) + rect.Left, bytes);
}

void TPixelStore::Release() {
  Box_ = gfx::TRect{};
  // Swapping with an empty vector gives the storage back; clear() would keep the capacity, which
  // Bytes() counts.
  std::vector<gfx::TRGB24>().swap(Pixels_);
}

}  // namespace host
