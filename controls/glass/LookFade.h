// A fade between two looks of a control, on its pixels: from what the control showed when its
// look changed to the pixels of the new look, over a time. At t ms into a fade of T ms each
// channel shows (old × (255 − k) + new × k + 127) / 255 with k = FadeWeight(t, T), so the
// first frame is the old look and the last the new one exactly. The control keeps the fade,
// paints the frames when its animation frames come and asks for the next while it runs.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/PixelRows.h"

namespace lu {

// k: (255 × t + T/2) / T, clamped to 0..255; 255 for a fade of no time.
int FadeWeight(std::uint64_t elapsedMs, unsigned durationMs);

// Pixel rows kept packed, three bytes a pixel; storage is reused when large enough.
class TKeptRows {
 public:
  void Assign(const gfx::TPixelRows& rows);
  bool SameAs(const gfx::TPixelRows& rows) const;
  bool SameSize(const gfx::TPixelRows& rows) const { return rows.Width == Width_ && rows.Height == Height_; }
  const std::uint8_t* Row(int y) const { return Bytes_.data() + static_cast<std::size_t>(y) * RowBytes(); }
  std::size_t RowBytes() const { return static_cast<std::size_t>(Width_) * sizeof(gfx::TRGB24); }
  std::size_t Capacity() const { return Bytes_.capacity(); }
  void Release();

 private:
  int Width_ = 0;
  int Height_ = 0;
  std::vector<std::uint8_t> Bytes_;
};

class TLookFade {
 public:
  bool Running() const { return Running_; }
  // A fade from `shown`, the pixels the control shows now, starting at nowMs.
  void Start(const gfx::TPixelRows& shown, std::uint64_t nowMs, unsigned durationMs);
  // The new look: the parent image it is painted over (before painting it), and its pixels.
  void KeepBeneath(const gfx::TPixelRows& beneath) { Beneath_.Assign(beneath); }
  bool SameBeneath(const gfx::TPixelRows& beneath) const { return Beneath_.SameAs(beneath); }
  void KeepTarget(const gfx::TPixelRows& target) { Target_.Assign(target); }
  // Writes the frame of nowMs into out (of the fade's size). The frame at the fade's end is
  // the target exactly, and the fade stops there.
  void ShowFrame(std::uint64_t nowMs, const gfx::TPixelRows& out);
  // Whether the frame of nowMs would weigh the two looks as the last one shown did, so that it
  // shows the same pixels: a long fade changes its pixels at most 256 times.
  bool SameFrame(std::uint64_t nowMs) const { return WeightAt(nowMs) == ShownWeight_; }
  void Stop() { Running_ = false; }
  // The storage kept, in bytes; Release gives it back (and stops the fade).
  std::size_t Bytes() const { return From_.Capacity() + Target_.Capacity() + Beneath_.Capacity(); }
  void Release();

 private:
  int WeightAt(std::uint64_t nowMs) const;

  TKeptRows From_, Target_, Beneath_;
  int ShownWeight_ = -1;
  std::uint64_t StartMs_ = 0;
  unsigned DurationMs_ = 0;
  bool Running_ = false;
};

}  // namespace lu
