/*
 * Renders a form tree as text by appending to one string. WriteObject writes the header line, the
 * properties, the nested objects one level deeper and the closing "end". Values go through
 * FormatFormValue, except binary data, which is wrapped over indented lines here and kept on one
 * line there.
 */
#include "host/streaming/FormWriter.h"

#include <cstdint>
#include <string_view>

#include "host/core/Utf8.h"

namespace host {

namespace {

constexpr int kHexDigitsPerLine = 64;
constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHexByte(std::string& out, std::uint8_t byte) {
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0x0F];
}

std::string FormatInteger(const TFormValue& value) {
  if (!value.Hex) return std::to_string(value.Int);
  const bool negative = value.Int < 0;
  // Negating after the cast to unsigned is defined for the lowest 64-bit value too, whose positive
  // counterpart does not fit in a signed integer.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.Int) : static_cast<std::uint64_t>(value.Int);
  // Colours and other 32-bit values read best with all eight digits.
  const int minimumDigits = magnitude <= 0xFFFFFFFFu ? 8 : 1;
  std::string digits;
  // Digits come out lowest first and are inserted at the front; the size test pads with zeros. So
  // 255 gives $000000FF, 0 gives $00000000, -1 gives -$00000001, and 4294967296, beyond 32 bits,
  // gives $100000000 without padding.
  while (magnitude != 0 || static_cast<int>(digits.size()) < minimumDigits) {
    digits.insert(digits.begin(), kHexDigits[magnitude & 0x0F]);
    magnitude >>= 4;
  }
  return std::string(negative ? "-$" : "$") + digits;
}

std::string FormatString(std::string_view text) {
  std::string out;
  bool inQuotes = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // DecodeUtf8 has to move pos past the character, as the loop has no other step.
    const std::uint32_t code = DecodeUtf8(text, pos);
    if (code >= 0x20 && code < 0x7F) {
      if (!inQuotes) out += '\'';
      inQuotes = true;
      out += static_cast<char>(code);
      // A quote inside quotes is doubled: it's becomes 'it''s'.
      if (code == '\'') out += '\'';
    } else {
      // The quoted run is closed before a character code and reopened by the next printable
      // character, so a, line feed, b becomes 'a'#10'b'.
      if (inQuotes) out += '\'';
      inQuotes = false;
      out += '#' + std::to_string(code);
    }
  }
  if (inQuotes) out += '\'';
  if (out.empty()) out = "''";
  return out;
}

std::string FormatSet(const std::vector<std::string>& members) {
  std::string out = "[";
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (i > 0) out += ", ";
    out += members[i];
  }
  return out + "]";
}

void WriteBinary(std::string& out, const std::vector<std::uint8_t>& bytes, const std::string& indent) {
  out += '{';
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Two digits a byte make 32 bytes a line. The break also comes before byte 0, so data starts
    // on the line after the brace, while empty data stays {}.
    if (i % (kHexDigitsPerLine / 2) == 0) out += '\n' + indent;
    AppendHexByte(out, bytes[i]);
  }
  out += '}';
}

void WriteObject(std::string& out, const TFormObject& object, int depth) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  const std::string inner = indent + "  ";
  out += indent + "object " + object.Name + ": " + object.ClassName + '\n';
  for (const TFormProperty& property : object.Properties) {
    out += inner + property.Name + " = ";
    if (property.Value.Kind == TFormValueKind::Binary)
      WriteBinary(out, property.Value.Bytes, inner + "  ");
    else
      out += FormatFormValue(property.Value);
    out += '\n';
  }
  for (const TFormObject& child : object.Children) WriteObject(out, child, depth + 1);
  out += indent + "end\n";
}

}  // namespace

std::string FormatFormValue(const TFormValue& value) {
  switch (value.Kind) {
    case TFormValueKind::Integer: return FormatInteger(value);
    case TFormValueKind::String: return FormatString(value.Str);
    case TFormValueKind::Identifier: return value.Str;
    case TFormValueKind::Set: return FormatSet(value.Set);
    case TFormValueKind::Binary: {
      std::string out = "{";
      for (std::uint8_t byte : value.Bytes) AppendHexByte(out, byte);
      return out + "}";
    }
  }
  return {};
}

std::string WriteForm(const TFormObject& root) {
  std::string out;
  WriteObject(out, root, 0);
  return out;
}

}  // namespace host
