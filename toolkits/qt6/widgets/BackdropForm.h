// A form whose background is whatever Qt drew beneath the widget that shows it: the widget
// hands in those pixels before each paint, the form erases with them, and its translucent
// controls capture them as they capture any parent.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include "host/drawing/Bitmap.h"
#include "host/window/Forms.h"

namespace GlassQt::detail {

class TBackdropForm : public host::TForm {
 public:
  using host::TForm::TForm;

  // Takes part of the backdrop (device pixels, placed at origin in the form's client area);
  // when it differs from what the form held, the form and its controls paint again. True
  // then.
  bool SetBackdrop(const QImage& part, QPoint origin) { return SetBackdrop(part, part.rect(), origin); }
  // The same with the part source of image.
  bool SetBackdrop(const QImage& image, const QRect& source, QPoint origin);

  void WndProc(host::TMessage& message) override;

 private:
  host::TBitmap Backdrop_;
  bool HasBackdrop_ = false;
};

}  // namespace GlassQt::detail
