// The Qt view of a hosted control's published properties, which the generated accessors of
// the widgets (GlassQtProperties.cpp in the build tree) read and write through: Qt's value
// types over the property bridge, distances in the widget's logical pixels, colours as Qt
// colours. A write the property refuses (an integer outside its range) is reported as a Qt
// warning and changes nothing.
#pragma once

#include <QColor>
#include <QString>

#include <string_view>

#include "graphics/Color.h"
#include "toolkits/hosting/PropertyBridge.h"

namespace host {
class TControl;
}

namespace GlassQt::detail {

class TPublishedControl {
 public:
  // The control's class in registry; its form's resolution (distances are logical pixels at
  // 96 per inch) and the colour table its system colours resolve through.
  TPublishedControl(const host::TClassRegistry& registry, host::TControl& control, int pixelsPerInch,
                    const gfx::TSystemColorTable& colors)
      : Registry_(&registry), Control_(&control), PixelsPerInch_(pixelsPerInch), Colors_(&colors) {}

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

  const host::TClassRegistry* Registry_;
  host::TControl* Control_;
  int PixelsPerInch_;
  const gfx::TSystemColorTable* Colors_;
};

}  // namespace GlassQt::detail
