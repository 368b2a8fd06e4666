// The glass controls as Qt 6 widgets.
//
//   GlassQt::GlassButton  a QAbstractButton drawn by the glass button: translucent over
//                         whatever its parent shows, every property of the control as a Qt
//                         property (glossyLevel, shadowStyle, colorFrame, glyphPos, ...)
//   GlassQt::VistaPanel   a QWidget painting the gradient panel behind its children
//   GlassQt::FormView     a QWidget showing a whole form description, its controls live
//
// The widgets need a QApplication. They share one framework application per process, made
// with the first widget; a program that runs the framework on a display of its own cannot
// use them at the same time.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QMenu;

namespace GlassQt {
namespace detail {
struct TFormViewAccess;
}

// A glass push button. Its text (with "&" marking the mnemonic), icon, font, tooltip,
// enabled and visible state are Qt's own, and so is its behaviour: QAbstractButton owns
// pressed, released, clicked, down, checkable and toggled, auto-repeat, groups, the mnemonic
// and animateClick, and the glass look follows that state (a checked button shows pressed for
// good). The rest of the control's published properties are the properties below. At rest it
// shows exactly the pixels the control shows over the same background in a form.
//
// With a menu: a one-part button opens it on its press as a QPushButton with a menu does (no
// released or clicked); with duoStyle the drop-down part opens it on its press as a
// QToolButton in MenuButtonPopup mode does, and the main part clicks.
class GlassButton : public QAbstractButton {
  Q_OBJECT
  Q_PROPERTY(bool altFocus READ altFocus WRITE setAltFocus)
  Q_PROPERTY(bool altRender READ altRender WRITE setAltRender)
  Q_PROPERTY(bool arrow READ arrow WRITE setArrow)
  // The button never sizes itself to its content.
  Q_PROPERTY(bool autoSize READ autoSize CONSTANT)
  Q_PROPERTY(QColor color READ color WRITE setColor)
  Q_PROPERTY(QColor colorDown READ colorDown WRITE setColorDown)
  Q_PROPERTY(QColor colorFocused READ colorFocused WRITE setColorFocused)
  Q_PROPERTY(QColor colorFrame READ colorFrame WRITE setColorFrame)
  Q_PROPERTY(QColor colorShadow READ colorShadow WRITE setColorShadow)
  Q_PROPERTY(QColor colorDisabled READ colorDisabled WRITE setColorDisabled)
  Q_PROPERTY(PopupAlignment dropDownAlignment READ dropDownAlignment WRITE setDropDownAlignment)
  Q_PROPERTY(bool duoStyle READ duoStyle WRITE setDuoStyle)
  Q_PROPERTY(bool flat READ flat WRITE setFlat)
  Q_PROPERTY(bool flatDown READ flatDown WRITE setFlatDown)
  Q_PROPERTY(bool glossy READ glossy WRITE setGlossy)
  Q_PROPERTY(int glossyLevel READ glossyLevel WRITE setGlossyLevel)
  Q_PROPERTY(GlyphPos glyphPos READ glyphPos WRITE setGlyphPos)
  Q_PROPERTY(int imageIndex READ imageIndex WRITE setImageIndex)
  Q_PROPERTY(int imageOffset READ imageOffset WRITE setImageOffset)
  Q_PROPERTY(int imageSpacing READ imageSpacing WRITE setImageSpacing)
  Q_PROPERTY(int lightHeight READ lightHeight WRITE setLightHeight)
  Q_PROPERTY(bool parentFont READ parentFont WRITE setParentFont)
  Q_PROPERTY(int popupOffset READ popupOffset WRITE setPopupOffset)
  Q_PROPERTY(ShadowStyle shadowStyle READ shadowStyle WRITE setShadowStyle)
  Q_PROPERTY(bool showHint READ showHint WRITE setShowHint)
  Q_PROPERTY(bool tabStop READ tabStop WRITE setTabStop)
  Q_PROPERTY(TextAlign textAlign READ textAlign WRITE setTextAlign)
  Q_PROPERTY(bool singleBorder READ singleBorder WRITE setSingleBorder)

