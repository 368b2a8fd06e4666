/*
 * Converts UTF-8 text to UTF-16, then draws or measures it. Drawing needs a device context, while
 * the width and height come from the font description alone.
 */
#include "host/drawing/Canvas.h"
#include "host/core/Utf8.h"
#include "host/gdi/Text.h"

namespace host {

void TCanvas::TextOut(int x, int y, std::string_view text) {
  RequireState();
  const std::u16string wide = Utf8ToUtf16(text);
  gfx::TRect r{x, y, x, y};
  // This pass only sizes the empty rectangle at x, y to the text; the next one draws in it.
  DrawTextW(Handle(), wide.data(), static_cast<int>(wide.size()), &r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  DrawTextW(Handle(), wide.data(), static_cast<int>(wide.size()), &r, DT_SINGLELINE | DT_NOPREFIX);
  // Text 30 pixels wide drawn at x = 10 leaves the pen at 40, ready for more.
  MoveTo(r.Right, y);
}

void TCanvas::TextRect(const gfx::TRect& rect, int x, int y, std::string_view text) {
  RequireState();
  HDC dc = Handle();
  const std::u16string wide = Utf8ToUtf16(text);
  // Saved so that the narrower clip ends with this call.
  const int level = SaveDC(dc);
  IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
  gfx::TRect r{x, y, x, y};
  DrawTextW(dc, wide.data(), static_cast<int>(wide.size()), &r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  DrawTextW(dc, wide.data(), static_cast<int>(wide.size()), &r, DT_SINGLELINE | DT_NOPREFIX);
  RestoreDC(dc, level);
}

int TCanvas::TextWidth(std::string_view text) { return MeasureText(Font_.Desc(), Utf8ToUtf16(text)).X; }

int TCanvas::TextHeight(std::string_view text) { return MeasureText(Font_.Desc(), Utf8ToUtf16(text)).Y; }

}  // namespace host
