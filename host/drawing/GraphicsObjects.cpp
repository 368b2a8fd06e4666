/*
 * Setters store the new value and then raise OnChange, so a handler already reads the new state.
 * They notify even when the value is the same as before.
 */
#include "host/drawing/GraphicsObjects.h"

namespace host {

void TPen::SetColor(gfx::TColor color) {
  Desc_.Color = color;
  Changed();
}
void TPen::SetWidth(int width) {
  Desc_.Width = width < 1 ? 1 : width;
  Changed();
}
void TPen::SetStyle(TPenStyle style) {
  Desc_.Style = style;
  Changed();
}

void TBrush::SetColor(gfx::TColor color) {
  Desc_.Color = color;
  // Setting a colour makes a clear brush solid, so a caller that wants it clear must set the style
  // last.
  if (Desc_.Style == TBrushStyle::bsClear) Desc_.Style = TBrushStyle::bsSolid;
  Changed();
}
void TBrush::SetStyle(TBrushStyle style) {
  Desc_.Style = style;
  Changed();
}

void TFont::SetName(std::string_view name) {
  Desc_.Name = std::string(name);
  Changed();
}
void TFont::SetHeight(int height) {
  Desc_.Height = height;
  Changed();
}
int TFont::Size() const { return -gfx::MulDiv(Desc_.Height, 72, PixelsPerInch_); }
// At 96 pixels per inch, 9 points gives a height of -12, and Size turns that back into 9.
void TFont::SetSize(int points) { SetHeight(-gfx::MulDiv(points, PixelsPerInch_, 72)); }
void TFont::SetPixelsPerInch(int pixelsPerInch) {
  // Zero and negative values are ignored, and no change is notified.
  if (pixelsPerInch > 0) PixelsPerInch_ = pixelsPerInch;
}
void TFont::SetStyle(TFontStyles style) {
  Desc_.Style = style;
  Changed();
}
void TFont::SetColor(gfx::TColor color) {
  Color_ = color;
  Changed();
}
void TFont::SetCharset(int charset) {
  Desc_.Charset = charset;
  Changed();
}
void TFont::Assign(const TFont& other) {
  if (&other == this) return;
  Desc_ = other.Desc_;
  Color_ = other.Color_;
  PixelsPerInch_ = other.PixelsPerInch_;
  // One notification covers all the copied fields; this font's own OnChange handler stays.
  Changed();
}

}  // namespace host
