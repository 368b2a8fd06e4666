// Painting of the vista panel: the five background styles, the blend over the parent's
// image, the frame lines and the capture of the parent's image.
//
// Every paint works only on the part of the client area that the device context's clip
// leaves visible: the style image has the size of that part and is addressed in client
// coordinates through its viewport origin, so a capture by a small child costs in
// proportion to the child, and the pixels equal those of a full paint. The parent's image
// is painted straight into the context and the style blended over it there.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "controls/vistapanel/VistaGradients.h"
#include "controls/vistapanel/VistaPanelScopes.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "graphics/PixelKernels.h"
#include "host/core/Messages.h"
#include "host/drawing/PaintScopes.h"
#include "host/gdi/SystemColors.h"
#include "host/window/ParentImage.h"

namespace lu {
namespace {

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
  if (Style_ == TvgStyle::vgAlpha) {
    // The tint runs at every opacity, 255 included: the panel then shows the parent tinted
    // at 255/256 towards Color1, continuing the series of lower opacities, instead of
    // whatever the window held before.
    CaptureParent(canvas, area);
    TintVisible(canvas, area);
  } else if (Opacity_ == 255) {
    // Where no picture covers the client area the panel shows white, as it does below
    // full opacity, rather than stale window contents.
    if (Style_ == TvgStyle::vgImage && !HasTileablePicture())
      host::FillRect(canvas.Handle(), area.Visible, gfx::clWhite);
    DrawStyle(canvas, area);
  } else if (Style_ == TvgStyle::vgVista) {
    CaptureParent(canvas, area);
    BlendVistaOverVisible(canvas, area);
  } else if (Style_ == TvgStyle::vgGlass || Style_ == TvgStyle::vgSimple) {
    // Their rows are of one colour each: the style drawn one column wide (at the visible
    // part's left edge) gives every row's colour.
    const host::TScratchBitmap::TLease column = StyleImage_.ForOverwrite(1, area.Visible.Height());
    {
      const TClientOriginScope clientCoordinates(column->Handle(), area.Visible);
      DrawStyle(column->Canvas(), area);
    }
    CaptureParent(canvas, area);
    BlendRowColorsOverVisible(*column, canvas, area);
  } else {
    // The tiled picture starts white where no tile covers it.
    const host::TScratchBitmap::TLease style = StyleImage_.White(area.Visible.Width(), area.Visible.Height());
    {
      const TClientOriginScope clientCoordinates(style->Handle(), area.Visible);
      DrawStyle(style->Canvas(), area);
    }
    CaptureParent(canvas, area);
    BlendStyleOverVisible(*style, canvas, area);
  }
  DrawFrames(canvas, area);
}

void TluVistaPanel::DrawStyle(host::TCanvas& target, const TPaintArea& area) {
  switch (Style_) {
    case TvgStyle::vgVista: DrawVistaGradient(target, area); break;
    case TvgStyle::vgGlass: DrawGlassGradient(target, area); break;
    case TvgStyle::vgSimple: DrawSimpleGradient(target, area); break;
    case TvgStyle::vgImage: DrawPicture(target, area); break;
    case TvgStyle::vgAlpha: break;
  }
}

void TluVistaPanel::PrepareVistaColors(const TPaintArea& area) {
  const gfx::TRect& visible = area.Visible;
  RepeatedRow_.resize(static_cast<std::size_t>(visible.Width()));
  const TVistaColorsKey key{host::ColorToRGB(Color1_), host::ColorToRGB(Color2_), host::ColorToRGB(Color3_),
                            host::ColorToRGB(Color4_), Center_, area.Width, area.Height, visible.Left,
                            visible.Width()};
  if (VistaColorsFor_ == key) return;
  VistaColorsFor_ = key;
  FillVistaProfile(RowColors_, Color1_, Color2_, area.Height);
  // With Center the right half mirrors the left one, so C3 lies at both edges.
  const int gradientColumns = Center_ ? area.Width / 2 + area.Width % 2 : area.Width;
  ColumnColors_.resize(static_cast<std::size_t>(visible.Width()));
  for (int x = visible.Left; x < visible.Right; ++x) {
    const int source = x < gradientColumns ? x : area.Width - 1 - x;
    ColumnColors_[static_cast<std::size_t>(x - visible.Left)] =
        VistaColumnColor(Color3_, Color4_, source, gradientColumns);
  }
}

void TluVistaPanel::VistaRun(gfx::TRGB24* out, const TPaintArea& area, int x, int y, std::size_t count) {
  // Each pixel is the floor average of its row's profile colour and its column's colour,
  // worked out byte by byte on whole runs with the row's colour repeated across a buffer.
  gfx::FillPixels(RepeatedRow_.data(), count, RowColors_[static_cast<std::size_t>(y)]);
  gfx::AverageBytes(reinterpret_cast<std::uint8_t*>(out), reinterpret_cast<const std::uint8_t*>(RepeatedRow_.data()),
                    reinterpret_cast<const std::uint8_t*>(ColumnColors_.data() + (x - area.Visible.Left)), 3 * count);
}

void TluVistaPanel::DrawVistaGradient(host::TCanvas& target, const TPaintArea& area) {
  PrepareVistaColors(area);
  host::ForEachVisibleRun(*target.Handle(), area.Visible, [&](gfx::TRGB24* pixels, int x, int y, int count) {
    VistaRun(pixels, area, x, y, static_cast<std::size_t>(count));
  });
}

void TluVistaPanel::BlendVistaOverVisible(host::TCanvas& canvas, const TPaintArea& area) {
  // The vista pixel (the average of row and column colour) is blended as it is worked out,
  // one pass over each run with its row's colour repeated across a buffer.
  PrepareVistaColors(area);
  host::ForEachVisibleRun(*canvas.Handle(), area.Visible, [&](gfx::TRGB24* pixels, int x, int y, int count) {
    const auto n = static_cast<std::size_t>(count);
    gfx::FillPixels(RepeatedRow_.data(), n, RowColors_[static_cast<std::size_t>(y)]);
    gfx::MixPixelsTowardAverage(pixels, RepeatedRow_.data(), ColumnColors_.data() + (x - area.Visible.Left), n,
                                Opacity_);
  });
}

void TluVistaPanel::BlendRowColorsOverVisible(host::TBitmap& column, host::TCanvas& canvas, const TPaintArea& area) {
  // Each row's colour mix is worked out once for all the runs of the row that show.
  const gfx::TPixelRows colors = column.Rows();
  RowMixes_.resize(static_cast<std::size_t>(colors.Height));
  for (int y = 0; y < colors.Height; ++y) RowMixes_[static_cast<std::size_t>(y)] = gfx::ColorMixOf(colors.Row(y)[0], Opacity_);
  host::ForEachVisibleRun(*canvas.Handle(), area.Visible, [&](gfx::TRGB24* pixels, int, int y, int count) {
    gfx::MixPixelsByColorMix(pixels, static_cast<std::size_t>(count), RowMixes_[static_cast<std::size_t>(y - area.Visible.Top)]);
  });
}

void TluVistaPanel::DrawGlassGradient(host::TCanvas& target, const TPaintArea& area) {
  // One colour per row, widened by the stretch; a single-row panel gets a one-row column.
  const int columnRows = std::max(area.Height - 1, 1);
  VistaColorsFor_.reset();  // RowColors_ takes the glass colours
  FillGlassGradientColumn(RowColors_, Color1_, Color2_, columnRows);
  const host::TScratchBitmap::TLease columnBitmap = GlassColumn_.ForOverwrite(1, columnRows);
  for (int y = 0; y < columnRows; ++y) *columnBitmap->ScanLine(y) = RowColors_[static_cast<std::size_t>(y)];
  target.StretchDraw(gfx::Rect(0, 0, area.Width, area.Height), *columnBitmap);
}

void TluVistaPanel::DrawSimpleGradient(host::TCanvas& target, const TPaintArea& area) {
  const host::TRIVERTEX vertices[2] = {Vertex(0, 0, Color1_), Vertex(area.Width, area.Height, Color2_)};
  const host::GRADIENT_RECT rect{0, 1};
  host::GradientFill(target.Handle(), vertices, 2, &rect, 1, host::GRADIENT_FILL_RECT_V);
}

bool TluVistaPanel::HasTileablePicture() const {
  const host::TGraphic* graphic = Picture_->Graphic();
  return graphic != nullptr && !graphic->Empty() && Picture_->Width() > 0 && Picture_->Height() > 0;
}

void TluVistaPanel::DrawPicture(host::TCanvas& target, const TPaintArea& area) {
  if (!HasTileablePicture()) return;
  const host::TGraphic& graphic = *Picture_->Graphic();
  const int w = Picture_->Width(), h = Picture_->Height();
  // Tiled from the client origin at natural size; tiles outside the visible part are skipped.
  for (int i = 0; i <= area.Width / w + 1; ++i) {
    for (int j = 0; j <= area.Height / h + 1; ++j) {
      const long long x = static_cast<long long>(i) * w, y = static_cast<long long>(j) * h;
      if (TileMeets(x, y, w, h, area.Visible)) target.Draw(static_cast<int>(x), static_cast<int>(y), graphic);
    }
  }
}

void TluVistaPanel::CaptureParent(host::TCanvas& canvas, const TPaintArea& area) {
  host::CaptureParentImage(*this, canvas, area.Visible);
}

void TluVistaPanel::BlendStyleOverVisible(host::TBitmap& style, host::TCanvas& canvas, const TPaintArea& area) {
  const gfx::TPixelRows over = style.Rows();
  const gfx::TRect& visible = area.Visible;
  host::ForEachVisibleRun(*canvas.Handle(), visible, [&](gfx::TRGB24* pixels, int x, int y, int count) {
    gfx::MixPixelsToward(pixels, over.Row(y - visible.Top) + (x - visible.Left), static_cast<std::size_t>(count),
                         Opacity_);
  });
}

void TluVistaPanel::TintVisible(host::TCanvas& canvas, const TPaintArea& area) {
  const gfx::TColor rgb = host::ColorToRGB(Color1_);
  const gfx::TRGB24 tint = gfx::PixelOf(rgb);
  host::ForEachVisibleRun(*canvas.Handle(), area.Visible, [&](gfx::TRGB24* pixels, int, int, int count) {
    gfx::MixPixelsTowardColor(pixels, static_cast<std::size_t>(count), tint, Opacity_);
  });
}

void TluVistaPanel::DrawFrames(host::TCanvas& canvas, const TPaintArea& area) {
  const int right = area.Width - 1, bottom = area.Height - 1;
  canvas.Pen().SetColor(ColorBorder_);
  // The end point is not drawn: only frBottom reaches the bottom-right corner.
  if (Frames_.Contains(TFrameOption::frLeft)) {
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, bottom);
  }
  if (Frames_.Contains(TFrameOption::frTop)) {
    canvas.MoveTo(0, 0);
    canvas.LineTo(right, 0);
  }
  if (Frames_.Contains(TFrameOption::frRight)) {
    canvas.MoveTo(right, 0);
    canvas.LineTo(right, bottom);
  }
  if (Frames_.Contains(TFrameOption::frBottom)) {
    canvas.MoveTo(0, bottom);
    canvas.LineTo(area.Width, bottom);
  }
}

}  // namespace lu
