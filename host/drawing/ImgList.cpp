#include "host/drawing/ImgList.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "graphics/Color.h"
#include "graphics/PixelKernels.h"
#include "host/codecs/ImageCodecs.h"
#include "host/drawing/Bitmap.h"
#include "host/drawing/Canvas.h"
#include "host/gdi/SystemColors.h"

namespace host {

TChangeLink::~TChangeLink() {
  if (Sender_) Sender_->UnRegisterChanges(this);
}

void TChangeLink::Change() {
  if (Sender_) OnChange(Sender_);
}

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

TCustomImageList::~TCustomImageList() {
  BeginDestroy();
  Links_.ForEach([](TChangeLink* link) { link->Sender_ = nullptr; });
}

void TCustomImageList::SetWidth(int width) {
  if (width == Width_ || width <= 0) return;
  Width_ = width;
  Clear();
}

void TCustomImageList::SetHeight(int height) {
  if (height == Height_ || height <= 0) return;
  Height_ = height;
  Clear();
}

void TCustomImageList::SetColorDepth(TColorDepth depth) {
  ColorDepth_ = depth;
  Changed();
}

void TCustomImageList::Clear() {
  Images_.clear();
  Changed();
}

void TCustomImageList::AddStrip(int stripWidth, int stripHeight, std::span<const std::uint8_t> rgba) {
  if (stripWidth < 0 || stripHeight < 0 ||
      rgba.size() < static_cast<std::size_t>(stripWidth) * static_cast<std::size_t>(stripHeight) * 4)
    throw std::invalid_argument("image strip data is smaller than its size says");
  // A strip that does not divide into whole images is not one of this list's: refused, not
  // cut to what fits.
  if (stripWidth % Width_ != 0 || stripHeight % Height_ != 0)
    throw std::invalid_argument("expected an image strip a whole number of " + std::to_string(Width_) + " x " +
                                std::to_string(Height_) + " images wide and high, found " +
                                std::to_string(stripWidth) + " x " + std::to_string(stripHeight) + " pixels");
  const int columns = stripWidth / Width_, rows = stripHeight / Height_;
  // The list is stored as one row of images; it holds no more than that row can carry and
  // still be read back (MaxImageSide wide, MaxImagePixels in all).
  const std::int64_t total = std::int64_t{Count()} + std::int64_t{columns} * rows;
  const std::int64_t most = std::min<std::int64_t>(MaxImageSide / Width_, MaxImagePixels / (std::int64_t{Width_} * Height_));
  if (total > most)
    throw std::invalid_argument("expected at most " + std::to_string(most) + " images of " + std::to_string(Width_) +
                                " x " + std::to_string(Height_) + " in an image list, found " + std::to_string(total));
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      TImageListImage image;
      image.Rgba.resize(static_cast<std::size_t>(Width_) * Height_ * 4);
      for (int y = 0; y < Height_; ++y) {
        const std::size_t from = (static_cast<std::size_t>(row * Height_ + y) * stripWidth + column * Width_) * 4;
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(from), Width_ * 4,
                    image.Rgba.begin() + static_cast<std::ptrdiff_t>(y) * Width_ * 4);
      }
      Images_.push_back(std::move(image));
    }
  Changed();
}

void TCustomImageList::LoadFromPng(std::span<const std::uint8_t> png) {
  const TRgbaImage strip = DecodePng(png);
  std::vector<TImageListImage> previous;
  previous.swap(Images_);
  try {
    AddStrip(strip.Width, strip.Height, strip.Pixels);
  } catch (...) {
    Images_.swap(previous);
    throw;
  }
  // A strip of several rows may pad its last row with wholly transparent cells; they are
  // not images of the list.
  const int columns = strip.Width / Width_;
  const int fullRows = strip.Height / Height_ - 1;
  const auto blank = [](const TImageListImage& image) {
    for (std::size_t i = 3; i < image.Rgba.size(); i += 4)
      if (image.Rgba[i] != 0) return false;
    return true;
  };
  bool trimmed = false;
  while (fullRows > 0 && Count() > fullRows * columns && blank(Images_.back())) {
    Images_.pop_back();
    trimmed = true;
  }
  if (trimmed) Changed();
}

