// The parsed form description: objects with their properties and nested objects, each
// remembering where it stood in the text so that later errors can point at it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

enum class TFormValueKind { Integer, String, Identifier, Set, Binary };

struct TFormValue {
  TFormValueKind Kind = TFormValueKind::Integer;
  std::int64_t Int = 0;
  bool Hex = false;                 // Integer written as $hex
  std::string Str;                  // String (UTF-8) or Identifier (possibly dotted)
  std::vector<std::string> Set;     // Set members
  std::vector<std::uint8_t> Bytes;  // Binary
  int Line = 0;
  int Column = 0;

  static TFormValue Integer(std::int64_t value, bool hex = false);
  static TFormValue String(std::string text);
  static TFormValue Identifier(std::string name);
  static TFormValue SetOf(std::vector<std::string> members);
  static TFormValue Binary(std::vector<std::uint8_t> bytes);
};

struct TFormProperty {
  std::string Name;  // possibly dotted: Font.Name
  TFormValue Value;
  int Line = 0;
  int Column = 0;
};

struct TFormObject {
  std::string Name;
  std::string ClassName;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
  int Line = 0;
  int Column = 0;
};

// Equality compares content; positions tell where a value was read and are left out.
bool operator==(const TFormValue& a, const TFormValue& b);
bool operator==(const TFormProperty& a, const TFormProperty& b);
bool operator==(const TFormObject& a, const TFormObject& b);

}  // namespace host
