/*
 * Builds form values and compares form trees. Each factory sets Kind together with the one payload
 * field that belongs to it and leaves the others at their defaults, which lets equality look at a
 * single field per kind.
 */
#include "host/streaming/FormTree.h"

#include <utility>

namespace host {

TFormValue TFormValue::Integer(std::int64_t value, bool hex) {
  TFormValue v;
  v.Kind = TFormValueKind::Integer;
  v.Int = value;
  v.Hex = hex;
  return v;
}

TFormValue TFormValue::String(std::string text) {
  TFormValue v;
  v.Kind = TFormValueKind::String;
  v.Str = std::move(text);
  return v;
}

TFormValue TFormValue::Identifier(std::string name) {
  TFormValue v;
  v.Kind = TFormValueKind::Identifier;
  v.Str = std::move(name);
  return v;
}

TFormValue TFormValue::SetOf(std::vector<std::string> members) {
  TFormValue v;
  v.Kind = TFormValueKind::Set;
  v.Set = std::move(members);
  return v;
}

TFormValue TFormValue::Binary(std::vector<std::uint8_t> bytes) {
  TFormValue v;
  v.Kind = TFormValueKind::Binary;
  v.Bytes = std::move(bytes);
  return v;
}

// Hex is not compared: 255 written in decimal equals 255 written in hex. An Identifier and a
// String with the same text differ, because the kinds are compared first.
bool operator==(const TFormValue& a, const TFormValue& b) {
  if (a.Kind != b.Kind) return false;
  switch (a.Kind) {
    case TFormValueKind::Integer: return a.Int == b.Int;
    case TFormValueKind::String:
    case TFormValueKind::Identifier: return a.Str == b.Str;
    // Set members compare as a sequence, so [a, b] and [b, a] are unequal.
    case TFormValueKind::Set: return a.Set == b.Set;
    case TFormValueKind::Binary: return a.Bytes == b.Bytes;
  }
  return false;
}

bool operator==(const TFormProperty& a, const TFormProperty& b) {
  return a.Name == b.Name && a.Value == b.Value;
}

bool operator==(const TFormObject& a, const TFormObject& b) {
  return a.Name == b.Name && a.ClassName == b.ClassName && a.Properties == b.Properties &&
         a.Children == b.Children;
}

}  // namespace host
