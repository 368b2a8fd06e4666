// Bound-method events: an object plus a member routine, comparable like the original
// method pointers, so a control can tell whether OnClick is an action's own handler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "host/core/Sets.h"

namespace host {

class TObject {
 public:
  virtual ~TObject() = default;
};

template <class... Args>
class TEvent {
 public:
  using Code = void (TObject::*)(Args...);

  constexpr TEvent() = default;
  constexpr TEvent(std::nullptr_t) {}

  template <class C>
  static TEvent Bind(C* object, void (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<TObject, C>, "events bind members of TObject descendants");
    TEvent e;
    e.Object_ = object;
    e.Code_ = static_cast<Code>(method);
    return e;
  }

  explicit operator bool() const { return Object_ != nullptr && Code_ != nullptr; }
  void operator()(Args... args) const {
    if (*this) (Object_->*Code_)(args...);
  }
  TObject* Object() const { return Object_; }

  friend bool operator==(const TEvent& a, const TEvent& b) {
    return a.Object_ == b.Object_ && a.Code_ == b.Code_;
  }

 private:
  TObject* Object_ = nullptr;
  Code Code_ = nullptr;
};

enum class TShiftFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftFlag>;
using enum TShiftFlag;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

using TNotifyEvent = TEvent<TObject*>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TKeyEvent = TEvent<TObject*, std::uint16_t&, TShiftState>;

}  // namespace host
