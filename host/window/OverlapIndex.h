// Where a window's visible windowed children lie, packed into a small tree of bounding boxes,
// so that the children overlapping a rectangle are found without looking at the others.
#pragma once

#include <vector>

#include "graphics/Geometry.h"

namespace host {

class TWinControl;

class TOverlapIndex {
 public:
  struct TEntry {
    gfx::TRect Bounds;  // in the parent's client coordinates
    int Order = 0;      // position among the parent's controls: higher is stacked above
    TWinControl* Control = nullptr;
  };

  // Entries with empty bounds cover nothing and are left out.
  explicit TOverlapIndex(std::vector<TEntry> entries);

  // Calls visit(entry) for each entry that overlaps area and lies above order `above` (pass
  // -1 for all), in no particular order, until visit returns false.
  template <class Visit>
  void ForEachOverlapping(const gfx::TRect& area, int above, Visit&& visit) const {
    if (Levels_.empty() || area.IsEmpty()) return;
    const int top = static_cast<int>(Levels_.size()) - 1;
    for (int node = 0; node < static_cast<int>(Levels_[top].size()); ++node)
      if (!Descend(top, node, area, above, visit)) return;
  }

 private:
  struct TNode {
    gfx::TRect Box;
    int MaxOrder = 0;
    int First = 0;  // into the level below, or into Entries_ for a leaf
    int Count = 0;
  };

  static bool Overlaps(const gfx::TRect& a, const gfx::TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
  }

  template <class Visit>
  bool Descend(int level, int index, const gfx::TRect& area, int above, Visit& visit) const {
    const TNode& node = Levels_[static_cast<std::size_t>(level)][static_cast<std::size_t>(index)];
    if (node.MaxOrder <= above || !Overlaps(node.Box, area)) return true;
    for (int i = node.First; i < node.First + node.Count; ++i) {
      if (level == 0) {
        const TEntry& entry = Entries_[static_cast<std::size_t>(i)];
        if (entry.Order > above && Overlaps(entry.Bounds, area) && !visit(entry)) return false;
      } else if (!Descend(level - 1, i, area, above, visit)) {
        return false;
      }
    }
    return true;
  }

  std::vector<TEntry> Entries_;
  // Levels_[0] holds the leaves over Entries_; each higher level groups the one below; the
  // last is the top. A few levels even for a hundred thousand children.
  std::vector<std::vector<TNode>> Levels_;
};

}  // namespace host
