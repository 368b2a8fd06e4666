// Image lists: equally sized images with per-pixel alpha, drawn normally or disabled, and
// change links that tell their clients when the images change.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/Geometry.h"
#include "graphics/PixelRows.h"
#include "graphics/Scale.h"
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

  // Adds the images at `scale` times the list's size (2 to MaxImageScale), for screens of that
  // scale: a PNG strip laid out like the list's own (cells of Width x scale by Height x scale
  // in reading order, wholly transparent cells at the end unused), or RGBA rows. They replace
  // what the list held at that scale; the list's own images, what Count, SaveToPng and the
  // stored form hold, stay as they are. Refused (std::invalid_argument, the list unchanged):
  // another scale, a strip that does not divide into whole images, more images than Count.
  void LoadScaledPng(int scale, std::span<const std::uint8_t> png);
  void AddScaledStrip(int scale, int stripWidth, int stripHeight, std::span<const std::uint8_t> rgba);
  // The scales above 1 the list holds images at, ascending.
  std::vector<int> Scales() const;
  static constexpr int MaxImageScale = 8;

  // Draws image index at (x, y); out of range draws nothing. At a device scale the image is
  // drawn Width x scale by Height x scale: the images held at that scale where there are
  // some, else those of the nearest scale held, smoothly resized. The disabled form's edge
  // moves by the scaled pixel.
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const {
    Draw(canvas, x, y, index, enabled, gfx::TScale{});
  }
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled, gfx::TScale scale) const;
  // Black where image index paints, white where it is transparent; an index out of range
  // leaves the bitmap white. The bitmap gets the image size at the scale and becomes two-level.
  void GetMonochrome(int index, TBitmap& mask) const { GetMonochrome(index, mask, gfx::TScale{}); }
  void GetMonochrome(int index, TBitmap& mask, gfx::TScale scale) const;
  // The size images are drawn at on a screen of that scale.
  gfx::TPoint ImageSize(gfx::TScale scale) const;

  void RegisterChanges(TChangeLink* link);
  void UnRegisterChanges(TChangeLink* link);

 protected:
  void Changed();

 private:
  // Images of one size: the list's own, those added for a scale, or resized ones.
  struct TImageSet {
    int Scale = 1;  // the whole factor they were added at; 0 for resized ones
    int Width = 0;
    int Height = 0;
    std::vector<TImageListImage> Images;  // resized sets leave images not yet made empty
  };
  struct TSizedImage {
    const TImageListImage* Image = nullptr;
    int Width = 0;
    int Height = 0;
  };
  // Image index as drawn at the scale, resized (and kept) when no set of that size holds
  // it; no image for an index out of range.
  TSizedImage ImageAt(int index, gfx::TScale scale) const;

  int Width_ = 16;
  int Height_ = 16;
  TColorDepth ColorDepth_ = TColorDepth::cd24Bit;
  std::vector<TImageListImage> Images_;
  std::vector<TImageSet> ScaledSets_;  // ascending by scale
  // Resized images for the sizes drawn lately, so that a paint at a fractional scale resizes
  // nothing the paint before it has resized; emptied whenever the list changes.
  mutable std::vector<TImageSet> Resized_;
  TOrderedSet<TChangeLink> Links_;
  // The copy of the target block a draw blends into, kept so that drawing allocates nothing.
  mutable TScratchBitmap DrawScratch_;
};

class TImageList : public TCustomImageList {
 public:
  using TCustomImageList::TCustomImageList;
};

}  // namespace host
