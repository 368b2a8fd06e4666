// GlassQt::FormView among Qt widgets: the focus chain runs through the form's controls and
// out of the view, keys press its focused control, a reader sees its controls as children,
// and QUiLoader makes it from a .ui file.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QUiLoader>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GlassQt.h"

namespace GlassQt::testing {
namespace {

// A real window with the form view between two line edits is the bed for the focus and key tests.
// Key presses go to the widget that holds Qt's focus, and FocusAt turns the result into a name:
// one of the edits, or the form's control that the view's accessible children report as focused.
// The accessibility test reads those same children directly, presses one through its action and
// then reloads the form under the interfaces it still holds. The last test leaves that window
// aside and has QUiLoader build a view from XML, with the plugin directory as its source of
// widgets.
constexpr const char* kTwoButtonForm =
    "object ViewForm: TForm\n"
    "  ClientWidth = 200\n  ClientHeight = 80\n  Color = clBtnFace\n"
    "  object OkButton: TluGlassButton\n"
    "    Left = 20\n    Top = 20\n    Width = 80\n    Height = 30\n    Caption = '&Ok'\n    TabStop = True\n"
    "  end\n"
    "  object OtherButton: TluGlassButton\n"
    "    Left = 110\n    Top = 20\n    Width = 80\n    Height = 30\n    Caption = 'Other'\n    TabStop = True\n"
    "  end\n"
    "end\n";

// A line edit, the form view and another line edit, in that focus order.
struct TViewBetweenEdits {
  TViewBetweenEdits() {
    auto* layout = new QVBoxLayout(&window);  // owned by the window, as the widgets below
    before = new QLineEdit(&window);
    view = new GlassQt::FormView(&window);
    after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(view);
    layout->addWidget(after);
    // A constructor cannot use ASSERT, so a form that fails to load is reported here with the
    // view's own error text and the test goes on to fail at its focus checks.
    EXPECT_TRUE(view->loadText(kTwoButtonForm)) << view->errorString().toStdString();
    window.show();
    window.activateWindow();
    // Qt has no focus widget until one of its windows is active, and Key sends its events to that
    // widget, so the wait must come before the first setFocus and the first key.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
  }

