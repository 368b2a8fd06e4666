/*
 * Fits window-style text calls onto the text engine: each call turns pointer and count into a
 * view, and takes font, colour, origin and clip from the device context. Null contexts or output
 * pointers end a call before anything is touched.
 */
#include "host/gdi/Text.h"

#include <string_view>

namespace host {
namespace {

// A null pointer counts as empty text whatever the count, so the terminator scan for negative
// counts never starts from null.
std::u16string_view TextView(const char16_t* text, int count) {
  if (text == nullptr) return {};
  if (count < 0) return std::u16string_view(text);
  return std::u16string_view(text, static_cast<std::size_t>(count));
}

}  // namespace

int DrawTextW(HDC dc, const char16_t* text, int count, gfx::TRect* rect, unsigned format) {
  if (dc == nullptr || rect == nullptr) return 0;
  // The text stays inside rect, so only the clip there matters.
  const gfx::TPoint o = dc->Current().Origin;
  // Sums are 64-bit, then clamped, so extreme edges plus origin cannot overflow. The lease is held
  // in a local because clip refers into it until drawing ends.
  const auto clipLease = dc->ClipWithin(gfx::TRect{
      gfx::ClampToInt(static_cast<long long>(rect->Left) + o.X), gfx::ClampToInt(static_cast<long long>(rect->Top) + o.Y),
      gfx::ClampToInt(static_cast<long long>(rect->Right) + o.X),
      gfx::ClampToInt(static_cast<long long>(rect->Bottom) + o.Y)});
  const gfx::TRegion& clip = *clipLease;
  const TTextTarget target{dc->Rows(), &clip, o};
  return DrawText(target, dc->Current().Font, dc->Current().TextColor, TextView(text, count), *rect, format);
}

bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, gfx::TPoint* size) {
  if (dc == nullptr || size == nullptr) return false;
  *size = MeasureText(dc->Current().Font, TextView(text, count));
  return true;
}

}  // namespace host
