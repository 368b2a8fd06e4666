#include "controls/vistapanel/luVistaPanel.h"

#include <algorithm>

#include "host/core/Messages.h"
#include "host/drawing/PaintScopes.h"

namespace lu {

TluVistaPanel::TluVistaPanel(host::TComponent* owner)
    : TCustomControl(owner), Picture_(std::make_unique<host::TPicture>()) {
  // The panel holds child controls and paints every pixel of its client area itself.
  ControlStyle() =
      ControlStyle() + host::TControlStyle{host::TControlStyleFlag::csAcceptsControls,
                                           host::TControlStyleFlag::csOpaque, host::TControlStyleFlag::csReplicatable,
                                           host::TControlStyleFlag::csNeedsBorderPaint};
  BorderStyle_ = host::TBorderStyle::bsNone;
  Color1_ = gfx::clWhite;
  Color2_ = gfx::clSilver;
  Color3_ = gfx::clYellow;
  Color4_ = gfx::clTeal;
  ColorBorder_ = gfx::clGreen;
  Center_ = false;
  Frames_ = {};
  Opacity_ = 255;
  Style_ = TvgStyle::vgVista;
}

TluVistaPanel::~TluVistaPanel() { Picture_.reset(); }

host::TAccessibleDescription TluVistaPanel::Describe() const {
  host::TAccessibleDescription d = host::TCustomControl::Describe();
  d.Role = host::TAccessibleRole::Panel;
  d.Name.clear();
  return d;
}

void TluVistaPanel::SetBorderStyle(TBorderStyle value) {
  if (value == BorderStyle_) return;
  BorderStyle_ = value;
  RecreateWnd();
}

void TluVistaPanel::SetCenter(bool value) { StoreAndRepaint(Center_, value); }

void TluVistaPanel::SetColor1(gfx::TColor value) { StoreAndRepaint(Color1_, value); }

void TluVistaPanel::SetColor2(gfx::TColor value) { StoreAndRepaint(Color2_, value); }

void TluVistaPanel::SetColor3(gfx::TColor value) { StoreAndRepaint(Color3_, value); }

void TluVistaPanel::SetColor4(gfx::TColor value) { StoreAndRepaint(Color4_, value); }

void TluVistaPanel::SetColorFrame(gfx::TColor value) { StoreAndRepaint(ColorBorder_, value); }

void TluVistaPanel::SetFrames(TFrameOptions value) { StoreAndRepaint(Frames_, value); }

void TluVistaPanel::SetOpacity(int value) {
  StoreAndRepaint(Opacity_, static_cast<std::uint8_t>(std::clamp(value, 0, kMaxOpacity)));
}

void TluVistaPanel::SetPicture(const host::TPicture& value) {
  Picture_->Assign(value);
  // Only the picture style shows the picture.
  if (Style_ == TvgStyle::vgImage) Invalidate();
}

void TluVistaPanel::SetStyle(TvgStyle value) { StoreAndRepaint(Style_, value); }

void TluVistaPanel::CreateParams(host::TCreateParams& params) {
  TCustomControl::CreateParams(params);
  if (BorderStyle_ != host::TBorderStyle::bsSingle) return;
  params.Style |= host::WS_BORDER;
  // With 3-D looks the single border becomes a sunken client edge.
  if (host::NewStyleControls() && Ctl3D()) {
    params.Style &= ~host::WS_BORDER;
    params.ExStyle |= host::WS_EX_CLIENTEDGE;
  }
}

void TluVistaPanel::WndProc(host::TMessage& message) {
  switch (message.Msg) {
    case host::WM_ERASEBKGND:
      // The paint covers the whole client area; erasing first would only flicker.
      message.Result = 1;
      return;
    case host::WM_WINDOWPOSCHANGED:
      Invalidate();
      TWinControl::DefaultHandler(message);
      if (!ComponentState().Contains(host::TComponentStateFlag::csLoading)) {
        Resize();
        // A handler assigned to the published OnResize runs when the size really changed.
        if (message.WParam & host::SWP_SIZECHANGED) OnResize(this);
      }
      return;
    case host::CM_CTL3DCHANGED:
      if (host::NewStyleControls() && BorderStyle_ == host::TBorderStyle::bsSingle) RecreateWnd();
      TCustomControl::WndProc(message);
      return;
    case host::CM_CONTROLQUERY:
      message.Result = 1;
      return;
    default:
      TCustomControl::WndProc(message);
  }
}

void TluVistaPanel::PaintWindow(host::HDC dc) {
  const host::TCanvasBinding binding(Canvas(), dc);
  PaintPanel();
}

// A new size or place needs a full repaint; OnResize is not raised.
void TluVistaPanel::Resize() { Invalidate(); }

}  // namespace lu
