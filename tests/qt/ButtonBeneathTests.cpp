// GlassQt::GlassButton over what Qt draws beneath it: a parent's painting through containers
// that paint nothing and through siblings stacked beneath. Built against an installed copy
// too (tests/qt/installed).
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GlassQt.h"
#include "QtFormRender.h"
#include "QtTestWidgets.h"

namespace GlassQt::testing {
namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 30;

// What lies beneath is what Qt draws there: through a container that paints nothing and a
// sibling beneath, the button shows the same pixels as one placed directly on the painted
// parent.
struct TBeneath {
  const char* Name;
  // Puts the button into the painted parent (of the test's size), some way or other.
  std::function<void(TTwoColourWidget& parent, GlassQt::GlassButton* button)> Place;
};

class GlassButtonBeneath : public ::testing::TestWithParam<TBeneath> {};

QImage ButtonOnTwoColours(const std::function<void(TTwoColourWidget&, GlassQt::GlassButton*)>& place) {
  TTwoColourWidget parent(QColor(200, 30, 30), QColor(30, 30, 200));
  parent.resize(kWidth, kHeight);
  auto* button = new GlassQt::GlassButton("Funny");  // owned by the widget place puts it into
  button->setFont(TestFont());
  button->setFocusPolicy(Qt::NoFocus);
  place(parent, button);
  button->setGeometry(0, 0, kWidth, kHeight);
  parent.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
  PointerAway(button);
  return Pixels(button->grab().toImage());
}

TEST_P(GlassButtonBeneath, EqualsTheButtonPlacedDirectlyOnThePaintedParent) {
  const QImage direct = ButtonOnTwoColours([](TTwoColourWidget& parent, GlassQt::GlassButton* button) {
    button->setParent(&parent);
  });
  EXPECT_EQ(FirstDifference(ButtonOnTwoColours(GetParam().Place), direct), std::string());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GlassButtonBeneath,
    ::testing::Values(
        TBeneath{"InAPlainContainer",
                 [](TTwoColourWidget& parent, GlassQt::GlassButton* button) {
                   auto* container = new QWidget(&parent);  // owned by the parent
                   container->setGeometry(0, 0, kWidth, kHeight);
                   button->setParent(container);
                 }},
        TBeneath{"InTwoNestedContainers",
                 [](TTwoColourWidget& parent, GlassQt::GlassButton* button) {
                   auto* outer = new QWidget(&parent);  // owned by the parent
                   outer->setGeometry(0, 0, kWidth, kHeight);
                   auto* inner = new QWidget(outer);
                   inner->setGeometry(0, 0, kWidth, kHeight);
                   button->setParent(inner);
                 }},
        TBeneath{"OverASiblingThatPaintsTheSame",
                 [](TTwoColourWidget& parent, GlassQt::GlassButton* button) {
                   // The parent paints grey; a sibling beneath paints the two colours.
                   parent.SetColours(QColor(128, 128, 128), QColor(128, 128, 128));
                   auto* photo = new TTwoColourWidget(QColor(200, 30, 30), QColor(30, 30, 200));
                   photo->setParent(&parent);
                   photo->setGeometry(0, 0, kWidth, kHeight);
                   button->setParent(&parent);
                 }}),
    [](const ::testing::TestParamInfo<TBeneath>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace GlassQt::testing
