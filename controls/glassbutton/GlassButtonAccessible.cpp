// The glass button as a reader sees it: a push button (a toggle button while Down shows),
// named by its caption, with a "click" action and, with a drop-down menu, a "press" action
// that opens the menu. A two-part button stays one push button: its menu part is the
// "press" action and the has-popup state.
#include "controls/glassbutton/luGlassButton.h"

namespace lu {

host::TAccessibleDescription TluGlassButton::Describe() const {
  using host::TAccessibleState;
  host::TAccessibleDescription d = host::TCustomControl::Describe();
  // Down shows the pressed look for good, unless an arrow makes it ineffective.
  const bool staysDown = Part_.Down() && !Arrow_;
  d.Role = staysDown ? host::TAccessibleRole::ToggleButton : host::TAccessibleRole::PushButton;
  if (staysDown) d.States.Include(TAccessibleState::Checked);
  if (staysDown || Part_.Held()) d.States.Include(TAccessibleState::Pressed);
  d.Actions.push_back({"click", "Clicks the button"});
  if (PopupMenu_ != nullptr) {
    d.States.Include(TAccessibleState::HasPopup);
    d.Actions.push_back({"press", "Opens the button's menu"});
  }
  return d;
}

bool TluGlassButton::DoAccessibleAction(std::string_view action) {
  if (action == "click") {
    ClickByAccelerator(host::TMenuOpening::ByPointer);
    return true;
  }
  if (action == "press" && PopupMenu_ != nullptr) {
    // Input clears the look a shown menu leaves behind before it opens the menu again; so
    // does the reader's press, or a second press would open nothing.
    Part_.ForgetMenu();
    ShowPopup();
    return true;
  }
  return false;
}

}  // namespace lu
