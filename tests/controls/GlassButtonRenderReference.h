// A plain reference renderer for a glass button without caption or glyph: every layer
// written as straightforward loops over a top-down image, from the button's drawing rules,
// sharing no code with the renderer under test.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "BottomUpBitmap.h"
#include "graphics/PixelRows.h"

namespace lu::testing {

// Builds the picture a glass button should give, starting from a copy of the background and laying
// translucent layers over it in a fixed order. TReferenceButton::Render runs that order: frame,
// state fill, frame again, ring, pressed edge, then halo and arrow. The free functions each draw
// one layer into a TImage, and the look says which of them apply. Layers read the pixels already
// there and the divisions drop fractions, so swapping two steps or merging two blends changes the
// bytes.
struct TImage {
  int W = 0;
  int H = 0;
  std::vector<gfx::TRGB24> Px;

  TImage(int w, int h, gfx::TRGB24 fill = White)
      : W(w), H(h), Px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }
  // Does no bounds check, so the caller must keep x and y inside; Set is the clipped way to write.
  gfx::TRGB24& At(int x, int y) { return Px[static_cast<std::size_t>(y) * W + x]; }
  const gfx::TRGB24& At(int x, int y) const { return Px[static_cast<std::size_t>(y) * W + x]; }
  void Set(int x, int y, gfx::TRGB24 c) {
    if (Inside(x, y)) At(x, y) = c;
  }
};

// The weight of a blend by percent, for the percentages the button uses.
inline int PercentWeight(int percent) {
  // The weights are the percentage of 255 rounded to nearest, for example 45 gives 114.75 and so
  // 115, although blends divide by 256. Another percentage needs its own case here or the blend
  // throws.
  switch (percent) {
    case 25: return 64;
    case 33: return 84;
    case 35: return 89;
    case 45: return 115;
    case 50: return 128;
    case 75: return 191;
    default: throw std::invalid_argument("no weight for this percentage");
  }
}

// Keeps the low eight bits without clamping, so callers must pass 0 to 255.
inline std::uint8_t Channel(int v) { return static_cast<std::uint8_t>(v); }

// percent of a, the rest of b.
inline gfx::TRGB24 BlendRef(gfx::TRGB24 a, gfx::TRGB24 b, int percent) {
  const int w = PercentWeight(percent);
  // The members are filled in the order blue, green, red. White over black at 50 percent gives 255
  // * 128 / 256 = 127.5 and so 127, not 128.
  return {Channel(b.B + FloorDiv((a.B - b.B) * w, 256)), Channel(b.G + FloorDiv((a.G - b.G) * w, 256)),
          Channel(b.R + FloorDiv((a.R - b.R) * w, 256))};
}

// Moves p toward c by w. Callers that pass the overlay first and the pixel second turn w into the
// share of the pixel that is kept.
inline gfx::TRGB24 TowardRef(gfx::TRGB24 p, gfx::TRGB24 c, int w) {
  return {Channel(Toward(p.B, c.B, w)), Channel(Toward(p.G, c.G, w)), Channel(Toward(p.R, c.R, w))};
}

// x * y / z rounded to nearest, halves up, for non-negative operands.
inline int RoundedMulDiv(int x, int y, int z) { return (2 * x * y + z) / (2 * z); }

// Right and Bottom are exclusive, unlike the end arguments of Row and Column.
struct TRefRect {
  int Left, Top, Right, Bottom;
};

// Translucent fill: even tint by alpha, and with glossy a band over the upper half whose
// weight falls from 176 by a truncated step per row; the band takes the colour (default
// fill) or white over the tint (alternative fill).
inline void FillRef(TImage& img, TRefRect r, gfx::TRGB24 colour, int alpha, bool glossy, bool alternative) {
  const int rows = r.Bottom - r.Top;
  const int band = glossy ? rows / 2 : 0;
  // For a body of 28 rows and alpha 98 the band is 14 rows and the step 78 / 14 = 5. The weight
  // runs from 176 down to 111 in the band's last row and then drops to 98.
  const int step = band > 0 ? TruncDiv(176 - alpha, band) : 0;
  for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, img.H); ++y) {
    // Counted from the unclipped top, so clipping the rectangle does not shift the gradient.
    const int k = y - r.Top;
    for (int x = std::max(r.Left, 0); x < std::min(r.Right, img.W); ++x) {
      gfx::TRGB24& p = img.At(x, y);
      if (alternative) {
        p = TowardRef(p, colour, alpha);
        if (k < band) p = TowardRef(p, White, 176 - k * step);
      } else {
        p = TowardRef(p, colour, k < band ? 176 - k * step : alpha);
      }
    }
  }
}

