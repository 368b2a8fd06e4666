// A form whose background is what the toolkit drew beneath the widget that shows it: the
// widget hands in those pixels before it draws, the form erases with them, and its
// translucent controls capture them as they capture any parent.
#pragma once

#include <functional>

#include "graphics/Geometry.h"
#include "graphics/PixelRows.h"
#include "graphics/Region.h"
#include "host/drawing/Bitmap.h"
#include "host/window/Forms.h"

namespace glass::hosting {

class TBackdropForm : public host::TForm {
 public:
  using host::TForm::TForm;

  // Takes the part source of image (device pixels) as the backdrop at origin of the client
  // area; where it differs from what the form held, the form and its controls paint again.
  // True then.
  bool SetBackdrop(const gfx::TPixelRows& image, const gfx::TRect& source, gfx::TPoint origin);

  void WndProc(host::TMessage& message) override;

  // Whether accelerator underlines show now, when the toolkit decides it for this form (its
  // window's own mnemonic visibility); unset, the form decides as any other.
  std::function<bool()> AcceleratorsShown;
  bool AcceleratorsVisible() const override {
    return AcceleratorsShown ? AcceleratorsShown() : host::TForm::AcceleratorsVisible();
  }

 private:
  host::TBitmap Backdrop_;
  // The part of the client area a backdrop was handed in for; elsewhere the form's colour shows.
  gfx::TRegion Held_;
};

}  // namespace glass::hosting
