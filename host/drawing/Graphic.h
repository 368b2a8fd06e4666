// Graphics held by pictures: a size, a way to draw, and a stored form.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "graphics/Geometry.h"
#include "host/core/Events.h"

namespace host {

class TCanvas;

class TGraphic : public TObject {
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const { return Width() <= 0 || Height() <= 0; }
  // Draws the graphic scaled into rect (at natural size when rect has its size).
  virtual void Draw(TCanvas& canvas, const gfx::TRect& rect) const = 0;
  virtual std::unique_ptr<TGraphic> Clone() const = 0;
  // The class name that a stored picture records ("TBitmap", "TJPEGImage").
  virtual std::string_view ClassName() const = 0;
  // Throws EInvalidGraphic on data it cannot read; the graphic is unchanged then.
  virtual void LoadFromBytes(std::span<const std::uint8_t> data) = 0;
  virtual std::vector<std::uint8_t> SaveToBytes() const = 0;
};

// Creates an empty graphic of a registered class, or null for an unknown name.
std::unique_ptr<TGraphic> CreateGraphic(std::string_view className);

}  // namespace host
