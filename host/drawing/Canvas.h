// A drawing surface with pen, brush and font, on top of a device context.
// Implemented in Canvas.cpp and CanvasText.cpp (the text calls).
#pragma once

#include <span>
#include <string_view>

#include "graphics/Geometry.h"
#include "host/drawing/GraphicsObjects.h"
#include "host/gdi/DeviceContext.h"

namespace host {

class TGraphic;

class TCanvas : public TObject {
 public:
  TCanvas();
  ~TCanvas() override = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The device context; a canvas that has none asks CreateHandle for one.
  HDC Handle();
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return Handle_ != nullptr; }
  // The context held now, without asking for one.
  HDC CurrentHandle() const { return Handle_; }

  TPen& Pen() { return Pen_; }
  TBrush& Brush() { return Brush_; }
  TFont& Font() { return Font_; }

  gfx::TColor Pixels(int x, int y);
  void SetPixels(int x, int y, gfx::TColor color);
  // The current position of the device context (the last one set while it had none).
  gfx::TPoint PenPos() const { return Handle_ ? Handle_->Current().Position : PenPos_; }
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Polyline(std::span<const gfx::TPoint> points);
  // Fills with the brush; a clear brush fills nothing.
  void FillRect(const gfx::TRect& rect);
  void Draw(int x, int y, const TGraphic& graphic);
  void StretchDraw(const gfx::TRect& rect, const TGraphic& graphic);
  void TextOut(int x, int y, std::string_view text);
  void TextRect(const gfx::TRect& rect, int x, int y, std::string_view text);
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);

  void Lock() { ++LockCount_; }
  void Unlock() {
    if (LockCount_ > 0) --LockCount_;
  }
  int LockCount() const { return LockCount_; }

 protected:
  virtual void CreateHandle() {}
  // Pushes pen, brush, font and text colour into the context before it draws.
  void RequireState();

 private:
  HDC Handle_ = nullptr;
  TPen Pen_;
  TBrush Brush_;
  TFont Font_;
  gfx::TPoint PenPos_;
  int LockCount_ = 0;
};

}  // namespace host
