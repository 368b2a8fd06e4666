#include "toolkits/hosting/BackdropForm.h"

#include <algorithm>
#include <span>
#include <utility>

#include "host/core/Messages.h"
#include "host/gdi/DeviceContext.h"

namespace glass::hosting {

bool TBackdropForm::SetBackdrop(const gfx::TPixelRows& image, const gfx::TRect& source, gfx::TPoint origin) {
  if (Backdrop_.Width() != ClientWidth() || Backdrop_.Height() != ClientHeight()) {
    Backdrop_.SetSize(ClientWidth(), ClientHeight());
    Held_.Intersect(gfx::TRect{0, 0, Backdrop_.Width(), Backdrop_.Height()});
  }
  // The part of source that lands inside the backdrop and inside the image.
  const gfx::TRect bounds{0, 0, Backdrop_.Width(), Backdrop_.Height()};
  gfx::TRect target = gfx::Intersect(gfx::TRect{origin.X, origin.Y, origin.X + source.Width(), origin.Y + source.Height()}, bounds);
  const int dx = source.Left - origin.X, dy = source.Top - origin.Y;
  target = gfx::Intersect(target, gfx::TRect{-dx, -dy, image.Width - dx, image.Height - dy});
  bool changed = false;
  if (!target.IsEmpty()) {
    // Mostly the backdrop is held over the whole client area already: no region work then.
    const std::span<const gfx::TRect> rects = Held_.Rects();
    const bool alreadyHeld = rects.size() == 1 && gfx::Intersect(rects[0], target) == target;
    if (!alreadyHeld) {
      gfx::TRegion held = Held_;
      held.Union(target);
      changed = !held.SameArea(Held_);
      Held_ = std::move(held);
    }
    for (int y = target.Top; y < target.Bottom; ++y) {
      const gfx::TRGB24* from = image.Row(y + dy) + target.Left + dx;
      gfx::TRGB24* to = Backdrop_.ScanLine(y) + target.Left;
      const int count = target.Width();
      if (!changed && std::equal(from, from + count, to)) continue;
      changed = true;
      std::copy(from, from + count, to);
    }
  }
  if (changed) {
    Invalidate();
    InvalidateControls();
  }
  return changed;
}

void TBackdropForm::WndProc(host::TMessage& message) {
  if (message.Msg == host::WM_ERASEBKGND && !Held_.IsEmpty()) {
    const auto dc = reinterpret_cast<host::HDC>(message.WParam);
    const gfx::TRect client = ClientRect();
    // Where no backdrop was handed in yet (a size not yet taken in) the form's colour shows.
    if (!Held_.SameArea(gfx::TRegion(client))) host::FillRect(dc, client, Color());
    for (const gfx::TRect& rect : Held_.Rects())
      host::BitBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), Backdrop_.Handle(), rect.Left, rect.Top,
                   host::SRCCOPY);
    message.Result = 1;
    return;
  }
  host::TForm::WndProc(message);
}

}  // namespace glass::hosting
