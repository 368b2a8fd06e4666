#include "host/core/Classes.h"

#include <algorithm>
#include <cctype>

namespace host {

TComponent::TComponent(TComponent* owner) : Owner_(owner) {}

TComponent::~TComponent() {
  BeginDestroy();
  DestroyComponents();
  for (TComponent* watcher : FreeNotifies_) {
    auto& back = watcher->FreeNotifies_;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
  }
}

void TComponent::BeginDestroy() {
  if (AnnouncedDestroy_) return;
  AnnouncedDestroy_ = true;
  State_.Include(csDestroying);
  // Copy: a watcher may drop its watch while being told.
  const std::vector<TComponent*> watchers = FreeNotifies_;
  for (TComponent* watcher : watchers) watcher->Notification(this, opRemove);
  if (Owner_ != nullptr && std::find(watchers.begin(), watchers.end(), Owner_) == watchers.end())
    Owner_->Notification(this, opRemove);
}

void TComponent::DestroyComponents() {
  while (!Components_.empty()) {
    std::unique_ptr<TComponent> last = std::move(Components_.back());
    Components_.pop_back();
    last.reset();
  }
}

void TComponent::Free(TComponent* component) {
  if (component == nullptr) return;
  if (component->Owner_ == nullptr) return;  // owned by a unique_ptr elsewhere
  std::unique_ptr<TComponent> held = component->Owner_->Release(component);
  held.reset();
}

void TComponent::Adopt(std::unique_ptr<TComponent> component) {
  TComponent* raw = component.get();
  Components_.push_back(std::move(component));
  Notification(raw, opInsert);
}

std::unique_ptr<TComponent> TComponent::Release(TComponent* component) {
  auto it = std::find_if(Components_.begin(), Components_.end(),
                         [component](const auto& held) { return held.get() == component; });
  if (it == Components_.end()) return nullptr;
  std::unique_ptr<TComponent> held = std::move(*it);
  Components_.erase(it);
  return held;
}

void TComponent::SetName(std::string_view name) { Name_ = std::string(name); }

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const auto& c : Components_)
    if (c->Name_.size() == name.size() &&
        std::equal(name.begin(), name.end(), c->Name_.begin(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                               std::tolower(static_cast<unsigned char>(b)); }))
      return c.get();
  return nullptr;
}

void TComponent::SetLoadingState(bool loading) {
  if (loading)
    State_.Include(csLoading);
  else
    State_.Exclude(csLoading);
}

void TComponent::SetDesigning(bool designing) {
  if (designing)
    State_.Include(csDesigning);
  else
    State_.Exclude(csDesigning);
}

void TComponent::Loaded() { State_.Exclude(csLoading); }

void TComponent::FreeNotification(TComponent* other) {
  if (other == nullptr || other == this) return;
  if (std::find(FreeNotifies_.begin(), FreeNotifies_.end(), other) == FreeNotifies_.end())
    FreeNotifies_.push_back(other);
  auto& back = other->FreeNotifies_;
  if (std::find(back.begin(), back.end(), this) == back.end()) back.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  if (other == nullptr) return;
  FreeNotifies_.erase(std::remove(FreeNotifies_.begin(), FreeNotifies_.end(), other), FreeNotifies_.end());
  auto& back = other->FreeNotifies_;
  back.erase(std::remove(back.begin(), back.end(), this), back.end());
}

void TComponent::Notification(TComponent*, TOperation) {}

}  // namespace host
