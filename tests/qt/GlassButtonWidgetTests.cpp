// GlassQt::GlassButton in Qt widgets: its pixels against formrender's render of the same
// form, its properties, clicks, keys, mnemonics, accessibility and size hint.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "DocumentedRanges.h"
#include "GlassQt.h"
#include "QtFormRender.h"
#include "QtTestWidgets.h"
#include "graphics/Color.h"

namespace GlassQt::testing {
namespace {

// Most pixel tests render the same button twice, once as a widget grabbed from a window and once
// from a form description through RenderControl, and compare the two images. TButtonWindow and
// ButtonForm therefore have to agree on size, caption, font and background, or a difference would
// say nothing about the button. The property tests walk the widgets' meta-objects instead of a
// fixed list, using OtherValue to find something new to write, so a newly declared property is
// covered without a change here. The rest send input or accessible actions and count signals, and
// the last test holds integer properties to the documented ranges.
constexpr int kWidth = 100;
constexpr int kHeight = 30;

// Blue comes first and each channel is padded to two digits: QColor(0x30, 0x60, 0xA0) becomes
// $00A06030. Without the padding a channel below 16 would shift the others.
QString HexColor(QColor c) {
  // A description's colour literal is $00BBGGRR.
  return QString("$00%1%2%3")
      .arg(c.blue(), 2, 16, QChar('0'))
      .arg(c.green(), 2, 16, QChar('0'))
      .arg(c.red(), 2, 16, QChar('0'))
      .toUpper();
}

// A form of colour background holding one glass button "Funny" of the test's size at its
// top-left, with the test's font, plus the button's own lines.
QString ButtonForm(QColor background, const QString& buttonLines) {
  // QString::arg fills every place of the lowest marker, so one width serves both the form and the
  // button. The button's lines go in last, so a per cent sign in them is not taken for a marker.
  // They have to end with a line break, because the closing "end" follows them directly.
  return QString(
             "object Form1: TForm\n"
             "  ClientWidth = %1\n  ClientHeight = %2\n  Color = %3\n"
             "  Font.Name = 'DejaVu Sans'\n  Font.Height = -12\n"
             "  object Button1: TluGlassButton\n"
             "    Left = 0\n    Top = 0\n    Width = %1\n    Height = %2\n"
             "    Caption = 'Funny'\n%4"
             "  end\nend\n")
      .arg(kWidth)
      .arg(kHeight)
      .arg(HexColor(background))
      .arg(buttonLines);
}

// A window of colour background with a layout holding the button "Funny".
struct TButtonWindow {
  explicit TButtonWindow(QColor background) {
    // The window's colour plays the part of the form's Color, so translucent parts of the button
    // are laid over the same pixels in both renders.
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, background);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&window);  // owned by the window
    layout->setContentsMargins(7, 5, 7, 5);
    button = new GlassQt::GlassButton("Funny", &window);
    button->setFont(TestFont());
    button->setFixedSize(kWidth, kHeight);
    // Without this the button could take the focus when its window becomes active, and a focus
    // look would get into pixels meant to show it at rest.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A new window can open under the pointer, and a hovered button does not look as it does at
    // rest.
    PointerAway(button);
  }
  // QWidget::grab renders the button anew into a pixmap, so other windows lying over it on the
  // screen do not matter.
  QImage Grab() const { return Pixels(button->grab().toImage()); }

  QWidget window;
  GlassQt::GlassButton* button = nullptr;
};

struct TLook {
  const char* Name;
  QColor Background;
  const char* Properties;  // for QObject::setProperty, "name=value" pairs
  // These lines have to describe the same look as Properties, in the form's own notation:
  // colorFrame=#ff0000 there is ColorFrame = clRed here. A setting present in only one of them
  // would show up as a pixel difference.
  const char* FormLines;
};

class GlassButtonLook : public ::testing::TestWithParam<TLook> {};

// Pairs are split at semicolons and then at the equals sign, so "flat=false;glossy=true" sets two
// properties. Values are passed as text and Qt converts them to the property's type. An ASSERT
// that fails here leaves only this helper, and the calling test goes on.
void ApplyProperties(QObject& object, const QString& pairs) {
  for (const QString& pair : pairs.split(';', Qt::SkipEmptyParts)) {
    const QStringList parts = pair.split('=');
    ASSERT_EQ(parts.size(), 2) << pair.toStdString();
    ASSERT_TRUE(object.setProperty(parts[0].toLatin1(), QVariant(parts[1])) ||
                object.property(parts[0].toLatin1()).isValid())
        << pair.toStdString();
  }
}