  // Where the focus is: "before", "after", or the view's focused control by name.
  std::string FocusAt() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus == before) return "before";
    if (focus == after) return "after";
    // This also covers a null focus widget, as when the window has lost activation.
    if (focus != view) return "elsewhere";
    // While a control of the form has the focus, Qt's focus widget is still the view as a whole.
    // Which control it is can only be told from the accessible children; if none of them is
    // focused the answer is "view".
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
    for (int i = 0; i < accessible->childCount(); ++i)
      if (accessible->child(i)->state().focused) return accessible->child(i)->text(QAccessible::Name).toStdString();
    return "view";
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    // The target is looked up anew for each key, so a walk carries on from wherever the last key
    // left the focus.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  QWidget window;
  QLineEdit* before = nullptr;
  GlassQt::FormView* view = nullptr;
  QLineEdit* after = nullptr;
};

struct TFocusStep {
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  // This is the accessible name, which has no ampersand: the caption '&Ok' is written here as
  // "Ok".
  const char* FocusAfter;  // "before", "after", or the focused control's name
};

struct TFocusWalk {
  const char* Name;
  bool StartAfter;  // the walk starts on the edit after the view, not the one before
  std::vector<TFocusStep> Steps;
};

class FormViewFocusChain : public ::testing::TestWithParam<TFocusWalk> {};

TEST_P(FormViewFocusChain, RunsThroughTheControlsAndOut) {
  const TFocusWalk& walk = GetParam();
  TViewBetweenEdits w;
  // The constructor leaves the focus on the edit before the view, so only backward walks need to
  // move it.
  if (walk.StartAfter) w.after->setFocus();
  for (const TFocusStep& step : walk.Steps) {
    w.Key(step.Key, step.Modifiers);
    EXPECT_EQ(w.FocusAt(), step.FocusAfter);
  }
}

constexpr Qt::Key kTab = Qt::Key_Tab;
// Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so the backward steps
// send both.
constexpr Qt::Key kBacktab = Qt::Key_Backtab;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// In CtrlTabLeavesAtOnce the first Tab enters the form at Ok, and Ctrl+Tab then goes straight to
// the edit after the view, passing over Other, which a plain Tab would have reached.
INSTANTIATE_TEST_SUITE_P(
    Keys, FormViewFocusChain,
    ::testing::Values(
        TFocusWalk{"Tab", false, {{kTab, {}, "Ok"}, {kTab, {}, "Other"}, {kTab, {}, "after"}}},
        TFocusWalk{"ShiftTab", true, {{kBacktab, kShift, "Other"}, {kBacktab, kShift, "Ok"}, {kBacktab, kShift, "before"}}},
        TFocusWalk{"CtrlTabLeavesAtOnce", false, {{kTab, {}, "Ok"}, {kTab, kCtrl, "after"}}},
        TFocusWalk{"CtrlShiftTabLeavesBackwards", true,
                   {{kBacktab, kShift, "Other"}, {kBacktab, kShift | kCtrl, "before"}}},
        TFocusWalk{"BackAndForth", false, {{kTab, {}, "Ok"}, {kTab, {}, "Other"}, {kBacktab, kShift, "Ok"}}}),
    [](const ::testing::TestParamInfo<TFocusWalk>& info) { return std::string(info.param.Name); });

TEST(FormViewKeys, SpaceAndReturnPressTheFocusedControl) {
  TViewBetweenEdits w;
  QSignalSpy clicked(w.view, &GlassQt::FormView::controlClicked);
  w.Key(Qt::Key_Tab);
  w.Key(Qt::Key_Tab);
  // Checked with ASSERT, since the clicks below mean nothing if the focus is on another control.
  ASSERT_EQ(w.FocusAt(), "Other");
  w.Key(Qt::Key_Space);
  w.Key(Qt::Key_Return);
  ASSERT_EQ(clicked.count(), 2);
  // The signal's first argument is the control's object name from the form, not its caption
  // "Other".
  EXPECT_EQ(clicked.at(0).at(0).toString(), QString("OtherButton"));
  EXPECT_EQ(clicked.at(1).at(0).toString(), QString("OtherButton"));
  // A release with no press before it clicks nothing.
  QTest::keyRelease(w.view, Qt::Key_Space);
  QTest::keyRelease(w.view, Qt::Key_Return);
  EXPECT_EQ(clicked.count(), 2);
}

TEST(FormViewAccessibility, TheControlsAreChildrenWithRoleNameAndActions) {
  TViewBetweenEdits w;
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(w.view);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->childCount(), 2);
  // Children come in the order in which the form's text declares them.
  QAccessibleInterface* ok = view->child(0);
  QAccessibleInterface* other = view->child(1);
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(ok->text(QAccessible::Name), QString("Ok"));
  EXPECT_EQ(other->text(QAccessible::Name), QString("Other"));
  EXPECT_EQ(ok->role(), QAccessible::PushButton);
  EXPECT_EQ(ok->parent(), view);
  EXPECT_EQ(view->indexOfChild(other), 1);
  EXPECT_EQ(view->child(1), other) << "one interface per control";
  // Where the control lies on screen, in logical pixels.
  EXPECT_EQ(ok->rect(), QRect(w.view->mapToGlobal(QPoint(20, 20)), QSize(80, 30)));
  QAccessibleActionInterface* actions = other->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  QSignalSpy clicked(w.view, &GlassQt::FormView::controlClicked);
  actions->doAction(QAccessibleActionInterface::pressAction());
  // Running the pending events first means that a click delivered through the event queue is
  // counted too.
  QApplication::processEvents();
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.at(0).at(0).toString(), QString("OtherButton"));
  // A reload frees the controls; an interface Qt still holds reads as gone, not freed memory.
  ASSERT_TRUE(w.view->loadText("object Empty: TForm\n  ClientWidth = 50\n  ClientHeight = 20\nend\n"));
  // The pointer was taken before the reload and is used again on purpose: Qt's accessibility may
  // keep an interface after its control has gone, so it must still answer calls.
  EXPECT_FALSE(other->isValid());
  EXPECT_EQ(other->text(QAccessible::Name), QString());
  EXPECT_EQ(view->childCount(), 0);
}

TEST(FormViewUiFiles, QUiLoaderMakesAFormViewWithItsSource) {
  QUiLoader loader;
  // With the default paths cleared, the directory added next is the only one searched, so a plugin
  // installed elsewhere cannot stand in for the built one.
  loader.clearPluginPaths();
  loader.addPluginPath(GLASS_DESIGNER_PLUGIN_DIR);
  EXPECT_TRUE(loader.availableWidgets().contains("GlassQt::FormView"));
  QByteArray ui(
      "<ui version=\"4.0\"><class>Window</class><widget class=\"QWidget\" name=\"Window\">"
      "<widget class=\"GlassQt::FormView\" name=\"view\"><property name=\"source\"><string>" GLASS_SOURCE_DIR
      "/examples/second.form</string></property></widget></widget>"
      "<customwidgets><customwidget><class>GlassQt::FormView</class><extends>QWidget</extends>"
      "<header>GlassQt.h</header></customwidget></customwidgets></ui>");
  // The buffer works on the byte array itself rather than on a copy, so the array has to outlive
  // the load.
  QBuffer buffer(&ui);
  // Loaded without a parent, the window belongs to the caller, and deleting it deletes the view
  // found inside it.
  std::unique_ptr<QWidget> window(loader.load(&buffer));
  ASSERT_NE(window, nullptr) << loader.errorString().toStdString();
  auto* view = window->findChild<GlassQt::FormView*>("view");
  ASSERT_NE(view, nullptr);
  // Nothing here calls loadText: setting the source property from the .ui file is enough to load
  // the form.
  EXPECT_TRUE(view->isLoaded());
  EXPECT_TRUE(view->controlNames().contains("CloseButton"));
}

}  // namespace
}  // namespace GlassQt::testing
