// The content of a glass button's look: glyph, caption and drop-down arrow, with the
// blurred halo (glow or drop shadow) that a shadow mask mixes in beneath them.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/glass/GlassBlur.h"
#include "controls/glass/GlassFills.h"
#include "controls/glassbutton/GlassButtonLook.h"
#include "controls/glassbutton/luGlassButton.h"
#include "host/core/Utf8.h"
#include "host/gdi/Text.h"
#include "host/gdi/TextEngine.h"

namespace lu {

using enum TTextAlign;

namespace {

// Passes of the halo blur along the rows; the columns get one more.
constexpr int HaloBlurPasses = 3;

unsigned CaptionFormat(TTextAlign align, bool showAccelerator) {
  const unsigned base = host::DT_SINGLELINE | host::DT_VCENTER | host::DT_END_ELLIPSIS |
                        (showAccelerator ? 0u : host::DT_HIDEPREFIX);
  switch (align) {
    case taCenter: return base | host::DT_CENTER;
    case taRight: return base | host::DT_RIGHT;
    case taLeft: break;
  }
  return base;
}

// Where the content and its halo go: the press offset (down, and right or mirrored left), the
// drop shadow's shift from the shapes (the same way) and the halo mask's first column. The
// mask leaves out two columns at the end the content does not run to (the right, mirrored
// the left) and two rows at the bottom.
struct TContentPlacement {
  TContentPlacement(const TGlassButtonLook& look, bool pressed) {
    const int sideways = look.Mirrored ? -1 : 1;
    Press = pressed && !look.FlatDown ? 1 : 0;
    PressX = sideways * Press;
    Drop = look.ShadowStyle == TShadowStyle::ssDrop ? 1 : 0;
    DropX = sideways * Drop;
    MaskLeft = look.Mirrored ? 2 : 0;
  }
  // A place in the bitmap as the mask's shapes are drawn at it.
  int InMaskX(int x) const { return x - MaskLeft + DropX; }
  int InMaskY(int y) const { return y + Drop; }
  int Press = 0, PressX = 0, Drop = 0, DropX = 0, MaskLeft = 0;
};

// One line of caption in font and colour, on a transparent background, clipped to rect.
void DrawCaption(host::TCanvas& canvas, const host::TFontDesc& font, gfx::TColor color, std::u16string_view text,
                 gfx::TRect rect, unsigned format) {
  host::HDC dc = canvas.Handle();
  if (dc == nullptr) return;
  host::SelectFont(dc, font);
  host::SetTextColor(dc, color);
  host::SetBkMode(dc, host::TRANSPARENT);
  host::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, format);
}

// The blurred grey level of a halo mask drawn in black on white, one byte a pixel. A mask
// drawn in black alone has three equal channels, and one of them is blurred; any other is
// blurred in all three and greyed, as BlurRows does.
void BlurredGreyLevels(host::TBitmap& drawn, int radius, std::vector<std::uint8_t>& out,
                       TBlurRowsScratch& scratch) {
  const gfx::TPixelRows rows = drawn.Rows();
  const auto w = static_cast<std::size_t>(rows.Width);
  out.resize(w * static_cast<std::size_t>(rows.Height));
  bool grey = true;
  for (int y = 0; y < rows.Height; ++y) {
    const gfx::TRGB24* row = rows.Row(y);
    for (std::size_t x = 0; x < w; ++x) {
      grey = grey && row[x].B == row[x].R && row[x].G == row[x].R;
      out[static_cast<std::size_t>(y) * w + x] = row[x].R;
    }
  }
  if (grey) {
    BlurGreyBytes(out, rows.Width, rows.Height, radius, HaloBlurPasses, scratch.Box);
    return;
  }
  BlurRows(rows, radius, HaloBlurPasses, scratch);
  for (int y = 0; y < rows.Height; ++y)
    for (std::size_t x = 0; x < w; ++x) out[static_cast<std::size_t>(y) * w + x] = rows.Row(y)[x].R;
}

// Fills source in place (no allocation once its strings are long enough) with what the
// content's halo is drawn from.
void DescribeContentHalo(const TGlassButtonLook& look, const TGlassLookCache& cache, const host::TBitmap& bitmap,
                         bool withArrow, TGlassHaloSource& source) {
  const bool hasGlyph = look.HasGlyph();
  const TGlassLayout& layout = cache.Layout;
  source.Caption = look.Caption;
  source.Font = look.Font;
  source.FontGeneration = host::FontGeneration();
  source.TextRect = layout.TextRect;
  source.Align = look.TextAlign;
  source.Format = CaptionFormat(look.TextAlign, look.ShowAccelerators);
  source.Images = hasGlyph ? look.Images : nullptr;
  source.ImageIndex = hasGlyph ? look.ImageIndex : -1;
  source.ImagesVersion = hasGlyph ? look.ImagesVersion : 0;
  source.Scale = look.Scale;
  source.Glyph = hasGlyph ? gfx::TPoint{layout.GlyphX, layout.GlyphY} : gfx::TPoint{};
  source.WithArrow = withArrow;
  source.Arrow = withArrow ? gfx::TPoint{layout.ArrowX, layout.ArrowY} : gfx::TPoint{};
  source.Style = look.ShadowStyle;
  source.Blur = look.BlurLevel;
  source.Mirrored = look.Mirrored;
  source.Width = bitmap.Width();
  source.Height = bitmap.Height();
}

}  // namespace