// Focus light: a tent across the width times a ramp down the band of rows above the last.
inline void FocusLightRef(TImage& img, int level, gfx::TRGB24 colour, int lightHeight) {
  const int light = std::min(lightHeight, img.H);
  // The loop over j ends at light - 2, so a band of one row has nothing to draw.
  if (light <= 1) return;
  const int half = (img.W + 1) / 2;
  for (int k = 0; k < half; ++k) {
    // For width 119, half is 60: the outer column gets 0 and the middle one 255 * 59 / 60, rounded
    // to 251.
    const int a = std::min(RoundedMulDiv(level, k, half), 255);
    for (int j = 0; j <= light - 2; ++j) {
      // The light grows downward: with a = 251 and 25 rows, the lowest lit row has j = 23 and
      // keeps 255 - 231 = 24 of the pixel. That row is H - 2; the last row is left alone.
      const int keep = 255 - RoundedMulDiv(a, j, light);
      const int y = img.H - light + j;
      for (int x : {k, img.W - 1 - k}) {
        // In an odd width the middle column is its own mirror image and would otherwise be blended
        // twice.
        if (x == img.W - 1 - k && x <= k) continue;
        gfx::TRGB24& p = img.At(x, y);
        p = TowardRef(colour, p, keep);
      }
    }
  }
}

// Both ends are inclusive. A reversed range draws nothing and points outside the image are
// dropped, so small buttons need no special case.
inline void Row(TImage& img, int y, int x0, int x1, gfx::TRGB24 c) {
  for (int x = x0; x <= x1; ++x) img.Set(x, y, c);
}
inline void Column(TImage& img, int x, int y0, int y1, gfx::TRGB24 c) {
  for (int y = y0; y <= y1; ++y) img.Set(x, y, c);
}

// The arrow symbol: a 7-pixel bar over a downward triangle.
inline std::vector<std::pair<int, int>> ArrowPixels(int x, int y) {
  std::vector<std::pair<int, int>> pixels;
  // The rows narrow from 7 to 5, 3 and 1 pixels, centred on x + 5, so the symbol starts two pixels
  // right of and below the given origin.
  for (int i = 2; i <= 8; ++i) pixels.emplace_back(x + i, y + 2);
  for (int i = 3; i <= 7; ++i) pixels.emplace_back(x + i, y + 3);
  for (int i = 4; i <= 6; ++i) pixels.emplace_back(x + i, y + 4);
  pixels.emplace_back(x + 5, y + 5);
  return pixels;
}

inline void ArrowRef(TImage& img, int x, int y, gfx::TRGB24 c) {
  for (auto [px, py] : ArrowPixels(x, y)) img.Set(px, py, c);
}

// Box blur with clamped ends: passes along rows, passes + 1 along columns, then grey.
inline void BlurRef(TImage& img, int radius, int passes) {
  const auto clampAt = [](int v, int n) { return std::clamp(v, 0, n - 1); };
  for (int pass = 0; pass < passes; ++pass) {
    // Each pass reads from a snapshot; blurring in place would feed already blurred neighbours
    // into the sum.
    TImage src = img;
    for (int y = 0; y < img.H; ++y)
      for (int x = 0; x < img.W; ++x) {
        int b = 0, g = 0, r = 0;
        for (int i = x - radius; i <= x + radius; ++i) {
          // Clamping repeats the border pixel, so an all-white mask stays at 765 / 3 = 255 up to
          // its edges. A black pixel beside white ones becomes 510 / 3 = 170 after one pass.
          const gfx::TRGB24& p = src.At(clampAt(i, img.W), y);
          b += p.B, g += p.G, r += p.R;
        }
        const int n = 2 * radius + 1;
        img.At(x, y) = {Channel(b / n), Channel(g / n), Channel(r / n)};
      }
  }
  for (int pass = 0; pass < passes + 1; ++pass) {
    TImage src = img;
    for (int y = 0; y < img.H; ++y)
      for (int x = 0; x < img.W; ++x) {
        int b = 0, g = 0, r = 0;
        for (int i = y - radius; i <= y + radius; ++i) {
          const gfx::TRGB24& p = src.At(x, clampAt(i, img.H));
          b += p.B, g += p.G, r += p.R;
        }
        const int n = 2 * radius + 1;
        img.At(x, y) = {Channel(b / n), Channel(g / n), Channel(r / n)};
      }
  }
  for (gfx::TRGB24& p : img.Px) {
    const auto grey = Channel((p.B + p.G + p.R) / 3);
    p = {grey, grey, grey};
  }
}

