// The paint of a glass button's look: frame passes with translucent fills, inner ring,
// separator, pressed edges, then the content (GlassLookContent.cpp).
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "controls/glass/GlassFills.h"
#include "controls/glass/GlassFrameColors.h"
#include "controls/glassbutton/GlassButtonLook.h"
#include "controls/glassbutton/luGlassButton.h"
#include "graphics/PixelKernels.h"
#include "host/drawing/Canvas.h"
#include "host/gdi/SystemColors.h"

namespace lu {
namespace {

// Keeps a share of a pixel and takes the rest from the frame colour (resolved to RGB), as
// host::BlendColor does for percent; pixels outside the rows are neither read nor written.
struct TFrameBlend {
  TFrameBlend(gfx::TColor frameColor, int percent)
      : Frame(gfx::PixelOf(host::ColorToRGB(frameColor))), Weight(gfx::PercentToWeight(percent)) {}
  void operator()(const gfx::TPixelRows& rows, int x, int y) const {
    if (!rows.Contains(x, y)) return;
    gfx::TRGB24& pixel = rows.Row(y)[x];
    pixel = gfx::TRGB24{gfx::MixChannel(pixel.B, Frame.B, Weight), gfx::MixChannel(pixel.G, Frame.G, Weight),
                        gfx::MixChannel(pixel.R, Frame.R, Weight)};
  }
  gfx::TRGB24 Frame;
  int Weight;
};

gfx::TColor ColorAt(const gfx::TPixelRows& rows, int x, int y) {
  const gfx::TRGB24 pixel = rows.Row(y)[x];
  return gfx::RGB(pixel.R, pixel.G, pixel.B);
}

// The pixels a pen draws on a straight line from `from` towards `to`, which it stops short
// of: [first, last) along the line.
struct TLineRun {
  int First, Last;
};
TLineRun LineRun(int from, int to) { return from <= to ? TLineRun{from, to} : TLineRun{to + 1, from + 1}; }

// The frame's edges drawn as runs straight into the rows, as a pen draws a line along row y
// or column x, cut to the rows.
void DrawRowLine(const gfx::TPixelRows& rows, int y, int from, int to, gfx::TRGB24 pixel) {
  const TLineRun run = LineRun(from, to);
  const int first = std::max(run.First, 0), last = std::min(run.Last, rows.Width);
  if (y < 0 || y >= rows.Height || first >= last) return;
  gfx::FillPixels(rows.Row(y) + first, static_cast<std::size_t>(last - first), pixel);
}

void DrawColumnLine(const gfx::TPixelRows& rows, int x, int from, int to, gfx::TRGB24 pixel) {
  if (x < 0 || x >= rows.Width) return;
  const TLineRun run = LineRun(from, to);
  for (int y = std::max(run.First, 0); y < std::min(run.Last, rows.Height); ++y) rows.Row(y)[x] = pixel;
}

void MirrorRows(const gfx::TPixelRows& rows) {
  for (int y = 0; y < rows.Height; ++y) std::reverse(rows.Row(y), rows.Row(y) + rows.Width);
}

// LineTo leaves out its end point, as the scaled DrawArrow also relies on, so callers pass one
// past the last pixel wanted.
void DrawLine(host::TCanvas& canvas, gfx::TPoint from, gfx::TPoint to) {
  canvas.MoveTo(from.X, from.Y);
  canvas.LineTo(to.X, to.Y);
}

// One look painted into one bitmap: the fill it is tinted with and the bitmap's size.
class TLookPainter {
 public:
  // The painter keeps references to all three arguments, so it must not outlive them;
  // PaintGlassButtonLook uses it as a temporary within one statement.
  TLookPainter(const TGlassButtonLook& look, host::TBitmap& bitmap, const TAlphaRender& fill)
      : Look_(look), Bmp_(bitmap), Fill_(fill), W_(bitmap.Width()), H_(bitmap.Height()),
        PartWidth_(ArrowMetrics(look.Scale).PartWidth) {}