TEST_P(GlassButtonLook, AtRestEqualsFormrenderOverPlainColour) {
  const TLook& look = GetParam();
  TButtonWindow w(look.Background);
  ApplyProperties(*w.button, look.Properties);
  const QImage reference = RenderControl(ButtonForm(look.Background, look.FormLines), "Button1");
  // Stops at a failed reference render, which would otherwise be reported as a difference in the
  // button.
  ASSERT_FALSE(reference.isNull());
  const QImage shown = w.Grab();
  // With this variable set, both images are written before they are compared, so a failing look
  // leaves its pair behind to be viewed side by side.
  if (qEnvironmentVariableIsSet("GLASS_QT_KEEP")) {
    shown.save(QString("/tmp/shown-%1.png").arg(look.Name));
    reference.save(QString("/tmp/ref-%1.png").arg(look.Name));
  }
  EXPECT_EQ(FirstDifference(shown, reference), std::string()) << look.Name;
}

// Colours change their byte order between the two notations: color=#204080 has red 20, green 40
// and blue 80, which the form writes as $00804020.
INSTANTIATE_TEST_SUITE_P(
    Looks, GlassButtonLook,
    ::testing::Values(TLook{"plain", QColor(0xF0, 0xF0, 0xF0), "", ""},
                    TLook{"framed glossy drop shadow", QColor(0x30, 0x60, 0xA0),
                          "flat=false;glossy=true;shadowStyle=ssDrop;colorFrame=#ff0000",
                          "    Flat = False\n    Glossy = True\n    ShadowStyle = ssDrop\n    ColorFrame = clRed\n"},
                    TLook{"arrow right-aligned", QColor(0xFF, 0xFF, 0xFF), "arrow=true;textAlign=taRight;color=#204080",
                          "    Arrow = True\n    TextAlign = taRight\n    Color = $00804020\n"}),
    [](const ::testing::TestParamInfo<TLook>& info) {
      // GoogleTest accepts only letters, digits and underscores in a test's name, so "arrow
      // right-aligned" becomes "arrow_right_aligned".
      std::string name = info.param.Name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(GlassButtonWidget, ShowsWhatItsParentPaintedThroughItsTranslucency) {
  const QColor left(200, 30, 30), right(30, 30, 200);
  TTwoColourWidget parent(left, right);
  // The parent is 200 wide and the button starts at 50, so the border between the colours, at 100,
  // falls on the button's own x = 50.
  parent.resize(2 * kWidth, kHeight);
  auto* button = new GlassQt::GlassButton("Funny", &parent);  // owned by the parent
  button->setFont(TestFont());
  button->setFocusPolicy(Qt::NoFocus);
  // The button's left half lies over the left colour, its right half over the right one.
  button->setGeometry(kWidth / 2, 0, kWidth, kHeight);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  PointerAway(button);
  const QImage shown = Pixels(button->grab().toImage());
  // Each reference shows the whole button over a single colour, and only the half of it that
  // matches the parent's colour there is compared.
  const QImage overLeft = RenderControl(ButtonForm(left, ""), "Button1");
  const QImage overRight = RenderControl(ButtonForm(right, ""), "Button1");
  ASSERT_FALSE(overLeft.isNull());
  ASSERT_FALSE(overRight.isNull());
  // The top rows hold the frame and the face only, each pixel laid over the pixel beneath.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Columns 49 and 50, one on each side of the border, are left out. Column 48 is then the
      // last one held to the left reference and column 51 the first held to the right one.
      if (x >= kWidth / 2 - 1 && x <= kWidth / 2) continue;  // the seam
      const QImage& reference = x < kWidth / 2 ? overLeft : overRight;
      ASSERT_EQ(shown.pixel(x, y), reference.pixel(x, y)) << "at " << x << "," << y;
    }
}

// A change of what lies beneath reaches the window's pixels of the button, not only a fresh
// render of it.
TEST(GlassButtonWidget, FollowsAChangeBeneathItOnScreen) {
  // Both halves start in the same red, so blue can only come from the SetColours call below.
  TTwoColourWidget parent(QColor(200, 30, 30), QColor(200, 30, 30));
  parent.resize(kWidth, kHeight);
  auto* button = new GlassQt::GlassButton("Funny", &parent);  // owned by the parent
  button->setFont(TestFont());
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(0, 0, kWidth, kHeight);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  PointerAway(button);
  // Only the parent is told of the change. The button has to be painted again without being
  // touched itself.
  parent.SetColours(QColor(30, 30, 200), QColor(30, 30, 200));
  QApplication::processEvents();
  // Reads the pixels the window has on the screen. Grabbing the button would paint it afresh over
  // the new colour and so hide a missed update.
  const QImage onScreen = Pixels(parent.screen()->grabWindow(parent.winId(), 0, 0, kWidth, kHeight).toImage());
  const QImage reference = RenderControl(ButtonForm(QColor(30, 30, 200), ""), "Button1");
  EXPECT_EQ(FirstDifference(onScreen, reference), std::string());
}

TEST(GlassButtonWidget, GlossyLevelChangesTheHoveredPixels) {
  TButtonWindow w(QColor(0xF0, 0xF0, 0xF0));
  QTest::mouseMove(w.button, QPoint(kWidth / 2, kHeight / 2));
  QApplication::processEvents();
  // Taken with the pointer already over the button, so that the level is the only thing that
  // changes between the two images.
  const QImage before = w.Grab();
  ASSERT_TRUE(w.button->setProperty("glossyLevel", 50) || w.button->property("glossyLevel").toInt() == 50);
  EXPECT_EQ(w.button->property("glossyLevel").toInt(), 50);
  const QImage after = w.Grab();
  EXPECT_NE(FirstDifference(before, after), std::string());
}

TEST(GlassButtonWidget, MouseClickEmitsClickedOnce) {
  TButtonWindow w(QColor(0xF0, 0xF0, 0xF0));
  QSignalSpy clicked(w.button, &QAbstractButton::clicked);
  QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(kWidth / 2, kHeight / 2));
  EXPECT_EQ(clicked.count(), 1);
  // A press that leaves the button before its release is no click.
  QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(kWidth / 2, kHeight / 2));
  // The release at (140, 70) is outside the 100 by 30 button. The spy counts from the start of the
  // test, so the total has to stay at 1.
  QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(kWidth + 40, kHeight + 40));
  EXPECT_EQ(clicked.count(), 1);
}

