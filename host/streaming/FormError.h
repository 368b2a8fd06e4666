// The error raised for a form description that cannot be read: it names the file, the line
// and column (1-based, columns count bytes) and what was expected there.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace host {

class EFormError : public std::runtime_error {
 public:
  EFormError(std::string_view fileName, int line, int column, std::string_view message);

  const std::string& FileName() const { return FileName_; }
  int Line() const { return Line_; }
  int Column() const { return Column_; }
  // The message without the file and position prefix.
  const std::string& Message() const { return Message_; }

 private:
  std::string FileName_;
  int Line_;
  int Column_;
  std::string Message_;
};

}  // namespace host
