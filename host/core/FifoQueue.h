// A first-in, first-out queue on one vector that keeps its storage: a queue that fills and
// drains again and again allocates only while it grows past its largest length so far.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace host {

template <class T>
class TFifoQueue {
 public:
  bool Empty() const { return Head_ == Items_.size(); }
  std::size_t Size() const { return Items_.size() - Head_; }

  void Push(T item) { Items_.push_back(std::move(item)); }

  // Takes the oldest item out; the queue must not be empty. Items may be pushed while an
  // item taken out is being handled.
  T Pop() {
    T item = std::move(Items_[Head_]);
    ++Head_;
    if (Head_ == Items_.size()) {
      Items_.clear();
      Head_ = 0;
    } else if (Head_ >= 64 && 2 * Head_ >= Items_.size()) {
      // A queue that never drains squeezes out the taken slots once they are the majority.
      Items_.erase(Items_.begin(), Items_.begin() + static_cast<std::ptrdiff_t>(Head_));
      Head_ = 0;
    }
    return item;
  }

 private:
  std::vector<T> Items_;
  std::size_t Head_ = 0;
};

}  // namespace host