TEST(GlassButtonWidget, SpaceAndReturnClickTheFocusedButtonAndTheMnemonicClicksIt) {
  TButtonWindow w(QColor(0xF0, 0xF0, 0xF0));
  // The ampersand makes F the mnemonic that Alt+F triggers below; TButtonWindow's own caption has
  // none.
  w.button->setText("&Funny");
  // TButtonWindow turns focus off for the sake of the pixel tests, so it is turned on again here
  // before the button is focused.
  w.button->setFocusPolicy(Qt::StrongFocus);
  w.window.activateWindow();
  w.button->setFocus();
  QSignalSpy clicked(w.button, &QAbstractButton::clicked);
  QTest::keyClick(w.button, Qt::Key_Space);
  EXPECT_EQ(clicked.count(), 1);
  QTest::keyClick(w.button, Qt::Key_Return);
  EXPECT_EQ(clicked.count(), 2);
  // Sent to the window and not to the button, since a mnemonic must work wherever the focus is.
  QTest::keyClick(&w.window, Qt::Key_F, Qt::AltModifier);
  // A mnemonic's click is animated and ends a moment later, unlike the clicks by Space and Return,
  // which have been counted by the time keyClick returns.
  EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 3; }));
}

TEST(GlassButtonWidget, PropertiesAreTheControlsUnderLowerCamelCaseWithEnumKeysAsStoredNames) {
  GlassQt::GlassButton button("Funny");
  // Qt turns the text into the enumeration's value by its key, so the keys have to be spelled as
  // the form's stored names.
  EXPECT_TRUE(button.setProperty("shadowStyle", "ssDrop"));
  EXPECT_EQ(button.shadowStyle(), GlassQt::GlassButton::ssDrop);
  EXPECT_TRUE(button.setProperty("glyphPos", "gpRight"));
  EXPECT_EQ(button.glyphPos(), GlassQt::GlassButton::gpRight);
  EXPECT_TRUE(button.setProperty("colorFrame", QColor(1, 2, 3)));
  EXPECT_EQ(button.colorFrame(), QColor(1, 2, 3));
  // A value outside the property's range is refused and the level stays as it was.
  EXPECT_TRUE(button.setProperty("glossyLevel", 50));
  // setProperty returns true even though 500 is refused: its result tells that the value could be
  // passed to the setter, not that the setter took it. Only reading the level back shows the
  // refusal.
  EXPECT_TRUE(button.setProperty("glossyLevel", 500));
  EXPECT_EQ(button.glossyLevel(), 50);
  const QMetaObject& meta = *button.metaObject();
  // An index at or above propertyOffset belongs to the button's own class and not to a base class.
  // A missing name gives -1 and fails the same comparison.
  for (const char* name : {"altFocus", "altRender", "arrow", "autoSize", "color", "colorDown", "colorFocused",
                           "colorFrame", "colorShadow", "colorDisabled", "dropDownAlignment", "duoStyle",
                           "flat", "flatDown", "glossy", "glossyLevel", "glyphPos", "imageIndex", "imageOffset",
                           "imageSpacing", "lightHeight", "parentFont", "popupOffset", "shadowStyle", "showHint",
                           "tabStop", "textAlign", "singleBorder"})
    EXPECT_GE(meta.indexOfProperty(name), meta.propertyOffset()) << name;
}

