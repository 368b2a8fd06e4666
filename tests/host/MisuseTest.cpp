// Misuse of the framework raises an exception that says what was wrong and leaves the
// components as they were, instead of crashing or quietly breaking the ownership and parent
// trees.
#include <gtest/gtest.h>

#include <string>

#include "host/catalog/FrameworkClasses.h"
#include "host/core/Classes.h"
#include "host/streaming/FormReader.h"
#include "host/window/ActnList.h"
#include "tests/host/FrameworkFixture.h"

namespace host::testing {
namespace {

// Only EComponentError is turned into text; any other exception escapes and fails the test. The
// fallback text matches no expected message, so a call that wrongly succeeds shows up as a
// readable mismatch.
std::string MessageOf(const auto& call) {
  try {
    call();
  } catch (const EComponentError& e) {
    return e.what();
  }
  return "(nothing raised)";
}

TEST(MisuseTest, CreateWithoutOwnerIsRefusedBeforeAnythingIsMade) {
  EXPECT_EQ(MessageOf([] { TComponent::Create<TCustomControl>(nullptr); }),
            "TComponent::Create needs an owner, not null: make a component without one with std::make_unique");
}

TEST(MisuseTest, ADuplicateNameKeepsTheOldNameAndTheIndex) {
  TComponent owner(nullptr);
  owner.SetName("Form1");
  TComponent* first = TComponent::Create<TComponent>(&owner);
  first->SetName("Button1");
  TComponent* second = TComponent::Create<TComponent>(&owner);
  second->SetName("Button2");
  // Names are compared without regard to case, so BUTTON1 collides with Button1. The message
  // quotes the name as it was asked for, followed by the owner's name.
  EXPECT_EQ(MessageOf([&] { second->SetName("BUTTON1"); }),
            "cannot name a component 'BUTTON1': 'Form1' already has a component of that name");
  EXPECT_EQ(second->Name(), "Button2");
  EXPECT_EQ(owner.FindComponent("Button1"), first);
  // Lookup by the old name must still work after the refusal, so a rename may not drop the old
  // entry before the new name is accepted.
  EXPECT_EQ(owner.FindComponent("Button2"), second);
  // Its own name in another case, an empty name shared, and the same name under another
  // owner are all fine.
  EXPECT_NO_THROW(first->SetName("BUTTON1"));
  EXPECT_NO_THROW(first->SetName(""));
  // Both components now have an empty name under one owner, so empty names are exempt from the
  // uniqueness rule.
  EXPECT_NO_THROW(second->SetName(""));
  TComponent other(nullptr);
  EXPECT_NO_THROW(TComponent::Create<TComponent>(&other)->SetName("Button2"));
}

// A name the description syntax cannot hold is refused: the form saved with it would not
// load again ("expected ':' after the component name"), nor would a reference to it.
TEST(MisuseTest, ANameADescriptionCannotHoldIsRefused) {
  TComponent owner(nullptr);
  TComponent* named = TComponent::Create<TComponent>(&owner);
  named->SetName("Kept");
  for (const char* name : {"has space: end", "1st", "a.b", "x-y", "Gr\xC3\xBCn", "tab\t", " Lead", "end", "OBJECT"}) {
    EXPECT_EQ(MessageOf([&] { named->SetName(name); }),
              "cannot name a component '" + std::string(name) +
                  "': a name is a letter or '_' followed by letters, digits and '_', and not 'object' or 'end'");
    EXPECT_EQ(named->Name(), "Kept");
    EXPECT_EQ(owner.FindComponent("Kept"), named);
  }
  for (const char* name : {"_", "_1", "b2", "Ending", "objects", "nil", "True"}) {
    EXPECT_NO_THROW(named->SetName(name));
    EXPECT_EQ(owner.FindComponent(name), named);
  }
}

struct TParentMisuse {
  const char* Name;
  // Which control of outer > middle > inner is given which as its parent.
  int Child, NewParent;
  // The whole text expected, quoting the name of the control being moved and not that of the
  // parent it was offered.
  const char* Message;
};

class ParentMisuseTest : public ::testing::TestWithParam<TParentMisuse> {};

TEST_P(ParentMisuseTest, IsRefusedAndTheTreeStaysAsItWas) {
  TFrameworkFixture fx;
  // The form owns all three controls while their parents form a chain, so ownership and parenthood
  // are separate trees here and only the second is put at risk.
  auto* outer = TComponent::Create<TCustomControl>(fx.Form);
  outer->SetName("Outer");
  outer->SetParent(fx.Form);
  auto* middle = TComponent::Create<TCustomControl>(fx.Form);
  middle->SetName("Middle");
  middle->SetParent(outer);
  auto* inner = TComponent::Create<TCustomControl>(fx.Form);
  inner->SetName("Inner");
  inner->SetParent(middle);
  TWinControl* controls[] = {outer, middle, inner};

  TWinControl* child = controls[GetParam().Child];
  EXPECT_EQ(MessageOf([&] { child->SetParent(controls[GetParam().NewParent]); }), GetParam().Message);
  EXPECT_EQ(outer->Parent(), fx.Form);
  EXPECT_EQ(middle->Parent(), outer);
  EXPECT_EQ(inner->Parent(), middle);
  // The counts check the parent's side of the link: a refused move must neither remove the child
  // from its parent's list nor enter it a second time.
  EXPECT_EQ(outer->ControlCount(), 1);
  EXPECT_EQ(middle->ControlCount(), 1);
  fx.ShowAndActivate();  // painting walks the tree, which must still end
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParentMisuseTest,
    ::testing::Values(TParentMisuse{"Itself", 1, 1, "cannot make a control its own parent ('Middle')"},
                      TParentMisuse{"ItsChild", 1, 2, "cannot make a control the child of its own child ('Middle')"},
                      TParentMisuse{"ItsGrandchild", 0, 2, "cannot make a control the child of its own child ('Outer')"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(MisuseTest, ARootOfTheWrongClassIsALocatedErrorAndLeavesNothing) {
  TFrameworkFixture fx;
  TClassRegistry registry;
  RegisterFrameworkClasses(registry);
  const int before = fx.App.ComponentCount();
  const std::string text = "\n  object List1: TActionList\n  end\n";
  try {
    CreateFormFromText<TCustomForm>(registry, text, fx.App, "list.form", "a form");
    ADD_FAILURE() << "an action list was accepted as a form";
  } catch (const EFormError& e) {
    EXPECT_STREQ(e.what(), "list.form:2:3: expected a form as the root, found TActionList");
  }
  // The application is the owner passed in, so a rejected root must not stay behind among its
  // components.
  EXPECT_EQ(fx.App.ComponentCount(), before);
  // The same text read as what it is.
  auto& list = CreateFormFromText<TActionList>(registry, text, fx.App, "list.form", "an action list");
  // Reading the same text successfully shows that the refusal came from the requested type and not
  // from the text or the registry.
  EXPECT_EQ(list.Name(), "List1");
}

// All three forms are owned by the application, where names must be unique. A clash while reading
// is settled with a numbered suffix, unlike SetName, which raises. The third read shows that the
// number goes on counting, giving Second_3 and not a second Second_2.
TEST(MisuseTest, TheSameDescriptionReadTwiceUnderOneOwnerGetsTwoNames) {
  TFrameworkFixture fx;
  TClassRegistry registry;
  RegisterFrameworkClasses(registry);
  const std::string text = "object Second: TForm\nend\n";
  auto& first = CreateFormFromText<TCustomForm>(registry, text, fx.App, "second.form", "a form");
  auto& again = CreateFormFromText<TCustomForm>(registry, text, fx.App, "second.form", "a form");
  auto& third = CreateFormFromText<TCustomForm>(registry, text, fx.App, "second.form", "a form");
  EXPECT_EQ(first.Name(), "Second");
  EXPECT_EQ(again.Name(), "Second_2");
  EXPECT_EQ(third.Name(), "Second_3");
}

}  // namespace
}  // namespace host::testing
