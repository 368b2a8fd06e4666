// GlassQt::GlassButton over what Qt draws beneath it: a parent's painting through containers
// that paint nothing and through siblings stacked beneath. Built against an installed copy
// too (tests/qt/installed).
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "GlassQt.h"
#include "QtFormRender.h"
#include "QtTestWidgets.h"

namespace GlassQt::testing {
namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 30;

// What lies beneath is what Qt draws there: through a container that paints nothing and a
// sibling beneath, the button shows the same pixels as one placed directly on the painted
// parent, rendered on its own and on the window's screen, at first and after what lies
// beneath changed.
struct TBeneath {
  const char* Name;
  // Puts the button into the painted parent (of the test's size), some way or other, and
  // gives the widget that paints the two colours beneath it.
  std::function<TTwoColourWidget*(TTwoColourWidget& parent, GlassQt::GlassButton* button)> Place;
};

class GlassButtonBeneath : public ::testing::TestWithParam<TBeneath> {};

using TPlace = std::function<TTwoColourWidget*(TTwoColourWidget&, GlassQt::GlassButton*)>;

TTwoColourWidget* PlaceDirectly(TTwoColourWidget& parent, GlassQt::GlassButton* button) {
  button->setParent(&parent);
  return &parent;
}

// The button placed over red and blue; then, if given, what paints beneath paints these two
// colours instead. Its pixels as it renders itself, or as the window's screen shows them.
enum class TShown { Rendered, OnScreen };
QImage ButtonOnTwoColours(const TPlace& place, TShown shown, std::optional<std::pair<QColor, QColor>> change = {}) {
  TTwoColourWidget parent(QColor(200, 30, 30), QColor(30, 30, 200));
  parent.resize(kWidth, kHeight);
  auto* button = new GlassQt::GlassButton("Funny");  // owned by the widget place puts it into
  button->setFont(TestFont());
  button->setFocusPolicy(Qt::NoFocus);
  TTwoColourWidget* beneath = place(parent, button);
  button->setGeometry(0, 0, kWidth, kHeight);
  parent.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
  PointerAway(button);
  if (change) {
    beneath->SetColours(change->first, change->second);
    QApplication::processEvents();
  }
  if (shown == TShown::Rendered) return Pixels(button->grab().toImage());
  QApplication::processEvents();
  return Pixels(parent.screen()->grabWindow(parent.winId(), 0, 0, kWidth, kHeight).toImage());
}

TEST_P(GlassButtonBeneath, EqualsTheButtonPlacedDirectlyOnThePaintedParent) {
  for (const TShown shown : {TShown::Rendered, TShown::OnScreen})
    EXPECT_EQ(FirstDifference(ButtonOnTwoColours(GetParam().Place, shown), ButtonOnTwoColours(PlaceDirectly, shown)),
              std::string())
        << (shown == TShown::Rendered ? "rendered" : "on screen");
}

TEST_P(GlassButtonBeneath, OnScreenFollowsAChangeBeneathAfterTheFirstPaint) {
  const std::pair<QColor, QColor> change{QColor(30, 160, 30), QColor(220, 200, 40)};
  const QImage before = ButtonOnTwoColours(GetParam().Place, TShown::OnScreen);
  const QImage after = ButtonOnTwoColours(GetParam().Place, TShown::OnScreen, change);
  EXPECT_NE(FirstDifference(before, after), std::string());
  EXPECT_EQ(FirstDifference(after, ButtonOnTwoColours(PlaceDirectly, TShown::Rendered, change)), std::string());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GlassButtonBeneath,
    ::testing::Values(
        TBeneath{"Directly", PlaceDirectly},
        TBeneath{"InAPlainContainer",
                 [](TTwoColourWidget& parent, GlassQt::GlassButton* button) {
                   auto* container = new QWidget(&parent);  // owned by the parent
                   container->setGeometry(0, 0, kWidth, kHeight);
                   button->setParent(container);
                   return &parent;
                 }},
        TBeneath{"InTwoNestedContainers",
                 [](TTwoColourWidget& parent, GlassQt::GlassButton* button) {
                   auto* outer = new QWidget(&parent);  // owned by the parent
                   outer->setGeometry(0, 0, kWidth, kHeight);
                   auto* inner = new QWidget(outer);
                   inner->setGeometry(0, 0, kWidth, kHeight);
                   button->setParent(inner);
                   return &parent;
                 }},
        TBeneath{"OverASiblingThatPaintsTheSame",
                 [](TTwoColourWidget& parent, GlassQt::GlassButton* button) {
                   // The parent paints grey; a sibling beneath paints the two colours.
                   parent.SetColours(QColor(128, 128, 128), QColor(128, 128, 128));
                   auto* photo = new TTwoColourWidget(QColor(200, 30, 30), QColor(30, 30, 200));
                   photo->setParent(&parent);
                   photo->setGeometry(0, 0, kWidth, kHeight);
                   button->setParent(&parent);
                   return photo;
                 }}),
    [](const ::testing::TestParamInfo<TBeneath>& info) { return std::string(info.param.Name); });

// A sibling beneath only part of the button changes: Qt repaints only that part of it, and
// the button shows the change there as one whose parent painted it.
TEST(GlassButtonWidget, OnScreenFollowsAChangeBeneathPartOfIt) {
  const QColor red(200, 30, 30), blue(30, 30, 200);
  const TPlace underRightHalf = [&](TTwoColourWidget& parent, GlassQt::GlassButton* button) {
    parent.SetColours(red, red);
    auto* half = new TTwoColourWidget(red, red);  // owned by the parent
    half->setParent(&parent);
    half->setGeometry(kWidth / 2, 0, kWidth - kWidth / 2, kHeight);
    button->setParent(&parent);
    return half;
  };
  const QImage shown = ButtonOnTwoColours(underRightHalf, TShown::OnScreen, std::pair{blue, blue});
  EXPECT_EQ(FirstDifference(shown, ButtonOnTwoColours(PlaceDirectly, TShown::Rendered, std::pair{red, blue})),
            std::string());
}

}  // namespace
}  // namespace GlassQt::testing
