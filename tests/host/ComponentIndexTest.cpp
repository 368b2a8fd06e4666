// Ownership bookkeeping that must stay right while it stays cheap: finding components by
// name through the owner's index, and watchers told of a component's end in the order they
// asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/Classes.h"

namespace host::testing {
namespace {

// Records every removal it is told of.
class TWatcher : public TComponent {
 public:
  TWatcher(TComponent* owner, std::vector<std::string>& log) : TComponent(owner), Log(log) {}
  std::vector<std::string>& Log;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == TOperation::opRemove) Log.push_back(Name() + " saw " + component->Name() + " go");
  }
};

TComponent* Named(TComponent& owner, std::string_view name) {
  TComponent* c = TComponent::Create<TComponent>(&owner);
  c->SetName(name);
  return c;
}

TEST(ComponentIndexTest, FindsByNameWhateverTheCaseAndFollowsRenamesAndFrees) {
  TComponent owner(nullptr);
  TComponent* a = Named(owner, "Button1");
  TComponent* b = Named(owner, "Panel1");
  EXPECT_EQ(owner.FindComponent("button1"), a);
  EXPECT_EQ(owner.FindComponent("BUTTON1"), a);
  EXPECT_EQ(owner.FindComponent("Button"), nullptr);
  EXPECT_EQ(owner.FindComponent(""), nullptr);

  a->SetName("Ok");
  EXPECT_EQ(owner.FindComponent("Button1"), nullptr);
  EXPECT_EQ(owner.FindComponent("ok"), a);

  TComponent::Free(a);
  EXPECT_EQ(owner.FindComponent("Ok"), nullptr);
  EXPECT_EQ(owner.FindComponent("Panel1"), b);
  EXPECT_EQ(owner.ComponentCount(), 1);

  // A component's own name is not among its components, nor are those of another owner.
  TComponent other(nullptr);
  Named(other, "Edit1");
  EXPECT_EQ(owner.FindComponent("Edit1"), nullptr);
  EXPECT_EQ(b->FindComponent("Panel1"), nullptr);
}

// Names are not forced unique: the first one created wins, and the next takes over when it
// is renamed or freed, wherever in the list the components stand.
TEST(ComponentIndexTest, ANameGivenUpIsFoundUnderItsNextHolder) {
  TComponent owner(nullptr);
  TComponent* first = Named(owner, "Same");
  TComponent* middle = Named(owner, "other");
  TComponent* last = Named(owner, "last");
  EXPECT_EQ(owner.FindComponent("same"), first);

  first->SetName("Renamed");
  middle->SetName("SAME");
  EXPECT_EQ(owner.FindComponent("same"), middle);
  EXPECT_EQ(owner.FindComponent("renamed"), first);
  TComponent::Free(middle);
  EXPECT_EQ(owner.FindComponent("Same"), nullptr);
  last->SetName("same");
  EXPECT_EQ(owner.FindComponent("Same"), last);
  TComponent::Free(first);
  TComponent::Free(last);
  EXPECT_EQ(owner.FindComponent("Same"), nullptr);
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(ComponentIndexTest, FreeingFromTheMiddleKeepsTheOthersInCreationOrder) {
  TComponent owner(nullptr);
  std::vector<TComponent*> made;
  for (int i = 0; i < 40; ++i) made.push_back(Named(owner, "C" + std::to_string(i)));
  for (int i = 0; i < 40; i += 3) TComponent::Free(made[static_cast<std::size_t>(i)]);
  std::vector<std::string> names;
  for (int i = 0; i < owner.ComponentCount(); ++i) names.push_back(owner.Components(i)->Name());
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i)
    if (i % 3 != 0) expected.push_back("C" + std::to_string(i));
  EXPECT_EQ(names, expected);
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(owner.FindComponent("c" + std::to_string(i)), i % 3 == 0 ? nullptr : made[static_cast<std::size_t>(i)]);
}

TEST(ComponentIndexTest, WatchersHearOfAnEndInTheOrderTheyAskedOnceEach) {
  std::vector<std::string> log;
  TComponent owner(nullptr);
  auto* watched = TComponent::Create<TComponent>(&owner);
  watched->SetName("Images");
  std::vector<TWatcher*> watchers;
  for (int i = 0; i < 30; ++i) {
    watchers.push_back(TComponent::Create<TWatcher>(&owner, log));
    watchers.back()->SetName("W" + std::to_string(i));
    watched->FreeNotification(watchers.back());
    watched->FreeNotification(watchers.back());  // asking twice changes nothing
  }
  // Some drop their watch, some go away before the watched one does.
  for (int i = 0; i < 30; i += 4) watched->RemoveFreeNotification(watchers[static_cast<std::size_t>(i)]);
  for (int i = 1; i < 30; i += 4) TComponent::Free(watchers[static_cast<std::size_t>(i)]);
  log.clear();
  TComponent::Free(watched);

  std::vector<std::string> expected;
  for (int i = 0; i < 30; ++i)
    if (i % 4 != 0 && i % 4 != 1) expected.push_back("W" + std::to_string(i) + " saw Images go");
  EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace host::testing
