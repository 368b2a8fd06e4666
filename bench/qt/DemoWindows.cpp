/*
 * Turns the demo's form into QWidget windows that the caller owns. LoadDemo parses the form and
 * decodes its image strip; the builders then walk the object tree, descending only through
 * TluVistaPanel objects and making a widget for each TluGlassButton. BuildGlass and
 * BuildStylesheet keep the panels as parent widgets, so stored positions are used as they are,
 * while PlaceButtons drops the panels and sums their offsets. The button grid reads no form at
 * all. As with all Qt widgets, a QApplication must exist before a window is built.
 */
#include "bench/qt/DemoWindows.h"

#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaProperty>
#include <QPainter>
#include <QPushButton>

#include <functional>
#include <stdexcept>

#include "GlassQt.h"
#include "graphics/Color.h"
#include "host/streaming/FormParser.h"
#include "host/streaming/PropertyValues.h"

namespace glassbench {
namespace {

using host::TFormObject;
using host::TFormValue;
using host::TFormValueKind;

const TFormValue* Find(const TFormObject& object, std::string_view name) {
  for (const auto& property : object.Properties)
    if (property.Name == name) return &property.Value;
  return nullptr;
}

// An absent property and one that is not stored as an integer both give the fallback, so Place
// gives a size of 0 to an object without Width or Height.
int IntOf(const TFormObject& object, std::string_view name, int fallback = 0) {
  const TFormValue* value = Find(object, name);
  return value != nullptr && value->Kind == TFormValueKind::Integer ? static_cast<int>(value->Int) : fallback;
}

QColor ColorOf(const TFormValue& value, std::string_view name) {
  const gfx::TColor color = gfx::ColorToRGB(host::ColorFromForm(value, name), gfx::StandardSystemColors());
  return QColor(gfx::GetRValue(color), gfx::GetGValue(color), gfx::GetBValue(color));
}

// The fallback stands in only for an absent property; a stored one goes through the conversion
// above.
QColor ColorOf(const TFormObject& object, std::string_view name, QColor fallback) {
  const TFormValue* value = Find(object, name);
  return value != nullptr ? ColorOf(*value, name) : fallback;
}

QFont FontOf(const TFormObject& object) {
  QFont font(QString::fromStdString(Find(object, "Font.Name") ? Find(object, "Font.Name")->Str : "Tahoma"));
  // The form stores the height as a negative number and Qt wants positive pixels: -11, also the
  // fallback, becomes 11.
  font.setPixelSize(-IntOf(object, "Font.Height", -11));
  if (const TFormValue* style = Find(object, "Font.Style"))
    for (const std::string& member : style->Set) font.setBold(font.bold() || member == "fsBold");
  return font;
}

// A picture stored by a panel: the graphic's class name, then its own bytes.
QPixmap PictureOf(const TFormObject& object) {
  const TFormValue* data = Find(object, "Picture.Data");
  if (data == nullptr || data->Bytes.empty()) return {};
  // The first byte is the length of the class name, so a name of 7 characters puts the picture at
  // byte 8. If nothing follows the name, the result is a null pixmap, which BuildStylesheet takes
  // as a panel without a picture.
  const std::size_t skip = 1 + data->Bytes[0];
  if (skip >= data->Bytes.size()) return {};
  QPixmap picture;
  picture.loadFromData(data->Bytes.data() + skip, static_cast<uint>(data->Bytes.size() - skip));
  return picture;
}

struct TDemo {
  TFormObject Root;
  QImage Strip;  // the image list's images, 16 x 16 each, four a row
};

// Strip stays null when no image list stores a Bitmap or its bytes cannot be decoded; IconOf then
// gives empty icons and the window is still built.
TDemo LoadDemo() {
  QFile file(GLASS_SOURCE_DIR "/app/Unit1.form");
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read app/Unit1.form");
  TDemo demo{host::ParseForm(file.readAll().toStdString(), "Unit1.form"), {}};
  for (const TFormObject& child : demo.Root.Children)
    if (child.ClassName == "TImageList")
      if (const TFormValue* bitmap = Find(child, "Bitmap"))
        demo.Strip.loadFromData(bitmap->Bytes.data(), static_cast<int>(bitmap->Bytes.size()));
  return demo;
}

QIcon IconOf(const TDemo& demo, const TFormObject& button) {
  const int index = IntOf(button, "ImageIndex", -1);
  if (index < 0 || demo.Strip.isNull() || !Find(button, "Images")) return {};
  // Index 5 is column 1 of row 1, so its image is cut from (16, 16).
  return QIcon(QPixmap::fromImage(demo.Strip.copy((index % 4) * 16, (index / 4) * 16, 16, 16)));
}

void Place(QWidget& widget, const TFormObject& object) {
  widget.setGeometry(IntOf(object, "Left"), IntOf(object, "Top"), IntOf(object, "Width"), IntOf(object, "Height"));
}

// Every stored property that the widget has as a Qt property of the same name in lower camel
// case, converted to the Qt property's type.
void ApplyStored(QWidget& widget, const TFormObject& object) {
  const QMetaObject& meta = *widget.metaObject();
  for (const auto& stored : object.Properties) {
    std::string name = stored.Name;
    // Dotted names are parts of a property, such as those of Font, which FontOf reads. Geometry is
    // left to the callers, because PlaceButtons needs other coordinates than the stored ones.
    if (name.find('.') != std::string::npos || name == "Left" || name == "Top" || name == "Width" || name == "Height")
      continue;
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    const int index = meta.indexOfProperty(name.c_str());
    // propertyOffset() is the index of the first property declared by the widget's own class, so
    // inherited ones lie below it, as does the -1 for a name not found.
    if (index < meta.propertyOffset()) continue;  // Qt's own (enabled, visible, ...) or none
    const QMetaProperty property = meta.property(index);
    QVariant value;
    // Flags must be tested before enums, since isEnumType() is true for flags as well. The set's
    // members are joined as "a|b", the form in which Qt converts a string to flags.
    if (property.isFlagType())
      value = QString::fromStdString([&] {
        std::string keys;
        for (const std::string& member : stored.Value.Set) keys += (keys.empty() ? "" : "|") + member;
        return keys;
      }());
    else if (property.isEnumType())
      value = QString::fromStdString(stored.Value.Str);
    else if (property.metaType().id() == QMetaType::QColor)
      value = ColorOf(stored.Value, stored.Name);
    else if (property.metaType().id() == QMetaType::Bool)
      value = host::BooleanFromForm(stored.Value, stored.Name);
    else if (property.metaType().id() == QMetaType::Int && stored.Value.Kind == TFormValueKind::Integer)
      value = static_cast<int>(stored.Value.Int);
    // The value is still invalid when no branch took the property; the widget then keeps its
    // default.
    if (value.isValid()) property.write(&widget, value);
  }
}

void BuildGlass(const TDemo& demo, const TFormObject& object, QWidget& parent) {
  for (const TFormObject& child : object.Children) {
    if (child.ClassName == "TluVistaPanel") {
      auto* panel = new GlassQt::VistaPanel(&parent);  // owned by its parent
      Place(*panel, child);
      ApplyStored(*panel, child);
      panel->setPicture(PictureOf(child));
      // The panel becomes the parent, so the children's stored positions, relative to the panel,
      // need no offset.
      BuildGlass(demo, child, *panel);
    } else if (child.ClassName == "TluGlassButton") {
      auto* button = new GlassQt::GlassButton(&parent);  // owned by its parent
      Place(*button, child);
      ApplyStored(*button, child);
      button->setText(QString::fromStdString(Find(child, "Caption") ? Find(child, "Caption")->Str : ""));
      // What counts is whether ParentFont is stored, not its value: a button that has it uses its
      // own font, any other takes the form's, even inside a panel.
      button->setFont(FontOf(Find(child, "ParentFont") ? child : demo.Root));
      button->setIcon(IconOf(demo, child));
    }
  }
}

// Alpha runs from 0 to 255: white at 160 gives "rgba(255, 255, 255, 160)".
QString Css(QColor color, int alpha = 255) {
  return QString("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

void BuildStylesheet(const TDemo& demo, const TFormObject& object, QWidget& parent) {
  for (const TFormObject& child : object.Children) {
    if (child.ClassName == "TluVistaPanel") {
      auto* panel = new QLabel(&parent);  // owned by its parent
      Place(*panel, child);
      const QPixmap picture = PictureOf(child);
      if (!picture.isNull()) {
        panel->setPixmap(picture);
        panel->setScaledContents(true);
      } else {
        // The stops at 0.5 and 0.51 make a sharp edge across the middle. A stylesheet also reaches
        // child widgets, so the QLabel selector keeps this background off the push buttons inside
        // the panel.
        panel->setStyleSheet(QString("QLabel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, "
                                     "stop:0.5 %2, stop:0.51 %3, stop:1 %4); }")
                                 .arg(Css(ColorOf(child, "Color1", Qt::white)), Css(ColorOf(child, "Color2", Qt::gray)),
                                      Css(ColorOf(child, "Color3", Qt::yellow)),
                                      Css(ColorOf(child, "Color4", Qt::darkCyan))));
      }
      BuildStylesheet(demo, child, *panel);
    } else if (child.ClassName == "TluGlassButton") {
      auto* button = new QPushButton(&parent);  // owned by its parent
      Place(*button, child);
      button->setText(QString::fromStdString(Find(child, "Caption") ? Find(child, "Caption")->Str : ""));
      button->setFont(FontOf(Find(child, "ParentFont") ? child : demo.Root));
      button->setIcon(IconOf(demo, child));
      const QColor face = ColorOf(child, "Color", Qt::white);
      const QColor frame = ColorOf(child, "ColorFrame", Qt::gray);
      const QColor down = ColorOf(child, "ColorDown", Qt::black);
      // The arguments fill %1 to %8 in order: text, frame, the four gradient stops, hover frame,
      // pressed face. The stops are translucent, so the panel shows through, and the face's alpha
      // steps from 96 to 140 at the middle.
      button->setStyleSheet(
          QString("QPushButton { color: %1; border: 1px solid %2; border-radius: 3px; "
                  "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %3, stop:0.5 %4, stop:0.51 %5, stop:1 %6); }"
                  "QPushButton:hover { border-color: %7; } QPushButton:pressed { background: %8; }")
              .arg(Css(ColorOf(child, "Font.Color", Qt::black)), Css(frame), Css(Qt::white, 160), Css(face, 96),
                   Css(face, 140), Css(face, 200), Css(frame.darker()), Css(down, 160)));
    }
  }
}

std::unique_ptr<QWidget> Window(const TDemo& demo) {
  auto window = std::make_unique<QWidget>();
  window->setFixedSize(IntOf(demo.Root, "ClientWidth", 425), IntOf(demo.Root, "ClientHeight", 239));
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, ColorOf(demo.Root, "Color", QColor(0xF0, 0xF0, 0xF0)));
  window->setPalette(palette);
  return window;
}

// The gradient the hosted windows' buttons stand on, as a widget's own paint.
class TGradientBackground : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // The gradient spans the widget's current height, so it is made anew for each paint. The painter
  // is a temporary and ends with the statement, before paintEvent returns.
  void paintEvent(QPaintEvent*) override {
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0xf4, 0xf7, 0xfb));
    gradient.setColorAt(0.48, QColor(0xc9, 0xd6, 0xe8));
    gradient.setColorAt(0.52, QColor(0xb3, 0xc5, 0xde));
    gradient.setColorAt(1, QColor(0xdf, 0xe8, 0xf3));
    QPainter(this).fillRect(rect(), gradient);
  }
};

