// A picture holds one graphic of any registered class, or nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/core/Events.h"
#include "host/drawing/Graphic.h"

namespace host {

class TPicture : public TObject {
 public:
  TPicture() = default;
  TPicture(const TPicture& other) { Assign(other); }
  TPicture& operator=(const TPicture& other) {
    Assign(other);
    return *this;
  }

  const TGraphic* Graphic() const { return Graphic_.get(); }
  // Takes a copy of graphic (none clears the picture).
  void SetGraphic(const TGraphic* graphic);
  void Assign(const TPicture& other);
  int Width() const { return Graphic_ ? Graphic_->Width() : 0; }
  int Height() const { return Graphic_ ? Graphic_->Height() : 0; }
  bool Empty() const { return !Graphic_ || Graphic_->Empty(); }

  // Stored form: the graphic's class name as a length-prefixed string, then its bytes.
  // Loading throws EInvalidGraphic for an unknown class or unreadable data and keeps the
  // picture as it was.
  void LoadData(std::span<const std::uint8_t> data);
  std::vector<std::uint8_t> Data() const;

  TNotifyEvent OnChange;

 private:
  std::unique_ptr<TGraphic> Graphic_;
};

}  // namespace host
