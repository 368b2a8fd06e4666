/*
 * Moves property values between controls and a toolkit through the registry's TFormValue. A typed
 * read fetches the stored value with Current and converts it; a typed write builds a TFormValue
 * and hands it to Apply, which passes it to the property's own accessor. BridgedProperties picks
 * what a toolkit sees, and each TBridgedProperty it yields is the handle the reads and writes
 * take. WriteText parses written text into the same value form first. Nothing is cached here, so a
 * read asks the instance afresh, and the caller picks the function that matches the property's
 * Kind.
 */
#include "toolkits/hosting/PropertyBridge.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "host/gdi/SystemColors.h"
#include "host/streaming/PropertyValues.h"
#include "host/streaming/ValueNames.h"
#include "host/window/Application.h"

namespace glass::hosting {
namespace {

using host::TFormValue;
using host::TPropertyKind;

// Static storage, because PlacementProperties hands out a span over this array. BridgedProperties
// compares names exactly, so the spelling and case must match the published names.
constexpr std::string_view kPlacement[] = {"Align", "Anchors", "Enabled", "Height", "Hint", "Left",
                                           "TabOrder", "Top", "Visible", "Width"};

// Throws when the property yields no value, so that no typed read has to invent a default.
TFormValue Current(const TBridgedProperty& property, const host::TObject& instance) {
  std::optional<TFormValue> stored = property.Info->Read(instance, property.Name());
  if (!stored) throw host::EPropertyValueError("'" + property.Name() + "' has no value to read");
  return std::move(*stored);
}

void Apply(const TBridgedProperty& property, host::TObject& instance, const TFormValue& value) {
  property.Info->Apply(instance, value, property.Name());
}

// Strips spaces and tabs only; text of nothing else gives an empty string.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// A value as a form description writes it: a number, an identifier, or a set in brackets.
TFormValue ParsedValue(std::string_view text, TPropertyKind kind) {
  // Strings leave before the trimming: their leading and trailing blanks are part of the value.
  if (kind == TPropertyKind::String) return TFormValue::String(std::string(text));
  const std::string trimmed = Trimmed(text);
  if (kind == TPropertyKind::Set) {
    std::vector<std::string> members;
    std::string member;
    for (char c : trimmed) {
      // Brackets, commas and blanks all just end a member, so "[akLeft, akTop]" gives akLeft and
      // akTop, and "[]" gives the empty set.
      if (c == '[' || c == ']' || c == ',' || c == ' ') {
        // The exchange hands over the member and leaves an empty one for the next; the test skips
        // the empty stretch between a comma and a blank.
        if (!member.empty()) members.push_back(std::exchange(member, {}));
      } else {
        member += c;
      }
    }
    // Without a closing bracket the last member is still pending here.
    if (!member.empty()) members.push_back(member);
    return TFormValue::SetOf(std::move(members));
  }
  // The cast matters: isdigit is undefined for a negative char.
  if (!trimmed.empty() && (std::isdigit(static_cast<unsigned char>(trimmed[0])) || trimmed[0] == '-' || trimmed[0] == '$')) {
    const bool hex = trimmed[0] == '$';
    const std::string digits = hex ? trimmed.substr(1) : trimmed;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise spoil a
    // good number.
    errno = 0;
    const long long number = std::strtoll(digits.c_str(), &end, hex ? 16 : 10);
    // Only a number that uses up the whole text and fits counts: "$1F" gives 31 marked as
    // hexadecimal, while "12ab", a lone "$" or an overflowing number falls through to the
    // identifier below.
    if (end != nullptr && *end == '\0' && !digits.empty() && errno == 0) return TFormValue::Integer(number, hex);
  }
  // Names are not checked here; whether "True" or "clRed" suits is left to the property's Apply.
  return TFormValue::Identifier(trimmed);
}

}  // namespace

// When the result is false, kind keeps the value it had.
bool BridgedKindOf(const host::TPropertyInfo& property, TBridgedKind& kind) {
  switch (property.Kind()) {
    case TPropertyKind::Integer: kind = TBridgedKind::Integer; return true;
    case TPropertyKind::Boolean: kind = TBridgedKind::Boolean; return true;
    case TPropertyKind::String: kind = TBridgedKind::String; return true;
    case TPropertyKind::Color: kind = TBridgedKind::Color; return true;
    case TPropertyKind::Enumeration: kind = TBridgedKind::Enumeration; return true;
    case TPropertyKind::Set: kind = TBridgedKind::Set; return true;
    default: return false;
  }
}

// The entries point at the registry's property descriptions without owning them, so they must not
// outlive those.
std::vector<TBridgedProperty> BridgedProperties(const host::TClassInfo& info, std::span<const std::string_view> leftOut) {
  std::vector<TBridgedProperty> bridged;
  for (const host::TPropertyInfo* property : info.PublishedProperties()) {
    if (std::find(leftOut.begin(), leftOut.end(), property->Name()) != leftOut.end()) continue;
    TBridgedKind kind{};
    if (BridgedKindOf(*property, kind)) bridged.push_back(TBridgedProperty{property, kind});
  }
  return bridged;
}

std::span<const std::string_view> PlacementProperties() { return kPlacement; }

std::string SeparatedLowerCase(std::string_view camel, char separator) {
  std::string separated;
  for (std::size_t i = 0; i < camel.size(); ++i) {
    const auto c = static_cast<unsigned char>(camel[i]);
    if (std::isupper(c) && i > 0) {
      const auto before = static_cast<unsigned char>(camel[i - 1]);
      // Only a capital after a lower-case letter or a digit starts a word: "AltFocus" gives
      // "alt-focus", but a run of capitals stays together, "RGBColor" giving "rgbcolor".
      if (std::islower(before) || std::isdigit(before)) separated += separator;
    }
    separated += static_cast<char>(std::tolower(c));
  }
  return separated;
}

std::string ValueStem(std::string_view storedName) {
  std::size_t start = 0;
  while (start < storedName.size() && std::islower(static_cast<unsigned char>(storedName[start]))) ++start;
  // A name wholly in lower case has no stem to cut out and is returned whole, so a name that isn't
  // empty never gives an empty result.
  return std::string(start == storedName.size() ? storedName : storedName.substr(start));
}

// Takes the integer field as it stands, with no check of the value's kind, so the property must be
// an Integer one.
std::int64_t ReadInteger(const TBridgedProperty& property, const host::TObject& instance) {
  return Current(property, instance).Int;
}

void WriteInteger(const TBridgedProperty& property, host::TObject& instance, std::int64_t value) {
  Apply(property, instance, TFormValue::Integer(value));
}

bool ReadBoolean(const TBridgedProperty& property, const host::TObject& instance) {
  return host::BooleanFromForm(Current(property, instance), property.Name());
}

void WriteBoolean(const TBridgedProperty& property, host::TObject& instance, bool value) {
  Apply(property, instance, host::BooleanToForm(value));
}

std::string ReadString(const TBridgedProperty& property, const host::TObject& instance) {
  return Current(property, instance).Str;
}

void WriteString(const TBridgedProperty& property, host::TObject& instance, std::string value) {
  Apply(property, instance, TFormValue::String(std::move(value)));
}

gfx::TColor ReadColor(const TBridgedProperty& property, const host::TObject& instance) {
  return host::ColorFromForm(Current(property, instance), property.Name());
}

gfx::TColor ReadShownColor(const TBridgedProperty& property, const host::TObject& instance) {
  // Without a running application the standard table resolves system colours, so a colour can be
  // read before one exists.
  const host::TApplication* app = host::TApplication::Current();
  return gfx::ColorToRGB(ReadColor(property, instance), app ? app->SystemColors() : gfx::StandardSystemColors());
}

void WriteColor(const TBridgedProperty& property, host::TObject& instance, gfx::TColor value) {
  Apply(property, instance, host::ColorToForm(value));
}

int ReadEnumeration(const TBridgedProperty& property, const host::TObject& instance) {
  return host::EnumFromForm(Current(property, instance), property.Name(), property.ValueNames());
}

void WriteEnumeration(const TBridgedProperty& property, host::TObject& instance, int index) {
  const std::span<const std::string> names = property.ValueNames();
  // Checked before names is indexed, since a span does not check its index, and before Apply, so a
  // refused index leaves the instance as it was. With three names 0 to 2 pass, and -1 or 3 throws.
  if (index < 0 || static_cast<std::size_t>(index) >= names.size())
    throw host::EPropertyValueError("expected a value of " + property.TypeName() + " for '" + property.Name() +
                                    "', found " + std::to_string(index));
  Apply(property, instance, TFormValue::Identifier(names[static_cast<std::size_t>(index)]));
}

std::uint32_t ReadSet(const TBridgedProperty& property, const host::TObject& instance) {
  return host::SetFromForm(Current(property, instance), property.Name(), property.ValueNames());
}

// Bit positions follow the order of ValueNames, the same list ReadSet decodes with, so bits that
// were read can be written back.
void WriteSet(const TBridgedProperty& property, host::TObject& instance, std::uint32_t bits) {
  Apply(property, instance, host::SetToForm(bits, property.Name(), property.ValueNames()));
}

// Takes the registry's description rather than a TBridgedProperty, so it does not depend on
// BridgedKindOf accepting the property's kind.
void WriteText(const host::TPropertyInfo& property, host::TObject& instance, std::string_view text) {
  property.Apply(instance, ParsedValue(text, property.Kind()), property.Name());
}

}  // namespace glass::hosting
