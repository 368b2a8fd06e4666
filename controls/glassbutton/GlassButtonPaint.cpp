// The glass button's render pipeline: layout, parent image, frame passes with translucent
// fills, inner ring, separator, pressed edges, content, and the one copy to the window.
#include <array>
#include <cstdint>
#include <span>

#include "controls/glass/GlassFills.h"
#include "controls/glass/GlassFrameColors.h"
#include "controls/glassbutton/GlassLayout.h"
#include "controls/glassbutton/luGlassButton.h"
#include "graphics/Color.h"
#include "host/core/Messages.h"
#include "host/drawing/PaintScopes.h"
#include "host/gdi/SystemColors.h"
#include "host/window/ParentImage.h"

namespace lu {
namespace {

// Keeps percent of the pixel and takes the rest from frameColor; pixels outside the bitmap
// are neither read nor written.
void BlendPixel(host::TBitmap& bitmap, int x, int y, gfx::TColor frameColor, int percent) {
  if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height()) return;
  host::TCanvas& canvas = bitmap.Canvas();
  canvas.SetPixels(x, y, host::BlendColor(canvas.Pixels(x, y), frameColor, percent));
}

void DrawLine(host::TCanvas& canvas, gfx::TPoint from, gfx::TPoint to) {
  canvas.MoveTo(from.X, from.Y);
  canvas.LineTo(to.X, to.Y);
}

}  // namespace

void TluGlassButton::PaintWindow(host::HDC dc) {
  const host::TCanvasBinding binding(Canvas(), dc);
  FBmp->Canvas().Font().Assign(Font());
  PaintButton();
}

void TluGlassButton::PaintButton() {
  if (FInCreate) return;
  ++FRenderCount;
  CalcLayout();
  const int W = ClientWidth();
  const int H = ClientHeight();
  FBmp->SetWidth(W);
  FBmp->SetHeight(H);
  FBmp->Canvas().Brush().SetStyle(host::TBrushStyle::bsClear);
  DrawParentImage(FBmp->Canvas());

  if (W > 0 && H > 0) {
    // The drop-down part of a two-part button, right of its separator line.
    const int P = ArrowMetrics(DeviceScale()).PartWidth;
    const bool designing = ComponentState().Contains(host::TComponentStateFlag::csDesigning);
    gfx::TColor frameColor = 0;
    if (Focused() || !FFlat) DrawFramePass(frameColor);

    const bool pressed = FPart.Held || (FDown && !FArrow);
    const bool idle = FPart.IsHot(TButtonPart::None) && !designing && !pressed;
    if (!idle) {
      if (!designing) {
        const auto alpha = static_cast<std::uint8_t>(FGloss & 0xFF);
        const gfx::TRect body{1, 1, W - 1, H - 1};
        const gfx::TRect mainPart{1, 1, W - P - 1, H - 1};
        const gfx::TRect dropDownPart{W - P, 1, W - 1, H - 1};
        if (pressed && FDuoStyle) {
          if (FPart.IsHot(TButtonPart::Main)) {
            FAlphaRender(FBmp.get(), mainPart, FColorDown, alpha);
            FAlphaRender(FBmp.get(), dropDownPart, FColor, alpha);
          } else {
            FAlphaRender(FBmp.get(), dropDownPart, FColorDown, alpha);
            FAlphaRender(FBmp.get(), mainPart, FColor, alpha);
          }
        } else {
          FAlphaRender(FBmp.get(), body, pressed ? FColorDown : FColor, alpha);
        }
      }
      DrawFramePass(frameColor);
      if (!FSingleBorder) DrawInnerRing(frameColor);
      if (FDuoStyle) DrawLine(FBmp->Canvas(), {W - P - 1, 1}, {W - P - 1, H - 1});
      if (pressed) DrawPressedEdge(frameColor);
    }

    if (FDuoStyle) {
      DrawArrowGlow(pressed && FPart.IsHot(TButtonPart::DropDown));
      DrawGlyphAndText(pressed && FPart.IsHot(TButtonPart::Main), false);
    } else {
      DrawGlyphAndText(pressed, FArrow);
    }
  }

  host::BitBlt(Canvas().Handle(), 0, 0, FBmp->Width(), FBmp->Height(), FBmp->Canvas().Handle(), 0, 0,
               host::SRCCOPY);
}