 public:
  // The keys are the values' names in a form description.
  enum GlyphPos { gpTop, gpBottom, gpLeft, gpRight };
  Q_ENUM(GlyphPos)
  enum ShadowStyle { ssNone, ssGlow, ssDrop };
  Q_ENUM(ShadowStyle)
  enum TextAlign { taLeft, taCenter, taRight };
  Q_ENUM(TextAlign)
  enum PopupAlignment { paLeft, paRight, paCenter };
  Q_ENUM(PopupAlignment)

  explicit GlassButton(QWidget* parent = nullptr);
  explicit GlassButton(const QString& text, QWidget* parent = nullptr);
  ~GlassButton() override;

  bool altFocus() const;
  void setAltFocus(bool value);
  bool altRender() const;
  void setAltRender(bool value);
  bool arrow() const;
  void setArrow(bool value);
  bool autoSize() const { return false; }
  QColor color() const;
  void setColor(const QColor& value);
  QColor colorDown() const;
  void setColorDown(const QColor& value);
  QColor colorFocused() const;
  void setColorFocused(const QColor& value);
  QColor colorFrame() const;
  void setColorFrame(const QColor& value);
  QColor colorShadow() const;
  void setColorShadow(const QColor& value);
  QColor colorDisabled() const;
  void setColorDisabled(const QColor& value);
  PopupAlignment dropDownAlignment() const;
  void setDropDownAlignment(PopupAlignment value);
  bool duoStyle() const;
  void setDuoStyle(bool value);
  bool flat() const;
  void setFlat(bool value);
  bool flatDown() const;
  void setFlatDown(bool value);
  bool glossy() const;
  void setGlossy(bool value);
  // The gloss of the hovered and pressed looks, 0 to 100; other values are held to that range.
  int glossyLevel() const;
  void setGlossyLevel(int value);
  GlyphPos glyphPos() const;
  void setGlyphPos(GlyphPos value);
  // The icon is image 0 of the button's image list; -1 shows none.
  int imageIndex() const;
  void setImageIndex(int value);
  // Distances in logical pixels.
  int imageOffset() const;
  void setImageOffset(int value);
  int imageSpacing() const;
  void setImageSpacing(int value);
  int lightHeight() const;
  void setLightHeight(int value);
  // True: the text is drawn in the widget's QFont.
  bool parentFont() const;
  void setParentFont(bool value);
  int popupOffset() const;
  void setPopupOffset(int value);
  ShadowStyle shadowStyle() const;
  void setShadowStyle(ShadowStyle value);
  bool showHint() const;
  void setShowHint(bool value);
  // True: Tab reaches the button (Qt::StrongFocus); false: clicks only (Qt::ClickFocus).
  bool tabStop() const;
  void setTabStop(bool value);
  TextAlign textAlign() const;
  void setTextAlign(TextAlign value);
  bool singleBorder() const;
  void setSingleBorder(bool value);

  // The menu the drop-down part (duoStyle) or the whole button opens; the button does not
  // own it. Null removes it.
  void setMenu(QMenu* menu);
  QMenu* menu() const;

  // The control's own size as the preferred size, in logical pixels.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Clicks the button at once, as click() does (the mnemonic itself animates the click, as
  // on Qt's own buttons).
  void clickByMnemonic();
  // Opens the drop-down menu as the down arrow key does; returns once it has closed.
  void showMenu();

 Q_SIGNALS:
  // Before the drop-down menu opens, and once it has opened.
  void beforePopup();
  void popup();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  struct Private;
  std::unique_ptr<Private> d_;
  friend struct Private;
};

// The gradient panel. Children and layouts lie over it; glass buttons inside it show its
// pixels through their translucency exactly as on a panel in a form.
class VistaPanel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(BorderStyle borderStyle READ borderStyle WRITE setBorderStyle)
  Q_PROPERTY(bool center READ center WRITE setCenter)
  Q_PROPERTY(QColor color1 READ color1 WRITE setColor1)
  Q_PROPERTY(QColor color2 READ color2 WRITE setColor2)
  Q_PROPERTY(QColor color3 READ color3 WRITE setColor3)
  Q_PROPERTY(QColor color4 READ color4 WRITE setColor4)
  Q_PROPERTY(QColor colorFrame READ colorFrame WRITE setColorFrame)
  Q_PROPERTY(Frames frames READ frames WRITE setFrames)
  Q_PROPERTY(int opacity READ opacity WRITE setOpacity)
  Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
  Q_PROPERTY(Style style READ panelStyle WRITE setPanelStyle)
  Q_PROPERTY(int tag READ tag WRITE setTag)
  Q_PROPERTY(int helpContext READ helpContext WRITE setHelpContext)
  Q_PROPERTY(bool showHint READ showHint WRITE setShowHint)