void DrawFocusLight(host::TBitmap* bitmap, std::uint16_t level, gfx::TColor color, int lightHeight) {
  if (bitmap == nullptr) return;
  DrawFocusLightRows(bitmap->Rows(), level, color, lightHeight);
}

void DrawArrow(host::TCanvas& canvas, int x, int y) {
  canvas.MoveTo(x + 3, y + 3);
  canvas.LineTo(x + 7, y + 3);
  canvas.LineTo(x + 5, y + 5);
  canvas.LineTo(x + 3, y + 3);
  canvas.LineTo(x + 6, y + 5);
  canvas.MoveTo(x + 2, y + 2);
  canvas.LineTo(x + 9, y + 2);
}

void DrawArrow(host::TCanvas& canvas, int x, int y, gfx::TScale scale) {
  if (scale.IsOne()) {
    DrawArrow(canvas, x, y);
    return;
  }
  // Row j of the symbol (from its top at y + 2) covers columns First..Last of x + 2 onwards;
  // the scaled pixel i of a side spans [Apply(2 + i), Apply(3 + i)) from the origin.
  struct TRun {
    int First, Last;
  };
  constexpr TRun Rows[] = {{0, 6}, {1, 5}, {2, 4}, {3, 3}};
  for (int j = 0; j < 4; ++j) {
    const int left = x + scale.Apply(2 + Rows[j].First), right = x + scale.Apply(3 + Rows[j].Last);
    for (int row = y + scale.Apply(2 + j); row < y + scale.Apply(3 + j); ++row) {
      canvas.MoveTo(left, row);
      canvas.LineTo(right, row);
    }
  }
}

void PaintLookArrow(const TGlassButtonLook& look, host::TBitmap& bitmap, TGlassLookCache& cache, bool pressed) {
  const int offset = pressed && !look.FlatDown ? 1 : 0;
  const int W = bitmap.Width();
  const int H = bitmap.Height();
  const gfx::TScale scale = look.Scale;
  const TArrowMetrics arrow = ArrowMetrics(scale);
  const TGlassLayout& layout = cache.Layout;
  TGlassHalo& halo = cache.Halos.Arrow;
  if (look.ShadowStyle != TShadowStyle::ssNone && H > 2) {
    // The blurred arrow is kept until its shape, size or blur changes; the press offset
    // only moves it.
    TGlassHaloSource source;  // no text: nothing on the heap
    source.Arrow = gfx::TPoint{0, layout.ArrowY};
    source.Scale = scale;
    source.Style = look.ShadowStyle;
    source.Blur = look.BlurLevel;
    source.Height = H;
    if (!halo.Valid || !(halo.Source == source)) {
      halo.Valid = false;
      host::TBitmap mask(arrow.HaloWidth, H - 2);
      mask.Canvas().Pen().SetColor(gfx::clBlack);
      // The arrow lies in the mask where it lies in the button's right-most columns.
      const int arrowInMask = arrow.HaloWidth - arrow.Inset;
      if (look.ShadowStyle == TShadowStyle::ssGlow)
        DrawArrow(mask.Canvas(), arrowInMask, layout.ArrowY, scale);
      else
        DrawArrow(mask.Canvas(), arrowInMask + 1, layout.ArrowY + 1, scale);
      BlurredGreyLevels(mask, look.BlurLevel, halo.Mask, cache.Halos.BlurScratch);
      halo.Source = source;
      halo.Valid = true;
    }
    MixGreyMask(bitmap.Rows(), halo.Mask, arrow.HaloWidth, H - 2, W - arrow.HaloWidth + offset, offset,
                look.ShadowColor);
  }
  // The layout holds the arrow as it shows; a mirrored look paints it here unmirrored.
  const int arrowX = look.Mirrored ? MirroredArrowX(layout.ArrowX, look.Width, scale) : layout.ArrowX;
  bitmap.Canvas().Pen().SetColor(look.FontColor);
  DrawArrow(bitmap.Canvas(), arrowX + offset, layout.ArrowY + offset, scale);
}

