// Painting of the vista panel: the five background styles, the blend over the parent's
// image, the frame lines and the capture of the parent's image.
//
// Every paint works only on the part of the client area that the device context's clip
// leaves visible: temporary bitmaps have the size of that part and are addressed in client
// coordinates through their viewport origin, so a capture by a small child costs in
// proportion to the child, and the pixels equal those of a full paint.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "controls/vistapanel/VistaGradients.h"
#include "controls/vistapanel/VistaPanelScopes.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "host/core/Messages.h"
#include "host/gdi/SystemColors.h"
#include "host/window/ParentImage.h"

namespace lu {
namespace {

// Writes the vista image into a bitmap that holds the client rectangle visible: each pixel
// is the floor average of its row's profile colour and its column's colour.
void FillVistaPixels(host::TBitmap& bitmap, const gfx::TRect& visible, const std::vector<gfx::TRGB24>& profile,
                     const std::vector<gfx::TRGB24>& columns) {
  const gfx::TPixelRows rows = bitmap.Rows();
  const auto bytes = static_cast<std::size_t>(rows.Width) * 3;
  // The per-pixel average floor((p + q) / 2) works byte by byte on whole rows, as
  // (p & q) + ((p ^ q) >> 1), which the compiler vectorises; the row's profile colour is
  // repeated across a buffer once per row.
  const auto* q = reinterpret_cast<const std::uint8_t*>(columns.data());
  std::vector<std::uint8_t> repeated(bytes);
  for (int y = 0; y < rows.Height; ++y) {
    const gfx::TRGB24 p = profile[static_cast<std::size_t>(visible.Top + y)];
    for (std::size_t i = 0; i < bytes; i += 3) {
      repeated[i] = p.B;
      repeated[i + 1] = p.G;
      repeated[i + 2] = p.R;
    }
    auto* out = reinterpret_cast<std::uint8_t*>(rows.Row(y));
    for (std::size_t i = 0; i < bytes; ++i)
      out[i] = static_cast<std::uint8_t>((repeated[i] & q[i]) + ((repeated[i] ^ q[i]) >> 1));
  }
}

std::uint16_t Channel16(std::uint8_t channel) { return static_cast<std::uint16_t>(channel << 8); }

host::TRIVERTEX Vertex(int x, int y, gfx::TColor color) {
  const gfx::TColor rgb = host::ColorToRGB(color);
  return host::TRIVERTEX{x, y, Channel16(gfx::GetRValue(rgb)), Channel16(gfx::GetGValue(rgb)),
                         Channel16(gfx::GetBValue(rgb)), 0};
}

// Whether the tile [left, left + width) x [top, top + height) meets the rectangle.
bool TileMeets(long long left, long long top, int width, int height, const gfx::TRect& rect) {
  return left < rect.Right && left + width > rect.Left && top < rect.Bottom && top + height > rect.Top;
}

}  // namespace

TluVistaPanel::TPaintArea TluVistaPanel::VisiblePaintArea() {
  TPaintArea area{ClientWidth(), ClientHeight(), {}};
  if (area.Width <= 0 || area.Height <= 0) return area;
  gfx::TRect clipBox;
  const int kind = host::GetClipBox(Canvas().Handle(), &clipBox);
  if (kind == host::ERROR_REGION || kind == host::NULLREGION) return area;
  area.Visible = gfx::Intersect(clipBox, gfx::Rect(0, 0, area.Width, area.Height));
  return area;
}

void TluVistaPanel::PaintPanel() {
  const TPaintArea area = VisiblePaintArea();
  if (area.Visible.IsEmpty()) return;
  host::TCanvas& canvas = Canvas();
  if (FStyle == vgAlpha) {
    // The tint runs at every opacity, 255 included: the panel then shows the parent tinted
    // at 255/256 towards Color1, continuing the series of lower opacities, instead of
    // whatever the window held before.
    BlendWithParent(nullptr, canvas, area);
  } else if (FOpacity == 255) {
    // Where no picture covers the client area the panel shows white, as it does below
    // full opacity, rather than stale window contents.
    if (FStyle == vgImage && !HasTileablePicture()) host::FillRect(canvas.Handle(), area.Visible, gfx::clWhite);
    DrawStyle(canvas, area);
  } else {
    host::TBitmap style(area.Visible.Width(), area.Visible.Height());
    {
      const TClientOriginScope clientCoordinates(style.Handle(), area.Visible);
      DrawStyle(style.Canvas(), area);
    }
    BlendWithParent(&style, canvas, area);
  }
  DrawFrames(canvas, area);
}

void TluVistaPanel::DrawStyle(host::TCanvas& target, const TPaintArea& area) {
  switch (FStyle) {
    case vgVista: DrawVistaGradient(target, area); break;
    case vgGlass: DrawGlassGradient(target, area); break;
    case vgSimple: DrawSimpleGradient(target, area); break;
    case vgImage: DrawPicture(target, area); break;
    case vgAlpha: break;
  }
}

void TluVistaPanel::DrawVistaGradient(host::TCanvas& target, const TPaintArea& area) {
  const gfx::TRect& visible = area.Visible;
  const std::vector<gfx::TRGB24> profile = VistaProfile(FColor1, FColor2, area.Height);
  // With Center the right half mirrors the left one, so C3 lies at both edges.
  const int gradientColumns = FCenter ? area.Width / 2 + area.Width % 2 : area.Width;
  std::vector<gfx::TRGB24> columns(static_cast<std::size_t>(visible.Width()));
  for (int x = visible.Left; x < visible.Right; ++x) {
    const int source = x < gradientColumns ? x : area.Width - 1 - x;
    columns[static_cast<std::size_t>(x - visible.Left)] = VistaColumnColor(FColor3, FColor4, source, gradientColumns);
  }
  host::TBitmap gradient(visible.Width(), visible.Height());
  FillVistaPixels(gradient, visible, profile, columns);
  target.Draw(visible.Left, visible.Top, gradient);
}

void TluVistaPanel::DrawGlassGradient(host::TCanvas& target, const TPaintArea& area) {
  // One colour per row, widened by the stretch; a single-row panel gets a one-row column.
  const int columnRows = std::max(area.Height - 1, 1);
  const std::vector<gfx::TRGB24> column = GlassGradientColumn(FColor1, FColor2, columnRows);
  host::TBitmap columnBitmap(1, columnRows);
  for (int y = 0; y < columnRows; ++y) *columnBitmap.ScanLine(y) = column[static_cast<std::size_t>(y)];
  target.StretchDraw(gfx::Rect(0, 0, area.Width, area.Height), columnBitmap);
}

void TluVistaPanel::DrawSimpleGradient(host::TCanvas& target, const TPaintArea& area) {
  const host::TRIVERTEX vertices[2] = {Vertex(0, 0, FColor1), Vertex(area.Width, area.Height, FColor2)};
  const host::GRADIENT_RECT rect{0, 1};
  host::GradientFill(target.Handle(), vertices, 2, &rect, 1, host::GRADIENT_FILL_RECT_V);
}

bool TluVistaPanel::HasTileablePicture() const {
  const host::TGraphic* graphic = FPicture->Graphic();
  return graphic != nullptr && !graphic->Empty() && FPicture->Width() > 0 && FPicture->Height() > 0;
}

void TluVistaPanel::DrawPicture(host::TCanvas& target, const TPaintArea& area) {
  if (!HasTileablePicture()) return;
  const host::TGraphic& graphic = *FPicture->Graphic();
  const int w = FPicture->Width(), h = FPicture->Height();
  // Tiled from the client origin at natural size; tiles outside the visible part are skipped.
  for (int i = 0; i <= area.Width / w + 1; ++i) {
    for (int j = 0; j <= area.Height / h + 1; ++j) {
      const long long x = static_cast<long long>(i) * w, y = static_cast<long long>(j) * h;
      if (TileMeets(x, y, w, h, area.Visible)) target.Draw(static_cast<int>(x), static_cast<int>(y), graphic);
    }
  }
}

void TluVistaPanel::BlendWithParent(host::TBitmap* styleBitmap, host::TCanvas& canvas, const TPaintArea& area) {
  const gfx::TRect& visible = area.Visible;
  host::TBitmap parentImage(visible.Width(), visible.Height());
  {
    const TClientOriginScope clientCoordinates(parentImage.Handle(), visible);
    DrawParentImage(parentImage.Canvas());
  }
  const gfx::TRect whole = gfx::Rect(0, 0, visible.Width(), visible.Height());
  if (styleBitmap != nullptr)
    BlendOverParentRows(parentImage.Rows(), styleBitmap->Rows(), FOpacity, whole);
  else
    TintRows(parentImage.Rows(), FColor1, FOpacity, whole);
  canvas.Draw(visible.Left, visible.Top, parentImage);
}

void TluVistaPanel::DrawFrames(host::TCanvas& canvas, const TPaintArea& area) {
  const int right = area.Width - 1, bottom = area.Height - 1;
  canvas.Pen().SetColor(FColorBorder);
  // The end point is not drawn: only frBottom reaches the bottom-right corner.
  if (FFrames.Contains(frLeft)) {
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, bottom);
  }
  if (FFrames.Contains(frTop)) {
    canvas.MoveTo(0, 0);
    canvas.LineTo(right, 0);
  }
  if (FFrames.Contains(frRight)) {
    canvas.MoveTo(right, 0);
    canvas.LineTo(right, bottom);
  }
  if (FFrames.Contains(frBottom)) {
    canvas.MoveTo(0, bottom);
    canvas.LineTo(area.Width, bottom);
  }
}

void TluVistaPanel::DrawParentImage(host::TCanvas& canvas) {
  host::DrawParentImage(*this, canvas);
}

}  // namespace lu
