// TluVistaPanel: a container that paints its whole client area in one of five styles
// (stepped two-axis gradient, stepped vertical gradient, simple vertical gradient, tiled
// picture, translucent tint), blended over its parent below full opacity, with frame lines
// along chosen edges.
// Implemented in luVistaPanel.cpp (properties, messages) and VistaPanelPaint.cpp (the styles,
// the blend over the parent, the frames).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/PixelKernels.h"
#include "host/core/Sets.h"
#include "host/drawing/Bitmap.h"
#include "host/drawing/Picture.h"
#include "host/drawing/ScratchBitmap.h"
#include "host/window/Controls.h"

namespace lu {

enum class TvgStyle : std::uint8_t { vgVista, vgGlass, vgSimple, vgImage, vgAlpha };

enum class TFrameOption { frLeft, frTop, frRight, frBottom };
using TFrameOptions = host::TSet<TFrameOption>;

using host::TBorderStyle;

class TluVistaPanel : public host::TCustomControl {
 public:
  explicit TluVistaPanel(host::TComponent* owner);
  ~TluVistaPanel() override;
  std::string_view ClassName() const override { return "TluVistaPanel"; }

  TBorderStyle BorderStyle() const { return BorderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  bool Center() const { return Center_; }
  void SetCenter(bool value);
  gfx::TColor Color1() const { return Color1_; }
  void SetColor1(gfx::TColor value);
  gfx::TColor Color2() const { return Color2_; }
  void SetColor2(gfx::TColor value);
  gfx::TColor Color3() const { return Color3_; }
  void SetColor3(gfx::TColor value);
  gfx::TColor Color4() const { return Color4_; }
  void SetColor4(gfx::TColor value);
  gfx::TColor ColorFrame() const { return ColorBorder_; }
  void SetColorFrame(gfx::TColor value);
  TFrameOptions Frames() const { return Frames_; }
  void SetFrames(TFrameOptions value);
  std::uint8_t Opacity() const { return Opacity_; }
  // Held to 0..kMaxOpacity (opaque).
  void SetOpacity(int value);
  static constexpr int kMaxOpacity = 255;
  host::TPicture& Picture() { return *Picture_; }
  const host::TPicture& Picture() const { return *Picture_; }
  void SetPicture(const host::TPicture& value);
  TvgStyle Style() const { return Style_; }
  void SetStyle(TvgStyle value);

  // Paints the panel on its canvas (bound to the paint's device context).
  void PaintPanel();

  void WndProc(host::TMessage& message) override;
  // A panel holding its controls; it shows no caption, so it has no name.
  host::TAccessibleDescription Describe() const override;

 protected:
  void CreateParams(host::TCreateParams& params) override;
  void PaintWindow(host::HDC dc) override;
  void Resize() override;

 private:
  // Stores a property value and requests a repaint, without comparing with the old one.
  template <class T>
  void StoreAndRepaint(T& field, T value) {
    field = value;
    Invalidate();
  }
  friend struct TluVistaPanelAccess;  // test access

  // The client size, and the part of the client area that the paint's clip leaves visible
  // (client coordinates). All pixel work of a paint is limited to Visible.
  struct TPaintArea {
    int Width = 0;
    int Height = 0;
    gfx::TRect Visible;
  };
  TPaintArea VisiblePaintArea();

  void DrawStyle(host::TCanvas& target, const TPaintArea& area);
  void DrawVistaGradient(host::TCanvas& target, const TPaintArea& area);
  void DrawGlassGradient(host::TCanvas& target, const TPaintArea& area);
  void DrawSimpleGradient(host::TCanvas& target, const TPaintArea& area);
  void DrawPicture(host::TCanvas& target, const TPaintArea& area);
  bool HasTileablePicture() const;
  // The parent's image beneath the visible part, painted into the canvas's context.
  void CaptureParent(host::TCanvas& canvas, const TPaintArea& area);
  // The visible part of the canvas moves towards the style image (or Color1) by Opacity.
  void BlendStyleOverVisible(host::TBitmap& style, host::TCanvas& canvas, const TPaintArea& area);
  void TintVisible(host::TCanvas& canvas, const TPaintArea& area);
  void BlendVistaOverVisible(host::TCanvas& canvas, const TPaintArea& area);
  // For styles whose rows are of one colour: column holds each visible row's colour.
  void BlendRowColorsOverVisible(host::TBitmap& column, host::TCanvas& canvas, const TPaintArea& area);
  // The vista style's row and column colours for the visible part, and one run of its pixels.
  void PrepareVistaColors(const TPaintArea& area);
  void VistaRun(gfx::TRGB24* out, const TPaintArea& area, int x, int y, std::size_t count);
  void DrawFrames(host::TCanvas& canvas, const TPaintArea& area);

  TBorderStyle BorderStyle_ = host::TBorderStyle::bsNone;
  bool Center_ = false;
  gfx::TColor Color1_ = 0;
  gfx::TColor Color2_ = 0;
  gfx::TColor Color3_ = 0;
  gfx::TColor Color4_ = 0;
  gfx::TColor ColorBorder_ = 0;
  TFrameOptions Frames_;
  std::unique_ptr<host::TPicture> Picture_;
  TvgStyle Style_ = TvgStyle::vgVista;
  std::uint8_t Opacity_ = 255;

  // What the vista colours in RowColors_ and ColumnColors_ were worked out for: the colours
  // as drawn (system colours resolved, so a theme change shows), the mirror, the client size
  // and the visible columns.
  struct TVistaColorsKey {
    gfx::TColor Rgb1, Rgb2, Rgb3, Rgb4;
    bool Center;
    int Width, Height, Left, Columns;
    friend bool operator==(const TVistaColorsKey&, const TVistaColorsKey&) = default;
  };

  // Kept between paints so that a paint of an unchanged size allocates nothing: the style
  // image (or column) blended over the parent, the glass column, and the gradients' row and
  // column colours (the vista ones reused while their key holds) with a row of one repeated
  // colour.
  host::TScratchBitmap StyleImage_;
  host::TScratchBitmap GlassColumn_;
  std::vector<gfx::TRGB24> RowColors_;
  std::vector<gfx::TRGB24> ColumnColors_;
  std::vector<gfx::TRGB24> RepeatedRow_;
  std::vector<gfx::TColorMix> RowMixes_;  // the rows' colours at the opacity, for the blend
  std::optional<TVistaColorsKey> VistaColorsFor_;
};

}  // namespace lu
