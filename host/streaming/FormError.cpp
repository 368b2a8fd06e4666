#include "host/streaming/FormError.h"

namespace host {

namespace {
std::string FormatFormError(std::string_view fileName, int line, int column, std::string_view message) {
  std::string text(fileName);
  text += ':' + std::to_string(line) + ':' + std::to_string(column) + ": ";
  text += message;
  return text;
}
}  // namespace

EFormError::EFormError(std::string_view fileName, int line, int column, std::string_view message)
    : std::runtime_error(FormatFormError(fileName, line, column, message)),
      FileName_(fileName),
      Line_(line),
      Column_(column),
      Message_(message) {}

}  // namespace host
