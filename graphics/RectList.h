// A list of rectangles that keeps up to InlineCapacity of them in place and only goes to the
// heap beyond that, so that the clip and update regions of ordinary paints cost no
// allocation. The in-place storage is left uninitialised until used, so that an empty list
// costs nothing to make.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "graphics/Geometry.h"

namespace gfx {

class TRectList {
 public:
  static constexpr std::size_t InlineCapacity = 48;
  static_assert(std::is_trivially_copyable_v<TRect> && std::is_trivially_destructible_v<TRect>);

  TRectList() {}  // the in-place storage stays uninitialised on purpose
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
  TRect* data() { return OnHeap_ ? Heap_.data() : InlineData(); }
  const TRect* data() const { return OnHeap_ ? Heap_.data() : InlineData(); }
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
    std::construct_at(data() + Size_, rect);
    ++Size_;
  }
  void append(std::span<const TRect> rects) {
    if (rects.empty()) return;
    if (Size_ + rects.size() > Capacity()) Grow(Size_ + rects.size());
    std::memcpy(static_cast<void*>(data() + Size_), rects.data(), rects.size() * sizeof(TRect));
    Size_ += rects.size();
  }
  // Replaces the contents, reusing the storage when it is large enough.
  void Assign(std::span<const TRect> rects) {
    Size_ = 0;
    append(rects);
  }
  // Exchanges contents and storage.
  void swap(TRectList& other) noexcept {
    TRectList held = std::move(other);
    other = std::move(*this);
    *this = std::move(held);
  }

 private:
  TRect* InlineData() { return std::launder(reinterpret_cast<TRect*>(Inline_)); }
  const TRect* InlineData() const { return std::launder(reinterpret_cast<const TRect*>(Inline_)); }
  std::size_t Capacity() const { return OnHeap_ ? Heap_.size() : InlineCapacity; }
  void Grow(std::size_t needed) {
    std::vector<TRect> bigger(std::max(needed, 2 * Capacity()));
    std::copy(begin(), end(), bigger.begin());
    Heap_.swap(bigger);
    OnHeap_ = true;
  }
  // Moves the heap storage over when there is one, else copies the rectangles.
  void TakeFrom(TRectList& other) {
    if (other.OnHeap_) {
      Heap_.swap(other.Heap_);
      OnHeap_ = true;
      other.OnHeap_ = !other.Heap_.empty();
      Size_ = other.Size_;
    } else {
      Assign(other.View());
    }
    other.Size_ = 0;
  }

  alignas(TRect) unsigned char Inline_[InlineCapacity * sizeof(TRect)];
  std::vector<TRect> Heap_;  // the storage, its whole size usable, once OnHeap_
  std::size_t Size_ = 0;
  bool OnHeap_ = false;
};

}  // namespace gfx