// The mask's red byte weighs the pixel against the shadow colour.
inline void MixMaskRef(TImage& img, const TImage& mask, int dx, int dy, gfx::TRGB24 shadow) {
  for (int my = 0; my < mask.H; ++my)
    for (int mx = 0; mx < mask.W; ++mx) {
      if (!img.Inside(mx + dx, my + dy)) continue;
      gfx::TRGB24& p = img.At(mx + dx, my + dy);
      // The mask is the share kept: 0 gives the pure shadow colour. Even 255 does not keep the
      // pixel exactly, so a white mask still shifts it slightly toward the shadow.
      p = TowardRef(shadow, p, mask.At(mx, my).R);
    }
}

enum class TRefShadow { None, Glow, Drop };

// What decides a render of a button without caption and glyph.
struct TRefLook {
  // State.
  int BtnIdx = -1;
  bool ButtonDown = false;
  // Counts as pressed only while Arrow is off.
  bool Down = false;
  bool Focused = false;
  bool Designing = false;
  bool Enabled = true;
  // Properties.
  bool Flat = true;
  bool Arrow = false;
  bool DuoStyle = false;
  bool SingleBorder = false;
  bool FlatDown = false;
  bool Glossy = false;
  bool AltRender = false;
  bool AltFocus = false;
  TRefShadow Shadow = TRefShadow::None;
  int Gloss = 98;  // gloss strength of GlossyLevel 50
  int LightHeight = 25;
  gfx::TRGB24 Color = Rgb(230, 240, 250);
  gfx::TRGB24 ColorDown = Rgb(40, 60, 90);
  gfx::TRGB24 ColorFocused = Rgb(255, 200, 0);
  gfx::TRGB24 ColorFrame = Rgb(90, 100, 110);
  gfx::TRGB24 ColorShadow = Rgb(0x80, 0x00, 0x40);
  gfx::TRGB24 ColorDisabled = Rgb(0xC0, 0xC0, 0xC0);
  // Equals the font colour TButtonFixture gives the button, since the arrow is drawn in it.
  gfx::TRGB24 FontColor = Rgb(0x20, 0x40, 0x80);
};

// Averages the corners pairwise along the edges, then the edges, and mixes the result evenly with
// the frame colour. White corners and (90, 100, 110) give (172, 177, 182). The nesting matters
// because each blend rounds down.
inline gfx::TRGB24 FrameColourRef(const TImage& img, gfx::TRGB24 colorFrame) {
  const gfx::TRGB24 tl = img.At(0, 0), tr = img.At(img.W - 1, 0);
  const gfx::TRGB24 br = img.At(img.W - 1, img.H - 1), bl = img.At(0, img.H - 1);
  const gfx::TRGB24 e1 = BlendRef(bl, tl, 50), e2 = BlendRef(tl, tr, 50);
  const gfx::TRGB24 e3 = BlendRef(tr, br, 50), e4 = BlendRef(bl, br, 50);
  const gfx::TRGB24 background = BlendRef(BlendRef(e1, e2, 50), BlendRef(e3, e4, 50), 50);
  return BlendRef(background, colorFrame, 50);
}

class TReferenceButton {
 public:
  TReferenceButton(TImage background, TRefLook look) : Img_(std::move(background)), L_(look) {}

  // Draws into the stored image and returns a copy, so a second call would paint over the first
  // result. The background must be at least 2 x 2, because the corner pixels are written
  // unchecked.
  TImage Render() {
    const int W = Img_.W, H = Img_.H;
    const bool pressed = L_.ButtonDown || (L_.Down && !L_.Arrow);
    // A focused or non-flat button gets this pass even at rest. If it is also hot or pressed, the
    // pass below repeats it, and the translucent layers and corner blends then add up.
    if (L_.Focused || !L_.Flat) FramePass();
    if (L_.BtnIdx != -1 || L_.Designing || pressed) {
      if (!L_.Designing) StateFill(pressed);
      FramePass();
      const gfx::TRGB24 ring = BlendRef(Fc_, White, 50);
      if (!L_.SingleBorder) {
        Row(Img_, 1, 2, W - 3, ring);
        Row(Img_, H - 2, 2, W - 3, ring);
        Column(Img_, 1, 2, H - 3, ring);
        Column(Img_, W - 2, 2, H - 3, ring);
      }
      // The divider separates main and drop-down parts. At width 119 it is column 100, with the
      // main part in 1 to 99 and the drop-down in 101 to 117.
      if (L_.DuoStyle) Column(Img_, W - 19, 1, H - 2, L_.SingleBorder ? Fc_ : ring);
      // Comes last because it overwrites parts of the ring.
      if (pressed) PressedEdge();
    }
    Content(pressed);
    return Img_;
  }