 public:
  enum BorderStyle { bsNone, bsSingle };
  Q_ENUM(BorderStyle)
  enum Style { vgVista, vgGlass, vgSimple, vgImage, vgAlpha };
  Q_ENUM(Style)
  enum Frame { frLeft = 0x1, frTop = 0x2, frRight = 0x4, frBottom = 0x8 };
  Q_DECLARE_FLAGS(Frames, Frame)
  Q_FLAG(Frames)

  explicit VistaPanel(QWidget* parent = nullptr);
  ~VistaPanel() override;

  BorderStyle borderStyle() const;
  void setBorderStyle(BorderStyle value);
  bool center() const;
  void setCenter(bool value);
  QColor color1() const;
  void setColor1(const QColor& value);
  QColor color2() const;
  void setColor2(const QColor& value);
  QColor color3() const;
  void setColor3(const QColor& value);
  QColor color4() const;
  void setColor4(const QColor& value);
  QColor colorFrame() const;
  void setColorFrame(const QColor& value);
  Frames frames() const;
  void setFrames(Frames value);
  int opacity() const;
  // 0 to 255; other values are held to that range.
  void setOpacity(int value);
  QPixmap picture() const;
  void setPicture(const QPixmap& value);
  // The property "style": read as panelStyle (style() stays QWidget's), written as
  // setStyle(Style) as uic writes it, beside QWidget::setStyle(QStyle*).
  Style panelStyle() const;
  void setPanelStyle(Style value);
  void setStyle(Style value) { setPanelStyle(value); }
  using QWidget::setStyle;
  int tag() const;
  void setTag(int value);
  int helpContext() const;
  void setHelpContext(int value);
  bool showHint() const;
  void setShowHint(bool value);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Private;
  std::unique_ptr<Private> d_;
};

// A whole form description shown in a widget, its controls live. Descriptions come from a
// file or a Qt resource (":/..."), or from a string; their root is a TForm (or any form
// class the framework knows).
class FormView : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString source READ source WRITE setSource)

 public:
  explicit FormView(QWidget* parent = nullptr);
  ~FormView() override;

  // Reads a description from a file or resource path; false (the view kept as it was, the
  // reason in errorString) when it cannot be read or is not a valid form description.
  bool load(const QString& path);
  bool loadText(const QString& description, const QString& name = QStringLiteral("form"));
  QString source() const;
  void setSource(const QString& path) { load(path); }
  QString errorString() const;
  bool isLoaded() const;

  // The names of the form's controls, in creation order.
  QStringList controlNames() const;
  // A published property of a control (or of the form, by its name), in the description's
  // syntax ("50", "True", "'Funny'", "clRed", "ssGlow", "[frTop, frBottom]"); sub-properties
  // as "Font.Name". Empty, with the reason in errorString, when there is none.
  QString controlProperty(const QString& control, const QString& property) const;
  // Sets a published property from a value in the description's syntax; false, with the
  // reason in errorString, for an unknown control or property or a value that does not fit.
  bool setControlProperty(const QString& control, const QString& property, const QString& value);

  QSize sizeHint() const override;

 Q_SIGNALS:
  // A control of the form was clicked (or pressed by key, mnemonic or reader).
  void controlClicked(const QString& name);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Private;
  std::unique_ptr<Private> d_;
  friend struct detail::TFormViewAccess;
};

}  // namespace GlassQt

Q_DECLARE_OPERATORS_FOR_FLAGS(GlassQt::VistaPanel::Frames)
