// Events: a bound method (an object plus a member routine) or any callable. Both compare,
// so a control can tell whether OnClick is an action's own handler.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "host/core/Sets.h"

namespace host {

class TObject {
 public:
  virtual ~TObject() = default;
};

// A bound method equals another binding of the same object and member; form descriptions
// store it by the member's name. A callable (lambda, function, function object) is kept once
// and shared by the copies of the event: a copy equals its original, two callables made
// apart never equal each other, and a form writer leaves a callable out (it has no name).
template <class... Args>
class TEvent {
 public:
  using Code = void (TObject::*)(Args...);

  constexpr TEvent() = default;
  constexpr TEvent(std::nullptr_t) {}

  // button->OnClick = [](host::TObject* sender) { ... };
  template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, TEvent> && !std::same_as<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::invocable<std::remove_cvref_t<F>&, Args...>)
  TEvent(F&& callable)  // not explicit: assigning a lambda to an event is the point
      : Callable_(std::make_shared<const std::function<void(Args...)>>(std::forward<F>(callable))) {}

  template <class C>
  static TEvent Bind(C* object, void (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<TObject, C>, "events bind members of TObject descendants");
    TEvent e;
    e.Object_ = object;
    e.Code_ = static_cast<Code>(method);
    return e;
  }

  explicit operator bool() const { return IsBoundMethod() || (Callable_ && *Callable_); }
  // A handler may reassign or clear the event it runs from (or free the component holding
  // it): a callable is kept alive until it returns.
  void operator()(Args... args) const {
    if (IsBoundMethod()) {
      (Object_->*Code_)(std::forward<Args>(args)...);
    } else if (Callable_ && *Callable_) {
      const std::shared_ptr<const std::function<void(Args...)>> running = Callable_;
      (*running)(std::forward<Args>(args)...);
    }
  }
  bool IsBoundMethod() const { return Object_ != nullptr && Code_ != nullptr; }
  // The bound object; null for a callable.
  TObject* Object() const { return Object_; }

  friend bool operator==(const TEvent& a, const TEvent& b) {
    return a.Object_ == b.Object_ && a.Code_ == b.Code_ && a.Callable_ == b.Callable_;
  }

 private:
  TObject* Object_ = nullptr;
  Code Code_ = nullptr;
  std::shared_ptr<const std::function<void(Args...)>> Callable_;
};

enum class TShiftFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftFlag>;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

using TNotifyEvent = TEvent<TObject*>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TKeyEvent = TEvent<TObject*, std::uint16_t&, TShiftState>;

}  // namespace host
