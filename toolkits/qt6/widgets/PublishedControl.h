// The Qt view of a hosted control's published properties, which the generated accessors of
// the widgets (GlassQtProperties.cpp in the build tree) read and write through: Qt's value
// types over the property bridge, distances in the widget's logical pixels, colours as Qt
// colours. A write the property refuses (an integer outside its range) is reported as a Qt
// warning and changes nothing.
#pragma once

#include <QColor>
#include <QString>

#include <string_view>

#include "toolkits/hosting/PropertyBridge.h"

namespace host {
class TControl;
}

namespace GlassQt::detail {

class THostedForm;

class TPublishedControl {
 public:
  TPublishedControl(THostedForm& hosted, host::TControl& control) : Hosted_(&hosted), Control_(&control) {}

  // Each Set... returns whether the value was taken.
  bool Boolean(std::string_view name) const;
  bool SetBoolean(std::string_view name, bool value) const;
  int Integer(std::string_view name) const;
  bool SetInteger(std::string_view name, int value) const;
  QString String(std::string_view name) const;
  bool SetString(std::string_view name, const QString& value) const;
  QColor Color(std::string_view name) const;
  bool SetColor(std::string_view name, const QColor& value) const;
  int Enumeration(std::string_view name) const;
  bool SetEnumeration(std::string_view name, int index) const;
  unsigned Set(std::string_view name) const;
  bool SetSet(std::string_view name, unsigned bits) const;

 private:
  glass::hosting::TBridgedProperty Find(std::string_view name) const;
  // Runs write, reporting a refusal as a warning; returns whether it went through.
  template <class W>
  bool Write(std::string_view name, W write) const;

  THostedForm* Hosted_;
  host::TControl* Control_;
};

}  // namespace GlassQt::detail
