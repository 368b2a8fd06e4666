// Events made from bound methods and from callables: calling them, and which ones are equal.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Events.h"

namespace host {
namespace {

// Two methods with the same signature and separate log entries, so a test can tell which was
// called and can bind different members of one object.
struct THandler : TObject {
  std::vector<std::string> Log;
  void First(TObject*) { Log.push_back("first"); }
  void Second(TObject*) { Log.push_back("second"); }
};

void FreeFunction(TObject*) {}

// Both kinds of event are called in the same way. The callable captures by reference, so its
// effects show in the locals here.
TEST(Events, CallTheBoundMethodOrTheCallable) {
  THandler handler;
  TNotifyEvent bound = TNotifyEvent::Bind(&handler, &THandler::First);
  int calls = 0;
  TObject* seen = nullptr;
  TNotifyEvent callable = [&](TObject* sender) {
    ++calls;
    seen = sender;
  };
  bound(&handler);
  callable(&handler);
  // A null sender is passed on as it is: the second call replaces the handler stored in seen, and
  // the count of 2 proves that it ran.
  callable(nullptr);
  EXPECT_EQ(handler.Log, std::vector<std::string>{"first"});
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(seen, nullptr);
}

// The key travels by reference through the event, so a handler can swallow it by setting it to 0.
// A copy made on the way would leave 'F' in the caller's variable.
TEST(Events, ACallableReachesReferenceArguments) {
  const TKeyEvent swallow = [](TObject*, std::uint16_t& key, TShiftState shift) {
    if (shift.Contains(TShiftFlag::ssCtrl)) key = 0;
  };
  std::uint16_t key = 'F';
  swallow(nullptr, key, TShiftState{TShiftFlag::ssCtrl});
  EXPECT_EQ(key, 0);
}

TEST(Events, EmptyOnesDoNothing) {
  const TNotifyEvent none;
  // Calling an empty std::function throws, and calling a null function pointer is undefined. An
  // event made from either must therefore count as empty and do nothing when called.
  const TNotifyEvent emptyFunction = std::function<void(TObject*)>{};
  // The cast gives the null a function pointer type, a different conversion from the plain nullptr
  // in the list below.
  const TNotifyEvent nullFunction = static_cast<void (*)(TObject*)>(nullptr);
  for (const TNotifyEvent& event : {none, emptyFunction, nullFunction, TNotifyEvent(nullptr)}) {
    EXPECT_FALSE(event);
    event(nullptr);
  }
  // The counterpart to the loop: a real function makes a non-empty event.
  EXPECT_TRUE(TNotifyEvent(&FreeFunction));
}

// Each case makes two events from two handler objects.
struct TEqualityCase {
  const char* Name;
  // Receives the handlers owned by the test, so the objects behind bound methods are still alive
  // when the events are compared.
  std::function<std::pair<TNotifyEvent, TNotifyEvent>(THandler& left, THandler& right)> Make;
  bool Equal;
};

class EventEquality : public ::testing::TestWithParam<TEqualityCase> {};

TEST_P(EventEquality, Compares) {
  THandler left, right;
  const auto [a, b] = GetParam().Make(left, right);
  // Compared in both directions, since equality has to be symmetric even when the two events are
  // of different kinds.
  EXPECT_EQ(a == b, GetParam().Equal);
  EXPECT_EQ(b == a, GetParam().Equal);
}

using TPair = std::pair<TNotifyEvent, TNotifyEvent>;

INSTANTIATE_TEST_SUITE_P(
    Table, EventEquality,
    ::testing::Values(
        TEqualityCase{"SameObjectAndMember",
                      [](THandler& l, THandler&) {
                        return TPair{TNotifyEvent::Bind(&l, &THandler::First), TNotifyEvent::Bind(&l, &THandler::First)};
                      },
                      true},
        TEqualityCase{"OtherMember",
                      [](THandler& l, THandler&) {
                        return TPair{TNotifyEvent::Bind(&l, &THandler::First), TNotifyEvent::Bind(&l, &THandler::Second)};
                      },
                      false},
        TEqualityCase{"OtherObject",
                      [](THandler& l, THandler& r) {
                        // The method is the same but the object differs, so comparing the member
                        // pointer alone would not be enough.
                        return TPair{TNotifyEvent::Bind(&l, &THandler::First), TNotifyEvent::Bind(&r, &THandler::First)};
                      },
                      false},
        TEqualityCase{"CopiesOfOneCallable",
                      [](THandler&, THandler&) {
                        const TNotifyEvent callable = [](TObject*) {};
                        // One event copied twice: copies keep the identity of the callable they
                        // came from and stay equal.
                        return TPair{callable, callable};
                      },
                      true},
        TEqualityCase{"OneLambdaMadeIntoTwoEvents",
                      [](THandler&, THandler&) {
                        const auto lambda = [](TObject*) {};
                        // Here the lambda is converted separately for each event, and the two are
                        // unequal although their code is the same. The plain function in the next
                        // case follows the same rule.
                        return TPair{lambda, lambda};
                      },
                      false},
        TEqualityCase{"SameFunctionTwice", [](THandler&, THandler&) { return TPair{&FreeFunction, &FreeFunction}; },
                      false},
        TEqualityCase{"CallableAndBoundMethod",
                      [](THandler& l, THandler&) {
                        return TPair{[](TObject*) {}, TNotifyEvent::Bind(&l, &THandler::First)};
                      },
                      false},
        TEqualityCase{"CallableAndNothing", [](THandler&, THandler&) { return TPair{[](TObject*) {}, TNotifyEvent{}}; },
                      false},
        TEqualityCase{"NothingAndNull", [](THandler&, THandler&) { return TPair{TNotifyEvent{}, nullptr}; }, true}),
    [](const ::testing::TestParamInfo<TEqualityCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace host
