/*
 * Reads and writes a hosted control's properties by name, converting between the property bridge's
 * values and Qt's types. A getter looks the property up with Find and passes it to the matching
 * bridge read, so an exception there reaches the caller. A setter wraps its bridge write in a
 * lambda and gives it to Write, which does the lookup and turns a refused value into a warning and
 * false. The lookup is repeated on every call.
 */
#include "toolkits/qt6/widgets/PublishedControl.h"

#include <QtGlobal>

#include <cmath>
#include <stdexcept>
#include <string>

#include "host/window/Controls.h"
#include "toolkits/qt6/display/QtPalette.h"

namespace GlassQt::detail {

using glass::hosting::TBridgedProperty;

// An unregistered class, an unknown name and a property of a kind the bridge does not handle all
// end in the same exception. The null test must come first, since BridgedKindOf takes the
// dereferenced property.
TBridgedProperty TPublishedControl::Find(std::string_view name) const {
  const host::TClassInfo* info = Registry_->FindFor(*Control_);
  const host::TPropertyInfo* property = info != nullptr ? info->FindProperty(name) : nullptr;
  glass::hosting::TBridgedKind kind{};
  if (property == nullptr || !glass::hosting::BridgedKindOf(*property, kind))
    throw std::logic_error("no published value property " + std::string(name) + " to bridge");
  return TBridgedProperty{property, kind};
}

template <class W>
bool TPublishedControl::Write(std::string_view name, W write) const {
  // The lookup stands outside the try, so a wrong name throws out of the setter instead of
  // returning false.
  const TBridgedProperty property = Find(name);
  try {
    write(property);
    return true;
  } catch (const host::EPropertyValueError& refused) {
    qWarning("GlassQt: %s", refused.what());
    return false;
  }
}

bool TPublishedControl::Boolean(std::string_view name) const { return ReadBoolean(Find(name), *Control_); }
bool TPublishedControl::SetBoolean(std::string_view name, bool value) const {
  return Write(name, [&](const TBridgedProperty& p) { WriteBoolean(p, *Control_, value); });
}

int TPublishedControl::Integer(std::string_view name) const {
  const TBridgedProperty property = Find(name);
  const auto value = static_cast<int>(ReadInteger(property, *Control_));
  // At 144 pixels per inch a stored distance of 30 reads as 20. Integers that are not distances
  // pass unscaled.
  return property.IsDistance() ? static_cast<int>(std::lround(value * 96.0 / PixelsPerInch_)) : value;
}
bool TPublishedControl::SetInteger(std::string_view name, int value) const {
  // At 144 pixels per inch a value of 15 becomes 22.5 and is written as 23, which Integer reads
  // back as 15.
  return Write(name, [&](const TBridgedProperty& p) {
    // A distance is checked against its range in the control's pixels, where it applies.
    const std::int64_t device = p.IsDistance() ? std::llround(value * static_cast<double>(PixelsPerInch_) / 96.0) : value;
    WriteInteger(p, *Control_, device);
  });
}

QString TPublishedControl::String(std::string_view name) const {
  return QString::fromStdString(ReadString(Find(name), *Control_));
}
bool TPublishedControl::SetString(std::string_view name, const QString& value) const {
  return Write(name, [&](const TBridgedProperty& p) { WriteString(p, *Control_, value.toStdString()); });
}

QColor TPublishedControl::Color(std::string_view name) const {
  // A system colour is resolved through the table here, so the caller gets its present RGB value.
  return host::qt::ColorToQt(gfx::ColorToRGB(ReadColor(Find(name), *Control_), *Colors_));
}
bool TPublishedControl::SetColor(std::string_view name, const QColor& value) const {
  return Write(name, [&](const TBridgedProperty& p) { WriteColor(p, *Control_, host::qt::ColorFromQt(value)); });
}

int TPublishedControl::Enumeration(std::string_view name) const { return ReadEnumeration(Find(name), *Control_); }
bool TPublishedControl::SetEnumeration(std::string_view name, int index) const {
  return Write(name, [&](const TBridgedProperty& p) { WriteEnumeration(p, *Control_, index); });
}

unsigned TPublishedControl::Set(std::string_view name) const { return ReadSet(Find(name), *Control_); }
bool TPublishedControl::SetSet(std::string_view name, unsigned bits) const {
  return Write(name, [&](const TBridgedProperty& p) { WriteSet(p, *Control_, bits); });
}

}  // namespace GlassQt::detail
