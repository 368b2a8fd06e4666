/*
 * Passes drawing calls on to a device context that is obtained through CreateHandle when first
 * needed. Pen, brush and font are kept here as descriptions, and RequireState selects them into
 * the context just before a line or text is drawn.
 */
#include "host/drawing/Canvas.h"

#include "host/drawing/Graphic.h"

namespace host {

TCanvas::TCanvas() { Font_.SetColor(gfx::clBlack); }

HDC TCanvas::Handle() {
  // If CreateHandle sets nothing, the result is null and the next call asks again.
  if (Handle_ == nullptr) CreateHandle();
  return Handle_;
}

void TCanvas::SetHandle(HDC dc) { Handle_ = dc; }

void TCanvas::RequireState() {
  HDC dc = Handle();
  if (dc == nullptr) return;
  SelectPen(dc, Pen_.Desc());
  SelectBrush(dc, Brush_.Desc());
  SelectFont(dc, Font_.Desc());
  SetTextColor(dc, Font_.Color());
}

gfx::TColor TCanvas::Pixels(int x, int y) { return GetPixel(Handle(), x, y); }

void TCanvas::SetPixels(int x, int y, gfx::TColor color) { SetPixel(Handle(), x, y, color); }

void TCanvas::MoveTo(int x, int y) {
  MoveToEx(Handle(), x, y, nullptr);
  // Remembered here too, so that PenPos can still answer when the canvas holds no context.
  PenPos_ = gfx::TPoint{x, y};
}

void TCanvas::LineTo(int x, int y) {
  RequireState();
  // The qualifier is needed because the member of the same name hides the free function.
  host::LineTo(Handle(), x, y);
  PenPos_ = gfx::TPoint{x, y};
}

void TCanvas::Polyline(std::span<const gfx::TPoint> points) {
  RequireState();
  host::Polyline(Handle(), points.data(), static_cast<int>(points.size()));
}

void TCanvas::FillRect(const gfx::TRect& rect) {
  if (Brush_.Style() == TBrushStyle::bsClear) return;
  // The colour goes along as an argument, so no RequireState is needed.
  host::FillRect(Handle(), rect, Brush_.Color());
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
  if (graphic.Empty()) return;
  graphic.Draw(*this, gfx::Bounds(x, y, graphic.Width(), graphic.Height()));
}

void TCanvas::StretchDraw(const gfx::TRect& rect, const TGraphic& graphic) {
  if (graphic.Empty()) return;
  graphic.Draw(*this, rect);
}

}  // namespace host
