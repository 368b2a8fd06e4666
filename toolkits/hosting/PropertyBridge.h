// The published properties of the controls as a toolkit sees them, taken from the property
// registry: which of them a widget publishes, their kinds, integer ranges and the stored
// names of their enumerations and sets, and typed reads and writes through the registry's
// accessors. A toolkit maps these kinds onto its own value types and nothing else; the
// generated enumeration types of each toolkit come from the same descriptions.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Color.h"
#include "host/streaming/PropertyRegistry.h"

namespace glass::hosting {

// The kinds of value a toolkit property takes.
enum class TBridgedKind { Integer, Boolean, String, Color, Enumeration, Set };

struct TBridgedProperty {
  const host::TPropertyInfo* Info = nullptr;
  TBridgedKind Kind = TBridgedKind::Integer;

  const std::string& Name() const { return Info->Name(); }
  // Enumerations and sets: the type's name and its values' stored names in value (bit) order.
  const std::string& TypeName() const { return Info->TypeName(); }
  std::span<const std::string> ValueNames() const { return Info->ValueNames(); }
  // Integers: the values the property takes.
  host::TIntegerRange Range() const { return Info->Range().value_or(host::TIntegerRange{}); }
  // A length in the control's pixels, which a toolkit shows in its own logical pixels.
  bool IsDistance() const { return Info->IsDistance(); }
};

// The kind a toolkit publishes the property as; false for references, events, bytes,
// sub-objects and character sets, which no toolkit property carries.
bool BridgedKindOf(const host::TPropertyInfo& property, TBridgedKind& kind);

// The value properties of info a widget publishes, in published order, without those named
// in leftOut (what the toolkit has already: its place, size, visibility, ...).
std::vector<TBridgedProperty> BridgedProperties(const host::TClassInfo& info, std::span<const std::string_view> leftOut);

// The properties every hosted widget leaves to its toolkit or to the form that holds the
// control: place and size, alignment and anchors, visibility, sensitivity, the tooltip text
// and the tab order.
std::span<const std::string_view> PlacementProperties();

// A published name in lower case, its words separated: "GlossyLevel" with '-' gives
// "glossy-level", "Color1" "color1".
std::string SeparatedLowerCase(std::string_view camel, char separator);

// An enumeration's or a set's value in the spelling of a C identifier: the stored name
// without its lower-case prefix (a two-letter prefix and "Top" give "Top").
std::string ValueStem(std::string_view storedName);

// Typed reads and writes of a published property through the registry. Writes refuse
// (EPropertyValueError, nothing changed) a value the property does not take: an integer
// outside its range, an enumeration index without a name, set bits without members.
std::int64_t ReadInteger(const TBridgedProperty& property, const host::TObject& instance);
void WriteInteger(const TBridgedProperty& property, host::TObject& instance, std::int64_t value);
bool ReadBoolean(const TBridgedProperty& property, const host::TObject& instance);
void WriteBoolean(const TBridgedProperty& property, host::TObject& instance, bool value);
std::string ReadString(const TBridgedProperty& property, const host::TObject& instance);
void WriteString(const TBridgedProperty& property, host::TObject& instance, std::string value);
// Colours as the control holds them (a system colour stays one) and as RGB resolved through
// the running application's colour table.
gfx::TColor ReadColor(const TBridgedProperty& property, const host::TObject& instance);
gfx::TColor ReadShownColor(const TBridgedProperty& property, const host::TObject& instance);
void WriteColor(const TBridgedProperty& property, host::TObject& instance, gfx::TColor value);
// An enumeration as the index of its stored name, a set as its member bits.
int ReadEnumeration(const TBridgedProperty& property, const host::TObject& instance);
void WriteEnumeration(const TBridgedProperty& property, host::TObject& instance, int index);
std::uint32_t ReadSet(const TBridgedProperty& property, const host::TObject& instance);
void WriteSet(const TBridgedProperty& property, host::TObject& instance, std::uint32_t bits);

// A value written as a form description writes it ("50", "True", "clRed", an enumeration's
// stored name, a set's members in brackets, any text for strings), applied through the
// property.
void WriteText(const host::TPropertyInfo& property, host::TObject& instance, std::string_view text);

}  // namespace glass::hosting
