// Components: ownership, names, loading state, free notification, and frees held back while
// framework code for the component runs.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/core/Events.h"
#include "host/core/OrderedSet.h"
#include "host/core/Sets.h"

namespace host {

enum class TComponentStateFlag { csLoading, csReading, csDesigning, csDestroying };
using TComponentState = TSet<TComponentStateFlag>;

enum class TOperation { opInsert, opRemove };

class TComponent;

// Holds back the destruction of components freed while framework code that works on them
// runs. The application holds it around every piece of work that may run handlers (its queue,
// paints, timers, focus changes, messages sent to a control); a component freed meanwhile is
// taken out of everything the program can reach at once and kept whole, and the application
// destroys what it keeps once its outermost run of the queue has unwound. Holding costs a
// counter; keeping allocates only when something is freed.
class TDeferredFrees {
 public:
  // Holds the frees for its scope; a null TDeferredFrees holds nothing.
  class THold {
   public:
    explicit THold(TDeferredFrees* frees) : Frees_(frees) {
      if (Frees_ != nullptr) ++Frees_->Depth_;
    }
    ~THold() {
      if (Frees_ != nullptr) --Frees_->Depth_;
    }
    THold(const THold&) = delete;
    THold& operator=(const THold&) = delete;

   private:
    TDeferredFrees* Frees_;
  };

  TDeferredFrees() = default;
  ~TDeferredFrees();
  TDeferredFrees(const TDeferredFrees&) = delete;
  TDeferredFrees& operator=(const TDeferredFrees&) = delete;

  bool Holding() const { return Depth_ > 0; }
  // Destroys what is kept, in the order it was freed. Only for a place where no framework
  // code for them is on the stack: the application calls it when its outermost run of the
  // queue ends, and when it goes.
  void DestroyKept();

 private:
  friend class TComponent;
  void Keep(std::unique_ptr<TComponent> component);

  int Depth_ = 0;
  std::vector<std::unique_ptr<TComponent>> Kept_;
};

// Raised for a misuse of components that would otherwise break the ownership tree: a null
// owner given to Create, a name already used by another component of the same owner, a
// control made its own parent or the parent of one of its ancestors. The component is left
// as it was.
class EComponentError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A component owns the components created with it as owner and destroys them, last first,
// when it is destroyed. Components that reference each other without owning ask for a free
// notification and forget the reference in Notification(opRemove). The owner keeps an index
// of its components' names, so finding one by name does not walk them all.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  // Creates a T owned by owner and returns a non-owning pointer. A null owner raises
  // EComponentError before anything is made: a component without owner is made with
  // std::make_unique by whoever keeps it.
  template <class T, class... Args>
  static T* Create(TComponent* owner, Args&&... args) {
    if (owner == nullptr) RefuseNullOwner();
    auto created = std::make_unique<T>(owner, std::forward<Args>(args)...);
    T* raw = created.get();
    owner->Adopt(std::move(created));
    return raw;
  }
  // Destroys a component held by its owner. A component without owner belongs to whoever
  // holds its unique_ptr. While framework code runs (TDeferredFrees holding, as it is inside
  // every handler the framework calls) the component leaves its owner, its watchers and, for
  // a control, its parent, window, focus and capture at once, takes no more messages and
  // runs no more handlers, and is destroyed once that code has unwound; freeing it again
  // meanwhile does nothing.
  static void Free(TComponent* component);

  const std::string& Name() const { return Name_; }
  // Raises EComponentError, keeping the old name, when the name is not one a description can
  // hold (host/core/Identifiers.h: "Button1", "_x", not "has space", "1st" or "end")
  // or another component of the same owner already has it (letter case aside); an empty
  // name (an unnamed component) may be shared.
  virtual void SetName(std::string_view name);
  TComponent* Owner() const { return Owner_; }
  int ComponentCount() const { return static_cast<int>(Components_.size()); }
  TComponent* Components(int index) const { return Components_[static_cast<std::size_t>(index)].get(); }
  // The first owned component (in creation order) of that name, letter case aside; null for
  // an empty name or none.
  TComponent* FindComponent(std::string_view name) const;

  TComponentState ComponentState() const { return State_; }
  void SetLoadingState(bool loading);
  void SetDesigning(bool designing);

  // Called once after a stored description has been applied to every component.
  virtual void Loaded();

  // Asks this component to tell other (Notification, opRemove) when it goes. Asked of a
  // component that is going already, it tells other at once instead.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

  // The class name as stored in a description ("TluGlassButton").
  virtual std::string_view ClassName() const { return "TComponent"; }

 protected:
  // Told when a component it watches (or owns) is inserted or about to be destroyed.
  virtual void Notification(TComponent* component, TOperation operation);
  // Runs first thing in every descendant's destructor path: marks destroying and tells the
  // watchers while the object is still whole.
  void BeginDestroy();
  // Destroys the owned components, last first. Descendants whose components refer back to
  // them (a form and its controls) call it from their own destructor, while still whole.
  void DestroyComponents();
  // Frees the owned components, last first: at once, or held back with this one's free.
  void FreeComponents();
  // A free held back: do now what destruction would do that the program can see (tell the
  // watchers, let go of the owned components, and what descendants add: leave the parent,
  // the window, the lists), leaving the object whole for the code still on the stack.
  // Descendants that hold relations of their own override it, do their part and call the
  // base; every step must also be safe to repeat in the destructor afterwards.
  virtual void Retire();
  // The frees that hold back this component's: its owner's, a control's application's.
  virtual TDeferredFrees* FreeDeferral() const;

 private:
  [[noreturn]] static void RefuseNullOwner();
  void Adopt(std::unique_ptr<TComponent> component);
  std::unique_ptr<TComponent> Release(TComponent* component);
  void IndexName(TComponent* component);
  void UnindexName(TComponent* component);

  TComponent* Owner_ = nullptr;
  std::string Name_;
  TComponentState State_;
  // Owned components in creation order; Adoption_ rises along it.
  std::vector<std::unique_ptr<TComponent>> Components_;
  std::uint64_t LastAdoption_ = 0;
  // This component's place among its owner's components; 0 while it is not held by one.
  std::uint64_t Adoption_ = 0;
  // Owned components by their name in lower case, each list in creation order.
  std::unordered_map<std::string, std::vector<TComponent*>> ByName_;
  TOrderedSet<TComponent> FreeNotifies_;
  bool AnnouncedDestroy_ = false;
};

}  // namespace host
