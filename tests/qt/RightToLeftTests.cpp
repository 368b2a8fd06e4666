// Right to left, a glass button is laid out as the mirror image of itself, as Qt's own
// widgets are: a two-part button opens its menu from its left end, as a QToolButton in
// MenuButtonPopup mode does under the same direction, and its glyph stands on the right. The
// direction is Qt's: a parent's, inherited when the button is made, and a change of it later.
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>

#include "GlassQt.h"

namespace GlassQt::testing {
namespace {

constexpr int kWidth = 100, kHeight = 30;
constexpr QPoint kLeftEnd(4, 15), kRightEnd(kWidth - 4, 15);

// A window of one two-part button with a menu; what the press at a point did, as a log.
struct TTwoPartWindow {
  explicit TTwoPartWindow(bool glass, bool directionFromParent) {
    if (directionFromParent) window.setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(&window);  // owned by the window
    if (glass) {
      auto* button = new GlassQt::GlassButton("Funny", &window);
      button->setDuoStyle(true);
      button->setMenu(&menu);
      Button = button;
    } else {
      auto* button = new QToolButton(&window);
      button->setText("Funny");
      button->setPopupMode(QToolButton::MenuButtonPopup);
      button->setMenu(&menu);
      Button = button;
    }
    Button->setFixedSize(kWidth, kHeight);
    if (!directionFromParent) Button->setLayoutDirection(Qt::RightToLeft);
    layout->addWidget(Button);
    menu.addAction("First");
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [this] {
      Note("menu");
      QMetaObject::invokeMethod(&menu, [this] {
        MenuGeometry = menu.geometry();
        menu.close();
      }, Qt::QueuedConnection);
    });
    QObject::connect(Button, &QAbstractButton::clicked, &menu, [this] { Note("clicked"); });
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void Note(const std::string& what) { Log += Log.empty() ? what : " " + what; }
  std::string ClickAt(QPoint at) {
    Log.clear();
    QTest::mouseClick(Button, Qt::LeftButton, {}, at);
    QTest::qWait(50);
    return Log;
  }

  QWidget window;
  QMenu menu;
  // How far the menu's right edge, as it showed, lies from the button's.
  int MenuRightFromButtonRight() const {
    return MenuGeometry.x() + MenuGeometry.width() - Button->mapToGlobal(QPoint(kWidth, 0)).x();
  }

  QAbstractButton* Button = nullptr;
  std::string Log;
  QRect MenuGeometry;
};

TEST(GlassButtonRightToLeft, TheLeftEndOpensTheMenuAsQtsSplitButtonDoes) {
  for (const bool fromParent : {true, false}) {
    SCOPED_TRACE(fromParent ? "inherited from the parent" : "changed on the button");
    TTwoPartWindow stock(false, fromParent), glass(true, fromParent);
    ASSERT_TRUE(glass.Button->isRightToLeft());
    EXPECT_EQ(stock.ClickAt(kLeftEnd), "menu") << "the oracle";
    EXPECT_EQ(glass.ClickAt(kLeftEnd), "menu");
    // The menu opens aligned with the button's right edge, as the oracle's does.
    EXPECT_EQ(glass.MenuRightFromButtonRight(), stock.MenuRightFromButtonRight());
    EXPECT_EQ(stock.ClickAt(kRightEnd), "clicked") << "the oracle";
    EXPECT_EQ(glass.ClickAt(kRightEnd), "clicked");
  }
}

TEST(GlassButtonRightToLeft, BackToLeftToRightTheRightEndOpensTheMenuAgain) {
  TTwoPartWindow glass(true, false);
  glass.Button->setLayoutDirection(Qt::LeftToRight);
  EXPECT_EQ(glass.ClickAt(kLeftEnd), "clicked");
  EXPECT_EQ(glass.ClickAt(kRightEnd), "menu");
}

// The columns a red glyph covers in the button's pixels.
struct TColumns {
  int First = -1, Last = -1;
};
TColumns RedColumns(const QImage& image) {
  TColumns columns;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
        if (columns.First < 0) columns.First = x;
        columns.Last = x;
        break;
      }
    }
  return columns;
}

TEST(GlassButtonRightToLeft, TheGlyphStandsOnTheRight) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);  // owned by the window
  auto* button = new GlassQt::GlassButton("Funny", &window);
  QPixmap red(16, 16);
  red.fill(Qt::red);
  button->setIcon(QIcon(red));
  button->setFixedSize(kWidth, kHeight);
  layout->addWidget(button);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  const TColumns leftToRight = RedColumns(button->grab().toImage());
  ASSERT_GE(leftToRight.First, 0);
  EXPECT_LT(leftToRight.Last, kWidth / 2);
  button->setLayoutDirection(Qt::RightToLeft);
  const TColumns rightToLeft = RedColumns(button->grab().toImage());
  // The same distance from the other edge.
  EXPECT_EQ(rightToLeft.First, kWidth - 1 - leftToRight.Last);
  EXPECT_EQ(rightToLeft.Last, kWidth - 1 - leftToRight.First);
}

}  // namespace
}  // namespace GlassQt::testing
