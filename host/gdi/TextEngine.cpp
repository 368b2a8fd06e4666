#include "host/gdi/TextEngine.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "host/core/Utf8.h"
#include "host/gdi/CoverageBlend.h"
#include "host/gdi/FontSystem.h"
#include "host/gdi/DrawingScope.h"
#include "host/gdi/TextCache.h"
#include "host/gdi/TextPrefix.h"

namespace host {
namespace {

// Pango widths are ints in Pango units.
constexpr std::int64_t MaxLayoutWidthPixels = INT_MAX / PANGO_SCALE;
// Coverage is rendered in tiles no larger than this, whatever the surface size.
constexpr int MaxTileSize = 2048;
// Anti-aliasing may reach this far beyond Pango's ink rectangle.
constexpr int InkMargin = 2;
// Coverage of text larger than this is not kept but rendered on every draw.
constexpr std::int64_t MaxCachedCoveragePixels = 1 << 20;

// A rectangle in 64-bit coordinates: sums of logical coordinates and origins cannot overflow.
struct TBox {
  std::int64_t Left = 0;
  std::int64_t Top = 0;
  std::int64_t Right = 0;
  std::int64_t Bottom = 0;

  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  TBox Offset(std::int64_t dx, std::int64_t dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  TBox Inflate(std::int64_t d) const { return {Left - d, Top - d, Right + d, Bottom + d}; }
};

TBox BoxOf(const gfx::TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }
TBox BoxOf(const PangoRectangle& r) { return {r.x, r.y, std::int64_t{r.x} + r.width, std::int64_t{r.y} + r.height}; }

TBox Intersect(const TBox& a, const TBox& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

TBox Union(const TBox& a, const TBox& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

using gfx::ClampToInt;

std::int64_t FloorHalf(std::int64_t value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// UTF-8 for Pango: NUL characters dropped, and on a single line also line breaks.
std::string PangoText(std::u16string_view text, bool singleLine) {
  std::string utf8 = Utf16ToUtf8(text);
  std::erase_if(utf8, [singleLine](char c) { return c == '\0' || (singleLine && (c == '\r' || c == '\n')); });
  return utf8;
}

void AddAttribute(PangoAttrList* list, PangoAttribute* attribute, unsigned start, unsigned end) {
  attribute->start_index = start;
  attribute->end_index = end;
  pango_attr_list_insert(list, attribute);
}

TGObjectPtr<PangoLayout> MakeLayout(const TFontDesc& font, const TPrefixedText& text, bool singleLine) {
  TFontSystem& fonts = TFontSystem::Instance();
  TGObjectPtr<PangoLayout> layout{pango_layout_new(fonts.Context())};
  if (!layout) throw std::runtime_error("text: cannot create a Pango layout");
  pango_layout_set_font_description(layout.get(), fonts.Describe(font).get());
  pango_layout_set_single_paragraph_mode(layout.get(), singleLine);
  pango_layout_set_text(layout.get(), text.Text.data(), ClampToInt(static_cast<std::int64_t>(text.Text.size())));

  TAttrListPtr attributes{pango_attr_list_new()};
  if (font.Style.Contains(TFontStyle::fsUnderline))
    AddAttribute(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), 0, PANGO_ATTR_INDEX_TO_TEXT_END);
  if (font.Style.Contains(TFontStyle::fsStrikeOut))
    AddAttribute(attributes.get(), pango_attr_strikethrough_new(TRUE), 0, PANGO_ATTR_INDEX_TO_TEXT_END);
  for (const TByteRange& accelerator : text.Accelerators)
    AddAttribute(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), accelerator.Start,
                 accelerator.End);
  pango_layout_set_attributes(layout.get(), attributes.get());
  return layout;
}

// The laid-out text of a draw: shaped (or found in the cache) once per draw.
void Shape(TTextEntry& entry, const TFontDesc& font, std::u16string_view text, unsigned layoutFlags,
           std::int64_t ellipsis) {
  const bool singleLine = (layoutFlags & DT_SINGLELINE) != 0;
  const std::string utf8 = PangoText(text, singleLine);
  TPrefixedText shown = (layoutFlags & DT_NOPREFIX) ? TPrefixedText{utf8, {}} : StripPrefixes(utf8);
  if (layoutFlags & DT_HIDEPREFIX) shown.Accelerators.clear();
  entry.ShownEmpty = shown.Text.empty();
  entry.Layout = MakeLayout(font, shown, singleLine);
  PangoLayout* layout = entry.Layout.get();
  // Several lines are aligned against each other here; the block is placed by the caller.
  if (!singleLine && (layoutFlags & (DT_CENTER | DT_RIGHT)))
    pango_layout_set_alignment(layout, (layoutFlags & DT_CENTER) ? PANGO_ALIGN_CENTER : PANGO_ALIGN_RIGHT);
  if (ellipsis >= 0) {
    pango_layout_set_width(layout, static_cast<int>(ellipsis * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  }
  pango_layout_get_pixel_extents(layout, &entry.Ink, &entry.Logical);
}

// The cache of the application drawing, else the font system's own; emptied when it holds
// layouts of an earlier font configuration.
TTextCache& CurrentTextCache() {
  TFontSystem& fonts = TFontSystem::Instance();
  TTextCache* cache = CurrentDrawingEnvironment().Texts;
  if (cache == nullptr) return fonts.TextCache();
  if (cache->FontGeneration() != fonts.Generation()) {
    cache->Clear();
    cache->SetFontGeneration(fonts.Generation());
  }
  return *cache;
}

// The entry of the key, shaped now when the cache does not hold it; `uncached` receives it
// when the cache keeps nothing.
TTextEntry& LaidOut(const TFontDesc& font, std::u16string_view text, unsigned layoutFlags, std::int64_t ellipsis,
                    TTextEntry& uncached) {
  TTextCache& cache = CurrentTextCache();
  const TTextKeyView key{font, text, layoutFlags, ellipsis};
  if (TTextEntry* known = cache.Find(key)) return *known;
  Shape(uncached, font, text, layoutFlags, ellipsis);
  if (TTextEntry* kept = cache.Add(key, std::move(uncached))) return *kept;
  return uncached;  // the cache keeps nothing and took nothing
}

// A single line cut at the end with an ellipsis shows only what fits: a prefix already wider
// than the room ends in the same shown part and ellipsis as the whole text, so a long text is
// shaped only as far as such a prefix, and costs what its visible part needs, not its length.
// The first prefix is a few times the room in characters; runs of characters without width
// double it until it overflows or is the whole text.
std::u16string_view ShownPart(const TFontDesc& font, std::u16string_view text, unsigned layoutFlags,
                              std::int64_t ellipsis) {
  if (ellipsis < 0 || (layoutFlags & DT_SINGLELINE) == 0) return text;
  for (std::size_t length = 4 * static_cast<std::size_t>(ellipsis) + 256; length < text.size(); length *= 2) {
    std::size_t cut = length;
    if (text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;  // a surrogate pair stays whole
    const std::u16string_view prefix = text.substr(0, cut);
    TTextEntry uncached;
    if (LaidOut(font, prefix, layoutFlags, -1, uncached).Logical.width > ellipsis) return prefix;
  }
  return text;
}

// Renders the layout, its own origin at layoutOrigin, as coverage over one tile of the
// surface and blends it in.
void RenderTile(const TTextTarget& target, PangoLayout* layout, gfx::TColor color, const TBox& tile,
                const TBox& layoutOrigin, const gfx::TRegion& allowed) {
  const int width = static_cast<int>(tile.Right - tile.Left);
  const int height = static_cast<int>(tile.Bottom - tile.Top);
  TCairoSurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_A8, width, height)};
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("text: cannot create a coverage surface of " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels");
  TCairoPtr cr{cairo_create(surface.get())};
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("text: cannot draw on a coverage surface");
  cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
  cairo_move_to(cr.get(), static_cast<double>(layoutOrigin.Left - tile.Left),
                static_cast<double>(layoutOrigin.Top - tile.Top));
  pango_cairo_show_layout(cr.get(), layout);
  cairo_surface_flush(surface.get());

  const TCoverageMask mask{cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_stride(surface.get()),
                           gfx::Rect(static_cast<int>(tile.Left), static_cast<int>(tile.Top),
                                     static_cast<int>(tile.Right), static_cast<int>(tile.Bottom))};
  BlendCoverage(target.Rows, allowed, mask, color);
}

// Where anti-aliased ink may fall, in layout coordinates.
TBox InkedBox(const TTextEntry& entry) { return Union(BoxOf(entry.Ink), BoxOf(entry.Logical)).Inflate(InkMargin); }

// Renders the whole inked box of the layout once into the entry; false when the box is too
// large to keep, and the layout is then rendered tile by tile on each draw.
bool RenderCoverage(TTextEntry& entry) {
  if (entry.HasCoverage) return true;
  const TBox box = InkedBox(entry);
  const std::int64_t width = box.Right - box.Left, height = box.Bottom - box.Top;
  if (width > MaxTileSize || height > MaxTileSize || width * height > MaxCachedCoveragePixels) return false;
  TCairoSurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(width), static_cast<int>(height))};
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("text: cannot create a coverage surface of " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels");
  TCairoPtr cr{cairo_create(surface.get())};
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("text: cannot draw on a coverage surface");
  cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
  cairo_move_to(cr.get(), static_cast<double>(-box.Left), static_cast<double>(-box.Top));
  pango_cairo_show_layout(cr.get(), entry.Layout.get());
  cairo_surface_flush(surface.get());

  const std::uint8_t* data = cairo_image_surface_get_data(surface.get());
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface.get());
  const auto w = static_cast<std::size_t>(width);
  entry.Coverage.resize(w * static_cast<std::size_t>(height));
  for (std::int64_t y = 0; y < height; ++y)
    std::copy_n(data + stride * y, w, entry.Coverage.begin() + static_cast<std::ptrdiff_t>(w * static_cast<std::size_t>(y)));
  // The covered columns of each row, so that draws skip what is blank around the glyphs.
  entry.Runs.assign(2 * static_cast<std::size_t>(height), 0);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    const std::uint8_t* row = entry.Coverage.data() + w * y;
    std::size_t first = 0, last = w;
    while (first < w && row[first] == 0) ++first;
    while (last > first && row[last - 1] == 0) --last;
    if (first < last) {
      entry.Runs[2 * y] = static_cast<std::uint16_t>(first);
      entry.Runs[2 * y + 1] = static_cast<std::uint16_t>(last);
    }
  }
  entry.Box = PangoRectangle{static_cast<int>(box.Left), static_cast<int>(box.Top), static_cast<int>(width),
                             static_cast<int>(height)};
  entry.HasCoverage = true;
  entry.Layout.reset();
  return true;
}

// Draws the laid-out text with the top-left of its logical box at the logical position
// `at`, touching only pixels of `bounds` (logical), the target's clip and the surface.
void RenderText(const TTextTarget& target, TTextEntry& entry, bool cached, gfx::TColor color, const TBox& at,
                const TBox& bounds) {
  if (target.Rows.Empty()) return;
  const TBox origin = at.Offset(target.Origin.X - std::int64_t{entry.Logical.x},
                                target.Origin.Y - std::int64_t{entry.Logical.y});
  const TBox inked = InkedBox(entry).Offset(origin.Left, origin.Top);

  const gfx::TRegion wholeSurface{gfx::Rect(0, 0, target.Rows.Width, target.Rows.Height)};
  const gfx::TRegion& allowed = target.Clip ? *target.Clip : wholeSurface;
  TBox area = Intersect(bounds.Offset(target.Origin.X, target.Origin.Y), BoxOf(allowed.BoundingBox()));
  area = Intersect(Intersect(area, BoxOf(gfx::Rect(0, 0, target.Rows.Width, target.Rows.Height))), inked);
  if (area.IsEmpty()) return;

  // The coverage of an integer translation of a layout is the same translation of its
  // coverage, so the kept coverage serves every position.
  if (cached && RenderCoverage(entry)) {
    CurrentTextCache().Trim(&entry);
    const std::int64_t maskLeft = origin.Left + entry.Box.x, maskTop = origin.Top + entry.Box.y;
    const TCoverageMask mask{entry.Coverage.data() + entry.Box.width * (area.Top - maskTop) + (area.Left - maskLeft),
                             entry.Box.width,
                             gfx::Rect(static_cast<int>(area.Left), static_cast<int>(area.Top),
                                       static_cast<int>(area.Right), static_cast<int>(area.Bottom)),
                             entry.Runs.data() + 2 * (area.Top - maskTop), static_cast<int>(area.Left - maskLeft)};
    BlendCoverage(target.Rows, allowed, mask, color);
    return;
  }
  // The tiles cover area, which lies inside the surface, so every coordinate fits an int.
  for (std::int64_t top = area.Top; top < area.Bottom; top += MaxTileSize)
    for (std::int64_t left = area.Left; left < area.Right; left += MaxTileSize) {
      const TBox tile{left, top, std::min(area.Right, left + MaxTileSize), std::min(area.Bottom, top + MaxTileSize)};
      RenderTile(target, entry.Layout.get(), color, tile, origin, allowed);
    }
}

}  // namespace

int DrawText(const TTextTarget& target, const TFontDesc& font, gfx::TColor color, std::u16string_view text,
             gfx::TRect& rect, unsigned flags) {
  const bool singleLine = (flags & DT_SINGLELINE) != 0;
  const bool calculate = (flags & DT_CALCRECT) != 0;
  const TBox bounds = BoxOf(rect);
  // What shapes the layout: lines, prefixes and their underlines, the alignment of several
  // lines, the ellipsis.
  const unsigned layoutFlags =
      flags & (DT_SINGLELINE | DT_NOPREFIX | DT_HIDEPREFIX | (singleLine ? 0 : DT_CENTER | DT_RIGHT));
  const std::int64_t ellipsis = (flags & DT_END_ELLIPSIS) && !calculate
                                    ? std::clamp<std::int64_t>(bounds.Right - bounds.Left, 0, MaxLayoutWidthPixels)
                                    : -1;
  TTextEntry uncached;
  TTextEntry& entry = LaidOut(font, ShownPart(font, text, layoutFlags, ellipsis), layoutFlags, ellipsis, uncached);

  // Empty text has no width; on a single line it still has the height of the line.
  const std::int64_t textWidth = entry.ShownEmpty ? 0 : entry.Logical.width;
  const std::int64_t textHeight = entry.ShownEmpty && !singleLine ? 0 : entry.Logical.height;

  if (calculate) {
    rect.Right = ClampToInt(bounds.Left + textWidth);
    rect.Bottom = ClampToInt(bounds.Top + textHeight);
    return ClampToInt(textHeight);
  }

  std::int64_t x = bounds.Left;
  if (flags & DT_CENTER)
    x = bounds.Left + FloorHalf(bounds.Right - bounds.Left - textWidth);
  else if (flags & DT_RIGHT)
    x = bounds.Right - textWidth;
  std::int64_t y = bounds.Top;
  const bool placedVertically = singleLine && (flags & (DT_VCENTER | DT_BOTTOM));
  if (singleLine && (flags & DT_VCENTER))
    y = bounds.Top + FloorHalf(bounds.Bottom - bounds.Top - textHeight);
  else if (singleLine && (flags & DT_BOTTOM))
    y = bounds.Bottom - textHeight;

  if (!entry.ShownEmpty)
    RenderText(target, entry, &entry != &uncached, color, TBox{x, y, x + textWidth, y + textHeight}, bounds);
  return ClampToInt(placedVertically ? y + textHeight - bounds.Top : textHeight);
}

gfx::TPoint MeasureText(const TFontDesc& font, std::u16string_view text) {
  TTextEntry uncached;
  const TTextEntry& entry = LaidOut(font, text, DT_SINGLELINE | DT_NOPREFIX, -1, uncached);
  return gfx::Point(entry.Logical.width, entry.Logical.height);
}

TTextCacheStats TextCacheStats() {
  const TTextCache& cache = CurrentTextCache();
  return TTextCacheStats{cache.Entries(), cache.Bytes(), cache.Hits(), cache.Misses()};
}

void SetTextCacheLimits(std::size_t maxEntries, std::size_t maxBytes) {
  CurrentTextCache().SetLimits(maxEntries, maxBytes);
}

void FontsChanged() { TFontSystem::Instance().FontsChanged(); }

std::uint64_t FontGeneration() { return TFontSystem::Instance().Generation(); }

std::string ResolvedFontFamily(std::string_view requestedName) {
  return TFontSystem::Instance().ResolvedFamily(requestedName);
}

}  // namespace host
