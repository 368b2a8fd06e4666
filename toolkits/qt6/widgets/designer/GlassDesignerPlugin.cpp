#include "GlassDesignerPlugin.h"

#include "GlassQt.h"

namespace GlassQt::designer {

TWidgetEntry::TWidgetEntry(Kind kind, QObject* parent) : QObject(parent), Kind_(kind) {}

QString TWidgetEntry::name() const {
  return Kind_ == Kind::Button ? QStringLiteral("GlassQt::GlassButton") : QStringLiteral("GlassQt::VistaPanel");
}

QString TWidgetEntry::toolTip() const {
  return Kind_ == Kind::Button ? QStringLiteral("A glossy translucent push button")
                               : QStringLiteral("A gradient panel behind other widgets");
}

// Qt's object tree owns what is made here: the widget belongs to its parent (Designer's form).
QWidget* TWidgetEntry::createWidget(QWidget* parent) {
  if (Kind_ == Kind::Button) return new GlassButton(QStringLiteral("GlassButton"), parent);
  return new VistaPanel(parent);
}

QString TWidgetEntry::domXml() const {
  if (Kind_ == Kind::Button)
    return QStringLiteral(
        "<ui language=\"c++\"><widget class=\"GlassQt::GlassButton\" name=\"glassButton\">"
        "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>75</width><height>25</height></rect></property>"
        "<property name=\"text\"><string>GlassButton</string></property>"
        "</widget></ui>");
  return QStringLiteral(
      "<ui language=\"c++\"><widget class=\"GlassQt::VistaPanel\" name=\"vistaPanel\">"
      "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>185</width><height>41</height></rect></property>"
      "</widget></ui>");
}

TGlassWidgets::TGlassWidgets(QObject* parent) : QObject(parent) {
  Widgets_.append(new TWidgetEntry(TWidgetEntry::Kind::Button, this));
  Widgets_.append(new TWidgetEntry(TWidgetEntry::Kind::Panel, this));
}

}  // namespace GlassQt::designer