  // The layers up to the content; returns whether the look shows pressed.
  bool PaintFrame();

 private:
  void FillRect(gfx::TRect rect, gfx::TColor color) {
    // A supplied fill replaces both built-in renderers and is not told about Glossy; AltRender
    // matters only without one.
    if (Fill_)
      Fill_(&Bmp_, rect, color, Look_.FillAlpha);
    else if (Look_.AltRender)
      RenderAltAlphaRows(Bmp_.Rows(), rect, color, Look_.FillAlpha, Look_.Glossy);
    else
      RenderAlphaRows(Bmp_.Rows(), rect, color, Look_.FillAlpha, Look_.Glossy);
  }
  void FramePass(gfx::TColor& frameColor);
  void InnerRing(gfx::TColor frameColor);
  void PressedEdge(gfx::TColor frameColor);

  const TGlassButtonLook& Look_;
  host::TBitmap& Bmp_;
  const TAlphaRender& Fill_;
  const int W_, H_;
  // The drop-down part of a two-part button, right of its separator line.
  const int PartWidth_;
};

bool TLookPainter::PaintFrame() {
  const int W = W_, H = H_, P = PartWidth_;
  gfx::TColor frameColor = 0;
  // A focused or non-flat button gets its frame even when idle. If it is also hot or pressed, the
  // pass at the end runs again over this result, so its translucent layers add up.
  if (Look_.Focused || !Look_.Flat) FramePass(frameColor);

  const bool pressed = Look_.Pressed();
  const bool idle = Look_.HotPart == TButtonPart::None && !Look_.Designing && !pressed;
  // An idle flat button without focus leaves here with the bitmap unchanged.
  if (idle) return pressed;
  if (!Look_.Designing) {
    const gfx::TRect body{1, 1, W - 1, H - 1};
    const gfx::TRect mainPart{1, 1, W - P - 1, H - 1};
    // With W = 75 and P = 18 the main part covers columns 1 to 55 and this one 57 to 73. Column 56
    // between them is left for the separator.
    const gfx::TRect dropDownPart{W - P, 1, W - 1, H - 1};
    if (pressed && Look_.DuoStyle) {
      if (Look_.HotPart == TButtonPart::Main) {
        FillRect(mainPart, Look_.ColorDown);
        FillRect(dropDownPart, Look_.Color);
      } else {
        FillRect(dropDownPart, Look_.ColorDown);
        FillRect(mainPart, Look_.Color);
      }
    } else {
      FillRect(body, pressed ? Look_.ColorDown : Look_.Color);
    }
  }
  // Runs after the part fills so that the frame lines lie on top of them, and sets frameColor
  // afresh for the steps below.
  FramePass(frameColor);
  if (!Look_.SingleBorder) InnerRing(frameColor);
  // No pen colour is set here: the line takes the inner ring's colour, or the frame's when
  // SingleBorder skips the ring. Moving this call changes its colour.
  if (Look_.DuoStyle) DrawLine(Bmp_.Canvas(), {W - P - 1, 1}, {W - P - 1, H - 1});
  // Comes last because its lines retrace the inner ring's path and must cover it.
  if (pressed) PressedEdge(frameColor);
  return pressed;
}

void TLookPainter::FramePass(gfx::TColor& frameColor) {
  host::TBitmap& bmp = Bmp_;
  const gfx::TPixelRows rows = bmp.Rows();
  const int W = W_, H = H_;
  frameColor = AdaptiveFrameColor(ColorAt(rows, 0, 0), ColorAt(rows, W - 1, 0), ColorAt(rows, W - 1, H - 1),
                                  ColorAt(rows, 0, H - 1), Look_.ColorFrame);

  const gfx::TRect body{1, 1, W - 1, H - 1};
  if (Look_.HotPart == TButtonPart::None) FillRect(body, Look_.Color);
  if (Look_.Focused) {
    if (Look_.AltFocus)
      FillRect(body, Look_.ColorFocused);
    else
      DrawFocusLight(&bmp, 255, Look_.ColorFocused, Look_.LightHeight);
  }

  // The four edges, each ending short of the corner as a line to the corner pixel would, and
  // the pixels next to the corners, blended towards the frame colour. The pen keeps the frame
  // colour: the separator of a two-part button is drawn in it.
  const gfx::TColor fc = frameColor;
  bmp.Canvas().Pen().SetColor(fc);
  const gfx::TRGB24 edge = host::ColorToPixel(fc);
  const TFrameBlend inner(fc, 25), beside(fc, 33);
  DrawRowLine(rows, 0, 2, W - 2, edge);
  inner(rows, 1, 1);
  DrawRowLine(rows, H - 1, 2, W - 2, edge);
  inner(rows, W - 2, 1);
  DrawColumnLine(rows, 0, 2, H - 2, edge);
  inner(rows, 1, H - 2);
  DrawColumnLine(rows, W - 1, 2, H - 2, edge);
  inner(rows, W - 2, H - 2);
  const std::array<gfx::TPoint, 8> cornerNeighbours{{
      {0, 1}, {1, 0}, {W - 1, 1}, {W - 2, 0}, {0, H - 2}, {1, H - 1}, {W - 1, H - 2}, {W - 2, H - 1}}};
  for (const gfx::TPoint& p : cornerNeighbours) beside(rows, p.X, p.Y);
}

void TLookPainter::InnerRing(gfx::TColor frameColor) {
  host::TCanvas& canvas = Bmp_.Canvas();
  const int W = W_, H = H_;
  canvas.Pen().SetColor(InnerRingColor(frameColor));
  // The first point is repeated at the end to close the ring, and each corner is cut diagonally to
  // follow the rounded frame.
  const std::array<gfx::TPoint, 9> ring{{{1, 2}, {2, 1}, {W - 3, 1}, {W - 2, 2}, {W - 2, H - 3}, {W - 3, H - 2},
                                         {2, H - 2}, {1, H - 3}, {1, 2}}};
  canvas.Polyline(ring);
}

void TLookPainter::PressedEdge(gfx::TColor frameColor) {
  host::TBitmap& bmp = Bmp_;
  host::TCanvas& canvas = bmp.Canvas();
  const int W = W_, H = H_;
  // The separator's column and the drop-down part's first one.
  const int S = W - PartWidth_ - 1, D = W - PartWidth_;
  const TPressedEdgeColors colors = PressedEdgeColors(frameColor);
  const auto polyline = [&canvas](gfx::TColor color, std::span<const gfx::TPoint> points) {
    canvas.Pen().SetColor(color);
    canvas.Polyline(points);
  };
  // The spans point into arrays that live only until the calling statement ends, so neither helper
  // may keep them.
  const auto dots = [&bmp, &colors](std::span<const gfx::TPoint> points) {
    for (const gfx::TPoint& p : points)
      if (p.X >= 0 && p.Y >= 0 && p.X < bmp.Width() && p.Y < bmp.Height()) bmp.Canvas().SetPixels(p.X, p.Y, colors.Dot);
  };

  // FlatDown draws one even outline with dots inside its rounded corners. Otherwise dark lines at
  // the top and left and light ones at the bottom and right make the face look sunken. A two-part
  // button shows this on one part only, and its corners at the separator stay square.
  if (!Look_.DuoStyle) {
    if (Look_.FlatDown) {
      const std::array<gfx::TPoint, 9> outline{{{2, H - 2}, {1, H - 3}, {1, 2}, {2, 1}, {W - 3, 1}, {W - 2, 2},
                                                {W - 2, H - 3}, {W - 3, H - 2}, {2, H - 2}}};
      polyline(colors.Outline, outline);
      dots(std::array<gfx::TPoint, 4>{{{2, 2}, {2, H - 3}, {W - 3, 2}, {W - 3, H - 3}}});
    } else {
      polyline(colors.Dark, std::array<gfx::TPoint, 5>{{{2, H - 2}, {1, H - 3}, {1, 2}, {2, 1}, {W - 2, 1}}});
      polyline(colors.Light, std::array<gfx::TPoint, 4>{{{W - 2, 2}, {W - 2, H - 3}, {W - 3, H - 2}, {2, H - 2}}});
    }
  } else if (Look_.HotPart == TButtonPart::Main) {
    if (Look_.FlatDown) {
      const std::array<gfx::TPoint, 9> outline{{{2, H - 2}, {1, H - 3}, {1, 2}, {2, 1}, {S - 1, 1}, {S - 1, 2},
                                                {S - 1, H - 3}, {S - 1, H - 2}, {2, H - 2}}};
      polyline(colors.Outline, outline);
      dots(std::array<gfx::TPoint, 2>{{{2, 2}, {2, H - 3}}});
    } else {
      polyline(colors.Dark, std::array<gfx::TPoint, 5>{{{2, H - 2}, {1, H - 3}, {1, 2}, {2, 1}, {S, 1}}});
      polyline(colors.Light,
               std::array<gfx::TPoint, 4>{{{S - 1, 2}, {S - 1, H - 3}, {S - 1, H - 2}, {2, H - 2}}});
    }
  } else {
    if (Look_.FlatDown) {
      const std::array<gfx::TPoint, 7> outline{{{D, H - 2}, {D, 1}, {W - 3, 1}, {W - 2, 2}, {W - 2, H - 3},
                                                {W - 3, H - 2}, {D, H - 2}}};
      polyline(colors.Outline, outline);
      dots(std::array<gfx::TPoint, 2>{{{W - 3, 2}, {W - 3, H - 3}}});
    } else {
      polyline(colors.Dark, std::array<gfx::TPoint, 3>{{{D, H - 2}, {D, 1}, {W - 2, 1}}});
      polyline(colors.Light,
               std::array<gfx::TPoint, 4>{{{W - 2, 2}, {W - 2, H - 3}, {W - 3, H - 2}, {D, H - 2}}});
    }
  }
}

}  // namespace

void LayOutLook(const TGlassButtonLook& look, TGlassLookCache& cache) {
  TGlassLayoutInput input;
  input.Width = look.Width;
  input.Height = look.Height;
  input.HasGlyph = look.HasGlyph();
  if (look.Images != nullptr) {
    const gfx::TPoint size = look.Images->ImageSize(look.Scale);
    input.ImageWidth = size.X;
    input.ImageHeight = size.Y;
  }
  input.GlyphPos = look.GlyphPos;
  input.ImageOffset = look.ImageOffset;
  input.ImageSpacing = look.ImageSpacing;
  input.Arrow = look.Arrow;
  input.DuoStyle = look.DuoStyle;
  input.ArrowPart = ArrowMetrics(look.Scale);
  input.Mirrored = look.Mirrored;
  input.Scale = look.Scale;
  CalcGlassLayout(input, cache.Layout);
}

void PaintGlassButtonLook(const TGlassButtonLook& look, host::TBitmap& bitmap, TGlassLookCache& cache,
                          const TAlphaRender& fill) {
  LayOutLook(look, cache);
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
  // A mirrored look paints its frame, fills and drop-down part on the bitmap mirrored, so that
  // every layer of them is the exact mirror image of the normal look's, and mirrors it back
  // for glyph and caption, which read as they do.
  const gfx::TPixelRows rows = bitmap.Rows();
  if (look.Mirrored) MirrorRows(rows);
  const bool pressed = TLookPainter(look, bitmap, fill).PaintFrame();
  if (look.DuoStyle) PaintLookArrow(look, bitmap, cache, pressed && look.HotPart == TButtonPart::DropDown);
  if (look.Mirrored) MirrorRows(rows);
  if (look.DuoStyle)
    PaintLookContent(look, bitmap, cache, pressed && look.HotPart == TButtonPart::Main, false);
  else
    PaintLookContent(look, bitmap, cache, pressed, look.Arrow);
}

}  // namespace lu
