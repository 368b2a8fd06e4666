/*
 * Keeps shaped text in a flat array of slots searched linearly, with a running clock giving the
 * order of use. A lookup hashes the key, compares candidates in full and restamps the hit; after a
 * miss the caller shapes the text and hands it to Add, which fills a free slot, a new one or the
 * least recently used one, then trims by bytes. Dropped slots stay in the array marked not live.
 */
#include "host/gdi/TextCache.h"

#include <algorithm>
#include <utility>

namespace host {
namespace {

constexpr std::uint64_t FnvOffset = 1469598103934665603ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, std::uint64_t value) {
  // Feeds all eight bytes, lowest first, so small values also cost eight rounds.
  for (int i = 0; i < 8; ++i, value >>= 8) hash = (hash ^ (value & 0xFF)) * FnvPrime;
}

// The hash rejects most slots cheaply; the full key comparison after it keeps two keys with equal
// hashes apart.
bool Matches(const TTextEntry& entry, std::uint64_t hash, const TTextKeyView& key) {
  return entry.Live && entry.Hash == hash && entry.Flags == key.Flags && entry.Ellipsis == key.Ellipsis &&
         entry.Text == key.Text && entry.Font == key.Font;
}

void Empty(TTextEntry& entry) { entry = TTextEntry{}; }

}  // namespace

std::uint64_t TTextCache::HashOf(const TTextKeyView& key) {
  std::uint64_t hash = FnvOffset;
  for (const char c : key.Font.Name) Mix(hash, static_cast<unsigned char>(c));
  Mix(hash, static_cast<std::uint64_t>(key.Font.Height));
  Mix(hash, key.Font.Style.Bits());
  Mix(hash, static_cast<std::uint64_t>(key.Font.Charset));
  for (const char16_t c : key.Text) Mix(hash, c);
  Mix(hash, key.Flags);
  Mix(hash, static_cast<std::uint64_t>(key.Ellipsis));
  return hash;
}

TTextEntry* TTextCache::Find(const TTextKeyView& key) {
  const std::uint64_t hash = HashOf(key);
  for (TTextEntry& entry : Entries_)
    if (Matches(entry, hash, key)) {
      entry.LastUse = ++Clock_;
      ++Hits_;
      return &entry;
    }
  ++Misses_;
  return nullptr;
}

TTextEntry* TTextCache::Add(const TTextKeyView& key, TTextEntry&& shaped) {
  if (MaxEntries_ == 0) return nullptr;
  // Callers hold pointers to entries, so the array must not reallocate: capacity is taken before
  // the first slot, and size never passes MaxEntries_.
  if (Entries_.capacity() < MaxEntries_) Entries_.reserve(MaxEntries_);
  TTextEntry* slot = nullptr;
  for (TTextEntry& entry : Entries_)
    if (!entry.Live) {
      slot = &entry;
      break;
    }
  if (slot == nullptr && Entries_.size() < MaxEntries_) slot = &Entries_.emplace_back();
  if (slot == nullptr) {
    // Reached only with every slot live, so LastUse is meaningful in each.
    slot = &*std::min_element(Entries_.begin(), Entries_.end(),
                              [](const TTextEntry& a, const TTextEntry& b) { return a.LastUse < b.LastUse; });
  }
  *slot = std::move(shaped);
  slot->Live = true;
  // The key is read after the slot was overwritten, so it must not view text owned by an entry
  // that could be evicted here.
  slot->Hash = HashOf(key);
  slot->Font = key.Font;
  slot->Text = std::u16string{key.Text};
  slot->Flags = key.Flags;
  slot->Ellipsis = key.Ellipsis;
  slot->LastUse = ++Clock_;
  Trim(slot);
  return slot;
}

// With a limit of 100 and entries of 60 (used first) and 50 (keep), the total of 110 drops the 60
// and stops at 50.
void TTextCache::Trim(const TTextEntry* keep) {
  std::size_t bytes = Bytes();
  while (bytes > MaxBytes_) {
    TTextEntry* oldest = nullptr;
    for (TTextEntry& entry : Entries_)
      if (entry.Live && &entry != keep && (oldest == nullptr || entry.LastUse < oldest->LastUse)) oldest = &entry;
    // Only keep is left: it stays even when it alone exceeds the limit, since the caller is still
    // using it.
    if (oldest == nullptr) return;
    bytes -= oldest->Bytes();
    Empty(*oldest);
  }
}

void TTextCache::Clear() {
  for (TTextEntry& entry : Entries_) Empty(entry);
}

void TTextCache::SetLimits(std::size_t maxEntries, std::size_t maxBytes) {
  // Giving up the array lets the next Add reserve for the new limit; pointers from Find or Add end
  // here.
  Entries_.clear();
  Entries_.shrink_to_fit();
  MaxEntries_ = maxEntries;
  MaxBytes_ = maxBytes;
}

std::size_t TTextCache::Entries() const {
  return static_cast<std::size_t>(std::count_if(Entries_.begin(), Entries_.end(), [](const TTextEntry& e) { return e.Live; }));
}

std::size_t TTextCache::Bytes() const {
  std::size_t bytes = 0;
  for (const TTextEntry& entry : Entries_)
    if (entry.Live) bytes += entry.Bytes();
  return bytes;
}

}  // namespace host
