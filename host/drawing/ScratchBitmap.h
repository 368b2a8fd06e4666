// A bitmap that a control keeps between paints for intermediate pictures, so that repeated
// paints of one size allocate nothing; a use that starts while it is lent out (a paint that
// re-enters the same control) gets a bitmap of its own.
#pragma once

#include <optional>

#include "host/drawing/Bitmap.h"

namespace host {

class TScratchBitmap {
 public:
  class TLease {
   public:
    TLease(const TLease&) = delete;
    TLease& operator=(const TLease&) = delete;
    ~TLease() {
      if (Owner_ != nullptr) Owner_->Lent_ = false;
    }
    TBitmap& operator*() const { return *Bitmap_; }
    TBitmap* operator->() const { return Bitmap_; }

   private:
    friend class TScratchBitmap;
    TLease(TScratchBitmap& owner, int width, int height, bool white) : Owner_(owner.Lent_ ? nullptr : &owner) {
      Bitmap_ = Owner_ != nullptr ? &Owner_->Bitmap_ : &Own_.emplace();
      if (white)
        Bitmap_->Reset(width, height);
      else
        Bitmap_->SetSizeForOverwrite(width, height);
      // Marked only once sizing has not thrown, as the destructor of a lease that was never
      // made does not run.
      if (Owner_ != nullptr) Owner_->Lent_ = true;
    }

    TScratchBitmap* Owner_;
    std::optional<TBitmap> Own_;
    TBitmap* Bitmap_ = nullptr;
  };

  TScratchBitmap() = default;
  TScratchBitmap(const TScratchBitmap&) = delete;
  TScratchBitmap& operator=(const TScratchBitmap&) = delete;

  // All white, as a new bitmap is.
  TLease White(int width, int height) { return TLease(*this, width, height, true); }
  // Pixels left as they were: for a caller that writes every pixel before it reads any.
  TLease ForOverwrite(int width, int height) { return TLease(*this, width, height, false); }

 private:
  TBitmap Bitmap_;
  bool Lent_ = false;
};

}  // namespace host
