// A headless application with one shown form for vista panel tests, a test picture with a
// different colour at every pixel, and helpers that paint a panel into a bitmap.
#pragma once

#include <gtest/gtest.h>

#include "BottomUpBitmap.h"
#include "backends/headless/HeadlessDisplay.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "host/drawing/Bitmap.h"
#include "host/window/ParentImage.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace lu {

struct TluVistaPanelAccess {
  static void DrawParentImage(TluVistaPanel& panel, host::TCanvas& canvas) { host::DrawParentImage(panel, canvas); }
};

namespace testing {

// The colour of the test picture at (x, y): red x, green y, blue a mix of both.
constexpr gfx::TRGB24 PicturePixel(int x, int y) { return Rgb(x % 256, y % 256, (3 * x + 5 * y) % 256); }

inline host::TPicture MakeTestPicture(int width, int height) {
  host::TBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.ScanLine(y)[x] = PicturePixel(x, y);
  host::TPicture picture;
  picture.SetGraphic(&bitmap);
  return picture;
}

inline void Fill(host::TBitmap& bitmap, gfx::TRGB24 colour) {
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) bitmap.ScanLine(y)[x] = colour;
}

inline gfx::TRGB24 At(host::TBitmap& bitmap, int x, int y) { return bitmap.ScanLine(y)[x]; }

// The panel paints itself into the bitmap, as a child capturing it would make it do.
inline void PaintInto(TluVistaPanel& panel, host::TBitmap& bitmap) {
  panel.Perform(host::WM_PAINT, reinterpret_cast<host::WPARAM>(bitmap.Handle()), 0);
}

// The same, with the bitmap's context clipped to clip first.
inline void PaintClippedInto(TluVistaPanel& panel, host::TBitmap& bitmap, const gfx::TRect& clip) {
  const host::HDC dc = bitmap.Handle();
  const int level = host::SaveDC(dc);
  host::IntersectClipRect(dc, clip.Left, clip.Top, clip.Right, clip.Bottom);
  PaintInto(panel, bitmap);
  host::RestoreDC(dc, level);
}

class VistaPanelFixture : public ::testing::Test {
 protected:
  host::THeadlessDisplay Display;
  host::TApplication App{Display};
  host::TForm* Form = App.CreateForm<host::TForm>();

  VistaPanelFixture() {
    Form->SetBounds(0, 0, 500, 300);
    Form->SetColor(gfx::clWhite);
  }

  TluVistaPanel* AddPanel(host::TWinControl* parent, gfx::TRect bounds) {
    auto* panel = host::TComponent::Create<TluVistaPanel>(Form);
    panel->SetParent(parent);
    panel->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    return panel;
  }

  void ShowForm() {
    Form->Show();
    App.ProcessMessages();
  }

  gfx::TRGB24 ScreenPixel(int x, int y) { return Form->Screen().Rows().Row(y)[x]; }
};

}  // namespace testing
}  // namespace lu
