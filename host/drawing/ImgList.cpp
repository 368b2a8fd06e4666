#include "host/drawing/ImgList.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <string>

#include "graphics/Color.h"
#include "graphics/PixelKernels.h"
#include "graphics/Resample.h"
#include "host/codecs/ImageCodecs.h"
#include "host/drawing/Bitmap.h"
#include "host/drawing/Canvas.h"
#include "host/gdi/SystemColors.h"

namespace host {
namespace {

// The cells of a strip of whole cellWidth x cellHeight images, row by row, left to right.
std::vector<TImageListImage> CutCells(int cellWidth, int cellHeight, int stripWidth, int stripHeight,
                                      std::span<const std::uint8_t> rgba) {
  const int columns = stripWidth / cellWidth, rows = stripHeight / cellHeight;
  std::vector<TImageListImage> cells;
  cells.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      TImageListImage image;
      image.Rgba.resize(static_cast<std::size_t>(cellWidth) * cellHeight * 4);
      for (int y = 0; y < cellHeight; ++y) {
        const std::size_t from =
            (static_cast<std::size_t>(row * cellHeight + y) * stripWidth + static_cast<std::size_t>(column) * cellWidth) * 4;
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(from), cellWidth * 4,
                    image.Rgba.begin() + static_cast<std::ptrdiff_t>(y) * cellWidth * 4);
      }
      cells.push_back(std::move(image));
    }
  return cells;
}

bool Blank(const TImageListImage& image) {
  for (std::size_t i = 3; i < image.Rgba.size(); i += 4)
    if (image.Rgba[i] != 0) return false;
  return true;
}

// A strip's size as its data and its cells must have it; std::invalid_argument otherwise.
void CheckStrip(int cellWidth, int cellHeight, int stripWidth, int stripHeight, std::span<const std::uint8_t> rgba) {
  if (stripWidth < 0 || stripHeight < 0 ||
      rgba.size() < static_cast<std::size_t>(stripWidth) * static_cast<std::size_t>(stripHeight) * 4)
    throw std::invalid_argument("image strip data is smaller than its size says");
  // A strip that does not divide into whole images is not one of this list's: refused, not
  // cut to what fits.
  if (stripWidth % cellWidth != 0 || stripHeight % cellHeight != 0)
    throw std::invalid_argument("expected an image strip a whole number of " + std::to_string(cellWidth) + " x " +
                                std::to_string(cellHeight) + " images wide and high, found " +
                                std::to_string(stripWidth) + " x " + std::to_string(stripHeight) + " pixels");
}

}  // namespace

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
  ScaledSets_.clear();
  Changed();
}

void TCustomImageList::AddStrip(int stripWidth, int stripHeight, std::span<const std::uint8_t> rgba) {
  CheckStrip(Width_, Height_, stripWidth, stripHeight, rgba);
  const int columns = stripWidth / Width_, rows = stripHeight / Height_;
  // The list is stored as one row of images; it holds no more than that row can carry and
  // still be read back (MaxImageSide wide, MaxImagePixels in all).
  const std::int64_t total = std::int64_t{Count()} + std::int64_t{columns} * rows;
  const std::int64_t most = std::min<std::int64_t>(MaxImageSide / Width_, MaxImagePixels / (std::int64_t{Width_} * Height_));
  if (total > most)
    throw std::invalid_argument("expected at most " + std::to_string(most) + " images of " + std::to_string(Width_) +
                                " x " + std::to_string(Height_) + " in an image list, found " + std::to_string(total));
  for (TImageListImage& image : CutCells(Width_, Height_, stripWidth, stripHeight, rgba))
    Images_.push_back(std::move(image));
  Changed();
}

void TCustomImageList::AddScaledStrip(int scale, int stripWidth, int stripHeight, std::span<const std::uint8_t> rgba) {
  if (scale < 2 || scale > MaxImageScale)
    throw std::invalid_argument("expected a scale of 2 to " + std::to_string(MaxImageScale) + " for the images, found " +
                                std::to_string(scale));
  if (std::int64_t{Width_} * scale > MaxImageSide || std::int64_t{Height_} * scale > MaxImageSide)
    throw std::invalid_argument("images of " + std::to_string(Width_) + " x " + std::to_string(Height_) +
                                " at scale " + std::to_string(scale) + " are larger than a readable strip");
  const int cellWidth = Width_ * scale, cellHeight = Height_ * scale;
  CheckStrip(cellWidth, cellHeight, stripWidth, stripHeight, rgba);
  TImageSet set{scale, cellWidth, cellHeight, CutCells(cellWidth, cellHeight, stripWidth, stripHeight, rgba)};
  // Wholly transparent cells at the end are unused slots of the strip.
  while (!set.Images.empty() && static_cast<int>(set.Images.size()) > Count() && Blank(set.Images.back()))
    set.Images.pop_back();
  if (static_cast<int>(set.Images.size()) > Count())
    throw std::invalid_argument("expected at most " + std::to_string(Count()) + " images at scale " +
                                std::to_string(scale) + ", as many as the list holds, found " +
                                std::to_string(set.Images.size()));
  const auto at = std::find_if(ScaledSets_.begin(), ScaledSets_.end(), [scale](const TImageSet& s) { return s.Scale >= scale; });
  if (at != ScaledSets_.end() && at->Scale == scale)
    *at = std::move(set);
  else
    ScaledSets_.insert(at, std::move(set));
  Changed();
}

