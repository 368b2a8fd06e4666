// Where a popup menu stands against the point it is shown at; shared by menus and the display.
#pragma once

namespace host {

enum class TPopupAlignment { paLeft, paRight, paCenter };

}  // namespace host
