// Laid-out text kept between draws: for each font, text, layout flags and ellipsis width the
// layout's extents and, once drawn, its finished coverage, so that text drawn again costs a
// blend instead of a shaping. Bounded by entries and by bytes, least recently used first out.
#pragma once

#include <pango/pango.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/gdi/FontDesc.h"
#include "host/gdi/PangoHandles.h"
#include "host/gdi/TextEngine.h"

namespace host {

// What decides a layout: with Ellipsis below zero the text is not ellipsised.
struct TTextKeyView {
  const TFontDesc& Font;
  std::u16string_view Text;
  unsigned Flags = 0;
  std::int64_t Ellipsis = -1;
};

struct TTextEntry {
  bool Live = false;
  // The key.
  std::uint64_t Hash = 0;
  TFontDesc Font;
  std::u16string Text;
  unsigned Flags = 0;
  std::int64_t Ellipsis = -1;

  std::uint64_t LastUse = 0;
  bool ShownEmpty = false;  // nothing left to show once prefixes and line breaks are dropped
  PangoRectangle Ink{};
  PangoRectangle Logical{};
  TGObjectPtr<PangoLayout> Layout;  // kept until the coverage is rendered
  // Coverage of the layout over Box (layout coordinates: its own top-left is 0, 0), one byte a
  // pixel, Box.width bytes a row; empty until the text is first drawn.
  bool HasCoverage = false;
  PangoRectangle Box{};
  std::vector<std::uint8_t> Coverage;
  // Per row the first covered column and one past the last (0, 0 for an empty row).
  std::vector<std::uint16_t> Runs;

  std::size_t Bytes() const {
    return Coverage.capacity() + Runs.capacity() * sizeof(std::uint16_t) + Text.capacity() * sizeof(char16_t) +
           sizeof(TTextEntry);
  }
};

class TTextCache {
 public:

  static std::uint64_t HashOf(const TTextKeyView& key);

  // The entry of the key, marked as just used; null when there is none.
  TTextEntry* Find(const TTextKeyView& key);
  // Keeps a shaped entry under the key (not yet in the cache), in the least recently used
  // one's place when the cache is full; null when the cache keeps nothing, shaped then
  // left as it was.
  TTextEntry* Add(const TTextKeyView& key, TTextEntry&& shaped);
  // Called after an entry's coverage grew: drops least recently used entries, never `keep`,
  // until the bytes fit again.
  void Trim(const TTextEntry* keep);

  void Clear();
  // 0 entries: nothing is kept.
  void SetLimits(std::size_t maxEntries, std::size_t maxBytes);

  std::size_t Entries() const;
  std::size_t Bytes() const;
  std::uint64_t Hits() const { return Hits_; }
  std::uint64_t Misses() const { return Misses_; }
  // The font configuration the entries were laid out with (TFontSystem::Generation).
  std::uint64_t FontGeneration() const { return FontGeneration_; }
  void SetFontGeneration(std::uint64_t generation) { FontGeneration_ = generation; }

 private:
  // Slots, reserved in full on first use so that entries never move; dropped ones are
  // emptied in place and reused.
  std::vector<TTextEntry> Entries_;
  std::size_t MaxEntries_ = DefaultTextCacheEntries;
  std::size_t MaxBytes_ = DefaultTextCacheBytes;
  std::uint64_t Clock_ = 0;
  std::uint64_t Hits_ = 0;
  std::uint64_t Misses_ = 0;
  std::uint64_t FontGeneration_ = 0;
};

}  // namespace host
