/*
 * Links popup menus with their items and carries a popup from its opening to the click of the
 * chosen item. Add and Remove keep the item's menu pointer and the menu's list in step, and a free
 * notification lets the menu drop an item that is freed. Popup runs OnPopup before it reads the
 * items, so the handler can still change them, and the display answers with an index into the
 * visible ones. The click is then posted to the main form, or run at once when there is none.
 */
#include "host/window/Menus.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "host/display/DisplayBackend.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace host {

TMenuItem::~TMenuItem() {
  BeginDestroy();
  if (Menu_) Menu_->Remove(this);
}

void TMenuItem::Retire() {
  BeginDestroy();
  if (Menu_) Menu_->Remove(this);
  OnClick = nullptr;
  TComponent::Retire();
}

void TMenuItem::Click() {
  if (Enabled_) OnClick(this);
}

TPopupMenu::~TPopupMenu() {
  BeginDestroy();
  LetItemsGo();
}

void TPopupMenu::Retire() {
  BeginDestroy();
  LetItemsGo();
  OnPopup = nullptr;
  TComponent::Retire();
}

void TPopupMenu::LetItemsGo() {
  // The list is emptied before the loop, so code reached from it finds no items here.
  for (TMenuItem* item : std::exchange(Items_, {})) {
    item->Menu_ = nullptr;
    item->RemoveFreeNotification(this);
  }
}

void TPopupMenu::Add(TMenuItem* item) {
  if (!item || item->Menu_ == this) return;
  if (item->Menu_) item->Menu_->Remove(item);
  item->Menu_ = this;
  Items_.push_back(item);
  item->FreeNotification(this);
}

void TPopupMenu::Remove(TMenuItem* item) {
  // From the back: items mostly go in the reverse of the order they came in.
  auto it = std::find(Items_.rbegin(), Items_.rend(), item);
  // An item of another menu is left alone: its Menu_ must not be cleared here.
  if (it == Items_.rend()) return;
  // base() points one past the element a reverse iterator stands for, hence the step before it.
  Items_.erase(std::next(it).base());
  item->Menu_ = nullptr;
  item->RemoveFreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (auto it = std::find(Items_.rbegin(), Items_.rend(), component); it != Items_.rend())
    Items_.erase(std::next(it).base());
}

void TPopupMenu::Popup(int x, int y, TMenuOpening opening) {
  TApplication* owning = ApplicationOf(this);
  if (owning == nullptr) throw std::logic_error("the menu '" + Name() + "' belongs to no application");
  TApplication& app = *owning;
  // OnPopup may free the menu, its items or its form: a freed menu does not open.
  const TDeferredFrees::THold working(&app.DeferredFrees());
  OnPopup(this);
  if (ComponentState().Contains(TComponentStateFlag::csDestroying)) return;
  TPopupMenuRequest request;
  request.MenuName = Name();
  request.ScreenPoint = gfx::TPoint{x, y};
  request.Alignment = Alignment_;
  request.SelectFirst = opening == TMenuOpening::ByKeyboard;
  // Matches the display's indices to items: with A, a hidden B and C, index 1 is C.
  std::vector<TMenuItem*> shown;
  for (TMenuItem* item : Items_) {
    if (!item->Visible()) continue;
    request.Items.push_back(TPopupMenuItemView{item->Caption(), item->Enabled(), true});
    shown.push_back(item);
  }
  const int chosen = app.Backend().PopupMenu(request);
  if (chosen < 0 || chosen >= static_cast<int>(shown.size())) return;
  TMenuItem* item = shown[static_cast<std::size_t>(chosen)];
  // The item may have been disabled while the menu was open.
  if (!item->Enabled()) return;
  // The item runs after the menu has closed, like a command posted by the menu.
  TCustomForm* form = app.MainForm();
  if (form == nullptr) {
    item->Click();
    return;
  }
  app.PostMenuCommand(form->Handle(), item);
}

}  // namespace host
