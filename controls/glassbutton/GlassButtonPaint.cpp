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
  Bmp_->Canvas().Font().Assign(Font());
  PaintButton();
}

void TluGlassButton::PaintButton() {
  if (InCreate_) return;
  ++RenderCount_;
  TGlassButtonRender& render = *Render_;
  TGlassButtonLook& look = render.Look;
  DescribeLook(look);
  const TFadeStep fade = PlanFade();
  if (fade == TFadeStep::None) render.Fade.Stop();
  // The window table may hold the bitmap as the window's kept pixels: it takes them back first.
  host::IControlServices* services = Services();
  if (services != nullptr && HandleAllocated()) services->ReclaimKeptPixels(ExistingHandle());
  Bmp_->SetWidth(ClientWidth());
  Bmp_->SetHeight(ClientHeight());
  Bmp_->Canvas().Brush().SetStyle(host::TBrushStyle::bsClear);
  DrawParentImage(Bmp_->Canvas());
  ExtendParentImageToCorners(*Bmp_, *this);
  if (fade == TFadeStep::None) {
    PaintGlassButtonLook(look, *Bmp_, render.Cache, AlphaRender_);
  } else {
    // A frame paints the look again only when what lies beneath it changed.
    const gfx::TPixelRows rows = Bmp_->Rows();
    if (fade == TFadeStep::Start || !render.Fade.SameBeneath(rows)) {
      render.Fade.KeepBeneath(rows);
      PaintGlassButtonLook(look, *Bmp_, render.Cache, AlphaRender_);
      render.Fade.KeepTarget(rows);
    }
    render.Fade.ShowFrame(Services()->NowMs(), rows);
  }
  NoteShownLook();
  host::BitBlt(Canvas().Handle(), 0, 0, Bmp_->Width(), Bmp_->Height(), Bmp_->Canvas().Handle(), 0, 0,
               host::SRCCOPY);
  // The bitmap holds all the paint leaves on the screen: it serves as the kept pixels.
  if (services != nullptr) services->LendKeptPixels(Canvas().Handle(), Bmp_->Rows());
}

void TluGlassButton::DescribeLook(TGlassButtonLook& look) const {
  look.Width = Width();
  look.Height = Height();
  look.Scale = DeviceScale();

  look.HotPart = Part_.Hot();
  look.Held = Part_.Held();
  look.Focused = Focused();
  look.Designing = ComponentState().Contains(host::TComponentStateFlag::csDesigning);
  look.Enabled = Enabled();
  look.Down = Part_.Down();

  look.Flat = Flat_;
  look.FlatDown = FlatDown_;
  look.Arrow = Arrow_;
  look.DuoStyle = DuoStyle_;
  look.SingleBorder = SingleBorder_;

  look.FillAlpha = static_cast<std::uint8_t>(Gloss_ & 0xFF);
  look.Glossy = Glossy_;
  look.AltRender = AltRender_;
  look.AltFocus = AltFocus_;
  look.LightHeight = LightHeight_;

  look.Color = Color_;
  look.ColorDown = ColorDown_;
  look.ColorFocused = ColorFocused_;
  look.ColorFrame = ColorFrame_;
  look.ColorDisabled = DisabledColor_;
  look.FontColor = Font().Color();
  look.ShadowColor = Render_->ShadowColor;

  look.Images = Images_;
  look.ImageIndex = ImageIndex_;
  look.ImagesVersion = ImagesVersion_;
  look.GlyphPos = GlyphPos_;
  look.ImageOffset = ImageOffset_;
  look.ImageSpacing = ImageSpacing_;
  look.Caption = Caption();
  look.Font = Font().Desc();  // assigned in place: the name keeps its storage
  look.ShowAccelerators = ShowsAccelerators();
  look.Mirrored = RightToLeft_;
  look.TextAlign = RightToLeft_ && TextAlign_ != TTextAlign::taCenter
                       ? (TextAlign_ == TTextAlign::taLeft ? TTextAlign::taRight : TTextAlign::taLeft)
                       : TextAlign_;
  look.ShadowStyle = ShadowStyle_;
  look.BlurLevel = BlurLevel_;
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
  RenderAlphaRows(ABitmap->Rows(), ARect, AColor, Alpha, Glossy_);
}

void TluGlassButton::RenderAltAlpha(host::TBitmap* ABitmap, gfx::TRect ARect, gfx::TColor AColor,
                                    std::uint8_t Alpha) {
  if (ABitmap == nullptr) return;
  RenderAltAlphaRows(ABitmap->Rows(), ARect, AColor, Alpha, Glossy_);
}

}  // namespace lu
