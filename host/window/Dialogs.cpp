/*
 * Hands the text to the current application's display under the application's title, and throws
 * std::logic_error when no application exists.
 */
#include "host/window/Dialogs.h"

#include <stdexcept>

#include "host/display/DisplayBackend.h"
#include "host/window/Application.h"

namespace host {

void ShowMessage(std::string_view text) {
  TApplication* app = TApplication::Current();
  if (app == nullptr) throw std::logic_error("a message needs an application to show it");
  app->Backend().MessageBox(app->Title(), text);
}

}  // namespace host