// A value of the property's type other than the one it holds.
QVariant OtherValue(const QMetaProperty& property, const QVariant& current) {
  if (property.isEnumType()) {
    const QMetaEnum keys = property.enumerator();
    // Finds the place of the current key and then takes the next one, going round from the last to
    // the first.
    int index = 0;
    while (index < keys.keyCount() && keys.value(index) != current.toInt()) ++index;
    return QVariant(QString(keys.key((index + 1) % keys.keyCount())));
  }
  switch (property.typeId()) {
    case QMetaType::Bool: return !current.toBool();
    // Moves towards the middle of a range of 0 to 100: 49 becomes 52, 50 becomes 47 and 100
    // becomes 97, so the new value is not refused for passing an end.
    case QMetaType::Int: return current.toInt() < 50 ? current.toInt() + 3 : current.toInt() - 3;
    case QMetaType::QColor: {
      const QColor c = current.value<QColor>();
      // Each channel is sure to change, whatever it was: QColor(1, 2, 3) becomes (254, 79, 54). A
      // setter that dropped one channel would be noticed.
      return QColor(255 - c.red(), (c.green() + 77) % 256, c.blue() ^ 0x35);
    }
    // An invalid variant makes the callers' ASSERT fail, so a property of a new type needs a case
    // here before its tests can pass.
    default: return {};
  }
}

// Every property the button declares reads back what was written to it, and writing it
// changes no other: each is wired to a property of its own.
TEST(GlassButtonWidget, EachPropertyReadsBackWhatWasWrittenAndMovesNoOther) {
  const QMetaObject& meta = GlassQt::GlassButton::staticMetaObject;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    if (!property.isWritable()) continue;
    SCOPED_TRACE(property.name());
    // A new button for each property keeps the values written in one round from affecting the
    // next.
    GlassQt::GlassButton button("Funny");
    // Values as text: enumerations by key, colours by name.
    const auto readAll = [&] {
      std::vector<std::string> values;
      for (int j = meta.propertyOffset(); j < meta.propertyCount(); ++j)
        values.push_back(meta.property(j).read(&button).toString().toStdString());
      return values;
    };
    const std::vector<std::string> before = readAll();
    const QVariant value = OtherValue(property, property.read(&button));
    ASSERT_TRUE(value.isValid()) << "no other value for a property of type " << property.typeName();
    ASSERT_TRUE(property.write(&button, value));
    const std::vector<std::string> after = readAll();
    for (int j = meta.propertyOffset(); j < meta.propertyCount(); ++j) {
      // The lists start at the class's first own property, so the offset is taken off: with an
      // offset of 60, property 63 is entry 3.
      const auto at = static_cast<std::size_t>(j - meta.propertyOffset());
      if (j == i)
        EXPECT_EQ(after[at], value.toString().toStdString()) << "read back";
      else
        EXPECT_EQ(after[at], before[at]) << meta.property(j).name() << " moved";
    }
  }
}

