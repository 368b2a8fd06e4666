// Test access to the glass button's private state, and a button that tells renders through
// its paint entry (requested repaints) from renders its input handlers run at once.
#pragma once

#include "controls/glassbutton/GlassButtonLook.h"
#include "controls/glassbutton/luGlassButton.h"

namespace lu {

struct TluGlassButtonStateAccess {
  // The hot part as an index: -1 none, 0 main, 1 drop-down.
  static int BtnIdx(const TluGlassButton& b) {
    return b.Part_.IsHot(TButtonPart::None) ? -1 : b.Part_.IsHot(TButtonPart::Main) ? 0 : 1;
  }
  static bool ButtonDown(const TluGlassButton& b) { return b.Part_.Held(); }
  static bool Popup(const TluGlassButton& b) { return b.Part_.MenuShown(); }
  static bool MClick(const TluGlassButton& b) { return b.Part_.ClickedSincePress(); }
  static bool InBtn(const TluGlassButton& b) { return b.Part_.PointerInside(); }
  static bool InCreate(const TluGlassButton& b) { return b.InCreate_; }
  static TClickStyle ClickStyle(const TluGlassButton& b) { return b.ClickStyle_; }
  static int RenderCount(const TluGlassButton& b) { return b.RenderCount_; }
  static int Gloss(const TluGlassButton& b) { return b.Gloss_; }
  static int BlurLevel(const TluGlassButton& b) { return b.BlurLevel_; }
  static gfx::TRGB24 GlowColor(const TluGlassButton& b) { return b.Render_->ShadowColor; }
  static gfx::TRect TextRect(const TluGlassButton& b) { return b.Render_->Cache.Layout.TextRect; }
  static bool HasBitmap(const TluGlassButton& b) { return b.Bmp_ != nullptr; }
  // The off-screen bitmap as the last render left it.
  static host::TBitmap& Bitmap(const TluGlassButton& b) { return *b.Bmp_; }
  static bool HasChangeLink(const TluGlassButton& b) { return b.ImageChangeLink_ != nullptr; }
  static bool RendersWith(TluGlassButton& b, void (TluGlassButton::*renderer)(host::TBitmap*, gfx::TRect,
                                                                              gfx::TColor, std::uint8_t)) {
    return b.AlphaRender_ == TAlphaRender::Bind(&b, renderer);
  }
};

namespace testing {

class TProbedGlassButton : public TluGlassButton {
 public:
  using TluGlassButton::TluGlassButton;

  // Renders that ran through the paint entry, i.e. answered a repaint request.
  int PaintCycles = 0;
  // Renders that input handlers ran at once.
  int DirectRenders() const { return TluGlassButtonStateAccess::RenderCount(*this) - PaintCycles; }

 protected:
  void PaintWindow(host::HDC dc) override {
    ++PaintCycles;
    TluGlassButton::PaintWindow(dc);
  }
};

}  // namespace testing
}  // namespace lu
