#include "host/window/ActnList.h"

#include <algorithm>

#include "host/drawing/ImgList.h"
#include "host/window/Controls.h"

namespace host {

TBasicAction::~TBasicAction() {
  BeginDestroy();
  const std::vector<TActionLink*> links = Links_;
  for (TActionLink* link : links) link->SetAction(nullptr);
}

bool TBasicAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

void TBasicAction::RegisterLink(TActionLink* link) {
  if (std::find(Links_.begin(), Links_.end(), link) == Links_.end()) Links_.push_back(link);
}

void TBasicAction::UnregisterLink(TActionLink* link) {
  Links_.erase(std::remove(Links_.begin(), Links_.end(), link), Links_.end());
}

void TBasicAction::Change() {
  const std::vector<TActionLink*> links = Links_;
  for (TActionLink* link : links) link->Changed();
}

void TCustomAction::SetCaption(std::string_view v) {
  Caption_ = std::string(v);
  Change();
}
void TCustomAction::SetEnabled(bool v) {
  Enabled_ = v;
  Change();
}
void TCustomAction::SetVisible(bool v) {
  Visible_ = v;
  Change();
}
void TCustomAction::SetChecked(bool v) {
  // Controls take no checked state from an action, so linked controls are not told: a
  // change would make them copy the action's caption over their own.
  Checked_ = v;
}
void TCustomAction::SetImageIndex(int v) {
  ImageIndex_ = v;
  Change();
}
void TCustomAction::SetHint(std::string_view v) {
  Hint_ = std::string(v);
  Change();
}
void TCustomAction::SetHelpContext(int v) {
  HelpContext_ = v;
  Change();
}

void TCustomAction::SetActionList(TActionList* list) {
  if (ActionList_ == list) return;
  if (ActionList_) ActionList_->RemoveAction(this);
  ActionList_ = list;
  if (list) list->AddAction(this);
}

bool TCustomAction::Execute() {
  if (!Enabled_) return false;
  if (AutoCheck_) SetChecked(!Checked_);
  return TBasicAction::Execute();
}

TActionList::~TActionList() {
  BeginDestroy();
  for (TCustomAction* action : Actions_) {
    action->RemoveFreeNotification(this);
    // The action forgets its list without calling back into it.
    action->SetActionList(nullptr);
  }
}

void TActionList::SetImages(TCustomImageList* images) {
  if (Images_) Images_->RemoveFreeNotification(this);
  Images_ = images;
  if (Images_) Images_->FreeNotification(this);
}

void TActionList::AddAction(TCustomAction* action) {
  if (!action || std::find(Actions_.begin(), Actions_.end(), action) != Actions_.end()) return;
  Actions_.push_back(action);
  action->FreeNotification(this);
  action->SetActionList(this);
}

void TActionList::RemoveAction(TCustomAction* action) {
  auto it = std::find(Actions_.begin(), Actions_.end(), action);
  if (it == Actions_.end()) return;
  Actions_.erase(it);
  action->SetActionList(nullptr);
}

bool TActionList::IsShortCut(std::uint16_t key, TShiftState shift) {
  const TShortCut wanted = host::ShortCut(key, shift);
  for (TCustomAction* action : Actions_)
    if (action->ShortCut() == wanted && action->ShortCut() != 0 && action->Enabled()) return action->Execute();
  return false;
}

void TActionList::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == Images_) Images_ = nullptr;
  Actions_.erase(std::remove(Actions_.begin(), Actions_.end(), component), Actions_.end());
}

TActionLink::~TActionLink() { SetAction(nullptr); }

void TActionLink::SetAction(TBasicAction* action) {
  if (Action_ == action) return;
  if (Action_) Action_->UnregisterLink(this);
  Action_ = action;
  if (Action_) Action_->RegisterLink(this);
}

void TActionLink::Changed() {
  if (Action_) Client_.ActionChange(Action_, false);
}

bool TActionLink::Execute() { return Action_ && Action_->Execute(); }

TNotifyEvent TActionLink::ActionHandler() const { return Action_ ? Action_->OnExecute : TNotifyEvent{}; }

}  // namespace host
