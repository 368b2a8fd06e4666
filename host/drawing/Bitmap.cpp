/*
 * Holds the pixels in one surface that the device context and the canvas both draw on, so direct
 * row access and canvas drawing reach the same memory. Copying, resizing and loading change the
 * content of that surface member, and the context keeps pointing at it throughout.
 */
#include "host/drawing/Bitmap.h"

#include <algorithm>
#include <cstring>

#include "host/codecs/ImageCodecs.h"

namespace host {

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { Surface_.Resize(width, height); }

// The members are initialised before the assignment runs, so the copy's context and canvas refer
// to its own surface, not the other's.
TBitmap::TBitmap(const TBitmap& other) : TGraphic() { *this = other; }

TBitmap& TBitmap::operator=(const TBitmap& other) {
  if (&other == this) return *this;
  Surface_.Resize(other.Width(), other.Height());
  TBitmap& source = const_cast<TBitmap&>(other);
  const gfx::TPixelRows from = source.Rows(), to = Rows();
  for (int y = 0; y < to.Height; ++y) std::copy(from.Row(y), from.Row(y) + to.Width, to.Row(y));
  Surface_.SetMonochrome(other.Monochrome());
  return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
  if (width == Width() && height == Height()) return;
  // Resize leaves the surface white, so the old pixels are kept aside first. Going from 10 x 4 to
  // 6 x 8 copies 6 pixels in each of 4 rows; the lower 4 rows stay white.
  TSurface old = Surface_;
  Surface_.Resize(width, height);
  const gfx::TPixelRows from = old.Rows(), to = Rows();
  const int w = std::min(from.Width, to.Width), h = std::min(from.Height, to.Height);
  for (int y = 0; y < h; ++y) std::copy(from.Row(y), from.Row(y) + w, to.Row(y));
}

void TBitmap::Draw(TCanvas& canvas, const gfx::TRect& rect) const {
  HDC dest = canvas.Handle();
  if (rect.Width() == Width() && rect.Height() == Height())
    BitBlt(dest, rect.Left, rect.Top, Width(), Height(), Handle(), 0, 0, SRCCOPY);
  else
    StretchBlt(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), Handle(), 0, 0, Width(), Height(), SRCCOPY);
}

std::unique_ptr<TGraphic> TBitmap::Clone() const { return std::make_unique<TBitmap>(*this); }

void TBitmap::TBitmapCanvas::CreateHandle() { SetHandle(Owner_.Handle()); }

}  // namespace host

namespace host {

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> data) {
  // Decoding comes first, so an exception here leaves the present pixels untouched.
  const TRgbaImage image = DecodePng(data);
  TSurface loaded(image.Width, image.Height, true);
  const gfx::TPixelRows rows = loaded.Rows();
  for (int y = 0; y < rows.Height; ++y) {
    gfx::TRGB24* row = rows.Row(y);
    const std::uint8_t* p = image.Pixels.data() + static_cast<std::size_t>(y) * image.Width * 4;
    // The colour order is reversed and alpha dropped: 10, 20, 30, 255 becomes {30, 20, 10}.
    for (int x = 0; x < rows.Width; ++x, p += 4) row[x] = gfx::TRGB24{p[2], p[1], p[0]};
  }
  Surface_ = std::move(loaded);
}

std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
  return EncodePngRgb(const_cast<TSurface&>(Surface_).Rows());
}

}  // namespace host
