// GlassQt::GlassButton (and FormView) in a QGraphicsView, scaled and rotated by the view: drawn
// at the scale it is shown, as formrender draws the same form for a screen of that scale and Qt
// turns it, not a picture of one device pixel per logical pixel enlarged.
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "GlassQt.h"
#include "QtFormRender.h"

namespace GlassQt::testing {
namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 30;
constexpr QSize kViewSize(260, 140);

const QColor kPaleGrey(0xF0, 0xF0, 0xF0);
const QColor kRed(0xC8, 0x1E, 0x1E);

// A form of the given background holding the glass button "Funny" of the test's size.
QString ButtonForm(QColor background) {
  const QString colour = QString("$00%1%2%3")
                             .arg(background.blue(), 2, 16, QChar('0'))
                             .arg(background.green(), 2, 16, QChar('0'))
                             .arg(background.red(), 2, 16, QChar('0'));
  return QString(
             "object Form1: TForm\n  ClientWidth = %1\n  ClientHeight = %2\n  Color = %3\n"
             "  Font.Name = 'DejaVu Sans'\n  Font.Height = -12\n"
             "  object Button1: TluGlassButton\n    Width = %1\n    Height = %2\n    Caption = 'Funny'\n"
             "    Flat = False\n  end\nend\n")
      .arg(kWidth)
      .arg(kHeight)
      .arg(colour);
}

// What the view shows: a glass button alone over its palette's pale grey, one in a container
// that fills its background red, or a form view of ButtonForm's form over pale grey.
enum class TShown { Button, ButtonInContainer, FormView };

// A glass button "Funny" (or a form view holding one) in a scene, in a view of the given
// transform.
struct TViewedButton {
  explicit TViewedButton(const QTransform& transform, TShown what = TShown::Button, const QIcon& icon = {}) {
    if (what == TShown::FormView) {
      auto* form = new GlassQt::FormView;  // owned by the proxy
      EXPECT_TRUE(form->loadText(ButtonForm(kPaleGrey))) << form->errorString().toStdString();
      shown = form;
    } else {
      button = new GlassQt::GlassButton("Funny");  // owned by the proxy or the container
      button->setIcon(icon);
      QFont font("DejaVu Sans");
      font.setPixelSize(12);
      button->setFont(font);
      button->setFlat(false);
      button->setFixedSize(kWidth, kHeight);
      button->setFocusPolicy(Qt::NoFocus);
      QPalette palette = button->palette();
      palette.setColor(QPalette::Window, kPaleGrey);
      button->setPalette(palette);
      shown = button;
      if (what == TShown::ButtonInContainer) {
        auto* container = new QWidget;  // owned by the proxy
        palette.setColor(QPalette::Window, kRed);
        container->setPalette(palette);
        container->setAutoFillBackground(true);
        container->setFixedSize(kWidth, kHeight);
        button->setParent(container);
        shown = container;
      }
    }
    proxy = scene.addWidget(shown);
    proxy->setPos(20, 10);
    scene.setSceneRect(0, 0, 160, 80);
    view.setScene(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.setBackgroundBrush(Qt::white);
    view.setTransform(transform);
    view.setFixedSize(kViewSize);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
  }
  // The button's logical coordinates to the viewport's pixels.
  QTransform ToViewport() const { return proxy->deviceTransform(view.viewportTransform()); }
  QImage Shown() const { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  QGraphicsScene scene;
  QGraphicsView view;
  QWidget* shown = nullptr;                // the proxy's widget
  GlassQt::GlassButton* button = nullptr;  // null in a form view
  QGraphicsProxyWidget* proxy = nullptr;
};

// picture (the button's pixels at some scale) laid over white through the button's
// transform into the viewport, as Qt turns a smooth image.
QImage Through(const QImage& picture, const QTransform& toViewport) {
  QImage image(kViewSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setTransform(toViewport);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(0, 0, kWidth, kHeight), picture.convertToFormat(QImage::Format_RGB32));
  return image;
}

// The largest and the mean difference of a channel between two viewport pictures, over the
// pixels that lie inside the button at least two logical pixels from its edge.
struct TDifference {
  int Largest = 0;
  double Mean = 0;
};

TDifference InsideDifference(const QImage& a, const QImage& b, const QTransform& toViewport) {
  const QTransform toButton = toViewport.inverted();
  const QRectF inside(2, 2, kWidth - 4, kHeight - 4);
  TDifference difference;
  long sum = 0, count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (!inside.contains(toButton.map(QPointF(x + 0.5, y + 0.5)))) continue;
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (const int d : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) {
        difference.Largest = std::max(difference.Largest, d);
        sum += d;
      }
      count += 3;
    }
  difference.Mean = count > 0 ? static_cast<double>(sum) / count : 0;
  return difference;
}

struct TShownAt {
  const char* Name;
  double Scale;
  double Degrees;
  TShown What = TShown::Button;
};

class GlassButtonInAView : public ::testing::TestWithParam<TShownAt> {};

TEST_P(GlassButtonInAView, IsDrawnAtTheScaleItIsShown) {
  const TShownAt& at = GetParam();
  TViewedButton w(QTransform().rotate(at.Degrees).scale(at.Scale, at.Scale), at.What);
  PointerAway(w.shown);
  const QImage shown = w.Shown();
  // In the container what lies beneath is the container's painting, at the view's scale.
  const QColor beneath = at.What == TShown::ButtonInContainer ? kRed : kPaleGrey;
  const QImage atScale = RenderControl(ButtonForm(beneath), "Button1", {"--scale", QString::number(at.Scale)});
  const QImage atOne = RenderControl(ButtonForm(beneath), "Button1");
  ASSERT_FALSE(atScale.isNull());
  ASSERT_FALSE(atOne.isNull());
  const QTransform toViewport = w.ToViewport();
  const QImage expected = Through(atScale, toViewport);
  if (qEnvironmentVariableIsSet("GLASS_QT_KEEP")) {
    shown.save(QString("/tmp/view-shown-%1.png").arg(at.Name));
    expected.save(QString("/tmp/view-expected-%1.png").arg(at.Name));
  }
  if (at.Degrees == 0) {
    // Unturned, the scaled render maps 1:1 onto the viewport's pixels.
    const QRect area = toViewport.mapRect(QRect(0, 0, kWidth, kHeight));
    EXPECT_EQ(FirstDifference(shown.copy(area), Pixels(atScale).convertToFormat(QImage::Format_RGB32)), std::string());
  }
  const TDifference fromScaled = InsideDifference(shown, expected, toViewport);
  EXPECT_LE(fromScaled.Largest, 2) << "mean " << fromScaled.Mean;
  // The test tells the two apart: the one-pixel picture enlarged is far from the scaled one.
  const TDifference enlarged = InsideDifference(Through(atOne, toViewport), expected, toViewport);
  EXPECT_GT(enlarged.Largest, 60);
}

INSTANTIATE_TEST_SUITE_P(Transforms, GlassButtonInAView,
                         ::testing::Values(TShownAt{"Scaled", 1.5, 0}, TShownAt{"ScaledAndTurned", 1.5, 10},
                                           TShownAt{"Doubled", 2, 0},
                                           TShownAt{"ScaledAndTurnedInAContainer", 1.5, 10, TShown::ButtonInContainer},
                                           TShownAt{"FormViewScaledAndTurned", 1.5, 10, TShown::FormView}),
                         [](const ::testing::TestParamInfo<TShownAt>& info) { return std::string(info.param.Name); });

// The first picture the view shows is already the settled one: the icon too is made for the
// scale shown, not for the screen's.
TEST(GlassButtonInAViewInput, TheFirstPaintShowsTheIconAtTheScaleShown) {
  QPixmap icon(16, 16);
  icon.fill(Qt::transparent);
  {
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 30, 30));
    painter.drawEllipse(1, 1, 14, 14);
  }
  TViewedButton w(QTransform().scale(1.5, 1.5), TShown::Button, QIcon(icon));
  const QImage first = w.view.screen()->grabWindow(w.view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage settled = w.Shown();
  EXPECT_EQ(FirstDifference(first.copy(QRect(QPoint(0, 0), settled.size())), settled), std::string());
}

// Shown scaled, it still takes a click where it is shown.
TEST(GlassButtonInAViewInput, ClicksWhereItIsShown) {
  TViewedButton w(QTransform().rotate(10).scale(1.5, 1.5));
  QSignalSpy clicked(w.button, &QAbstractButton::clicked);
  const QPoint centre = w.view.mapFromScene(w.proxy->mapToScene(QPointF(kWidth / 2.0, kHeight / 2.0)));
  QTest::mouseClick(w.view.viewport(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(clicked.count(), 1);
}

}  // namespace
}  // namespace GlassQt::testing
