/*
 * Passes changes of an action's caption, enabled state, visibility, image, hint or help context on
 * to linked controls, and runs actions from shortcuts. Those setters call Change, which goes
 * through the registered links to each client's ActionChange. List and action point at each other,
 * so joining or leaving from either side calls the other; Members_ and the equality test in
 * SetActionList end that recursion. Actions_ holds the order in which shortcuts are tried and must
 * change together with Members_.
 */
#include "host/window/ActnList.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "host/drawing/ImgList.h"
#include "host/window/Controls.h"

namespace host {

TBasicAction::~TBasicAction() {
  BeginDestroy();
  LetLinksGo();
}

void TBasicAction::Retire() {
  BeginDestroy();
  LetLinksGo();
  OnExecute = nullptr;
  TComponent::Retire();
}

void TBasicAction::LetLinksGo() {
  for (TActionLink* link : Links_.Items()) link->SetAction(nullptr);
}

bool TBasicAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

void TBasicAction::RegisterLink(TActionLink* link) { Links_.Add(link); }

void TBasicAction::UnregisterLink(TActionLink* link) { Links_.Remove(link); }

void TBasicAction::Change() {
  for (TActionLink* link : Links_.Items()) link->Changed();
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
  // RemoveAction calls back here with null while ActionList_ still names the old list; the nested
  // RemoveAction then finds the membership gone and returns.
  if (ActionList_) ActionList_->RemoveAction(this);
  ActionList_ = list;
  if (list) list->AddAction(this);
}

bool TCustomAction::Execute() {
  if (!Enabled_) return false;
  // Toggled before the handler runs, so OnExecute sees the new state; without a handler the toggle
  // stays although the result is false.
  if (AutoCheck_) SetChecked(!Checked_);
  return TBasicAction::Execute();
}

TActionList::~TActionList() {
  BeginDestroy();
  LetActionsGo();
}

void TActionList::Retire() {
  BeginDestroy();
  LetActionsGo();
  TComponent::Retire();
}

void TActionList::LetActionsGo() {
  // Emptied first: an action that forgets its list asks the list to let it go.
  const std::vector<TCustomAction*> actions = std::exchange(Actions_, {});
  // With Members_ empty too, the RemoveAction reached through SetActionList(nullptr) below returns
  // at once.
  Members_.clear();
  for (TCustomAction* action : actions) {
    action->RemoveFreeNotification(this);
    action->SetActionList(nullptr);
  }
}

void TActionList::SetImages(TCustomImageList* images) {
  if (Images_) Images_->RemoveFreeNotification(this);
  Images_ = images;
  if (Images_) Images_->FreeNotification(this);
}

void TActionList::AddAction(TCustomAction* action) {
  if (!action || !Members_.insert(action).second) return;
  Actions_.push_back(action);
  action->FreeNotification(this);
  action->SetActionList(this);
}

void TActionList::Forget(const TComponent* action) {
  // From the back: actions mostly go in the reverse of the order they came in.
  const auto it = std::find_if(Actions_.rbegin(), Actions_.rend(),
                               [action](const TCustomAction* a) { return a == action; });
  // A reverse iterator's base() lies one past its element, hence the step: for the last of three
  // actions, std::next(it).base() is index 2.
  if (it != Actions_.rend()) Actions_.erase(std::next(it).base());
}

void TActionList::RemoveAction(TCustomAction* action) {
  if (Members_.erase(action) == 0) return;
  Forget(action);
  action->SetActionList(nullptr);
}

bool TActionList::IsShortCut(std::uint16_t key, TShiftState shift) {
  // Ctrl with S gives 0x53 | 0x4000 = 0x4053. The first enabled match ends the search, even when
  // its Execute returns false for want of a handler.
  const TShortCut wanted = host::ShortCut(key, shift);
  for (TCustomAction* action : Actions_)
    if (action->ShortCut() == wanted && action->ShortCut() != 0 && action->Enabled()) return action->Execute();
  return false;
}

void TActionList::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == Images_) Images_ = nullptr;
  // Forget is used because RemoveAction would call SetActionList on an action that is already
  // going.
  if (Members_.erase(component) != 0) Forget(component);
}

TActionLink::~TActionLink() { SetAction(nullptr); }

void TActionLink::SetAction(TBasicAction* action) {
  if (Action_ == action) return;
  // The old action drops this link before the pointer changes; otherwise its Links_ would still
  // name a link that no longer follows it.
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
