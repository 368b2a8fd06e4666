// The glass button's content: glyph, caption and drop-down arrow, with the blurred halo
// (glow or drop shadow) that a shadow mask mixes in beneath them.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/glass/GlassBlur.h"
#include "controls/glass/GlassFills.h"
#include "controls/glassbutton/GlassHaloCache.h"
#include "controls/glassbutton/GlassLayout.h"
#include "controls/glassbutton/luGlassButton.h"
#include "host/core/Utf8.h"
#include "host/gdi/Text.h"
#include "host/gdi/TextEngine.h"

namespace lu {

using enum TTextAlign;
using enum TShadowStyle;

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

gfx::TRect Shifted(gfx::TRect rect, int by) {
  return gfx::TRect{rect.Left + by, rect.Top + by, rect.Right + by, rect.Bottom + by};
}

// One line of caption in font and colour, on a transparent background, clipped to rect.
void DrawCaption(host::TCanvas& canvas, const host::TFont& font, gfx::TColor color, std::u16string_view text,
                 gfx::TRect rect, unsigned format) {
  host::HDC dc = canvas.Handle();
  if (dc == nullptr) return;
  host::SelectFont(dc, font.Desc());
  host::SetTextColor(dc, color);
  host::SetBkMode(dc, host::TRANSPARENT);
  host::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, format);
}

// The blurred grey level of a halo mask drawn in black on white, one byte a pixel. A mask
// drawn in black alone has three equal channels, and one of them is blurred; any other is
// blurred in all three and greyed, as BlurRows does.
void BlurredGreyLevels(host::TBitmap& drawn, int radius, std::vector<std::uint8_t>& out,
                       gfx::TBoxBlurScratch& scratch) {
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
    BlurGreyBytes(out, rows.Width, rows.Height, radius, HaloBlurPasses, scratch);
    return;
  }
  BlurRows(rows, radius, HaloBlurPasses);
  for (int y = 0; y < rows.Height; ++y)
    for (std::size_t x = 0; x < w; ++x) out[static_cast<std::size_t>(y) * w + x] = rows.Row(y)[x].R;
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

bool TluGlassButton::ArrowHaloKept(TGlassHaloSource& source) const {
  source.Arrow = gfx::TPoint{0, FArrowY};
  source.Scale = DeviceScale();
  source.Style = FShadowStyle;
  source.Blur = FBlurLevel;
  source.Height = FBmp->Height();
  return FHalos->Arrow.Valid && FHalos->Arrow.Source == source;
}

bool TluGlassButton::ContentHaloKept(bool hasGlyph, bool withArrow) {
  // Filled field by field so that the strings keep their storage.
  TGlassHaloSource& source = FHalos->ContentSource;
  source.Caption = Caption();
  source.Font = Font().Desc();
  source.FontGeneration = host::FontGeneration();
  source.TextRect = FTextRect;
  source.Align = FTextAlign;
  source.Format = CaptionFormat(FTextAlign, ShowsAccelerators());
  source.Images = hasGlyph ? FImages : nullptr;
  source.ImageIndex = hasGlyph ? FImageIndex : -1;
  source.ImagesVersion = hasGlyph ? FImagesVersion : 0;
  source.Scale = DeviceScale();
  source.Glyph = hasGlyph ? gfx::TPoint{FGlyphX, FGlyphY} : gfx::TPoint{};
  source.WithArrow = withArrow;
  source.Arrow = withArrow ? gfx::TPoint{FArrowX, FArrowY} : gfx::TPoint{};
  source.Style = FShadowStyle;
  source.Blur = FBlurLevel;
  source.Width = FBmp->Width();
  source.Height = FBmp->Height();
  return FHalos->Content.Valid && FHalos->Content.Source == source;
}

