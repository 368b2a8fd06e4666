// Conversions between stored values and the typed values of each kind of property. A value
// that does not fit raises EPropertyValueError; the reader adds the file and position.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Color.h"
#include "host/streaming/FormTree.h"

namespace host {

class EPropertyValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "'alTop'", "300", "a string", "a set", "binary data": the value as an error names it.
std::string DescribeFormValue(const TFormValue& value);

std::int64_t IntegerFromForm(const TFormValue& value, std::string_view property, std::int64_t min, std::int64_t max);
bool BooleanFromForm(const TFormValue& value, std::string_view property);
int EnumFromForm(const TFormValue& value, std::string_view property, std::span<const std::string> names);
std::uint32_t SetFromForm(const TFormValue& value, std::string_view property, std::span<const std::string> names);
std::string StringFromForm(const TFormValue& value, std::string_view property);
gfx::TColor ColorFromForm(const TFormValue& value, std::string_view property);
int CharsetFromForm(const TFormValue& value, std::string_view property);
const std::vector<std::uint8_t>& BytesFromForm(const TFormValue& value, std::string_view property);
// The identifier naming a component or method; what says which ("a component name").
const std::string& NameFromForm(const TFormValue& value, std::string_view property, std::string_view what);

TFormValue IntegerToForm(std::int64_t value);
TFormValue BooleanToForm(bool value);
TFormValue EnumToForm(int index, std::string_view property, std::span<const std::string> names);
TFormValue SetToForm(std::uint32_t bits, std::string_view property, std::span<const std::string> names);
TFormValue StringToForm(std::string text);
// A known colour by its name, any other as eight hex digits.
TFormValue ColorToForm(gfx::TColor color);
TFormValue CharsetToForm(int charset);

}  // namespace host
