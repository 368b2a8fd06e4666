#include "GlassDesignerPlugin.h"

#include "GlassQt.h"

namespace GlassQt::designer {

TWidgetEntry::TWidgetEntry(Kind kind, QObject* parent) : QObject(parent), Kind_(kind) {}

QString TWidgetEntry::name() const {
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
  return QStringLiteral(
      "<ui language=\"c++\"><widget class=\"GlassQt::VistaPanel\" name=\"vistaPanel\">"
      "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>185</width><height>41</height></rect></property>"
      "</widget></ui>");
}

TGlassWidgets::TGlassWidgets(QObject* parent) : QObject(parent) {
  Widgets_.append(new TWidgetEntry(TWidgetEntry::Kind::Button, this));
  Widgets_.append(new TWidgetEntry(TWidgetEntry::Kind::Panel, this));
  Widgets_.append(new TWidgetEntry(TWidgetEntry::Kind::FormView, this));
}

}  // namespace GlassQt::designer
