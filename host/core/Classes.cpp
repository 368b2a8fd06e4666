/*
 * Keeps a tree of components in which an owner holds its children through unique_ptr, finds them
 * by name and frees them. Adopt stamps a child with a rising number, which keeps the child list
 * sorted for Release; a stamp of 0 means no owner holds it. A component that goes announces it
 * once through BeginDestroy, to its watchers and its owner. Free destroys at once or, while a
 * TDeferredFrees is holding, retires the component now and leaves its memory to DestroyKept.
 */
#include "host/core/Classes.h"

#include <algorithm>

#include "host/core/Identifiers.h"

namespace host {
namespace {

// Names compare without regard to ASCII letter case.
std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

}  // namespace

TComponent::TComponent(TComponent* owner) : Owner_(owner) {}

TComponent::~TComponent() {
  BeginDestroy();
  DestroyComponents();
  // Watches are mutual, so each peer left in the list still points back here and must forget this
  // object before its memory goes.
  FreeNotifies_.ForEach([this](TComponent* watcher) { watcher->FreeNotifies_.Remove(this); });
}

void TComponent::BeginDestroy() {
  // A retired component comes here again from its destructor; the flag keeps watchers from being
  // told twice.
  if (AnnouncedDestroy_) return;
  AnnouncedDestroy_ = true;
  State_.Include(TComponentStateFlag::csDestroying);
  // Copy: a watcher may drop its watch while being told.
  const std::vector<TComponent*> watchers = FreeNotifies_.Items();
  // Taken before the loop, since an owner that drops its watch while being told would otherwise
  // get a second opRemove below.
  const bool ownerWatches = FreeNotifies_.Contains(Owner_);
  for (TComponent* watcher : watchers) watcher->Notification(this, TOperation::opRemove);
  if (Owner_ != nullptr && !ownerWatches) Owner_->Notification(this, TOperation::opRemove);
}

void TComponent::DestroyComponents() {
  while (!Components_.empty()) {
    std::unique_ptr<TComponent> last = std::move(Components_.back());
    Components_.pop_back();
    // Needs the stamp still set, as UnindexName returns early at 0. Clearing it next makes a Free
    // of this child during its own destruction find nothing to release.
    UnindexName(last.get());
    last->Adoption_ = 0;
    last.reset();
  }
}

void TComponent::Free(TComponent* component) {
  if (component == nullptr) return;
  if (component->Owner_ == nullptr) return;  // owned by a unique_ptr elsewhere, or freed already
  TDeferredFrees* deferral = component->FreeDeferral();
  std::unique_ptr<TComponent> held = component->Owner_->Release(component);
  if (held == nullptr || deferral == nullptr || !deferral->Holding()) return;
  // Code for it may still be on the stack: it goes for the program now, its memory later.
  deferral->Keep(std::move(held));
  component->Retire();
  // Cleared only after Retire: the children's FreeDeferral climbs through this pointer, and
  // without it they would be destroyed at once instead of kept.
  component->Owner_ = nullptr;
}

void TComponent::FreeComponents() {
  while (!Components_.empty()) Free(Components_.back().get());
}

// Does the outward part of destruction while the object stays alive; the destructor later finds
// the announcement made and the children gone.
void TComponent::Retire() {
  BeginDestroy();
  FreeComponents();
}

TDeferredFrees* TComponent::FreeDeferral() const { return Owner_ != nullptr ? Owner_->FreeDeferral() : nullptr; }

TDeferredFrees::~TDeferredFrees() { DestroyKept(); }

void TDeferredFrees::Keep(std::unique_ptr<TComponent> component) { Kept_.push_back(std::move(component)); }

void TDeferredFrees::DestroyKept() {
  // A destructor may free more; those join the list and go in the next pass.
  while (!Kept_.empty()) {
    // Keep may be called during the loop below, so it must append to Kept_ and not to the vector
    // being walked.
    std::vector<std::unique_ptr<TComponent>> kept = std::move(Kept_);
    Kept_.clear();
    for (std::unique_ptr<TComponent>& component : kept) component.reset();
  }
}

void TComponent::Adopt(std::unique_ptr<TComponent> component) {
  TComponent* raw = component.get();
  raw->Adoption_ = ++LastAdoption_;
  Components_.push_back(std::move(component));
  IndexName(raw);
  Notification(raw, TOperation::opInsert);
}

std::unique_ptr<TComponent> TComponent::Release(TComponent* component) {
  if (component == nullptr || component->Adoption_ == 0) return nullptr;
  const std::uint64_t adoption = component->Adoption_;
  auto it = std::lower_bound(Components_.begin(), Components_.end(), adoption,
                             [](const auto& held, std::uint64_t value) { return held->Adoption_ < value; });
  // The search matches stamps only, so the pointer decides whether this owner really holds the
  // component.
  if (it == Components_.end() || it->get() != component) return nullptr;
  std::unique_ptr<TComponent> held = std::move(*it);
  Components_.erase(it);
  UnindexName(component);
  component->Adoption_ = 0;
  return held;
}

void TComponent::IndexName(TComponent* component) {
  if (component->Adoption_ == 0 || component->Name_.empty()) return;
  std::vector<TComponent*>& named = ByName_[FoldedName(component->Name_)];
  // Components named before adoption can share a name. With stamps 2 and 7 under one, changing the
  // letter case of 2 removes it and puts it back ahead of 7, so FindComponent still gives the
  // earliest adopted.
  const auto at = std::upper_bound(named.begin(), named.end(), component->Adoption_,
                                   [](std::uint64_t value, const TComponent* c) { return value < c->Adoption_; });
  named.insert(at, component);
}

void TComponent::UnindexName(TComponent* component) {
  if (component->Adoption_ == 0 || component->Name_.empty()) return;
  const auto it = ByName_.find(FoldedName(component->Name_));
  if (it == ByName_.end()) return;
  std::erase(it->second, component);
  if (it->second.empty()) ByName_.erase(it);
}

void TComponent::RefuseNullOwner() {
  throw EComponentError("TComponent::Create needs an owner, not null: make a component without one with "
                        "std::make_unique");
}

void TComponent::SetName(std::string_view name) {
  // A stored description names every component, and reads back only names of its syntax.
  if (!name.empty() && !IsComponentName(name))
    throw EComponentError("cannot name a component '" + std::string(name) +
                          "': a name is a letter or '_' followed by letters, digits and '_', and not 'object' or 'end'");
  if (Owner_ != nullptr && !name.empty()) {
    const TComponent* other = Owner_->FindComponent(name);
    // Finding itself is no clash, so 'edit' may become 'Edit'.
    if (other != nullptr && other != this)
      throw EComponentError("cannot name a component '" + std::string(name) + "': " +
                            (Owner_->Name().empty() ? std::string("its owner") : "'" + Owner_->Name() + "'") +
                            " already has a component of that name");
  }
  // Both checks are past, so a refused name changes nothing. The old entry goes first because
  // UnindexName looks it up by the current Name_.
  if (Owner_ != nullptr) Owner_->UnindexName(this);
  Name_ = std::string(name);
  if (Owner_ != nullptr) Owner_->IndexName(this);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  const auto it = ByName_.find(FoldedName(name));
  return it == ByName_.end() || it->second.empty() ? nullptr : it->second.front();
}

void TComponent::SetLoadingState(bool loading) {
  if (loading)
    State_.Include(TComponentStateFlag::csLoading);
  else
    State_.Exclude(TComponentStateFlag::csLoading);
}

void TComponent::SetDesigning(bool designing) {
  if (designing)
    State_.Include(TComponentStateFlag::csDesigning);
  else
    State_.Exclude(TComponentStateFlag::csDesigning);
}

void TComponent::Loaded() { State_.Exclude(TComponentStateFlag::csLoading); }

void TComponent::FreeNotification(TComponent* other) {
  if (other == nullptr || other == this) return;
  // The watchers to tell are already copied, so a watch added now would never fire; other is told
  // at once instead.
  if (AnnouncedDestroy_) {
    other->Notification(this, TOperation::opRemove);
    return;
  }
  FreeNotifies_.Add(other);
  other->FreeNotifies_.Add(this);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  if (other == nullptr) return;
  FreeNotifies_.Remove(other);
  other->FreeNotifies_.Remove(this);
}

void TComponent::Notification(TComponent*, TOperation) {}

}  // namespace host
