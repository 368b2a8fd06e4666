/*
 * Offers three widget classes to Qt Designer, each through an entry that answers according to its
 * Kind: class name, tool tip, icon, a new instance and the XML a dropped widget starts from. The
 * collection at the end creates the entries and hands them out as a list. The class name from
 * name(), the class attribute in domXml() and the type made by createWidget() have to agree for
 * each Kind. Icons are painted in code when asked for, so no image files are needed.
 */
#include "GlassDesignerPlugin.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "GlassQt.h"

namespace GlassQt::designer {
namespace {

constexpr int kIconSize = 32;

// A glossy face: a rounded, framed gradient with a lighter upper half.
void DrawGlassFace(QPainter& painter, const QRectF& face) {
  // The gradient runs between the face's own corners, so a face 15 high and one 7 high both get
  // the full shading. The pen and brush stay changed on the painter afterwards.
  QLinearGradient fill(face.topLeft(), face.bottomLeft());
  fill.setColorAt(0, QColor(0xF4, 0xF8, 0xFF));
  fill.setColorAt(0.5, QColor(0xC8, 0xDA, 0xF0));
  fill.setColorAt(1, QColor(0x8A, 0xAE, 0xDA));
  painter.setPen(QPen(QColor(0x3A, 0x5A, 0x88), 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(face, 4, 4);
}

QPixmap ButtonIcon() {
  QPixmap pixmap(kIconSize, kIconSize);
  // A new pixmap's contents are undefined, so it is cleared before anything is painted.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel origin centres the one-pixel outline on whole pixels: the left edge at 2.5
  // covers 2 to 3, which keeps it sharp under antialiasing.
  DrawGlassFace(painter, QRectF(2.5, 8.5, 27, 15));
  painter.fillRect(QRectF(9, 15, 14, 2), QColor(0x20, 0x30, 0x48));  // the caption
  return pixmap;
}

QPixmap PanelIcon() {
  QPixmap pixmap(kIconSize, kIconSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QLinearGradient fill(0, 4, 0, 28);
  fill.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
  fill.setColorAt(0.5, QColor(0xDC, 0xE6, 0xF4));
  // Two stops this close make a visible break instead of a blend: the gradient is 24 long, so the
  // change takes about a quarter of a pixel just below y = 16.
  fill.setColorAt(0.51, QColor(0xC4, 0xD4, 0xEC));
  fill.setColorAt(1, QColor(0xE8, 0xF0, 0xFA));
  painter.setPen(QColor(0x70, 0x80, 0x98));
  painter.setBrush(fill);
  // Without antialiasing the outline adds one pixel to each dimension, so this covers columns 2 to
  // 29 and rows 4 to 27.
  painter.drawRect(QRect(2, 4, 27, 23));
  return pixmap;
}

QPixmap FormViewIcon() {
  QPixmap pixmap(kIconSize, kIconSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QColor(0x50, 0x58, 0x68));
  painter.setBrush(QColor(0xF0, 0xF0, 0xF0));
  painter.drawRect(QRect(1, 3, 29, 25));
  // The bar fills columns 2 to 29 from row 4, just inside the frame's lines at columns 1 and 30
  // and row 3.
  painter.fillRect(QRect(2, 4, 28, 5), QColor(0x5A, 0x7E, 0xB0));  // the title bar
  // Smoothing is switched on only now, so the straight frame and bar keep hard edges while the
  // rounded faces get soft corners.
  painter.setRenderHint(QPainter::Antialiasing);
  DrawGlassFace(painter, QRectF(4.5, 17.5, 10, 7));
  DrawGlassFace(painter, QRectF(16.5, 17.5, 10, 7));
  return pixmap;
}

}  // namespace

TWidgetEntry::TWidgetEntry(Kind kind, QObject* parent) : QObject(parent), Kind_(kind) {}

QString TWidgetEntry::name() const {
  // FormView leaves the switch and is served by the final return, which also gives the function a
  // result on every path. The other switches on Kind_ follow the same pattern.
  switch (Kind_) {
    case Kind::Button: return QStringLiteral("GlassQt::GlassButton");
    case Kind::Panel: return QStringLiteral("GlassQt::VistaPanel");
    case Kind::FormView: break;
  }
  return QStringLiteral("GlassQt::FormView");
}

QString TWidgetEntry::toolTip() const {
  switch (Kind_) {
    case Kind::Button: return QStringLiteral("A glossy translucent push button");
    case Kind::Panel: return QStringLiteral("A gradient panel behind other widgets");
    case Kind::FormView: break;
  }
  return QStringLiteral("A whole form description, its controls live");
}

QIcon TWidgetEntry::icon() const {
  switch (Kind_) {
    case Kind::Button: return QIcon(ButtonIcon());
    case Kind::Panel: return QIcon(PanelIcon());
    case Kind::FormView: break;
  }
  return QIcon(FormViewIcon());
}

// Qt's object tree owns what is made here: the widget belongs to its parent (Designer's form).
QWidget* TWidgetEntry::createWidget(QWidget* parent) {
  switch (Kind_) {
    case Kind::Button: return new GlassButton(QStringLiteral("GlassButton"), parent);
    case Kind::Panel: return new VistaPanel(parent);
    case Kind::FormView: break;
  }
  return new FormView(parent);
}

QString TWidgetEntry::domXml() const {
  if (Kind_ == Kind::FormView)
    return QStringLiteral(
        "<ui language=\"c++\"><widget class=\"GlassQt::FormView\" name=\"formView\">"
        "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>240</width><height>160</height></rect></property>"
        "</widget></ui>");
  if (Kind_ == Kind::Button)
    return QStringLiteral(
        "<ui language=\"c++\"><widget class=\"GlassQt::GlassButton\" name=\"glassButton\">"
        "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>75</width><height>25</height></rect></property>"
        "<property name=\"text\"><string>GlassButton</string></property>"
        "</widget></ui>");
  // The starting size equals the one VistaPanel::sizeHint falls back to when the panel has no
  // layout and no preferred size.
  return QStringLiteral(
      "<ui language=\"c++\"><widget class=\"GlassQt::VistaPanel\" name=\"vistaPanel\">"
      "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>185</width><height>41</height></rect></property>"
      "</widget></ui>");
}

TGlassWidgets::TGlassWidgets(QObject* parent) : QObject(parent) {
  // The list holds plain interface pointers and deletes nothing; passing this as parent is what
  // frees the entries along with the collection.
  Widgets_.append(new TWidgetEntry(TWidgetEntry::Kind::Button, this));
  Widgets_.append(new TWidgetEntry(TWidgetEntry::Kind::Panel, this));
  Widgets_.append(new TWidgetEntry(TWidgetEntry::Kind::FormView, this));
}

}  // namespace GlassQt::designer