void TluGlassButton::DrawFramePass(gfx::TColor& frameColor) {
  host::TBitmap& bmp = *FBmp;
  host::TCanvas& canvas = bmp.Canvas();
  const int W = bmp.Width();
  const int H = bmp.Height();
  frameColor = AdaptiveFrameColor(canvas.Pixels(0, 0), canvas.Pixels(W - 1, 0), canvas.Pixels(W - 1, H - 1),
                                  canvas.Pixels(0, H - 1), FColorFrame);

  const auto alpha = static_cast<std::uint8_t>(FGloss & 0xFF);
  const gfx::TRect body{1, 1, W - 1, H - 1};
  if (FPart.IsHot(TButtonPart::None)) FAlphaRender(&bmp, body, FColor, alpha);
  if (Focused()) {
    if (FAltFocus)
      FAlphaRender(&bmp, body, FColorFocused, alpha);
    else
      DrawFocusLight(&bmp, 255, FColorFocused, FLightHeight);
  }

  const gfx::TColor fc = frameColor;
  canvas.Pen().SetColor(fc);
  DrawLine(canvas, {2, 0}, {W - 2, 0});
  BlendPixel(bmp, 1, 1, fc, 25);
  DrawLine(canvas, {2, H - 1}, {W - 2, H - 1});
  BlendPixel(bmp, W - 2, 1, fc, 25);
  DrawLine(canvas, {0, 2}, {0, H - 2});
  BlendPixel(bmp, 1, H - 2, fc, 25);
  DrawLine(canvas, {W - 1, 2}, {W - 1, H - 2});
  BlendPixel(bmp, W - 2, H - 2, fc, 25);
  const std::array<gfx::TPoint, 8> cornerNeighbours{{
      {0, 1}, {1, 0}, {W - 1, 1}, {W - 2, 0}, {0, H - 2}, {1, H - 1}, {W - 1, H - 2}, {W - 2, H - 1}}};
  for (const gfx::TPoint& p : cornerNeighbours) BlendPixel(bmp, p.X, p.Y, fc, 33);
}

void TluGlassButton::DrawInnerRing(gfx::TColor frameColor) {
  host::TCanvas& canvas = FBmp->Canvas();
  const int W = FBmp->Width();
  const int H = FBmp->Height();
  canvas.Pen().SetColor(InnerRingColor(frameColor));
  const std::array<gfx::TPoint, 9> ring{{{1, 2}, {2, 1}, {W - 3, 1}, {W - 2, 2}, {W - 2, H - 3}, {W - 3, H - 2},
                                         {2, H - 2}, {1, H - 3}, {1, 2}}};
  canvas.Polyline(ring);
}

