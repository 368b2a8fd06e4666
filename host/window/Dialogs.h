// The standard message box.
#pragma once

#include <string_view>

namespace host {

// Shows text in a modal box with one OK button, titled with the application's title, and
// returns when the user has closed it.
void ShowMessage(std::string_view text);

}  // namespace host
