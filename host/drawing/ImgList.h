// Image lists: equally sized images with per-pixel alpha, drawn normally or disabled, and
// change links that tell their clients when the images change.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/Geometry.h"
#include "graphics/PixelRows.h"
#include "host/core/Classes.h"
#include "host/core/Events.h"
#include "host/core/OrderedSet.h"
#include "host/drawing/ScratchBitmap.h"

namespace host {

class TCanvas;
class TBitmap;
class TCustomImageList;

class TChangeLink : public TObject {
 public:
  TChangeLink() = default;
  ~TChangeLink() override;
  TChangeLink(const TChangeLink&) = delete;
  TChangeLink& operator=(const TChangeLink&) = delete;

  TCustomImageList* Sender() const { return Sender_; }
  TNotifyEvent OnChange;
  void Change();

 private:
  friend class TCustomImageList;
  TCustomImageList* Sender_ = nullptr;
};

enum class TColorDepth { cdDeviceDependent, cd4Bit, cd8Bit, cd16Bit, cd24Bit, cd32Bit };
using enum TColorDepth;

// One image: RGBA with straight alpha, rows top-down.
struct TImageListImage {
  std::vector<std::uint8_t> Rgba;
};

class TCustomImageList : public TComponent {
 public:
  explicit TCustomImageList(TComponent* owner);
  ~TCustomImageList() override;
  std::string_view ClassName() const override { return "TImageList"; }

  int Width() const { return Width_; }
  int Height() const { return Height_; }
  // Changing the size clears the list.
  void SetWidth(int width);
  void SetHeight(int height);
  TColorDepth ColorDepth() const { return ColorDepth_; }
  void SetColorDepth(TColorDepth depth);
  int Count() const { return static_cast<int>(Images_.size()); }

  // Adds the images of an RGBA strip (rows top-down), row by row, left to right. A strip
  // whose sides are not whole multiples of the image size is refused (std::invalid_argument),
  // and so is one that would give the list more images than one row of a readable PNG strip
  // holds (MaxImageSide wide, MaxImagePixels in all: 2048 images of 16 x 16).
  void AddStrip(int stripWidth, int stripHeight, std::span<const std::uint8_t> rgba);
  // Loads the images from a PNG strip, replacing what the list held; wholly transparent
  // cells at the end of the strip are unused slots, not images. A strip that does not
  // divide into whole images is refused and the list keeps what it held.
  void LoadFromPng(std::span<const std::uint8_t> png);
  // The images as a PNG strip, four a row.
  std::vector<std::uint8_t> SaveToPng() const;
  void Clear();

  // Draws image index at (x, y); out of range draws nothing.
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;
  // Black where image index paints, white where it is transparent; an index out of range
  // leaves the bitmap white. The bitmap gets the list's image size and becomes two-level.
  void GetMonochrome(int index, TBitmap& mask) const;

  void RegisterChanges(TChangeLink* link);
  void UnRegisterChanges(TChangeLink* link);

 protected:
  void Changed();

 private:
  void DrawNormal(const gfx::TPixelRows& rows, gfx::TPoint at, const TImageListImage& image) const;
  void DrawSilhouette(const gfx::TPixelRows& rows, gfx::TPoint at, const TImageListImage& image,
                      gfx::TRGB24 colour) const;

  int Width_ = 16;
  int Height_ = 16;
  TColorDepth ColorDepth_ = cd24Bit;
  std::vector<TImageListImage> Images_;
  TOrderedSet<TChangeLink> Links_;
  // The copy of the target block a draw blends into, kept so that drawing allocates nothing.
  mutable TScratchBitmap DrawScratch_;
};

class TImageList : public TCustomImageList {
 public:
  using TCustomImageList::TCustomImageList;
};

}  // namespace host
