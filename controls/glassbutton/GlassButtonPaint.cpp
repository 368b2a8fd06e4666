// The glass button's render: it describes its look, captures its parent into its bitmap,
// paints the look over it (GlassLookPaint.cpp) and copies the bitmap to the window.
#include <array>
#include <cstdint>
#include <utility>

#include "controls/glass/GlassFills.h"
#include "controls/glassbutton/GlassButtonLook.h"
#include "controls/glassbutton/luGlassButton.h"
#include "host/drawing/PaintScopes.h"
#include "host/window/ParentImage.h"

namespace lu {
namespace {

// The corners of a button's bitmap that lie beyond its parent's client area (all of them
// without a parent), as a render found them. The parent image does not reach them and the
// frame colour samples them, while drawing such as the focus light mixes into them: put back
// after the render, they hold the same pixels for the next render, which then paints the
// same state alike.
class TCornersBeyondParent {
 public:
  TCornersBeyondParent(host::TBitmap& bitmap, const host::TControl& button) : Bitmap_(bitmap) {
    const int w = bitmap.Width(), h = bitmap.Height();
    if (w <= 0 || h <= 0) return;
    const host::TWinControl* parent = button.Parent();
    const gfx::TRect parentArea =
        parent != nullptr ? gfx::Offset(parent->ClientRect(), -button.Left(), -button.Top()) : gfx::TRect{};
    for (const gfx::TPoint corner : {gfx::TPoint{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}})
      if (!gfx::PtInRect(parentArea, corner)) Kept_[Count_++] = {corner, bitmap.Canvas().Pixels(corner.X, corner.Y)};
  }
  ~TCornersBeyondParent() {
    for (int i = 0; i < Count_; ++i) Bitmap_.Canvas().SetPixels(Kept_[i].first.X, Kept_[i].first.Y, Kept_[i].second);
  }
  TCornersBeyondParent(const TCornersBeyondParent&) = delete;
  TCornersBeyondParent& operator=(const TCornersBeyondParent&) = delete;

 private:
  host::TBitmap& Bitmap_;
  std::array<std::pair<gfx::TPoint, gfx::TColor>, 4> Kept_{};
  int Count_ = 0;
};

}  // namespace

void TluGlassButton::PaintWindow(host::HDC dc) {
  const host::TCanvasBinding binding(Canvas(), dc);
  FBmp->Canvas().Font().Assign(Font());
  PaintButton();
}

void TluGlassButton::PaintButton() {
  if (FInCreate) return;
  ++FRenderCount;
  TGlassButtonLook& look = FRender->Look;
  DescribeLook(look);
  FBmp->SetWidth(ClientWidth());
  FBmp->SetHeight(ClientHeight());
  FBmp->Canvas().Brush().SetStyle(host::TBrushStyle::bsClear);
  const TCornersBeyondParent corners(*FBmp, *this);
  DrawParentImage(FBmp->Canvas());
  PaintGlassButtonLook(look, *FBmp, FRender->Cache, FAlphaRender);
  host::BitBlt(Canvas().Handle(), 0, 0, FBmp->Width(), FBmp->Height(), FBmp->Canvas().Handle(), 0, 0,
               host::SRCCOPY);
}

void TluGlassButton::DescribeLook(TGlassButtonLook& look) const {
  look.Width = Width();
  look.Height = Height();
  look.Scale = DeviceScale();

  look.HotPart = FPart.Hot();
  look.Held = FPart.Held();
  look.Focused = Focused();
  look.Designing = ComponentState().Contains(host::TComponentStateFlag::csDesigning);
  look.Enabled = Enabled();
  look.Down = FPart.Down();

  look.Flat = FFlat;
  look.FlatDown = FFlatDown;
  look.Arrow = FArrow;
  look.DuoStyle = FDuoStyle;
  look.SingleBorder = FSingleBorder;

  look.FillAlpha = static_cast<std::uint8_t>(FGloss & 0xFF);
  look.Glossy = FGlossy;
  look.AltRender = FAltRender;
  look.AltFocus = FAltFocus;
  look.LightHeight = FLightHeight;

  look.Color = FColor;
  look.ColorDown = FColorDown;
  look.ColorFocused = FColorFocused;
  look.ColorFrame = FColorFrame;
  look.ColorDisabled = FDisabledColor;
  look.FontColor = Font().Color();
  look.ShadowColor = FRender->ShadowColor;

  look.Images = FImages;
  look.ImageIndex = FImageIndex;
  look.ImagesVersion = FImagesVersion;
  look.GlyphPos = FGlyphPos;
  look.ImageOffset = FImageOffset;
  look.ImageSpacing = FImageSpacing;
  look.Caption = Caption();
  look.Font = Font().Desc();  // assigned in place: the name keeps its storage
  look.ShowAccelerators = ShowsAccelerators();
  look.TextAlign = FTextAlign;
  look.ShadowStyle = FShadowStyle;
  look.BlurLevel = FBlurLevel;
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
