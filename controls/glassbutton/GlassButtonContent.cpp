// The glass button's content: glyph, caption and drop-down arrow, with the blurred halo
// (glow or drop shadow) that a shadow mask mixes in beneath them.
#include <string>

#include "controls/glassbutton/GlassBlur.h"
#include "controls/glassbutton/GlassFills.h"
#include "controls/glassbutton/luGlassButton.h"
#include "host/core/Utf8.h"
#include "host/gdi/Text.h"

namespace lu {
namespace {

// Passes of the halo blur along the rows; the columns get one more.
constexpr int HaloBlurPasses = 3;
// Width of the mask that carries a split button's arrow halo, at the right edge.
constexpr int ArrowHaloWidth = 24;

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

}  // namespace

void BlurBitmap(host::TBitmap* bitmap, int radius, int passes) {
  if (bitmap == nullptr) return;
  BlurRows(bitmap->Rows(), radius, passes);
}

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

void TluGlassButton::DrawArrowGlow(bool pressed) {
  const int offset = pressed && !FFlatDown ? 1 : 0;
  const int W = FBmp->Width();
  const int H = FBmp->Height();
  if (FShadowStyle != ssNone && H > 2) {
    host::TBitmap mask(ArrowHaloWidth, H - 2);
    mask.Canvas().Pen().SetColor(gfx::clBlack);
    if (FShadowStyle == ssGlow)
      DrawArrow(mask.Canvas(), 9, ArrowY);
    else
      DrawArrow(mask.Canvas(), 10, ArrowY + 1);
    BlurBitmap(&mask, FBlurLevel, HaloBlurPasses);
    MixMaskRows(FBmp->Rows(), mask.Rows(), W - ArrowHaloWidth + offset, offset, GlowColor);
  }
  FBmp->Canvas().Pen().SetColor(Font().Color());
  DrawArrow(FBmp->Canvas(), ArrowX + offset, ArrowY + offset);
}

void TluGlassButton::DrawGlyphAndText(bool pressed, bool withArrow) {
  const int offset = pressed && !FFlatDown ? 1 : 0;
  const int W = FBmp->Width();
  const int H = FBmp->Height();
  const bool hasGlyph = FImageIndex != -1 && FImages != nullptr;
  const std::u16string caption = host::Utf8ToUtf16(Caption());
  const unsigned captionFormat = CaptionFormat(FTextAlign, ShowsAccelerators());

  if (FShadowStyle != ssNone && W > 2 && H > 2) {
    const int shapeShift = FShadowStyle == ssDrop ? 1 : 0;
    host::TBitmap mask(W - 2, H - 2);
    host::TCanvas& maskCanvas = mask.Canvas();
    if (hasGlyph) {
      host::TBitmap silhouette;
      FImages->GetMonochrome(FImageIndex, silhouette);
      host::HDC maskDc = maskCanvas.Handle();
      host::SetTextColor(maskDc, gfx::clBlack);
      host::SetBkColor(maskDc, gfx::clWhite);
      host::BitBlt(maskDc, GlyphX + shapeShift, GlyphY + shapeShift, silhouette.Width(), silhouette.Height(),
                   silhouette.Canvas().Handle(), 0, 0, host::SRCAND);
    }
    if (!caption.empty())
      DrawCaption(maskCanvas, Font(), gfx::clBlack, caption, Shifted(TextRect, shapeShift), captionFormat);
    if (withArrow) {
      maskCanvas.Pen().SetColor(gfx::clBlack);
      DrawArrow(maskCanvas, ArrowX + shapeShift, ArrowY + shapeShift);
    }
    BlurBitmap(&mask, FBlurLevel, HaloBlurPasses);
    MixMaskRows(FBmp->Rows(), mask.Rows(), offset, offset, GlowColor);
  }

  host::TCanvas& canvas = FBmp->Canvas();
  if (hasGlyph) FImages->Draw(canvas, GlyphX + offset, GlyphY + offset, FImageIndex, Enabled());

  const gfx::TColor captionColor = Enabled() ? Font().Color() : FDisabledColor;
  canvas.Font().SetColor(captionColor);
  if (!caption.empty())
    DrawCaption(canvas, canvas.Font(), captionColor, caption, Shifted(TextRect, offset), captionFormat);

  if (withArrow) {
    canvas.Pen().SetColor(captionColor);
    DrawArrow(canvas, ArrowX + offset, ArrowY + offset);
  }
}

}  // namespace lu
