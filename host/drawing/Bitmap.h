// 24-bit bitmaps: rows bottom-up in memory (negative stride), new pixels white.
#pragma once

#include "graphics/PixelRows.h"
#include "host/drawing/Canvas.h"
#include "host/drawing/Graphic.h"
#include "host/gdi/DeviceContext.h"
#include "host/gdi/Surface.h"

namespace host {

class TBitmap : public TGraphic {
 public:
  TBitmap();
  TBitmap(int width, int height);
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);
  ~TBitmap() override;

  int Width() const override { return Surface_.Width(); }
  int Height() const override { return Surface_.Height(); }
  // Keeps the pixels that still fit; the rest is white. The same size changes nothing.
  void SetWidth(int width) { SetSize(width, Height()); }
  void SetHeight(int height) { SetSize(Width(), height); }
  void SetSize(int width, int height);
  // Becomes all white at the size, reusing the pixel storage when it is large enough.
  void Reset(int width, int height) { Surface_.Resize(width, height); }
  // Takes the size with whatever pixels the storage held: for a caller that writes every
  // pixel before it reads any.
  void SetSizeForOverwrite(int width, int height) { Surface_.ResizeForOverwrite(width, height); }

  bool Monochrome() const { return Surface_.Monochrome(); }
  void SetMonochrome(bool monochrome) { Surface_.SetMonochrome(monochrome); }

  gfx::TPixelRows Rows() { return Surface_.Rows(); }
  HDC Handle() const { return &Context_; }
  gfx::TRGB24* ScanLine(int y) { return Surface_.Rows().Row(y); }
  TCanvas& Canvas() { return Canvas_; }

  void Draw(TCanvas& canvas, const gfx::TRect& rect) const override;
  std::unique_ptr<TGraphic> Clone() const override;
  std::string_view ClassName() const override { return "TBitmap"; }
  // Stored as a PNG image.
  void LoadFromBytes(std::span<const std::uint8_t> data) override;
  std::vector<std::uint8_t> SaveToBytes() const override;

 private:
  class TBitmapCanvas : public TCanvas {
   public:
    explicit TBitmapCanvas(TBitmap& owner) : Owner_(owner) {}

   protected:
    void CreateHandle() override;

   private:
    TBitmap& Owner_;
  };

  TSurface Surface_{true};
  mutable TDeviceContext Context_{&Surface_};
  TBitmapCanvas Canvas_{*this};
};

}  // namespace host
