// The glass button's render: it describes its look, captures its parent into its bitmap,
// paints the look over it (GlassLookPaint.cpp) and copies the bitmap to the window.
#include <algorithm>
#include <cstdint>

#include "controls/glass/GlassFills.h"
#include "controls/glassbutton/GlassButtonLook.h"
#include "controls/glassbutton/luGlassButton.h"
#include "host/drawing/PaintScopes.h"
#include "host/window/ParentImage.h"

namespace lu {
namespace {

// The frame colour samples the four corners of the bitmap. Where the button reaches past its
// parent's client area the parent's image does not cover a corner, and the bitmap would still
// hold whatever an earlier render left there; such a corner takes the nearest pixel the image
// covers instead, as if the parent's picture went on past its edge. A button cut by an edge
// thus gets the frame its parent's colours at that edge give it, however it got there, and a
// button inside its parent is not touched. Without any covered pixel (no parent, or none of
// the button over it) nothing of the bitmap shows and it is left alone.
void ExtendParentImageToCorners(host::TBitmap& bitmap, const host::TControl& button) {
  const host::TWinControl* parent = button.Parent();
  const gfx::TPixelRows rows = bitmap.Rows();
  if (parent == nullptr || rows.Empty()) return;
  const gfx::TRect covered = gfx::Intersect(gfx::Offset(parent->ClientRect(), -button.Left(), -button.Top()),
                                            gfx::TRect{0, 0, rows.Width, rows.Height});
  if (covered.IsEmpty()) return;
  for (const gfx::TPoint corner : {gfx::TPoint{0, 0}, {rows.Width - 1, 0}, {rows.Width - 1, rows.Height - 1},
                                   {0, rows.Height - 1}}) {
    const int x = std::clamp(corner.X, covered.Left, covered.Right - 1);
    const int y = std::clamp(corner.Y, covered.Top, covered.Bottom - 1);
    rows.Row(corner.Y)[corner.X] = rows.Row(y)[x];
  }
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
  TGlassButtonRender& render = *FRender;
  TGlassButtonLook& look = render.Look;
  DescribeLook(look);
  const TFadeStep fade = PlanFade();
  if (fade == TFadeStep::None) render.Fade.Stop();
  FBmp->SetWidth(ClientWidth());
  FBmp->SetHeight(ClientHeight());
  FBmp->Canvas().Brush().SetStyle(host::TBrushStyle::bsClear);
  DrawParentImage(FBmp->Canvas());
  ExtendParentImageToCorners(*FBmp, *this);
  if (fade == TFadeStep::None) {
    PaintGlassButtonLook(look, *FBmp, render.Cache, FAlphaRender);
  } else {
    // A frame paints the look again only when what lies beneath it changed.
    const gfx::TPixelRows rows = FBmp->Rows();
    if (fade == TFadeStep::Start || !render.Fade.SameBeneath(rows)) {
      render.Fade.KeepBeneath(rows);
      PaintGlassButtonLook(look, *FBmp, render.Cache, FAlphaRender);
      render.Fade.KeepTarget(rows);
    }
    render.Fade.ShowFrame(Services()->NowMs(), rows);
  }
  NoteShownLook();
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
