// What the tests of frees from handlers share: the three components a handler frees, a
// handler for any event that runs the free, the check of the event log afterwards and the
// cases' names.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace host::testing {

using TFree = std::function<void()>;

// The control a handler runs for, its parent, or its form.
enum class TVictim { Button, Panel, Form };

inline const char* VictimName(TVictim victim) {
  switch (victim) {
    case TVictim::Button: return "Button";
    case TVictim::Panel: return "Panel";
    case TVictim::Form: return "Form";
  }
  return "";
}

// A handler for any event that runs the free.
inline auto Freeing(TFree free) {
  return [free](auto&&...) { free(); };
}

// events: each entry begins with a component's name, "free" marks the free and "<name>
// destroyed" a component's end. Each gone component ended once, after the free, and none of
// its handlers ran after it.
inline void ExpectDestroyedAndSilentAfterTheFree(const std::vector<std::string>& events,
                                                  const std::vector<std::string>& gone) {
  const auto freed = std::find(events.begin(), events.end(), "free");
  ASSERT_NE(freed, events.end()) << "nothing was freed";
  for (const std::string& name : gone) {
    EXPECT_EQ(std::count(freed + 1, events.end(), name + " destroyed"), 1) << name;
    for (auto it = freed + 1; it != events.end(); ++it) {
      if (it->rfind(name + " ", 0) == 0) {
        EXPECT_EQ(*it, name + " destroyed");
      }
    }
  }
}

// "<handler>Frees<victim>" for a case of a handler kind (with a Name) and a victim.
template <class Kind>
std::string FreeCaseName(const ::testing::TestParamInfo<std::tuple<Kind, TVictim>>& info) {
  return std::string(std::get<0>(info.param).Name) + "Frees" + VictimName(std::get<1>(info.param));
}

}  // namespace host::testing