// The form's buttons, each at its place in the window (its panels' offsets added).
void PlaceButtons(const TDemo& demo, const TFormObject& object, QPoint offset, bool glass, QWidget& window) {
  for (const TFormObject& child : object.Children) {
    const QPoint at = offset + QPoint(IntOf(child, "Left"), IntOf(child, "Top"));
    if (child.ClassName == "TluVistaPanel") {
      // The window stays the parent at every depth, so all buttons are its direct children, which
      // the hover benchmark relies on when it picks the second one.
      PlaceButtons(demo, child, at, glass, window);
    } else if (child.ClassName == "TluGlassButton") {
      QWidget* widget = nullptr;
      if (glass) {
        auto* button = new GlassQt::GlassButton(&window);  // owned by its parent
        ApplyStored(*button, child);
        button->setText(QString::fromStdString(Find(child, "Caption") ? Find(child, "Caption")->Str : ""));
        button->setFont(FontOf(Find(child, "ParentFont") ? child : demo.Root));
        button->setIcon(IconOf(demo, child));
        widget = button;
      } else {
        // A bare widget takes only the button's geometry, so both variants hold the same number of
        // widgets at the same places.
        widget = new QWidget(&window);  // owned by its parent
      }
      widget->setGeometry(at.x(), at.y(), IntOf(child, "Width"), IntOf(child, "Height"));
    }
  }
}

}  // namespace

