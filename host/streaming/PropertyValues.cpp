/*
 * Converts between TFormValue, the form a property has in a form description, and the plain C++
 * value behind it. The FromForm functions check the kind first, then the range or the name, and
 * throw EPropertyValueError with the property and what was found. The ToForm functions go the
 * other way; there an enumeration index or set bit without a name throws std::logic_error, since
 * the fault lies in the program and not in the text. Names are matched without regard to ASCII
 * case but written as declared. The functions keep no state, so they can be called in any order.
 */
#include "host/streaming/PropertyValues.h"

#include <stdexcept>

#include "host/streaming/SameText.h"
#include "host/streaming/ValueNames.h"

namespace host {

namespace {

// Appended piece by piece: GCC 12 takes "'" + std::string(...) for an overlapping copy.
std::string Quoted(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 2);
  out += '\'';
  out += name;
  out += '\'';
  return out;
}

std::string JoinNames(std::span<const std::string> names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += names[i];
  }
  return out;
}

// Never returns, which lets callers end on it without a return statement of their own. A number
// given for a Boolean reads: expected True or False for 'Flat', found 300.
[[noreturn]] void Reject(std::string_view expected, std::string_view property, const TFormValue& value) {
  throw EPropertyValueError("expected " + std::string(expected) + " for " + Quoted(property) + ", found " +
                            DescribeFormValue(value));
}

