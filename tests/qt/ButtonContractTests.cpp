// GlassQt::GlassButton keeps QAbstractButton's contract: the same QTest input given to a
// QPushButton (a QToolButton in MenuButtonPopup mode for the two-part button) and to a glass
// button gives the same signals in the same order, the same button state and the same
// accessible role, state and actions. Where the glass button differs on purpose, the
// difference is listed in kDeliberateDifferences below (and in docs/qt.md).
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "GlassQt.h"

namespace GlassQt::testing {
namespace {

constexpr QPoint kCentre(50, 15);
constexpr QPoint kDropDownPart(96, 15);  // within the menu part of both two-part buttons
constexpr QPoint kOutside(160, 60);

enum class TMenu { None, OnePart, TwoPart };

struct TSetup {
  bool Checkable = false;
  bool AutoRepeat = false;
  bool Disabled = false;
  bool InGroup = false;
  TMenu Menu = TMenu::None;
};

// One button in a window of its own, its signals and what it was seen doing in one log.
struct TSubject {
  TSubject(bool glass, const TSetup& setup) {
    auto* layout = new QVBoxLayout(&window);  // owned by the window
    if (glass) {
      auto* button = new GlassQt::GlassButton("&Funny", &window);
      button->setDuoStyle(setup.Menu == TMenu::TwoPart);
      if (setup.Menu != TMenu::None) button->setMenu(&menu);
      Button = button;
    } else if (setup.Menu == TMenu::TwoPart) {
      auto* button = new QToolButton(&window);
      button->setText("&Funny");
      button->setPopupMode(QToolButton::MenuButtonPopup);
      button->setMenu(&menu);
      button->setFocusPolicy(Qt::StrongFocus);
      Button = button;
    } else {
      auto* button = new QPushButton("&Funny", &window);
      // Return clicks a glass button as it clicks an autoDefault push button.
      button->setAutoDefault(true);
      if (setup.Menu == TMenu::OnePart) button->setMenu(&menu);
      Button = button;
    }
    Button->setFixedSize(100, 30);
    Button->setCheckable(setup.Checkable);
    Button->setAutoRepeat(setup.AutoRepeat);
    Button->setAutoRepeatDelay(40);
    Button->setAutoRepeatInterval(25);
    Button->setEnabled(!setup.Disabled);
    if (setup.InGroup) {
      group.addButton(Button, 7);
      QObject::connect(&group, &QButtonGroup::idClicked, &Noting, [this](int id) { Note("idClicked(" + std::to_string(id) + ")"); });
    }
    layout->addWidget(Button);
    layout->addWidget(new QPushButton("Other", &window));  // somewhere else for the focus
    menu.addAction("First");
    QObject::connect(&menu, &QMenu::aboutToShow, &Noting, [this] {
      Note("menu");
      QMetaObject::invokeMethod(&menu, [this] { menu.close(); }, Qt::QueuedConnection);
    });
    QObject::connect(Button, &QAbstractButton::pressed, &Noting, [this] { Note("pressed"); });
    QObject::connect(Button, &QAbstractButton::released, &Noting, [this] { Note("released"); });
    QObject::connect(Button, &QAbstractButton::clicked, &Noting,
                     [this](bool checked) { Note(checked ? "clicked(true)" : "clicked(false)"); });
    QObject::connect(Button, &QAbstractButton::toggled, &Noting,
                     [this](bool checked) { Note(checked ? "toggled(true)" : "toggled(false)"); });
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    window.findChildren<QPushButton*>().last()->setFocus();
  }

  void Note(const std::string& what) { Log += Log.empty() ? what : " " + what; }
  // The button's state now, as Qt and a reader see it.
  void Probe() {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Button);
    const QAccessible::State state = accessible->state();
    Note(std::string("[down=") + (Button->isDown() ? "1" : "0") + " pressed=" + (state.pressed ? "1" : "0") +
         " checked=" + (Button->isChecked() ? "1" : "0") + "]");
  }

