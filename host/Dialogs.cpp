/*
 * Shows a text in the backend's message box under the application's title.
 */
#include "host/Dialogs.h"

#include "host/Application.h"
#include "host/backend/Backend.h"

namespace host {

void ShowMessage(std::string_view text) {
  TApplication& app = Application();
  app.Backend().MessageBox(app.Title(), text);
}

}  // namespace host
