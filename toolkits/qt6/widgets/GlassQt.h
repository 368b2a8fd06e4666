// The glass controls as Qt 6 widgets.
//
//   GlassQt::GlassButton  a QAbstractButton drawn by the glass button: translucent over
//                         whatever its parent shows, every property of the control as a Qt
//                         property (glossyLevel, shadowStyle, colorFrame, glyphPos, ...)
//                         with the enumerations its registry declares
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

#include "GlassQtProperties.h"

class QMenu;

namespace GlassQt {

// A glass push button. Its text (with "&" marking the mnemonic), icon, font, tooltip,
// enabled and visible state are Qt's own; the rest of the control's published properties
// are the properties below. At rest it shows exactly the pixels the control shows over the
// same background in a form.
class GlassButton : public QAbstractButton {
  Q_OBJECT
  // The control's published properties under their names in lower camel case (altFocus,
  // glossyLevel, shadowStyle, colorFrame, ...): GlassQtProperties.h, generated from the
  // control's registry, lists them with their ranges. Distances (imageOffset, imageSpacing,
  // lightHeight, popupOffset) are in logical pixels; imageIndex -1 shows no icon (the icon is
  // image 0); parentFont true draws the text in the widget's QFont; down shows the pressed
  // look for good (not Qt's transient pressed state).
  GLASSQT_PUBLISHED_GlassButton
  // The button never sizes itself to its content.
  Q_PROPERTY(bool autoSize READ autoSize CONSTANT)
  Q_PROPERTY(bool tabStop READ tabStop WRITE setTabStop)

 public:
  explicit GlassButton(QWidget* parent = nullptr);
  explicit GlassButton(const QString& text, QWidget* parent = nullptr);
  ~GlassButton() override;

  bool autoSize() const { return false; }
  // True: Tab reaches the button (Qt::StrongFocus); false: clicks only (Qt::ClickFocus).
  bool tabStop() const;
  void setTabStop(bool value);

  // The menu the drop-down part (or the whole button, unless duoStyle) opens; the button
  // does not own it. Null removes it.
  void setMenu(QMenu* menu);
  QMenu* menu() const;

  // The control's own size as the preferred size, in logical pixels.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Presses the button as its mnemonic does (a drop-down button opens its menu).
  void clickByMnemonic();
  // Opens the drop-down menu as the keyboard does.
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
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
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
  // The control's published properties (GlassQtProperties.h lists them with their ranges):
  // borderStyle, center, color1..color4, colorFrame, frames, opacity (255 opaque), style,
  // tag, helpContext, showHint. The property "style" is read as panelStyle (style() stays
  // QWidget's) and written as setStyle(GradientStyle) as uic writes it.
  GLASSQT_PUBLISHED_VistaPanel
  Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)

 public:
  // The name the gradient style had before its type was named after the registry's.
  using Style = GradientStyle;

  explicit VistaPanel(QWidget* parent = nullptr);
  ~VistaPanel() override;

  QPixmap picture() const;
  void setPicture(const QPixmap& value);
  void setStyle(GradientStyle value) { setPanelStyle(value); }
  using QWidget::setStyle;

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
  // While on, the view shows its source file again each time the file is saved; a save that
  // does not read keeps the form shown and is reported by reloadFailed.
  Q_PROPERTY(bool watch READ watch WRITE setWatch)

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
  bool watch() const;
  void setWatch(bool on);

  // The names of the form's controls, in creation order.
  QStringList controlNames() const;
  // A published property of a control (or of the form, by its name), in the description's
  // syntax ("50", "True", "'Funny'", "clRed", an enumeration's stored name, a set's members
  // in brackets); sub-properties as "Font.Name". Empty, with the reason in errorString, when
  // there is none.
  QString controlProperty(const QString& control, const QString& property) const;
  // Sets a published property from a value in the description's syntax; false, with the
  // reason in errorString, for an unknown control or property or a value that does not fit.
  bool setControlProperty(const QString& control, const QString& property, const QString& value);

  QSize sizeHint() const override;

 Q_SIGNALS:
  // A control of the form was clicked (or pressed by key, mnemonic or reader).
  void controlClicked(const QString& name);
  // A save of the watched source did not read: "FILE:LINE:COLUMN: message" (also in
  // errorString), the form shown as it was.
  void reloadFailed(const QString& error);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Private;
  std::unique_ptr<Private> d_;
};

}  // namespace GlassQt

GLASSQT_PUBLISHED_OUTSIDE