  QWidget window;
  QAbstractButton* Button = nullptr;
  QMenu menu;
  QButtonGroup group;
  std::string Log;
  // The context of the connections that note: it goes first, so nothing is noted once the
  // test has read the log (a window going lets go of a button still down).
  QObject Noting;
};

using TInput = std::function<void(TSubject&)>;

struct TContractCase {
  const char* Name;
  TSetup Setup;
  TInput Input;
};

void Focus(TSubject& s) {
  s.Button->setFocus();
  QApplication::processEvents();
}

void Click(TSubject& s, QPoint at = kCentre) { QTest::mouseClick(s.Button, Qt::LeftButton, {}, at); }

void Key(TSubject& s, Qt::Key key) {
  Focus(s);
  QTest::keyClick(s.Button, key);
}

// The mnemonic's animated click ends after Qt's 100 ms.
void Mnemonic(TSubject& s) {
  QTest::keyClick(&s.window, Qt::Key_F, Qt::AltModifier);
  QTest::qWait(250);
  s.Note(QApplication::focusWidget() == s.Button ? "(focused)" : "(not focused)");
}

const TContractCase kContractCases[] = {
    {"MouseClick", {}, [](TSubject& s) { Click(s); }},
    {"MouseHeldIsDown", {}, [](TSubject& s) {
       QTest::mousePress(s.Button, Qt::LeftButton, {}, kCentre);
       s.Probe();
       QTest::mouseRelease(s.Button, Qt::LeftButton, {}, kCentre);
       s.Probe();
     }},
    {"MouseLeavesWhileHeldAndComesBack", {}, [](TSubject& s) {
       QTest::mousePress(s.Button, Qt::LeftButton, {}, kCentre);
       QTest::mouseMove(s.Button, kOutside);
       s.Probe();
       QTest::mouseMove(s.Button, kCentre);
       s.Probe();
       QTest::mouseRelease(s.Button, Qt::LeftButton, {}, kCentre);
     }},
    {"MouseReleasedOutside", {}, [](TSubject& s) {
       QTest::mousePress(s.Button, Qt::LeftButton, {}, kCentre);
       QTest::mouseRelease(s.Button, Qt::LeftButton, {}, kOutside);
       s.Probe();
     }},
    {"RightClick", {}, [](TSubject& s) { QTest::mouseClick(s.Button, Qt::RightButton, {}, kCentre); }},
    {"DoubleClick", {}, [](TSubject& s) { QTest::mouseDClick(s.Button, Qt::LeftButton, {}, kCentre); }},
    {"Space", {}, [](TSubject& s) {
       Focus(s);
       QTest::keyPress(s.Button, Qt::Key_Space);
       s.Probe();
       QTest::keyRelease(s.Button, Qt::Key_Space);
     }},
    {"Return", {}, [](TSubject& s) { Key(s, Qt::Key_Return); }},
    {"Enter", {}, [](TSubject& s) { Key(s, Qt::Key_Enter); }},
    {"SpaceReleaseAlone", {}, [](TSubject& s) {
       Focus(s);
       QTest::keyRelease(s.Button, Qt::Key_Space);
     }},
    {"ReturnReleaseAlone", {}, [](TSubject& s) {
       Focus(s);
       QTest::keyRelease(s.Button, Qt::Key_Return);
     }},
    {"Mnemonic", {}, Mnemonic},
    {"CheckableClickedTwice", {.Checkable = true}, [](TSubject& s) {
       Click(s);
       s.Probe();
       Click(s);
       s.Probe();
     }},
    {"CheckableSpace", {.Checkable = true}, [](TSubject& s) {
       Key(s, Qt::Key_Space);
       s.Probe();
     }},
    {"CheckableMnemonic", {.Checkable = true}, Mnemonic},
    {"CheckedFromCode", {.Checkable = true}, [](TSubject& s) {
       s.Button->setChecked(true);
       s.Probe();
     }},
    {"GroupHearsAClick", {.InGroup = true}, [](TSubject& s) { Click(s); }},
    {"GroupHearsSpace", {.InGroup = true}, [](TSubject& s) { Key(s, Qt::Key_Space); }},
    {"AutoRepeat", {.AutoRepeat = true}, [](TSubject& s) {
       QTest::mousePress(s.Button, Qt::LeftButton, {}, kCentre);
       QTest::qWait(200);
       QTest::mouseRelease(s.Button, Qt::LeftButton, {}, kCentre);
     }},
    {"DisabledIgnoresAll", {.Disabled = true}, [](TSubject& s) {
       Click(s);
       QTest::keyClick(s.Button, Qt::Key_Space);
       Mnemonic(s);
     }},
    {"OnePartMenuClick", {.Menu = TMenu::OnePart}, [](TSubject& s) {
       Click(s);
       s.Probe();
     }},
    {"OnePartMenuSpace", {.Menu = TMenu::OnePart}, [](TSubject& s) { Key(s, Qt::Key_Space); }},
    {"TwoPartMainPartClick", {.Menu = TMenu::TwoPart}, [](TSubject& s) { Click(s); }},
    {"TwoPartDropDownPartPress", {.Menu = TMenu::TwoPart}, [](TSubject& s) {
       QTest::mousePress(s.Button, Qt::LeftButton, {}, kDropDownPart);
       s.Probe();
       QTest::mouseRelease(s.Button, Qt::LeftButton, {}, kDropDownPart);
       s.Probe();
     }},
    {"DownKeyWithMenu", {.Menu = TMenu::OnePart}, [](TSubject& s) { Key(s, Qt::Key_Down); }},
};

// Where the glass button does otherwise on purpose: the case, and the glass button's log and
// accessible view where they differ (null: the same as Qt's button's).
struct TDeliberateDifference {
  const char* Case;
  const char* GlassLog;
  const char* GlassAccessibleView;
  const char* Why;
};

// A tool button in MenuButtonPopup mode tells a reader it is a menu button with the action
// ShowMenu twice; the two-part glass button is a drop-down button whose Press clicks its
// main part and whose ShowMenu opens the menu.
constexpr const char* kTwoPartAccessibleView = "role=56 actions=Press,SetFocus,ShowMenu checkable=0 hasPopup=1";

const TDeliberateDifference kDeliberateDifferences[] = {
    {"DownKeyWithMenu", "menu", nullptr, "the down arrow opens the glass button's menu, as in the control's forms"},
    {"TwoPartMainPartClick", nullptr, kTwoPartAccessibleView, "a reader can press the main part"},
    {"TwoPartDropDownPartPress", nullptr, kTwoPartAccessibleView, "a reader can press the main part"},
};

// Auto-repeat's count of repeats is a matter of timing: each run of repeats is one token.
std::string WithRepeatsFolded(const std::string& log) {
  QString folded = QString::fromStdString(log);
  folded.replace(QRegularExpression("(released clicked\\(false\\) pressed ?)+"), "(repeats) ");
  return folded.toStdString();
}

// What a reader sees of the button: its role, its actions and its checkable state.
std::string AccessibleView(QAbstractButton* button) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
  QStringList actions = accessible->actionInterface() ? accessible->actionInterface()->actionNames() : QStringList();
  actions.sort();
  const QAccessible::State state = accessible->state();
  return "role=" + std::to_string(accessible->role()) + " actions=" + actions.join(',').toStdString() +
         " checkable=" + std::to_string(state.checkable) + " hasPopup=" + std::to_string(state.hasPopup);
}