// Every property of the widgets notifies its change: once for a new value, not for the same
// value again nor for one refused.
TEST(GlassWidgetProperties, EachPropertyNotifiesItsChangeOnce) {
  GlassQt::GlassButton button("Funny");
  GlassQt::VistaPanel panel;
  // The casts give both pointers one type, which the braced list needs.
  for (QObject* widget : {static_cast<QObject*>(&button), static_cast<QObject*>(&panel)}) {
    const QMetaObject& meta = *widget->metaObject();
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
      const QMetaProperty property = meta.property(i);
      // A constant property cannot change, so it has nothing to notify.
      if (property.isConstant()) continue;
      SCOPED_TRACE(property.name());
      ASSERT_TRUE(property.hasNotifySignal());
      QSignalSpy notified(widget, property.notifySignal());
      // OtherValue has no case for pixmaps, so a small one is made here to serve as the new value.
      QVariant value = property.typeId() == QMetaType::QPixmap ? QVariant(QPixmap(4, 4))
                                                                  : OtherValue(property, property.read(widget));
      ASSERT_TRUE(value.isValid());
      ASSERT_TRUE(property.write(widget, value));
      EXPECT_EQ(notified.count(), 1) << "a new value";
      property.write(widget, property.read(widget));
      EXPECT_EQ(notified.count(), 1) << "the same value";
      if (property.typeId() == QMetaType::Int) {
        const QVariant kept = property.read(widget);
        // The lowest int is a probe that a property may accept or refuse. The count is checked
        // only if the value stayed as it was, since one that was accepted may rightly notify.
        property.write(widget, std::numeric_limits<int>::min());
        if (property.read(widget) == kept) {
          EXPECT_EQ(notified.count(), 1) << "a refused value";
        }
      }
    }
  }
}

// Values the form reader refuses leave the property as it was and notify nothing.
struct TRefusedValue {
  const char* Property;
  QVariant Value;
};

TEST(GlassWidgetProperties, ValuesOutsideTheirRangeChangeNothing) {
  GlassQt::GlassButton button("Funny");
  GlassQt::VistaPanel panel;
  // Enumerated properties such as shadowStyle get plain numbers here, because a key can only name
  // a value that exists.
  const TRefusedValue buttonValues[] = {{"shadowStyle", 99}, {"glyphPos", 7}, {"textAlign", -1},
                                        {"dropDownAlignment", 3}, {"popupOffset", 1 << 30}, {"glossyLevel", 101}};
  const TRefusedValue panelValues[] = {{"style", 42}, {"borderStyle", 3}, {"opacity", 256}};
  // The span lets one lambda take both arrays, of six and of three values.
  const auto check = [](QObject& widget, std::span<const TRefusedValue> values) {
    for (const TRefusedValue& refused : values) {
      SCOPED_TRACE(refused.Property);
      const QMetaProperty property = widget.metaObject()->property(widget.metaObject()->indexOfProperty(refused.Property));
      // A misspelt name gives an invalid property that reads the same before and after the write,
      // so without this check the case would pass without testing anything. A failure leaves the
      // lambda only, and the other widget is still checked.
      ASSERT_TRUE(property.isValid());
      const QVariant before = property.read(&widget);
      QSignalSpy notified(&widget, property.notifySignal());
      // The result is not looked at, since a write can report success for a value the setter
      // refused.
      property.write(&widget, refused.Value);
      EXPECT_EQ(property.read(&widget), before);
      EXPECT_EQ(notified.count(), 0);
    }
  };
  check(button, buttonValues);
  check(panel, panelValues);
}

TEST(GlassButtonWidget, SizeHintIsTheControlsSize) {
  GlassQt::GlassButton button("Funny");
  EXPECT_EQ(button.sizeHint(), QSize(75, 25));
}

TEST(GlassButtonWidget, AccessibleAsAPushButtonNamedByItsTextWithAPressAction) {
  TButtonWindow w(QColor(0xF0, 0xF0, 0xF0));
  w.button->setText("&Funny");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.button);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::PushButton);
  // The ampersand marks the mnemonic and is not part of the name a reader speaks.
  EXPECT_EQ(accessible->text(QAccessible::Name), QString("Funny"));
  QAccessibleActionInterface* actions = accessible->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction())) << "without a menu";
  QSignalSpy clicked(w.button, &QAbstractButton::clicked);
  // The press is Qt's animated click.
  actions->doAction(QAccessibleActionInterface::pressAction());
  // doAction returns before the animated click has ended, so the signal is waited for.
  EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 1; }));
}

