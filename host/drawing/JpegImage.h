// A JPEG picture: the compressed data as stored, decoded once into a 24-bit bitmap.
#pragma once

#include <cstdint>
#include <vector>

#include "host/drawing/Bitmap.h"
#include "host/drawing/Graphic.h"

namespace host {

class TJPEGImage : public TGraphic {
 public:
  int Width() const override { return Decoded_.Width(); }
  int Height() const override { return Decoded_.Height(); }
  void Draw(TCanvas& canvas, const gfx::TRect& rect) const override { Decoded_.Draw(canvas, rect); }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }
  std::string_view ClassName() const override { return "TJPEGImage"; }
  void LoadFromBytes(std::span<const std::uint8_t> data) override;
  std::vector<std::uint8_t> SaveToBytes() const override { return Data_; }

 private:
  std::vector<std::uint8_t> Data_;
  TBitmap Decoded_;
};

}  // namespace host
