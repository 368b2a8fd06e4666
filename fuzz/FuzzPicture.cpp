// Pictures and image lists from their stored bytes. The first byte chooses: even, the rest
// is a picture's stored data (a class name, then a JPEG or PNG); odd, the next two bytes give
// an image list's image width and height and the rest is its PNG strip. Whatever loads is
// drawn, and its stored form must load again to the same thing.
#include <algorithm>
#include <stdexcept>

#include "fuzz/FuzzSupport.h"
#include "host/codecs/ImageCodecs.h"
#include "host/drawing/Bitmap.h"
#include "host/drawing/ImgList.h"
#include "host/drawing/Picture.h"

namespace {

void Picture(std::span<const std::uint8_t> bytes) {
  host::TPicture picture;
  try {
    picture.LoadData(bytes);
  } catch (const host::EInvalidGraphic&) {
    if (!picture.Empty()) glassfuzz::Fault("a picture that failed to load is not empty");
    return;
  }
  const host::TGraphic* graphic = picture.Graphic();
  if (graphic == nullptr) glassfuzz::Fault("a loaded picture holds no graphic");
  if (static_cast<long long>(picture.Width()) * picture.Height() <= glassfuzz::kPaintBudgetPixels) {
    host::TBitmap target(48, 32);
    target.Canvas().Draw(-3, -2, *graphic);
    target.Canvas().StretchDraw(gfx::TRect{1, 1, 47, 31}, *graphic);
    target.Canvas().StretchDraw(gfx::TRect{40, 30, -5, -5}, *graphic);
  }
  host::TPicture again;
  try {
    again.LoadData(picture.Data());
  } catch (const host::EInvalidGraphic& e) {
    glassfuzz::Fault(std::string("a stored picture does not load again: ") + e.what());
  }
  if (again.Width() != picture.Width() || again.Height() != picture.Height())
    glassfuzz::Fault("a stored picture loads again at another size");
}

void ImageList(int width, int height, std::span<const std::uint8_t> png) {
  host::TComponent owner(nullptr);
  auto* list = host::TComponent::Create<host::TImageList>(&owner);
  list->SetWidth(width);
  list->SetHeight(height);
  try {
    list->LoadFromPng(png);
  } catch (const host::EInvalidGraphic&) {
    return;
  } catch (const std::invalid_argument&) {
    return;
  }
  host::TBitmap target(40, 40);
  const int shown = std::min(list->Count(), 16);
  for (int i = -1; i <= shown; ++i) {
    list->Draw(target.Canvas(), i * 3 - 8, 30 - i * 2, i, (i & 1) == 0);
    host::TBitmap mask;
    list->GetMonochrome(i, mask);
  }
  // The same strip as the images for scale 2 where it fits, then drawn at 2 and at 3/2
  // (resized from the nearest scale held).
  try {
    list->LoadScaledPng(2, png);
  } catch (const host::EInvalidGraphic&) {
  } catch (const std::invalid_argument&) {
  }
  for (const gfx::TScale scale : {gfx::TScale(2, 1), gfx::TScale(3, 2)})
    for (int i = -1; i <= shown; ++i) {
      list->Draw(target.Canvas(), i * 3 - 8, 30 - i * 2, i, (i & 1) == 0, scale);
      host::TBitmap mask;
      list->GetMonochrome(i, mask, scale);
    }
  if (list->Count() == 0) return;
  auto* copy = host::TComponent::Create<host::TImageList>(&owner);
  copy->SetWidth(width);
  copy->SetHeight(height);
  copy->LoadFromPng(list->SaveToPng());
  if (copy->Count() != list->Count()) glassfuzz::Fault("a stored image list loads again with another count");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data, size);
  if ((bytes[0] & 1) == 0) {
    Picture(bytes.subspan(1));
  } else if (size >= 3) {
    ImageList(1 + bytes[1] % 64, 1 + bytes[2] % 64, bytes.subspan(3));
  }
  return 0;
}
