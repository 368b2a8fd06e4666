// The Qt display's desktop settings: whether animations run follows the style's hint for the
// length of widget animations, and a change of it reaches the attached application.
#include <QApplication>
#include <QProxyStyle>

#include <gtest/gtest.h>

#include "host/display/DisplayClient.h"
#include "toolkits/qt6/display/QtDisplay.h"

namespace GlassQt::testing {
namespace {

// A style whose widget animation length the test picks; other hints go to the wrapped base style.
class TAnimationStyle : public QProxyStyle {
 public:
  explicit TAnimationStyle(int durationMs) : DurationMs_(durationMs) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    // The length is fixed at construction, so the test changes it by installing a new style.
    if (hint == SH_Widget_Animation_Duration) return DurationMs_;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }

 private:
  int DurationMs_;
};

// Records the setting changes delivered; answers nothing else.
class TSettingsLog final : public host::IDisplayClient {
 public:
  // Counts deliveries with the Animations flag set, so a change of some other setting alone leaves
  // it as it is.
  int AnimationChanges = 0;
  void ProcessMessages() override {}
  bool Terminated() const override { return false; }
  host::TWindowHandle MainWindow() const override { return 0; }
  std::optional<host::TWindowView> DescribeWindow(host::TWindowHandle) const override { return std::nullopt; }
  host::TAccessibleId AccessibleRoot(host::TWindowHandle) const override { return host::TAccessibleId::NoControl; }
  host::TWindowHandle AccessibleWindow(host::TAccessibleId) const override { return 0; }
  host::TAccessibleId AccessibleParent(host::TAccessibleId) const override { return host::TAccessibleId::NoControl; }
  std::vector<host::TAccessibleId> AccessibleChildren(host::TAccessibleId) const override { return {}; }
  std::optional<host::TAccessibleDescription> DescribeAccessible(host::TAccessibleId) const override {
    return std::nullopt;
  }
  bool FocusAccessible(host::TAccessibleId) override { return false; }
  bool RequestAccessibleAction(host::TAccessibleId, std::string_view) override { return false; }

 protected:
  void PostInput(const host::TInputEvent&) override {}
  void TimerElapsed(unsigned) override {}
  void DesktopSettingsChanged(const host::TDesktopChanges& changes) override {
    if (changes.Animations) ++AnimationChanges;
  }
};

// The length goes 150, 0, 0, 150 and the expected count 0, 1, 1, 2: a call that finds the same
// answer as before reports nothing.
TEST(QtDisplaySettings, AnimationsFollowTheStylesWidgetAnimationLength) {
  // The application takes ownership of the style and deletes the one it replaces, so nothing is
  // deleted here.
  QApplication::setStyle(new TAnimationStyle(150));
  host::qt::TQtDisplay display;
  TSettingsLog log;
  // Attached before the first change so that it is heard; the count of 1 below also requires that
  // attaching reports no animation change.
  display.Attach(&log);
  EXPECT_TRUE(display.AnimationsEnabled());
  QApplication::setStyle(new TAnimationStyle(0));
  display.DesktopChanged();
  EXPECT_FALSE(display.AnimationsEnabled());
  EXPECT_EQ(log.AnimationChanges, 1);
  display.DesktopChanged();  // nothing new
  EXPECT_EQ(log.AnimationChanges, 1);
  QApplication::setStyle(new TAnimationStyle(150));
  display.DesktopChanged();
  EXPECT_TRUE(display.AnimationsEnabled());
  EXPECT_EQ(log.AnimationChanges, 2);
  // The log is declared after the display and so destroyed before it; detaching first keeps the
  // display from holding a pointer to a dead client.
  display.Attach(nullptr);
  // The style is application-wide and would otherwise outlast this test.
  QApplication::setStyle("Fusion");
}

}  // namespace
}  // namespace GlassQt::testing
