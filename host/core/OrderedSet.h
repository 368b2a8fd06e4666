// A set of pointers that remembers the order they were added in, with constant-time
// membership, insertion and removal, so that lists of watchers and links stay cheap however
// many components share one referenced component.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace host {

template <class T>
class TOrderedSet {
 public:
  bool Contains(T* item) const { return Index_.contains(item); }
  bool Empty() const { return Index_.empty(); }
  std::size_t Size() const { return Index_.size(); }

  // Adds item at the end unless it is there already; true if it was added.
  bool Add(T* item) {
    if (item == nullptr || Index_.contains(item)) return false;
    Index_.emplace(item, Slots_.size());
    Slots_.push_back(item);
    return true;
  }

  // Removes item if it is there; true if it was.
  bool Remove(T* item) {
    const auto it = Index_.find(item);
    if (it == Index_.end()) return false;
    Slots_[it->second] = nullptr;
    Index_.erase(it);
    // Removed slots are squeezed out once they are the majority, so the cost stays linear
    // in the number of operations.
    if (Slots_.size() > 16 && Index_.size() * 2 < Slots_.size()) Compact();
    return true;
  }

  void Clear() {
    Slots_.clear();
    Index_.clear();
  }

  // The items in the order they were added: a copy, so the set may change while it is walked.
  std::vector<T*> Items() const {
    std::vector<T*> items;
    items.reserve(Index_.size());
    for (T* item : Slots_)
      if (item != nullptr) items.push_back(item);
    return items;
  }

  // Calls visit(item) for each item in order; visit must not change the set.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (T* item : Slots_)
      if (item != nullptr) visit(item);
  }

 private:
  void Compact() {
    std::size_t kept = 0;
    for (T* item : Slots_) {
      if (item == nullptr) continue;
      Index_[item] = kept;
      Slots_[kept++] = item;
    }
    Slots_.resize(kept);
  }

  std::vector<T*> Slots_;  // null where an item was removed
  std::unordered_map<T*, std::size_t> Index_;
};

}  // namespace host