// The position in names is the value itself, so the order of the list matters. If a name occurs
// twice, the first position wins; -1 means no match.
int IndexOfName(std::span<const std::string> names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SameText(names[i], name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::string DescribeFormValue(const TFormValue& value) {
  switch (value.Kind) {
    case TFormValueKind::Integer: return std::to_string(value.Int);
    case TFormValueKind::String: return "a string";
    case TFormValueKind::Identifier: return Quoted(value.Str);
    case TFormValueKind::Set: return "a set";
    case TFormValueKind::Binary: return "binary data";
  }
  // Reached only when Kind holds something other than the five enumerators above.
  return "?";
}

std::int64_t IntegerFromForm(const TFormValue& value, std::string_view property, std::int64_t min, std::int64_t max) {
  // Both bounds are included: with 1 to 100, the values 1 and 100 pass while 0 and 101 are
  // rejected.
  if (value.Kind != TFormValueKind::Integer || value.Int < min || value.Int > max)
    Reject("an integer from " + std::to_string(min) + " to " + std::to_string(max), property, value);
  return value.Int;
}

bool BooleanFromForm(const TFormValue& value, std::string_view property) {
  if (value.Kind == TFormValueKind::Identifier) {
    if (SameText(value.Str, "True")) return true;
    if (SameText(value.Str, "False")) return false;
  }
  // Integers end up here too, so 0 and 1 are not accepted as Booleans.
  Reject("True or False", property, value);
}

int EnumFromForm(const TFormValue& value, std::string_view property, std::span<const std::string> names) {
  // A value of the wrong kind gets the same -1 as an unknown name, so one message listing the
  // valid names serves both cases.
  const int index = value.Kind == TFormValueKind::Identifier ? IndexOfName(names, value.Str) : -1;
  if (index < 0) Reject("one of " + JoinNames(names), property, value);
  return index;
}

std::uint32_t SetFromForm(const TFormValue& value, std::string_view property, std::span<const std::string> names) {
  if (value.Kind != TFormValueKind::Set) Reject("a set [...] of " + JoinNames(names), property, value);
  std::uint32_t bits = 0;
  for (const std::string& member : value.Set) {
    const int index = IndexOfName(names, member);
    if (index < 0)
      throw EPropertyValueError("expected members of " + Quoted(property) + " among " + JoinNames(names) +
                                ", found " + Quoted(member));
    // Names at positions 0 and 2 give 1 | 4 = 5. A member listed twice sets the same bit again,
    // and an empty set gives 0.
    bits |= std::uint32_t{1} << index;
  }
  return bits;
}

std::string StringFromForm(const TFormValue& value, std::string_view property) {
  if (value.Kind != TFormValueKind::String) Reject("a string", property, value);
  return value.Str;
}

gfx::TColor ColorFromForm(const TFormValue& value, std::string_view property) {
  // Colours are 32-bit; a negative number is the signed reading of a system colour.
  constexpr std::int64_t kMin = -(std::int64_t{1} << 31);
  // The accepted range runs from -2147483648 to 4294967295, so the same 32 bits may be written
  // signed or unsigned.
  constexpr std::int64_t kMax = (std::int64_t{1} << 32) - 1;
  if (value.Kind == TFormValueKind::Integer && value.Int >= kMin && value.Int <= kMax)
    return static_cast<gfx::TColor>(value.Int);
  if (value.Kind == TFormValueKind::Identifier)
    if (auto color = ColorFromIdent(value.Str)) return *color;
  Reject("a colour (a 32-bit number or a cl name such as clBtnFace)", property, value);
}

int CharsetFromForm(const TFormValue& value, std::string_view property) {
  if (value.Kind == TFormValueKind::Integer && value.Int >= 0 && value.Int <= 255) return static_cast<int>(value.Int);
  if (value.Kind == TFormValueKind::Identifier)
    if (auto charset = CharsetFromIdent(value.Str)) return *charset;
  Reject("a charset (a number from 0 to 255 or a name such as DEFAULT_CHARSET)", property, value);
}

// The result refers into value and is valid only as long as value lives; the same holds for
// NameFromForm.
const std::vector<std::uint8_t>& BytesFromForm(const TFormValue& value, std::string_view property) {
  if (value.Kind != TFormValueKind::Binary) Reject("binary data in braces", property, value);
  return value.Bytes;
}

const std::string& NameFromForm(const TFormValue& value, std::string_view property, std::string_view what) {
  if (value.Kind != TFormValueKind::Identifier) Reject(what, property, value);
  return value.Str;
}

TFormValue IntegerToForm(std::int64_t value) { return TFormValue::Integer(value); }

TFormValue BooleanToForm(bool value) { return TFormValue::Identifier(value ? "True" : "False"); }

TFormValue EnumToForm(int index, std::string_view property, std::span<const std::string> names) {
  // The negative test has to come first, because -1 cast to size_t would become a huge number.
  // With four names, 0 to 3 pass and 4 throws.
  if (index < 0 || static_cast<std::size_t>(index) >= names.size())
    throw std::logic_error("value " + std::to_string(index) + " of " + Quoted(property) + " has no name");
  return TFormValue::Identifier(names[static_cast<std::size_t>(index)]);
}

TFormValue SetToForm(std::uint32_t bits, std::string_view property, std::span<const std::string> names) {
  std::vector<std::string> members;
  for (std::size_t i = 0; i < names.size() && i < 32; ++i)
    if ((bits >> i) & 1u) members.push_back(names[i]);
  // The mask has one bit for each name. Three names give 7, so bits 9 (1001 in binary) throws
  // because bit 3 has no name, instead of losing that member silently. Shifting a 32-bit value by
  // 32 is undefined, hence the separate case for 32 names or more.
  const std::uint32_t named = names.size() >= 32 ? ~0u : (std::uint32_t{1} << names.size()) - 1;
  if ((bits & ~named) != 0)
    throw std::logic_error("set " + Quoted(property) + " holds members without a name");
  return TFormValue::SetOf(std::move(members));
}

TFormValue StringToForm(std::string text) { return TFormValue::String(std::move(text)); }

TFormValue ColorToForm(gfx::TColor color) {
  if (auto name = ColorToIdent(color)) return TFormValue::Identifier(std::string(*name));
  return TFormValue::Integer(color, true);
}

TFormValue CharsetToForm(int charset) {
  if (auto name = CharsetToIdent(charset)) return TFormValue::Identifier(std::string(*name));
  return TFormValue::Integer(charset);
}

}  // namespace host