class GlassButtonContract : public ::testing::TestWithParam<TContractCase> {};

TEST_P(GlassButtonContract, SameSignalsAndStatesAsQtsButton) {
  const TContractCase& contract = GetParam();
  // What Qt's button did and shows, taken before the glass button's window takes the focus
  // (which lets go of a button still down).
  struct TOutcome {
    std::string Log;
    bool Down, Checked;
    std::string View;
  };
  const auto run = [&](bool glass) {
    TSubject subject(glass, contract.Setup);
    contract.Input(subject);
    return TOutcome{WithRepeatsFolded(subject.Log), subject.Button->isDown(), subject.Button->isChecked(),
                    AccessibleView(subject.Button)};
  };
  TOutcome expected = run(false);
  const TOutcome shown = run(true);
  if (qEnvironmentVariableIsSet("GLASS_QT_CONTRACT_LOG")) std::cout << contract.Name << ": " << expected.Log << "\n";
  for (const TDeliberateDifference& difference : kDeliberateDifferences) {
    if (std::string(difference.Case) != contract.Name) continue;
    if (difference.GlassLog != nullptr) expected.Log = difference.GlassLog;
    if (difference.GlassAccessibleView != nullptr) expected.View = difference.GlassAccessibleView;
  }
  EXPECT_EQ(shown.Log, expected.Log);
  EXPECT_EQ(shown.Down, expected.Down);
  EXPECT_EQ(shown.Checked, expected.Checked);
  EXPECT_EQ(shown.View, expected.View);
}

INSTANTIATE_TEST_SUITE_P(Input, GlassButtonContract, ::testing::ValuesIn(kContractCases),
                         [](const ::testing::TestParamInfo<TContractCase>& info) { return info.param.Name; });

// Qt's button does the same for a deliberate difference's input as it does elsewhere: the
// difference is the glass button's, not a change in Qt.
TEST(GlassButtonContract, EachDeliberateDifferenceNamesACase) {
  for (const TDeliberateDifference& difference : kDeliberateDifferences) {
    const auto named = std::find_if(std::begin(kContractCases), std::end(kContractCases),
                                    [&](const TContractCase& c) { return std::string(c.Name) == difference.Case; });
    EXPECT_NE(named, std::end(kContractCases)) << difference.Case;
  }
}

// The auto-repeat case compares the pattern; here the repeats happen at all.
TEST(GlassButtonContract, AutoRepeatRepeatsWhileHeld) {
  TSubject glass(true, {.AutoRepeat = true});
  QSignalSpy clicked(glass.Button, &QAbstractButton::clicked);
  QTest::mousePress(glass.Button, Qt::LeftButton, {}, kCentre);
  QTest::qWait(200);
  QTest::mouseRelease(glass.Button, Qt::LeftButton, {}, kCentre);
  EXPECT_GE(clicked.count(), 3);
}

// The glass look follows Qt's state: held down and checked show the pressed look, which
// differs from the look at rest.
TEST(GlassButtonContract, TheLookFollowsDownAndChecked) {
  TSubject glass(true, {.Checkable = true});
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(glass.Button, &leave);
  const QImage atRest = glass.Button->grab().toImage();
  glass.Button->setDown(true);
  const QImage down = glass.Button->grab().toImage();
  glass.Button->setDown(false);
  EXPECT_EQ(glass.Button->grab().toImage(), atRest);
  glass.Button->setChecked(true);
  const QImage checked = glass.Button->grab().toImage();
  EXPECT_NE(down, atRest);
  EXPECT_NE(checked, atRest);
  // "down" is Qt's property, not a second lasting state of the control.
  EXPECT_TRUE(glass.Button->setProperty("down", true));
  EXPECT_TRUE(glass.Button->isDown());
}

}  // namespace
}  // namespace GlassQt::testing