void TluGlassButton::DrawArrowGlow(bool pressed) {
  const int offset = pressed && !FFlatDown ? 1 : 0;
  const int W = FBmp->Width();
  const int H = FBmp->Height();
  const gfx::TScale scale = DeviceScale();
  const TArrowMetrics arrow = ArrowMetrics(scale);
  if (FShadowStyle != ssNone && H > 2) {
    // The blurred arrow is kept until its shape, size or blur changes; the press offset
    // only moves it.
    TGlassHaloSource source;  // no text: nothing on the heap
    if (!ArrowHaloKept(source)) {
      FHalos->Arrow.Valid = false;
      host::TBitmap mask(arrow.HaloWidth, H - 2);
      mask.Canvas().Pen().SetColor(gfx::clBlack);
      // The arrow lies in the mask where it lies in the button's right-most columns.
      const int arrowInMask = arrow.HaloWidth - arrow.Inset;
      if (FShadowStyle == ssGlow)
        DrawArrow(mask.Canvas(), arrowInMask, FArrowY, scale);
      else
        DrawArrow(mask.Canvas(), arrowInMask + 1, FArrowY + 1, scale);
      BlurredGreyLevels(mask, FBlurLevel, FHalos->Arrow.Mask, FHalos->BlurScratch);
      FHalos->Arrow.Source = source;
      FHalos->Arrow.Valid = true;
    }
    MixGreyMask(FBmp->Rows(), FHalos->Arrow.Mask, arrow.HaloWidth, H - 2, W - arrow.HaloWidth + offset, offset, FGlowColor);
  }
  FBmp->Canvas().Pen().SetColor(Font().Color());
  DrawArrow(FBmp->Canvas(), FArrowX + offset, FArrowY + offset, scale);
}

void TluGlassButton::DrawGlyphAndText(bool pressed, bool withArrow) {
  const int offset = pressed && !FFlatDown ? 1 : 0;
  const int W = FBmp->Width();
  const int H = FBmp->Height();
  const bool hasGlyph = FImageIndex != -1 && FImages != nullptr;
  const gfx::TScale scale = DeviceScale();
  host::Utf8ToUtf16(Caption(), FCaptionText);
  const std::u16string& caption = FCaptionText;
  const unsigned captionFormat = CaptionFormat(FTextAlign, ShowsAccelerators());

  if (FShadowStyle != ssNone && W > 2 && H > 2) {
    // The blurred glyph, caption and arrow are kept until one of them, the font, the size,
    // the shadow style or the blur changes; the press offset only moves them.
    if (!ContentHaloKept(hasGlyph, withArrow)) {
      FHalos->Content.Valid = false;
      const int shapeShift = FShadowStyle == ssDrop ? 1 : 0;
      host::TBitmap mask(W - 2, H - 2);
      host::TCanvas& maskCanvas = mask.Canvas();
      if (hasGlyph) {
        host::TBitmap silhouette;
        FImages->GetMonochrome(FImageIndex, silhouette, scale);
        host::HDC maskDc = maskCanvas.Handle();
        host::SetTextColor(maskDc, gfx::clBlack);
        host::SetBkColor(maskDc, gfx::clWhite);
        host::BitBlt(maskDc, FGlyphX + shapeShift, FGlyphY + shapeShift, silhouette.Width(), silhouette.Height(),
                     silhouette.Canvas().Handle(), 0, 0, host::SRCAND);
      }
      if (!caption.empty())
        DrawCaption(maskCanvas, Font(), gfx::clBlack, caption, Shifted(FTextRect, shapeShift), captionFormat);
      if (withArrow) {
        maskCanvas.Pen().SetColor(gfx::clBlack);
        DrawArrow(maskCanvas, FArrowX + shapeShift, FArrowY + shapeShift, scale);
      }
      BlurredGreyLevels(mask, FBlurLevel, FHalos->Content.Mask, FHalos->BlurScratch);
      FHalos->Content.Source = FHalos->ContentSource;
      FHalos->Content.Valid = true;
    }
    MixGreyMask(FBmp->Rows(), FHalos->Content.Mask, W - 2, H - 2, offset, offset, FGlowColor);
  }

  host::TCanvas& canvas = FBmp->Canvas();
  if (hasGlyph) FImages->Draw(canvas, FGlyphX + offset, FGlyphY + offset, FImageIndex, Enabled(), scale);

  const gfx::TColor captionColor = Enabled() ? Font().Color() : FDisabledColor;
  canvas.Font().SetColor(captionColor);
  if (!caption.empty())
    DrawCaption(canvas, canvas.Font(), captionColor, caption, Shifted(FTextRect, offset), captionFormat);

  if (withArrow) {
    canvas.Pen().SetColor(captionColor);
    DrawArrow(canvas, FArrowX + offset, FArrowY + offset, scale);
  }
}

}  // namespace lu