// The accessible state shows whether the button is down and whether it has a menu.
TEST(GlassButtonWidget, AccessibleStateShowsDownAndTheMenu) {
  TButtonWindow w(QColor(0xF0, 0xF0, 0xF0));
  // The interface is fetched once and its state asked for again after each change, so the state
  // has to be worked out at the time of the call.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.button);
  ASSERT_NE(accessible, nullptr);
  EXPECT_FALSE(accessible->state().pressed);
  EXPECT_FALSE(accessible->state().hasPopup);
  w.button->setDown(true);
  EXPECT_TRUE(accessible->state().pressed);
  w.button->setDown(false);
  EXPECT_FALSE(accessible->state().pressed);
  QMenu menu;
  w.button->setMenu(&menu);
  EXPECT_TRUE(accessible->state().hasPopup);
  // Taking the menu away has to clear the state again, not only giving one set it.
  w.button->setMenu(nullptr);
  EXPECT_FALSE(accessible->state().hasPopup);
}

// A menu of one item that notes when it opens and closes again at once.
struct TSelfClosingMenu {
  TSelfClosingMenu() {
    menu.addAction("First");
    // The lambda keeps a pointer to this struct, so the struct must stay where it was made while
    // its menu can still open.
    QObject::connect(&menu, &QMenu::aboutToShow, [this] {
      shown = true;
      // aboutToShow comes before the menu is visible, so closing it at this point would be too
      // early. The queued call runs from the event loop after the menu has opened, and the test is
      // not left with an open popup.
      QMetaObject::invokeMethod(&menu, [this] { menu.close(); }, Qt::QueuedConnection);
    });
  }
  QMenu menu;
  bool shown = false;
};

// A disabled button offers a reader no action, and one asked for all the same does nothing.
TEST(GlassButtonWidget, ADisabledButtonOffersNoAccessibleActionAndDoesNone) {
  TButtonWindow w(QColor(0xF0, 0xF0, 0xF0));
  TSelfClosingMenu menu;
  w.button->setMenu(&menu.menu);
  // With a menu and the two-part style the button offers both actions, press and show menu, so the
  // test can see both of them go.
  w.button->setDuoStyle(true);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.button);
  ASSERT_NE(accessible, nullptr);
  QAccessibleActionInterface* actions = accessible->actionInterface();
  ASSERT_NE(actions, nullptr);
  const QString press = QAccessibleActionInterface::pressAction();
  const QString showMenu = QAccessibleActionInterface::showMenuAction();
  EXPECT_TRUE(actions->actionNames().contains(press));
  EXPECT_TRUE(actions->actionNames().contains(showMenu));
  // The action interface was fetched while the button was enabled and is kept, as a reader would
  // keep it, so it must follow the change.
  w.button->setEnabled(false);
  EXPECT_FALSE(actions->actionNames().contains(press));
  EXPECT_FALSE(actions->actionNames().contains(showMenu));
  QSignalSpy clicked(w.button, &QAbstractButton::clicked);
  actions->doAction(press);
  actions->doAction(showMenu);
  // An animated click would need about 100 ms to end. Checking at once would find no click even if
  // one were under way.
  QTest::qWait(250);
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_FALSE(menu.shown);
}

TEST(GlassButtonWidget, TheDropDownPartOpensTheQtMenu) {
  TButtonWindow w(QColor(0xF0, 0xF0, 0xF0));
  TSelfClosingMenu menu;
  w.button->setMenu(&menu.menu);
  w.button->setDuoStyle(true);
  QSignalSpy beforePopup(w.button, &GlassQt::GlassButton::beforePopup);
  // The point (94, 15) is close to the right edge, within the drop-down part. A click in the
  // middle would press the main part instead.
  QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(kWidth - 6, kHeight / 2));
  // Gives the queued close of TSelfClosingMenu a chance to run.
  QApplication::processEvents();
  EXPECT_TRUE(menu.shown);
  EXPECT_EQ(beforePopup.count(), 1);
  EXPECT_EQ(w.button->menu(), &menu.menu);
}

}  // namespace
}  // namespace GlassQt::testing

