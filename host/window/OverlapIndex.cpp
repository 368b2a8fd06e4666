// Packing the children's rectangles into the overlap tree: sort-tile-recursive, so that each
// node holds neighbours and the boxes of a level overlap little.
#include "host/window/OverlapIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace host {
namespace {

constexpr int kNodeSize = 16;

std::int64_t CentreX(const gfx::TRect& r) { return std::int64_t{r.Left} + r.Right; }
std::int64_t CentreY(const gfx::TRect& r) { return std::int64_t{r.Top} + r.Bottom; }

// Orders items so that each run of kNodeSize makes a compact tile: vertical slices by
// centre x, each slice sorted by centre y.
template <class T, class BoxOf>
void TileOrder(std::vector<T>& items, BoxOf box) {
  const std::size_t count = items.size();
  const std::size_t nodes = (count + kNodeSize - 1) / kNodeSize;
  const auto slices = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(nodes))));
  const std::size_t sliceItems = std::max<std::size_t>(slices, 1) * kNodeSize;
  std::sort(items.begin(), items.end(), [&](const T& a, const T& b) { return CentreX(box(a)) < CentreX(box(b)); });
  for (std::size_t first = 0; first < count; first += sliceItems) {
    const auto begin = items.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = items.begin() + static_cast<std::ptrdiff_t>(std::min(count, first + sliceItems));
    std::sort(begin, end, [&](const T& a, const T& b) { return CentreY(box(a)) < CentreY(box(b)); });
  }
}

}  // namespace

TOverlapIndex::TOverlapIndex(std::vector<TEntry> entries) : Entries_(std::move(entries)) {
  std::erase_if(Entries_, [](const TEntry& e) { return e.Bounds.IsEmpty(); });
  if (Entries_.empty()) return;
  TileOrder(Entries_, [](const TEntry& e) { return e.Bounds; });

  // One node per run of kNodeSize items, covering their boxes and orders.
  const auto group = [](int count, auto boxOf, auto orderOf) {
    std::vector<TNode> nodes;
    nodes.reserve(static_cast<std::size_t>((count + kNodeSize - 1) / kNodeSize));
    for (int first = 0; first < count; first += kNodeSize) {
      TNode node;
      node.First = first;
      node.Count = std::min(kNodeSize, count - first);
      node.Box = boxOf(first);
      node.MaxOrder = orderOf(first);
      for (int i = first + 1; i < first + node.Count; ++i) {
        node.Box = gfx::Union(node.Box, boxOf(i));
        node.MaxOrder = std::max(node.MaxOrder, orderOf(i));
      }
      nodes.push_back(node);
    }
    return nodes;
  };

  Levels_.push_back(group(
      static_cast<int>(Entries_.size()), [this](int i) { return Entries_[static_cast<std::size_t>(i)].Bounds; },
      [this](int i) { return Entries_[static_cast<std::size_t>(i)].Order; }));
  while (Levels_.back().size() > static_cast<std::size_t>(kNodeSize)) {
    // Tile the nodes of the level, keeping each node's children where they are.
    std::vector<TNode> below = std::move(Levels_.back());
    TileOrder(below, [](const TNode& n) { return n.Box; });
    Levels_.back() = below;
    const std::vector<TNode>& level = Levels_.back();
    Levels_.push_back(group(
        static_cast<int>(level.size()), [&level](int i) { return level[static_cast<std::size_t>(i)].Box; },
        [&level](int i) { return level[static_cast<std::size_t>(i)].MaxOrder; }));
  }
}

}  // namespace host
