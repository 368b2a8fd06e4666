/*
 * Holds one graphic by value semantics and turns it into tagged bytes and back. Data writes the
 * class name before the graphic's own bytes, and LoadData feeds that name to CreateGraphic to get
 * an empty object that then reads the rest.
 */
#include "host/drawing/Picture.h"

#include <string>

#include "host/codecs/ImageCodecs.h"
#include "host/drawing/Bitmap.h"
#include "host/drawing/JpegImage.h"

namespace host {

std::unique_ptr<TGraphic> CreateGraphic(std::string_view className) {
  if (className == "TBitmap") return std::make_unique<TBitmap>();
  if (className == "TJPEGImage" || className == "TJpegImage") return std::make_unique<TJPEGImage>();
  return nullptr;
}

void TPicture::SetGraphic(const TGraphic* graphic) {
  // The clone is finished before the old graphic is released, so passing this picture's own
  // graphic works.
  Graphic_ = graphic ? graphic->Clone() : nullptr;
  OnChange(this);
}

void TPicture::Assign(const TPicture& other) {
  if (&other == this) return;
  SetGraphic(other.Graphic());
}

void TPicture::LoadData(std::span<const std::uint8_t> data) {
  if (data.empty()) throw EInvalidGraphic("picture data is empty");
  // One length byte leads: for "TBitmap" it is 7, the name fills bytes 1 to 7 and the graphic
  // starts at byte 8.
  const std::size_t nameLength = data[0];
  if (data.size() < 1 + nameLength) throw EInvalidGraphic("picture data is shorter than its class name");
  const std::string className(reinterpret_cast<const char*>(data.data() + 1), nameLength);
  std::unique_ptr<TGraphic> graphic = CreateGraphic(className);
  if (!graphic) throw EInvalidGraphic("unknown graphic class '" + className + "' in picture data");
  graphic->LoadFromBytes(data.subspan(1 + nameLength));
  Graphic_ = std::move(graphic);
  OnChange(this);
}

std::vector<std::uint8_t> TPicture::Data() const {
  if (!Graphic_) return {};
  const std::string_view name = Graphic_->ClassName();
  std::vector<std::uint8_t> out;
  out.push_back(static_cast<std::uint8_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  const std::vector<std::uint8_t> bytes = Graphic_->SaveToBytes();
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

}  // namespace host
