// The form of a description file, kept in step with the file: each good save replaces the form
// by the new one in the same place, and a save that does not read leaves the last good form
// showing, its window's caption saying what is wrong.
#pragma once

#include <optional>
#include <string>

#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace glassapp {

class TWatchedForm {
 public:
  // Reads the file's form, owned by the application and made its main form (not shown).
  // Throws cli::EInput when the file cannot be read and host::EFormError when it does not
  // describe a form; nothing is left then.
  TWatchedForm(host::TApplication& application, const host::TClassRegistry& registry, std::string path);
  ~TWatchedForm();
  TWatchedForm(const TWatchedForm&) = delete;
  TWatchedForm& operator=(const TWatchedForm&) = delete;

  const std::string& Path() const { return Path_; }
  // The form showing now; it changes with each good reload.
  host::TCustomForm& Form() const { return *Form_; }

  enum class TOutcome { Unchanged, Reloaded, Failed };
  // Reads the file again. A new text that reads replaces the form: the new one takes the old
  // window's position and, unless the description's own size changed, its size, and shows
  // if the old one showed, in the old one's native window where the display can hand it over
  // (IDisplayBackend::WindowHandedOver). A text that does not read (or a file that cannot be read) keeps
  // the form and puts the error in its caption; the text read last is not read twice.
  TOutcome Reload();
  // The error of the last reload, "FILE:LINE:COLUMN: message" or "cannot read 'FILE': …".
  const std::optional<std::string>& Error() const { return Error_; }

 private:
  host::TCustomForm& Read(const std::string& text) const;
  void Replace(host::TCustomForm& next);
  void ShowError(std::string error);

  host::TApplication& Application_;
  const host::TClassRegistry& Registry_;
  std::string Path_;
  host::TCustomForm* Form_ = nullptr;  // owned by the application
  std::string Caption_;                // the form's own caption, without an error
  std::string LastText_;
  struct TFormSize {
    int Width = 0, Height = 0;
    bool operator==(const TFormSize&) const = default;
  };
  TFormSize DesignSize_;  // the size the description of the form showing gives it
  std::optional<std::string> Error_;
};

}  // namespace glassapp