// The children are added before the window is shown and so appear with it; added to a visible
// window, each would need its own show().
std::unique_ptr<QWidget> BuildGlassDemoWindow() {
  const TDemo demo = LoadDemo();
  std::unique_ptr<QWidget> window = Window(demo);
  BuildGlass(demo, demo.Root, *window);
  return window;
}

std::unique_ptr<QWidget> BuildStylesheetDemoWindow() {
  const TDemo demo = LoadDemo();
  std::unique_ptr<QWidget> window = Window(demo);
  BuildStylesheet(demo, demo.Root, *window);
  return window;
}

std::unique_ptr<QWidget> BuildHostedButtonsWindow(bool glass) {
  const TDemo demo = LoadDemo();
  // Window() makes a plain QWidget, so the fixed size is set again here; the form's colour is not
  // needed, as the gradient covers the whole area.
  auto window = std::make_unique<TGradientBackground>();
  window->setFixedSize(IntOf(demo.Root, "ClientWidth", 425), IntOf(demo.Root, "ClientHeight", 239));
  PlaceButtons(demo, demo.Root, {0, 0}, glass, *window);
  return window;
}

std::unique_ptr<QWidget> BuildButtonGridWindow(bool glass, int count) {
  constexpr int Columns = 20;
  auto window = std::make_unique<QWidget>();
  auto* grid = new QGridLayout(window.get());  // owned by the window
  grid->setSpacing(4);
  for (int i = 0; i < count; ++i) {
    const QString caption = QString("B%1").arg(i + 1);
    QAbstractButton* button = nullptr;
    if (glass)
      button = new GlassQt::GlassButton(caption);  // owned by the window once laid out
    else
      button = new QPushButton(caption);
    // A fixed size gives both kinds of button the same area, whatever their own size hints.
    button->setFixedSize(56, 24);
    // Rows fill from the left: button 25 goes to row 1, column 5, with the caption "B26", and 300
    // buttons make 15 rows.
    grid->addWidget(button, i / Columns, i % Columns);
  }
  return window;
}

}  // namespace glassbench
