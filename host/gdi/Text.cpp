#include "host/gdi/Text.h"

#include <string_view>

namespace host {
namespace {

std::u16string_view TextView(const char16_t* text, int count) {
  if (text == nullptr) return {};
  if (count < 0) return std::u16string_view(text);
  return std::u16string_view(text, static_cast<std::size_t>(count));
}

}  // namespace

int DrawTextW(HDC dc, const char16_t* text, int count, gfx::TRect* rect, unsigned format) {
  if (dc == nullptr || rect == nullptr) return 0;
  const gfx::TRegion clip = dc->EffectiveClip();
  const TTextTarget target{dc->Rows(), &clip, dc->Current().Origin};
  return DrawText(target, dc->Current().Font, dc->Current().TextColor, TextView(text, count), *rect, format);
}

bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, gfx::TPoint* size) {
  if (dc == nullptr || size == nullptr) return false;
  *size = MeasureText(dc->Current().Font, TextView(text, count));
  return true;
}

}  // namespace host
