// Test access to the glass button's private state, and a button that tells renders through
// its paint entry (requested repaints) from renders its input handlers run at once.
#pragma once

#include "controls/glassbutton/GlassButtonLook.h"
#include "controls/glassbutton/luGlassButton.h"

namespace lu {

struct TluGlassButtonStateAccess {
  // The hot part as an index: -1 none, 0 main, 1 drop-down.
  static int BtnIdx(const TluGlassButton& b) {
    return b.FPart.IsHot(TButtonPart::None) ? -1 : b.FPart.IsHot(TButtonPart::Main) ? 0 : 1;
  }
  static bool ButtonDown(const TluGlassButton& b) { return b.FPart.Held(); }
  static bool Popup(const TluGlassButton& b) { return b.FPart.MenuShown(); }
  static bool MClick(const TluGlassButton& b) { return b.FPart.ClickedSincePress(); }
  static bool InBtn(const TluGlassButton& b) { return b.FPart.PointerInside(); }
  static bool InCreate(const TluGlassButton& b) { return b.FInCreate; }
  static TClickStyle ClickStyle(const TluGlassButton& b) { return b.FClickStyle; }
  static int RenderCount(const TluGlassButton& b) { return b.FRenderCount; }
  static int Gloss(const TluGlassButton& b) { return b.FGloss; }
  static int BlurLevel(const TluGlassButton& b) { return b.FBlurLevel; }
  static gfx::TRGB24 GlowColor(const TluGlassButton& b) { return b.FRender->ShadowColor; }
  static gfx::TRect TextRect(const TluGlassButton& b) { return b.FRender->Cache.Layout.TextRect; }
  static bool HasBitmap(const TluGlassButton& b) { return b.FBmp != nullptr; }
  // The off-screen bitmap as the last render left it.
  static host::TBitmap& Bitmap(const TluGlassButton& b) { return *b.FBmp; }
  static bool HasChangeLink(const TluGlassButton& b) { return b.FImageChangeLink != nullptr; }
  static bool RendersWith(TluGlassButton& b, void (TluGlassButton::*renderer)(host::TBitmap*, gfx::TRect,
                                                                              gfx::TColor, std::uint8_t)) {
    return b.FAlphaRender == TAlphaRender::Bind(&b, renderer);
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
