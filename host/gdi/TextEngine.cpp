#include "host/gdi/TextEngine.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "host/core/Utf8.h"
#include "host/gdi/CoverageBlend.h"
#include "host/gdi/FontSystem.h"
#include "host/gdi/TextPrefix.h"

namespace host {
namespace {

// Pango widths are ints in Pango units.
constexpr std::int64_t MaxLayoutWidthPixels = INT_MAX / PANGO_SCALE;
// Coverage is rendered in tiles no larger than this, whatever the surface size.
constexpr int MaxTileSize = 2048;
// Anti-aliasing may reach this far beyond Pango's ink rectangle.
constexpr int InkMargin = 2;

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

struct TLayoutExtents {
  PangoRectangle Ink{};
  PangoRectangle Logical{};
};

TLayoutExtents ExtentsOf(PangoLayout* layout) {
  TLayoutExtents extents;
  pango_layout_get_pixel_extents(layout, &extents.Ink, &extents.Logical);
  return extents;
}

// Renders the layout, its logical top-left at textOrigin, as coverage over one tile of the
// surface and blends it in.
void RenderTile(const TTextTarget& target, PangoLayout* layout, gfx::TColor color, const TBox& tile,
                const TBox& textOrigin, const gfx::TRegion& allowed) {
  const int width = static_cast<int>(tile.Right - tile.Left);
  const int height = static_cast<int>(tile.Bottom - tile.Top);
  TCairoSurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_A8, width, height)};
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("text: cannot create a coverage surface of " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels");
  TCairoPtr cr{cairo_create(surface.get())};
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("text: cannot draw on a coverage surface");
  cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
  cairo_move_to(cr.get(), static_cast<double>(textOrigin.Left - tile.Left),
                static_cast<double>(textOrigin.Top - tile.Top));
  pango_cairo_show_layout(cr.get(), layout);
  cairo_surface_flush(surface.get());

  const TCoverageMask mask{cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_stride(surface.get()),
                           gfx::Rect(static_cast<int>(tile.Left), static_cast<int>(tile.Top),
                                     static_cast<int>(tile.Right), static_cast<int>(tile.Bottom))};
  BlendCoverage(target.Rows, allowed, mask, color);
}

// Draws the layout with the top-left of its logical box at the logical position `at`,
// touching only pixels of `bounds` (logical), the target's clip and the surface.
void RenderLayout(const TTextTarget& target, PangoLayout* layout, gfx::TColor color, const TBox& at,
                  const TBox& bounds) {
  if (target.Rows.Empty()) return;
  const TLayoutExtents extents = ExtentsOf(layout);
  const TBox origin = at.Offset(target.Origin.X - std::int64_t{extents.Logical.x},
                                target.Origin.Y - std::int64_t{extents.Logical.y});
  const TBox inked = Union(BoxOf(extents.Ink), BoxOf(extents.Logical)).Offset(origin.Left, origin.Top).Inflate(InkMargin);

  const gfx::TRegion wholeSurface{gfx::Rect(0, 0, target.Rows.Width, target.Rows.Height)};
  const gfx::TRegion& allowed = target.Clip ? *target.Clip : wholeSurface;
  TBox area = Intersect(bounds.Offset(target.Origin.X, target.Origin.Y), BoxOf(allowed.BoundingBox()));
  area = Intersect(Intersect(area, BoxOf(gfx::Rect(0, 0, target.Rows.Width, target.Rows.Height))), inked);
  if (area.IsEmpty()) return;

  // The tiles cover area, which lies inside the surface, so every coordinate fits an int.
  for (std::int64_t top = area.Top; top < area.Bottom; top += MaxTileSize)
    for (std::int64_t left = area.Left; left < area.Right; left += MaxTileSize) {
      const TBox tile{left, top, std::min(area.Right, left + MaxTileSize), std::min(area.Bottom, top + MaxTileSize)};
      RenderTile(target, layout, color, tile, origin, allowed);
    }
}

}  // namespace

int DrawText(const TTextTarget& target, const TFontDesc& font, gfx::TColor color, std::u16string_view text,
             gfx::TRect& rect, unsigned flags) {
  const bool singleLine = (flags & DT_SINGLELINE) != 0;
  const std::string utf8 = PangoText(text, singleLine);
  TPrefixedText shown = (flags & DT_NOPREFIX) ? TPrefixedText{utf8, {}} : StripPrefixes(utf8);
  if (flags & DT_HIDEPREFIX) shown.Accelerators.clear();
  TGObjectPtr<PangoLayout> layout = MakeLayout(font, shown, singleLine);

  const TBox bounds = BoxOf(rect);
  const bool calculate = (flags & DT_CALCRECT) != 0;
  // Several lines are aligned against each other here; the block is placed below.
  if (!singleLine && (flags & (DT_CENTER | DT_RIGHT)))
    pango_layout_set_alignment(layout.get(), (flags & DT_CENTER) ? PANGO_ALIGN_CENTER : PANGO_ALIGN_RIGHT);
  if ((flags & DT_END_ELLIPSIS) && !calculate) {
    const std::int64_t width = std::clamp<std::int64_t>(bounds.Right - bounds.Left, 0, MaxLayoutWidthPixels);
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
  }
  // Empty text has no width; on a single line it still has the height of the line.
  const PangoRectangle logical = ExtentsOf(layout.get()).Logical;
  const std::int64_t textWidth = shown.Text.empty() ? 0 : logical.width;
  const std::int64_t textHeight = shown.Text.empty() && !singleLine ? 0 : logical.height;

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

  if (!shown.Text.empty()) RenderLayout(target, layout.get(), color, TBox{x, y, x + textWidth, y + textHeight}, bounds);
  return ClampToInt(placedVertically ? y + textHeight - bounds.Top : textHeight);
}

gfx::TPoint MeasureText(const TFontDesc& font, std::u16string_view text) {
  TGObjectPtr<PangoLayout> layout = MakeLayout(font, TPrefixedText{PangoText(text, true), {}}, true);
  const PangoRectangle logical = ExtentsOf(layout.get()).Logical;
  return gfx::Point(logical.width, logical.height);
}

std::string ResolvedFontFamily(std::string_view requestedName) {
  return TFontSystem::Instance().ResolvedFamily(requestedName);
}

}  // namespace host
