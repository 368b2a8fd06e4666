/*
 * Fades between two kept copies of a control's pixels. Start stores the old look and the clock;
 * each ShowFrame turns the time into a weight and mixes old and target rows into the output. The
 * target must be kept in the output's size before a frame is shown, or the fade ends.
 */
#include "controls/glass/LookFade.h"

#include <algorithm>
#include <cstring>

#include "graphics/PixelKernels.h"

namespace lu {

int FadeWeight(std::uint64_t elapsedMs, unsigned durationMs) {
  // Also catches a duration of 0, which would otherwise divide by zero below.
  if (elapsedMs >= durationMs) return 255;
  // Half the duration rounds to nearest: 50 of 200 ms gives (12750 + 100) / 200 = 64.
  return static_cast<int>((255 * elapsedMs + durationMs / 2) / durationMs);
}

void TKeptRows::Assign(const gfx::TPixelRows& rows) {
  Width_ = rows.Empty() ? 0 : rows.Width;
  Height_ = rows.Empty() ? 0 : rows.Height;
  Bytes_.resize(RowBytes() * static_cast<std::size_t>(Height_));
  for (int y = 0; y < Height_; ++y)
    std::memcpy(Bytes_.data() + static_cast<std::size_t>(y) * RowBytes(), rows.Row(y), RowBytes());
}

bool TKeptRows::SameAs(const gfx::TPixelRows& rows) const {
  if (rows.Empty()) return Width_ == 0;
  if (!SameSize(rows)) return false;
  for (int y = 0; y < Height_; ++y)
    if (std::memcmp(Row(y), rows.Row(y), RowBytes()) != 0) return false;
  return true;
}

void TKeptRows::Release() {
  Width_ = Height_ = 0;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(Bytes_);
}

void TLookFade::Start(const gfx::TPixelRows& shown, std::uint64_t nowMs, unsigned durationMs) {
  From_.Assign(shown);
  // No weight is -1, so SameFrame stays false until a frame is shown.
  ShownWeight_ = -1;
  StartMs_ = nowMs;
  DurationMs_ = durationMs;
  Running_ = true;
}

void TLookFade::ShowFrame(std::uint64_t nowMs, const gfx::TPixelRows& out) {
  // Pixels of another size than the fade's are no frame of it: they stay, and the fade ends.
  if (!From_.SameSize(out) || !Target_.SameSize(out)) {
    Running_ = false;
    return;
  }
  const int k = WeightAt(nowMs);
  ShownWeight_ = k;
  for (int y = 0; y < out.Height; ++y)
    gfx::CrossFadeBytes(reinterpret_cast<std::uint8_t*>(out.Row(y)), From_.Row(y), Target_.Row(y), From_.RowBytes(),
                        k);
  // Rounding can reach 255 slightly early, as at 999 of 1000 ms.
  if (k == 255) Running_ = false;
}

int TLookFade::WeightAt(std::uint64_t nowMs) const {
  // A time before the start counts as 0 elapsed instead of wrapping round.
  return FadeWeight(nowMs > StartMs_ ? nowMs - StartMs_ : 0, DurationMs_);
}

void TLookFade::Release() {
  Running_ = false;
  From_.Release();
  Target_.Release();
  Beneath_.Release();
}

}  // namespace lu
