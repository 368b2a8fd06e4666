// The glass button on a screen of two device pixels per logical pixel (QT_SCALE_FACTOR=2):
// drawn in device pixels, as formrender draws the same form for such a screen, not a
// one-pixel picture doubled, with its distances shown to Qt in logical pixels.
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "GlassQt.h"
#include "QtFormRender.h"

namespace GlassQt::testing {
namespace {

TEST(ScaledScreen, TheButtonIsDrawnInDevicePixelsAsFormrenderDrawsItAtScaleTwo) {
  QWidget window;
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
  window.setPalette(palette);
  auto* layout = new QVBoxLayout(&window);  // owned by the window
  auto* button = new GlassQt::GlassButton("Funny", &window);
  QFont font("DejaVu Sans");
  font.setPixelSize(12);
  button->setFont(font);
  button->setFixedSize(100, 30);
  button->setFlat(false);
  button->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(button);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_EQ(button->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
  PointerAway(button);

  const QImage shown = Pixels(button->grab().toImage());
  ASSERT_EQ(shown.size(), QSize(200, 60));
  const QImage reference = RenderControl(
      "object Form1: TForm\n  ClientWidth = 100\n  ClientHeight = 30\n  Color = $00F0F0F0\n"
      "  Font.Name = 'DejaVu Sans'\n  Font.Height = -12\n"
      "  object Button1: TluGlassButton\n    Width = 100\n    Height = 30\n    Caption = 'Funny'\n"
      "    Flat = False\n  end\nend\n",
      "Button1", {"--scale", "2"});
  ASSERT_FALSE(reference.isNull());
  EXPECT_EQ(FirstDifference(shown, reference), std::string());
  // The frame's outer edge is one device pixel: the row inside it is already the face.
  EXPECT_NE(shown.pixel(100, 0), shown.pixel(100, 1));
}

// Distances are written and read in logical pixels, held by the control in device pixels: an
// odd value comes back as it went in, neither doubled nor halved.
TEST(ScaledScreen, DistancesReadBackInLogicalPixels) {
  GlassQt::GlassButton button("Funny");
  for (const char* name : {"imageOffset", "imageSpacing", "lightHeight", "popupOffset"})
    for (const int value : {7, 13}) {
      ASSERT_TRUE(button.setProperty(name, value)) << name;
      EXPECT_EQ(button.property(name).toInt(), value) << name;
    }
}

}  // namespace
}  // namespace GlassQt::testing
