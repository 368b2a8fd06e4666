#include "host/window/Dialogs.h"

#include "host/display/DisplayBackend.h"
#include "host/window/Application.h"

namespace host {

void ShowMessage(std::string_view text) {
  TApplication& app = Application();
  app.Backend().MessageBox(app.Title(), text);
}

}  // namespace host