void PaintLookContent(const TGlassButtonLook& look, host::TBitmap& bitmap, TGlassLookCache& cache, bool pressed,
                      bool withArrow) {
  const TContentPlacement place(look, pressed);
  const int offset = place.Press;
  const int W = bitmap.Width();
  const int H = bitmap.Height();
  const bool hasGlyph = look.HasGlyph();
  const gfx::TScale scale = look.Scale;
  const TGlassLayout& layout = cache.Layout;
  host::Utf8ToUtf16(look.Caption, cache.CaptionText);
  const std::u16string& caption = cache.CaptionText;
  const unsigned captionFormat = CaptionFormat(look.TextAlign, look.ShowAccelerators);

  if (look.ShadowStyle != TShadowStyle::ssNone && W > 2 && H > 2) {
    // The blurred glyph, caption and arrow are kept until one of them, the font, the size,
    // the shadow style or the blur changes; the press offset only moves them.
    TGlassHalo& halo = cache.Halos.Content;
    TGlassHaloSource& source = cache.Halos.ContentSource;
    DescribeContentHalo(look, cache, bitmap, withArrow, source);
    if (!halo.Valid || !(halo.Source == source)) {
      halo.Valid = false;
      host::TBitmap mask(W - 2, H - 2);
      host::TCanvas& maskCanvas = mask.Canvas();
      if (hasGlyph) {
        host::TBitmap silhouette;
        look.Images->GetMonochrome(look.ImageIndex, silhouette, scale);
        host::HDC maskDc = maskCanvas.Handle();
        host::SetTextColor(maskDc, gfx::clBlack);
        host::SetBkColor(maskDc, gfx::clWhite);
        host::BitBlt(maskDc, place.InMaskX(layout.GlyphX), place.InMaskY(layout.GlyphY), silhouette.Width(),
                     silhouette.Height(), silhouette.Canvas().Handle(), 0, 0, host::SRCAND);
      }
      if (!caption.empty())
        DrawCaption(maskCanvas, look.Font, gfx::clBlack, caption,
                    gfx::Offset(layout.TextRect, place.InMaskX(0), place.InMaskY(0)), captionFormat);
      if (withArrow) {
        maskCanvas.Pen().SetColor(gfx::clBlack);
        DrawArrow(maskCanvas, place.InMaskX(layout.ArrowX), place.InMaskY(layout.ArrowY), scale);
      }
      BlurredGreyLevels(mask, look.BlurLevel, halo.Mask, cache.Halos.BlurScratch);
      halo.Source = source;
      halo.Valid = true;
    }
    MixGreyMask(bitmap.Rows(), halo.Mask, W - 2, H - 2, place.MaskLeft + place.PressX, offset, look.ShadowColor);
  }

  host::TCanvas& canvas = bitmap.Canvas();
  if (hasGlyph)
    look.Images->Draw(canvas, layout.GlyphX + place.PressX, layout.GlyphY + offset, look.ImageIndex, look.Enabled,
                      scale);

  const gfx::TColor captionColor = look.Enabled ? look.FontColor : look.ColorDisabled;
  canvas.Font().SetColor(captionColor);
  if (!caption.empty())
    DrawCaption(canvas, look.Font, captionColor, caption, gfx::Offset(layout.TextRect, place.PressX, offset),
                captionFormat);

  if (withArrow) {
    canvas.Pen().SetColor(captionColor);
    DrawArrow(canvas, layout.ArrowX + place.PressX, layout.ArrowY + offset, scale);
  }
}

}  // namespace lu
