/*
 * Keeps a copy of the pixels that lie behind a form and erases the form's background with them.
 * SetBackdrop updates the copy and asks for repainting only if something changed; WndProc then
 * answers the erase message from it. Until the first SetBackdrop the form erases as its base class
 * does.
 */
#include "toolkits/qt6/widgets/BackdropForm.h"

#include <QImage>

#include <algorithm>

namespace GlassQt::detail {

bool TBackdropForm::SetBackdrop(const QImage& image, const QRect& source, QPoint origin) {
  if (Backdrop_.Width() != ClientWidth() || Backdrop_.Height() != ClientHeight())
    Backdrop_.SetSize(ClientWidth(), ClientHeight());
  // The part of source that lands inside the backdrop.
  const QRect target = QRect(origin, source.size()).intersected(QRect(0, 0, Backdrop_.Width(), Backdrop_.Height()));
  // Moves the clipped target back into image coordinates. A source at (10, 10) of 50 by 50 with
  // origin (-5, 0) has target x 0 to 45, read from image x 15 on.
  const QRect from = target.translated(source.topLeft() - origin).intersected(image.rect());
  // The first backdrop always counts as a change, even if its pixels equal what the new bitmap
  // holds.
  bool changed = !HasBackdrop_;
  const QImage pixels = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < from.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(from.y() + y)) + from.x();
    gfx::TRGB24* to = Backdrop_.ScanLine(target.y() + y) + target.x();
    for (int x = 0; x < from.width(); ++x) {
      const gfx::TRGB24 pixel{static_cast<std::uint8_t>(qBlue(row[x])), static_cast<std::uint8_t>(qGreen(row[x])),
                              static_cast<std::uint8_t>(qRed(row[x]))};
      // Comparing pixel by pixel means an identical backdrop causes no repaint; invalidating
      // regardless would make each paint ask for the next.
      if (to[x] == pixel) continue;
      to[x] = pixel;
      changed = true;
    }
  }
  HasBackdrop_ = true;
  if (changed) {
    Invalidate();
    // The controls may have captured the old backdrop, so repainting the form alone would leave it
    // visible in them.
    InvalidateControls();
  }
  return changed;
}

void TBackdropForm::WndProc(host::TMessage& message) {
  if (message.Msg == host::WM_ERASEBKGND && HasBackdrop_) {
    const auto dc = reinterpret_cast<host::HDC>(message.WParam);
    host::BitBlt(dc, 0, 0, Backdrop_.Width(), Backdrop_.Height(), Backdrop_.Handle(), 0, 0, host::SRCCOPY);
    // A nonzero result says the background is erased; returning here keeps the base class from
    // filling over it.
    message.Result = 1;
    return;
  }
  host::TForm::WndProc(message);
}

}  // namespace GlassQt::detail