void TluGlassButton::DrawPressedEdge(gfx::TColor frameColor) {
  host::TBitmap& bmp = *FBmp;
  host::TCanvas& canvas = bmp.Canvas();
  const int W = bmp.Width();
  const int H = bmp.Height();
  // The separator's column and the drop-down part's first one.
  const int P = ArrowMetrics(DeviceScale()).PartWidth;
  const int S = W - P - 1, D = W - P;
  const TPressedEdgeColors colors = PressedEdgeColors(frameColor);
  const auto polyline = [&canvas](gfx::TColor color, std::span<const gfx::TPoint> points) {
    canvas.Pen().SetColor(color);
    canvas.Polyline(points);
  };
  const auto dots = [&bmp, &colors](std::span<const gfx::TPoint> points) {
    for (const gfx::TPoint& p : points)
      if (p.X >= 0 && p.Y >= 0 && p.X < bmp.Width() && p.Y < bmp.Height()) bmp.Canvas().SetPixels(p.X, p.Y, colors.Dot);
  };

  if (!FDuoStyle) {
    if (FFlatDown) {
      const std::array<gfx::TPoint, 9> outline{{{2, H - 2}, {1, H - 3}, {1, 2}, {2, 1}, {W - 3, 1}, {W - 2, 2},
                                                {W - 2, H - 3}, {W - 3, H - 2}, {2, H - 2}}};
      polyline(colors.Outline, outline);
      dots(std::array<gfx::TPoint, 4>{{{2, 2}, {2, H - 3}, {W - 3, 2}, {W - 3, H - 3}}});
    } else {
      polyline(colors.Dark, std::array<gfx::TPoint, 5>{{{2, H - 2}, {1, H - 3}, {1, 2}, {2, 1}, {W - 2, 1}}});
      polyline(colors.Light, std::array<gfx::TPoint, 4>{{{W - 2, 2}, {W - 2, H - 3}, {W - 3, H - 2}, {2, H - 2}}});
    }
  } else if (FPart.IsHot(TButtonPart::Main)) {
    if (FFlatDown) {
      const std::array<gfx::TPoint, 9> outline{{{2, H - 2}, {1, H - 3}, {1, 2}, {2, 1}, {S - 1, 1}, {S - 1, 2},
                                                {S - 1, H - 3}, {S - 1, H - 2}, {2, H - 2}}};
      polyline(colors.Outline, outline);
      dots(std::array<gfx::TPoint, 2>{{{2, 2}, {2, H - 3}}});
    } else {
      polyline(colors.Dark, std::array<gfx::TPoint, 5>{{{2, H - 2}, {1, H - 3}, {1, 2}, {2, 1}, {S, 1}}});
      polyline(colors.Light,
               std::array<gfx::TPoint, 4>{{{S - 1, 2}, {S - 1, H - 3}, {S - 1, H - 2}, {2, H - 2}}});
    }
  } else {
    if (FFlatDown) {
      const std::array<gfx::TPoint, 7> outline{{{D, H - 2}, {D, 1}, {W - 3, 1}, {W - 2, 2}, {W - 2, H - 3},
                                                {W - 3, H - 2}, {D, H - 2}}};
      polyline(colors.Outline, outline);
      dots(std::array<gfx::TPoint, 2>{{{W - 3, 2}, {W - 3, H - 3}}});
    } else {
      polyline(colors.Dark, std::array<gfx::TPoint, 3>{{{D, H - 2}, {D, 1}, {W - 2, 1}}});
      polyline(colors.Light,
               std::array<gfx::TPoint, 4>{{{W - 2, 2}, {W - 2, H - 3}, {W - 3, H - 2}, {D, H - 2}}});
    }
  }
}

void TluGlassButton::CalcLayout() {
  TGlassLayoutInput input;
  input.Width = Width();
  input.Height = Height();
  input.HasGlyph = FImageIndex != -1 && FImages != nullptr;
  const gfx::TScale scale = DeviceScale();
  if (FImages != nullptr) {
    const gfx::TPoint size = FImages->ImageSize(scale);
    input.ImageWidth = size.X;
    input.ImageHeight = size.Y;
  }
  input.GlyphPos = FGlyphPos;
  input.ImageOffset = FImageOffset;
  input.ImageSpacing = FImageSpacing;
  input.Arrow = FArrow;
  input.DuoStyle = FDuoStyle;
  input.ArrowPart = ArrowMetrics(scale);

  TGlassLayout layout{FArrowX, FArrowY, FGlyphX, FGlyphY, FTextRect};
  CalcGlassLayout(input, layout);
  FArrowX = layout.ArrowX;
  FArrowY = layout.ArrowY;
  FGlyphX = layout.GlyphX;
  FGlyphY = layout.GlyphY;
  FTextRect = layout.TextRect;
}

gfx::TScale TluGlassButton::DeviceScale() const {
  const host::IFormSite* form = FormSite();
  return form != nullptr ? form->DeviceScale() : gfx::TScale{};
}

void TluGlassButton::DrawParentImage(host::TCanvas& canvas) {
  host::DrawParentImage(*this, canvas);
}

void TluGlassButton::RenderAlpha(host::TBitmap* ABitmap, gfx::TRect ARect, gfx::TColor AColor, std::uint8_t Alpha) {
  if (ABitmap == nullptr) return;
  RenderAlphaRows(ABitmap->Rows(), ARect, AColor, Alpha, FGlossy);
}

void TluGlassButton::RenderAltAlpha(host::TBitmap* ABitmap, gfx::TRect ARect, gfx::TColor AColor,
                                    std::uint8_t Alpha) {
  if (ABitmap == nullptr) return;
  RenderAltAlphaRows(ABitmap->Rows(), ARect, AColor, Alpha, FGlossy);
}

}  // namespace lu
