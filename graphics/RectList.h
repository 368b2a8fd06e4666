// A list of rectangles that keeps up to eight in place and only goes to the heap beyond that,
// so that the clip regions of ordinary paints (one or a few rectangles) cost no allocation.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "graphics/Geometry.h"

namespace gfx {

class TRectList {
 public:
  static constexpr std::size_t InlineCapacity = 8;

  TRectList() = default;
  TRectList(const TRectList& other) { Assign(other.View()); }
  TRectList(TRectList&& other) noexcept { TakeFrom(other); }
  TRectList& operator=(const TRectList& other) {
    if (&other != this) Assign(other.View());
    return *this;
  }
  TRectList& operator=(TRectList&& other) noexcept {
    if (&other != this) TakeFrom(other);
    return *this;
  }
  ~TRectList() = default;

  bool empty() const { return Size_ == 0; }
  std::size_t size() const { return Size_; }
  TRect* data() { return OnHeap_ ? Heap_.data() : Inline_.data(); }
  const TRect* data() const { return OnHeap_ ? Heap_.data() : Inline_.data(); }
  TRect* begin() { return data(); }
  TRect* end() { return data() + Size_; }
  const TRect* begin() const { return data(); }
  const TRect* end() const { return data() + Size_; }
  TRect& operator[](std::size_t i) { return data()[i]; }
  const TRect& operator[](std::size_t i) const { return data()[i]; }
  std::span<const TRect> View() const { return {data(), Size_}; }

  // Keeps the storage, so that refilling costs nothing.
  void clear() { Size_ = 0; }
  void resize_down(std::size_t size) { Size_ = std::min(Size_, size); }
  void push_back(const TRect& rect) {
    if (Size_ == Capacity()) Grow(Size_ + 1);
    data()[Size_++] = rect;
  }
  void append(std::span<const TRect> rects) {
    if (Size_ + rects.size() > Capacity()) Grow(Size_ + rects.size());
    std::copy(rects.begin(), rects.end(), data() + Size_);
    Size_ += rects.size();
  }
  // Replaces the contents, reusing the storage when it is large enough.
  void Assign(std::span<const TRect> rects) {
    Size_ = 0;
    append(rects);
  }

 private:
  std::size_t Capacity() const { return OnHeap_ ? Heap_.size() : InlineCapacity; }
  void Grow(std::size_t needed) {
    std::vector<TRect> bigger(std::max(needed, 2 * Capacity()));
    std::copy(begin(), end(), bigger.begin());
    Heap_.swap(bigger);
    OnHeap_ = true;
  }
  void TakeFrom(TRectList& other) {
    if (other.OnHeap_ && other.Size_ > InlineCapacity) {
      Heap_.swap(other.Heap_);
      OnHeap_ = true;
      Size_ = other.Size_;
    } else {
      Assign(other.View());
    }
    other.Size_ = 0;
  }

  std::array<TRect, InlineCapacity> Inline_;
  std::vector<TRect> Heap_;  // the storage, its whole size usable, once OnHeap_
  std::size_t Size_ = 0;
  bool OnHeap_ = false;
};

}  // namespace gfx