 private:
  void Fill(TRefRect r, gfx::TRGB24 colour) { FillRef(Img_, r, colour, L_.Gloss, L_.Glossy, L_.AltRender); }

  void FramePass() {
    const int W = Img_.W, H = Img_.H;
    // Sampled before this pass paints anything, and needed by the ring and the pressed edge
    // afterwards.
    Fc_ = FrameColourRef(Img_, L_.ColorFrame);
    // A hot button gets its colour from StateFill instead.
    if (L_.BtnIdx == -1) Fill({1, 1, W - 1, H - 1}, L_.Color);
    if (L_.Focused) {
      if (L_.AltFocus)
        Fill({1, 1, W - 1, H - 1}, L_.ColorFocused);
      else
        FocusLightRef(Img_, 255, L_.ColorFocused, L_.LightHeight);
    }
    Row(Img_, 0, 2, W - 3, Fc_);
    Row(Img_, H - 1, 2, W - 3, Fc_);
    Column(Img_, 0, 2, H - 3, Fc_);
    Column(Img_, W - 1, 2, H - 3, Fc_);
    // The straight lines start at 2 and end at W - 3, leaving the corners to these blends. The
    // inner pixels keep 25 percent of what is there and the outer ones 33, which rounds the frame;
    // the outermost corners stay as they are.
    for (auto [x, y] : {std::pair{1, 1}, {W - 2, 1}, {1, H - 2}, {W - 2, H - 2}}) Keep(x, y, 25);
    for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {W - 1, 1}, {W - 2, 0}, {0, H - 2}, {1, H - 1}, {W - 1, H - 2},
                        {W - 2, H - 1}})
      Keep(x, y, 33);
  }

  void Keep(int x, int y, int percent) { Img_.At(x, y) = BlendRef(Img_.At(x, y), Fc_, percent); }

  void StateFill(bool pressed) {
    const int W = Img_.W, H = Img_.H;
    const TRefRect body{1, 1, W - 1, H - 1}, mainPart{1, 1, W - 19, H - 1}, dropPart{W - 18, 1, W - 1, H - 1};
    // A press splits the fill: the pressed part takes ColorDown and the other takes Color. Any
    // index but 0 counts as the drop-down, and the divider column is left for Render to draw.
    if (pressed && L_.DuoStyle) {
      if (L_.BtnIdx == 0) {
        Fill(mainPart, L_.ColorDown);
        Fill(dropPart, L_.Color);
      } else {
        Fill(dropPart, L_.ColorDown);
        Fill(mainPart, L_.Color);
      }
    } else {
      Fill(body, pressed ? L_.ColorDown : L_.Color);
    }
  }

  void PressedEdge() {
    const int W = Img_.W, H = Img_.H;
    // The percentage is the share of the frame colour, so dark is three quarters frame and one
    // quarter black, and outline is 45 percent frame and the rest white.
    const gfx::TRGB24 dark = BlendRef(Fc_, Black, 75), light = BlendRef(Fc_, White, 75);
    const gfx::TRGB24 outline = BlendRef(Fc_, White, 45);
    const gfx::TRGB24 dot = BlendRef(outline, BlendRef(Fc_, White, 35), 25);
    if (!L_.DuoStyle) {
      if (L_.FlatDown) {
        Row(Img_, 1, 2, W - 3, outline);
        Row(Img_, H - 2, 2, W - 3, outline);
        Column(Img_, 1, 2, H - 3, outline);
        Column(Img_, W - 2, 2, H - 3, outline);
        for (auto [x, y] : {std::pair{2, 2}, {2, H - 3}, {W - 3, 2}, {W - 3, H - 3}}) Img_.Set(x, y, dot);
      } else {
        Column(Img_, 1, 2, H - 3, dark);
        Row(Img_, 1, 2, W - 3, dark);
        // The light bottom row starts at column 3, so this pixel stays dark and ends the shaded
        // side.
        Img_.Set(2, H - 2, dark);
        Column(Img_, W - 2, 2, H - 3, light);
        Row(Img_, H - 2, 3, W - 3, light);
      }
    } else if (L_.BtnIdx == 0) {
      if (L_.FlatDown) {
        Row(Img_, 1, 2, W - 20, outline);
        Row(Img_, H - 2, 2, W - 20, outline);
        Column(Img_, 1, 2, H - 3, outline);
        // On the divider side the outline runs the full height from 1 to H - 2, as that side has
        // no rounded corner; the dots below sit only at the outer corners.
        Column(Img_, W - 20, 1, H - 2, outline);
        for (auto [x, y] : {std::pair{2, 2}, {2, H - 3}}) Img_.Set(x, y, dot);
      } else {
        Column(Img_, 1, 2, H - 3, dark);
        Row(Img_, 1, 2, W - 20, dark);
        Img_.Set(2, H - 2, dark);
        Column(Img_, W - 20, 2, H - 2, light);
        Row(Img_, H - 2, 3, W - 20, light);
      }
    } else {
      if (L_.FlatDown) {
        Column(Img_, W - 18, 1, H - 2, outline);
        Row(Img_, 1, W - 18, W - 3, outline);
        Row(Img_, H - 2, W - 18, W - 3, outline);
        Column(Img_, W - 2, 2, H - 3, outline);
        for (auto [x, y] : {std::pair{W - 3, 2}, {W - 3, H - 3}}) Img_.Set(x, y, dot);
      } else {
        Column(Img_, W - 18, 2, H - 2, dark);
        Row(Img_, 1, W - 18, W - 3, dark);
        Column(Img_, W - 2, 2, H - 3, light);
        Row(Img_, H - 2, W - 17, W - 3, light);
      }
    }
  }

  void Content(bool pressed) {
    const int W = Img_.W, H = Img_.H;
    // For 119 x 30 this is (104, 11), which puts the arrow's tip at column 109, the middle of the
    // drop-down part.
    const int arrowX = W - 15, arrowY = H / 2 - 4;
    const int shapeShift = L_.Shadow == TRefShadow::Drop ? 1 : 0;
    if (L_.DuoStyle) {
      // Content moves only with the bevelled press; a flat press leaves it in place.
      const int d = pressed && L_.BtnIdx == 1 && !L_.FlatDown ? 1 : 0;
      if (L_.Shadow != TRefShadow::None && H > 2) {
        TImage mask(24, H - 2);
        // The mask is the right-hand strip of 24 columns, so 9 inside it is W - 24 + 9 = W - 15,
        // the arrow's own column. A drop shadow moves only the shape in the mask, not the arrow.
        ArrowRef(mask, 9 + shapeShift, arrowY + shapeShift, Black);
        BlurRef(mask, 1, 3);
        MixMaskRef(Img_, mask, W - 24 + d, d, L_.ColorShadow);
      }
      ArrowRef(Img_, arrowX + d, arrowY + d, L_.FontColor);
      // The main part has no caption or glyph: only the white mask's one-step halo.
      const int dm = pressed && L_.BtnIdx == 0 && !L_.FlatDown ? 1 : 0;
      if (L_.Shadow != TRefShadow::None && W > 2 && H > 2) {
        TImage mask(W - 2, H - 2);
        BlurRef(mask, 1, 3);
        // Mixed after the arrow is drawn, so it shifts the arrow's pixels as well. In the other
        // branch the arrow comes last and keeps its exact colour.
        MixMaskRef(Img_, mask, dm, dm, L_.ColorShadow);
      }
    } else {
      const int d = pressed && !L_.FlatDown ? 1 : 0;
      if (L_.Shadow != TRefShadow::None && W > 2 && H > 2) {
        TImage mask(W - 2, H - 2);
        if (L_.Arrow) ArrowRef(mask, arrowX + shapeShift, arrowY + shapeShift, Black);
        BlurRef(mask, 1, 3);
        MixMaskRef(Img_, mask, d, d, L_.ColorShadow);
      }
      // Only here does the disabled state change the arrow; the duo arrow keeps the font colour.
      if (L_.Arrow) ArrowRef(Img_, arrowX + d, arrowY + d, L_.Enabled ? L_.FontColor : L_.ColorDisabled);
    }
  }

  TImage Img_;
  TRefLook L_;
  // Holds no usable value until FramePass has run; Render calls that before anything reads it.
  gfx::TRGB24 Fc_{};
};

}  // namespace lu::testing