void TCustomImageList::LoadScaledPng(int scale, std::span<const std::uint8_t> png) {
  const TRgbaImage strip = DecodePng(png);
  AddScaledStrip(scale, strip.Width, strip.Height, strip.Pixels);
}

std::vector<int> TCustomImageList::Scales() const {
  std::vector<int> scales;
  for (const TImageSet& set : ScaledSets_) scales.push_back(set.Scale);
  return scales;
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
  // The images held at other scales were of the images replaced.
  ScaledSets_.clear();
  // A strip of several rows may pad its last row with wholly transparent cells; they are
  // not images of the list.
  const int columns = strip.Width / Width_;
  const int fullRows = strip.Height / Height_ - 1;
  bool trimmed = false;
  while (fullRows > 0 && Count() > fullRows * columns && Blank(Images_.back())) {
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

// (source * a + pixel * (255 - a) + 127) / 255 per channel, a run of a row at a time.
void DrawNormal(const gfx::TPixelRows& rows, gfx::TPoint at, int width, int height, const TImageListImage& image) {
  ForEachPlacedRun(rows, at, width, height, image.Rgba, [](gfx::TRGB24* d, const std::uint8_t* p, int count) {
    gfx::BlendRgbaOver(d, p, static_cast<std::size_t>(count));
  });
}

// A pixel at least half opaque belongs to the silhouette.
void DrawSilhouette(const gfx::TPixelRows& rows, gfx::TPoint at, int width, int height, const TImageListImage& image,
                    gfx::TRGB24 colour) {
  ForEachPlacedRun(rows, at, width, height, image.Rgba, [colour](gfx::TRGB24* d, const std::uint8_t* p, int count) {
    for (int x = 0; x < count; ++x)
      if (p[static_cast<std::size_t>(x) * 4 + 3] >= 128) d[x] = colour;
  });
}

// Whether the context's clip leaves every pixel of block (device coordinates) that lies on
// its surface: drawing there straight then equals drawing through the context.
bool ClipHoldsBlock(const TDeviceContext& dc, const gfx::TRect& block) {
  const TDeviceContext::TClipShape shape = dc.ClipShape();
  const gfx::TRect onSurface = gfx::Intersect(block, gfx::TRect{0, 0, dc.Surface()->Width(), dc.Surface()->Height()});
  return onSurface.IsEmpty() || (shape.Rects == 1 && gfx::Intersect(shape.Box, onSurface) == onSurface);
}

// Resized sizes kept at once: a list shown on two screens of other scales resizes for each.
constexpr std::size_t ResizedSizesKept = 4;

}  // namespace

gfx::TPoint TCustomImageList::ImageSize(gfx::TScale scale) const {
  return gfx::TPoint{std::max(1, scale.Apply(Width_)), std::max(1, scale.Apply(Height_))};
}

TCustomImageList::TSizedImage TCustomImageList::ImageAt(int index, gfx::TScale scale) const {
  if (index < 0 || index >= Count()) return {};
  const auto i = static_cast<std::size_t>(index);
  if (scale.IsOne()) return {&Images_[i], Width_, Height_};
  const gfx::TPoint size = ImageSize(scale);
  for (const TImageSet& set : ScaledSets_)
    if (set.Width == size.X && set.Height == size.Y && i < set.Images.size()) return {&set.Images[i], set.Width, set.Height};

  auto kept = std::find_if(Resized_.begin(), Resized_.end(),
                           [size](const TImageSet& set) { return set.Width == size.X && set.Height == size.Y; });
  if (kept == Resized_.end()) {
    if (Resized_.size() >= ResizedSizesKept) Resized_.erase(Resized_.begin());
    Resized_.push_back(TImageSet{0, size.X, size.Y, std::vector<TImageListImage>(Images_.size())});
    kept = std::prev(Resized_.end());
  }
  TImageListImage& resized = kept->Images[i];
  if (resized.Rgba.empty()) {
    // The nearest scale held (the list's own images are scale 1); of two as near, the
    // larger, since reducing keeps more detail than enlarging makes up.
    TSizedImage source{&Images_[i], Width_, Height_};
    std::int64_t best = std::abs(scale.Numerator() - scale.Denominator());
    for (const TImageSet& set : ScaledSets_) {
      if (i >= set.Images.size()) continue;
      const std::int64_t distance = std::abs(scale.Numerator() - std::int64_t{set.Scale} * scale.Denominator());
      if (distance <= best) {
        best = distance;
        source = {&set.Images[i], set.Width, set.Height};
      }
    }
    resized.Rgba.resize(static_cast<std::size_t>(size.X) * static_cast<std::size_t>(size.Y) * 4);
    gfx::ResampleRgba(source.Image->Rgba, source.Width, source.Height, resized.Rgba, size.X, size.Y);
  }
  return {&resized, size.X, size.Y};
}

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled, gfx::TScale scale) const {
  if (index < 0 || index >= Count()) return;
  HDC dc = canvas.Handle();
  if (dc == nullptr || dc->Surface() == nullptr) return;
  const TSizedImage image = ImageAt(index, scale);
  const int w = image.Width, h = image.Height;
  const int edge = enabled ? 0 : std::max(1, scale.Apply(1));
  const gfx::TPoint origin = dc->Current().Origin;
  const gfx::TPoint at{gfx::ClampToInt(std::int64_t{x} + origin.X), gfx::ClampToInt(std::int64_t{y} + origin.Y)};
  const gfx::TRect block{at.X, at.Y, gfx::ClampToInt(std::int64_t{at.X} + w + edge),
                         gfx::ClampToInt(std::int64_t{at.Y} + h + edge)};
  if (ClipHoldsBlock(*dc, block)) {
    // Nothing of the block is clipped away: the glyph is blended straight into the surface.
    const gfx::TPixelRows rows = dc->Rows();
    if (enabled) {
      DrawNormal(rows, at, w, h, *image.Image);
    } else {
      const gfx::TDisabledGlyphColors colors = gfx::DisabledGlyphColors(CurrentSystemColors());
      DrawSilhouette(rows, gfx::TPoint{at.X + edge, at.Y + edge}, w, h, *image.Image, gfx::PixelOf(colors.Edge));
      DrawSilhouette(rows, at, w, h, *image.Image, gfx::PixelOf(colors.Silhouette));
    }
    return;
  }
  // Draw into a scratch copy of the target block, then blit it back through the context so
  // that its origin and clip apply.
  if (enabled) {
    const TScratchBitmap::TLease scratch = DrawScratch_.White(w, h);
    BitBlt(scratch->Handle(), 0, 0, w, h, dc, x, y, SRCCOPY);
    DrawNormal(scratch->Rows(), gfx::TPoint{0, 0}, w, h, *image.Image);
    BitBlt(dc, x, y, w, h, scratch->Handle(), 0, 0, SRCCOPY);
    return;
  }
  // The edge lies one scaled pixel right of and below the silhouette.
  const TScratchBitmap::TLease shifted = DrawScratch_.White(w + edge, h + edge);
  BitBlt(shifted->Handle(), 0, 0, w + edge, h + edge, dc, x, y, SRCCOPY);
  const gfx::TDisabledGlyphColors colors = gfx::DisabledGlyphColors(CurrentSystemColors());
  DrawSilhouette(shifted->Rows(), gfx::TPoint{edge, edge}, w, h, *image.Image, gfx::PixelOf(colors.Edge));
  DrawSilhouette(shifted->Rows(), gfx::TPoint{0, 0}, w, h, *image.Image, gfx::PixelOf(colors.Silhouette));
  BitBlt(dc, x, y, w + edge, h + edge, shifted->Handle(), 0, 0, SRCCOPY);
}

void TCustomImageList::GetMonochrome(int index, TBitmap& mask, gfx::TScale scale) const {
  const gfx::TPoint size = ImageSize(scale);
  mask.SetMonochrome(false);
  mask.SetSize(size.X, size.Y);
  const gfx::TPixelRows rows = mask.Rows();
  for (int y = 0; y < rows.Height; ++y) std::fill(rows.Row(y), rows.Row(y) + rows.Width, gfx::TRGB24{255, 255, 255});
  if (const TSizedImage image = ImageAt(index, scale); image.Image != nullptr)
    DrawSilhouette(rows, gfx::TPoint{0, 0}, image.Width, image.Height, *image.Image, gfx::TRGB24{0, 0, 0});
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
  Resized_.clear();
  for (TChangeLink* link : Links_.Items()) link->Change();
}

}  // namespace host