std::vector<std::uint8_t> TCustomImageList::SaveToPng() const {
  // One row: no padding cells, so every image comes back, blank ones included.
  const int count = Count();
  const int columns = count;
  const int rows = count > 0 ? 1 : 0;
  TRgbaImage strip;
  strip.Width = columns * Width_;
  strip.Height = rows * Height_;
  strip.Pixels.assign(static_cast<std::size_t>(strip.Width) * strip.Height * 4, 0);
  for (int i = 0; i < count; ++i) {
    const int row = 0, column = i;
    for (int y = 0; y < Height_; ++y) {
      const std::size_t to = (static_cast<std::size_t>(row * Height_ + y) * strip.Width + column * Width_) * 4;
      std::copy_n(Images_[static_cast<std::size_t>(i)].Rgba.begin() + static_cast<std::ptrdiff_t>(y) * Width_ * 4,
                  Width_ * 4, strip.Pixels.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  return EncodePngRgba(strip);
}

namespace {

// Calls paint(target, source, count) for each row's run of a width x height RGBA image placed
// at `at` that falls inside rows; the image's pixels outside are skipped.
template <typename PaintRun>
void ForEachPlacedRun(const gfx::TPixelRows& rows, gfx::TPoint at, int width, int height,
                      const std::vector<std::uint8_t>& rgba, PaintRun paint) {
  const auto clip = [](int placed, int size, int limit, int& first, int& last) {
    first = static_cast<int>(std::clamp<std::int64_t>(-std::int64_t{placed}, 0, size));
    last = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{limit} - placed, 0, size));
  };
  int firstX, lastX, firstY, lastY;
  clip(at.X, width, rows.Width, firstX, lastX);
  clip(at.Y, height, rows.Height, firstY, lastY);
  if (firstX >= lastX) return;
  for (int y = firstY; y < lastY; ++y)
    paint(rows.Row(at.Y + y) + at.X + firstX, &rgba[(static_cast<std::size_t>(y) * width + firstX) * 4], lastX - firstX);
}

}  // namespace

void TCustomImageList::DrawNormal(const gfx::TPixelRows& rows, gfx::TPoint at, const TImageListImage& image) const {
  // (source * a + pixel * (255 - a) + 127) / 255 per channel, a run of a row at a time.
  ForEachPlacedRun(rows, at, Width_, Height_, image.Rgba, [](gfx::TRGB24* d, const std::uint8_t* p, int count) {
    gfx::BlendRgbaOver(d, p, static_cast<std::size_t>(count));
  });
}

void TCustomImageList::DrawSilhouette(const gfx::TPixelRows& rows, gfx::TPoint at, const TImageListImage& image,
                                      gfx::TRGB24 colour) const {
  // A pixel at least half opaque belongs to the silhouette.
  ForEachPlacedRun(rows, at, Width_, Height_, image.Rgba, [colour](gfx::TRGB24* d, const std::uint8_t* p, int count) {
    for (int x = 0; x < count; ++x)
      if (p[static_cast<std::size_t>(x) * 4 + 3] >= 128) d[x] = colour;
  });
}

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  HDC dc = canvas.Handle();
  if (dc == nullptr || dc->Surface() == nullptr) return;
  const TImageListImage& image = Images_[static_cast<std::size_t>(index)];
  // Draw into a scratch copy of the target block, then blit it back through the context so
  // that its origin and clip apply.
  if (enabled) {
    const TScratchBitmap::TLease scratch = DrawScratch_.White(Width_, Height_);
    BitBlt(scratch->Handle(), 0, 0, Width_, Height_, dc, x, y, SRCCOPY);
    DrawNormal(scratch->Rows(), gfx::TPoint{0, 0}, image);
    BitBlt(dc, x, y, Width_, Height_, scratch->Handle(), 0, 0, SRCCOPY);
    return;
  }
  const TScratchBitmap::TLease shifted = DrawScratch_.White(Width_ + 1, Height_ + 1);
  BitBlt(shifted->Handle(), 0, 0, Width_ + 1, Height_ + 1, dc, x, y, SRCCOPY);
  DrawSilhouette(shifted->Rows(), gfx::TPoint{1, 1}, image, ColorToPixel(gfx::clBtnHighlight));
  DrawSilhouette(shifted->Rows(), gfx::TPoint{0, 0}, image, ColorToPixel(gfx::clBtnShadow));
  BitBlt(dc, x, y, Width_ + 1, Height_ + 1, shifted->Handle(), 0, 0, SRCCOPY);
}

void TCustomImageList::GetMonochrome(int index, TBitmap& mask) const {
  mask.SetMonochrome(false);
  mask.SetSize(Width_, Height_);
  const gfx::TPixelRows rows = mask.Rows();
  for (int y = 0; y < rows.Height; ++y) std::fill(rows.Row(y), rows.Row(y) + rows.Width, gfx::TRGB24{255, 255, 255});
  if (index >= 0 && index < Count()) DrawSilhouette(rows, gfx::TPoint{0, 0}, Images_[static_cast<std::size_t>(index)], gfx::TRGB24{0, 0, 0});
  mask.SetMonochrome(true);
}

void TCustomImageList::RegisterChanges(TChangeLink* link) {
  if (!link) return;
  if (link->Sender_ && link->Sender_ != this) link->Sender_->UnRegisterChanges(link);
  link->Sender_ = this;
  Links_.Add(link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* link) {
  Links_.Remove(link);
  if (link && link->Sender_ == this) link->Sender_ = nullptr;
}

void TCustomImageList::Changed() {
  for (TChangeLink* link : Links_.Items()) link->Change();
}

}  // namespace host
