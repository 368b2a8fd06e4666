#include "widgets/qt/BackdropForm.h"

#include <QImage>

#include <algorithm>

namespace GlassQt::detail {

bool TBackdropForm::SetBackdrop(const QImage& part, QPoint origin) {
  if (Backdrop_.Width() != ClientWidth() || Backdrop_.Height() != ClientHeight())
    Backdrop_.SetSize(ClientWidth(), ClientHeight());
  const QImage pixels = part.convertToFormat(QImage::Format_RGB32);
  const int width = std::min(pixels.width(), Backdrop_.Width() - origin.x());
  const int height = std::min(pixels.height(), Backdrop_.Height() - origin.y());
  bool changed = !HasBackdrop_;
  for (int y = 0; y < height; ++y) {
    if (origin.y() + y < 0) continue;
    const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    gfx::TRGB24* to = Backdrop_.ScanLine(origin.y() + y);
    for (int x = std::max(0, -origin.x()); x < width; ++x) {
      const gfx::TRGB24 pixel{static_cast<std::uint8_t>(qBlue(from[x])), static_cast<std::uint8_t>(qGreen(from[x])),
                              static_cast<std::uint8_t>(qRed(from[x]))};
      gfx::TRGB24& target = to[origin.x() + x];
      if (target == pixel) continue;
      target = pixel;
      changed = true;
    }
  }
  HasBackdrop_ = true;
  if (changed) {
    Invalidate();
    InvalidateControls();
  }
  return changed;
}

void TBackdropForm::WndProc(host::TMessage& message) {
  if (message.Msg == host::WM_ERASEBKGND && HasBackdrop_) {
    const auto dc = reinterpret_cast<host::HDC>(message.WParam);
    host::BitBlt(dc, 0, 0, Backdrop_.Width(), Backdrop_.Height(), Backdrop_.Handle(), 0, 0, host::SRCCOPY);
    message.Result = 1;
    return;
  }
  host::TForm::WndProc(message);
}

}  // namespace GlassQt::detail