namespace GlassQt::testing {
namespace {

// The application's palette is the desktop's colours: a dark one reaches the button's text
// and the system colours, as formrender's dark theme does.
TEST(GlassButtonWidget, FollowsADarkPalette) {
  const gfx::TSystemColorTable& dark = gfx::DarkSystemColors();
  const auto qtColor = [&](gfx::TSystemColorIndex index) {
    const gfx::TColor c = dark[index];
    return QColor(gfx::GetRValue(c), gfx::GetGValue(c), gfx::GetBValue(c));
  };
  // The palette belongs to the whole application and not to one widget, so the one in force is
  // kept for the end of the test.
  const QPalette saved = QApplication::palette();
  QPalette palette = saved;
  // Window gets the dark button face because the form below has Color = clBtnFace, so both renders
  // lie on the same background.
  palette.setColor(QPalette::Window, qtColor(gfx::COLOR_BTNFACE));
  palette.setColor(QPalette::ButtonText, qtColor(gfx::COLOR_WINDOWTEXT));
  palette.setColor(QPalette::Text, qtColor(gfx::COLOR_WINDOWTEXT));
  QApplication::setPalette(palette);
  {
    // The inner block destroys the window and its button while the dark palette is still set, so
    // the change back does not reach them.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);  // owned by the window
    auto* button = new GlassQt::GlassButton("Funny", &window);
    button->setFont(TestFont());
    button->setFixedSize(kWidth, kHeight);
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PointerAway(button);
    // ButtonForm writes its background as a literal colour. This form names a system colour
    // instead, so that the theme given in the extra arguments decides it.
    const QImage reference = RenderControl(
        QString("object Form1: TForm\n  ClientWidth = %1\n  ClientHeight = %2\n  Color = clBtnFace\n"
                "  Font.Name = 'DejaVu Sans'\n  Font.Height = -12\n"
                "  object Button1: TluGlassButton\n    Width = %1\n    Height = %2\n    Caption = 'Funny'\n"
                "  end\nend\n")
            .arg(kWidth)
            .arg(kHeight),
        "Button1", {"--theme", "dark"});
    ASSERT_FALSE(reference.isNull());
    EXPECT_EQ(FirstDifference(Pixels(button->grab().toImage()), reference), std::string());
  }
  QApplication::setPalette(saved);
}

}  // namespace
}  // namespace GlassQt::testing

namespace {

// Each integer property of the widgets takes the documented range of its control's property
// (the controls' suite holds the table to the registry) and leaves the value as it was for
// one past either end.
TEST(GlassWidgetRanges, IntegerPropertiesRefuseValuesOutsideTheDocumentedRange) {
  GlassQt::GlassButton button("Funny");
  GlassQt::VistaPanel panel;
  // Pairs each widget with the class name its control has in the table of ranges.
  const std::pair<QObject*, std::string> widgets[] = {{&button, "TluGlassButton"}, {&panel, "TluVistaPanel"}};
  int checked = 0;
  for (const auto& [name, range] : lu::testing::DocumentedRanges(GLASS_SOURCE_DIR)) {
    for (const auto& [widget, className] : widgets) {
      // True only for names that begin with the class and a dot. The dot keeps out a class whose
      // name merely starts the same way.
      if (name.rfind(className + ".", 0) != 0) continue;
      // The rest after the dot gets a small first letter: "TluGlassButton.GlossyLevel" becomes
      // "glossyLevel".
      std::string property = name.substr(className.size() + 1);
      property[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(property[0])));
      const QMetaObject& meta = *widget->metaObject();
      const int index = meta.indexOfProperty(property.c_str());
      // Passes over names the widget does not declare itself, including those not found, whose
      // index is -1, and properties that are not plain integers.
      if (index < meta.propertyOffset() || meta.property(index).typeId() != QMetaType::Int) continue;
      const auto [min, max] = range;
      // Both ends must be accepted, and each is then the value to be kept. For a range of 0 to
      // 100, the widget holds 0 while -1 and 101 are tried, then 100 while both are tried again. A
      // setter that clamped would be caught, as 101 would turn the 0 into 100.
      for (const std::int64_t end : {min, max}) {
        EXPECT_TRUE(widget->setProperty(property.c_str(), static_cast<int>(end)));
        EXPECT_EQ(widget->property(property.c_str()).toInt(), end) << name;
        for (const std::int64_t beyond : {min - 1, max + 1}) {
          // The neighbours are held in 64 bits, so one past the largest int does not wrap round.
          // It cannot be passed as an int, though, and is left out.
          if (beyond < std::numeric_limits<int>::min() || beyond > std::numeric_limits<int>::max()) continue;
          widget->setProperty(property.c_str(), static_cast<int>(beyond));
          EXPECT_EQ(widget->property(property.c_str()).toInt(), end) << name << " took " << beyond;
        }
      }
      ++checked;
    }
  }
  // Without a lower limit the test would pass with nothing checked if the names in the table
  // stopped matching the properties.
  EXPECT_GE(checked, 9);
}

}  // namespace
