// The ATK side of the controls, without a display: a headless application whose change
// reports go to the GTK display's accessibility bridge, read through ATK as a reader would —
// child lists kept by replaying the children-changed signals, states and their signals,
// actions, and accessibles held past the control's (and the bridge's) end.
#include <atk/atk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkits/gtk3/display/GtkAccessible.h"
#include "backends/headless/HeadlessDisplay.h"
#include "host/window/Accessibility.h"
#include "host/window/Application.h"
#include "host/window/Controls.h"
#include "host/window/Forms.h"

namespace host::gtk {
namespace {

// Passes every change report on to the bridge, as the GTK display does.
class TReportingDisplay : public THeadlessDisplay {
 public:
  // Null until the fixture's constructor sets it, so reports made while the form is being created
  // are dropped. It does not own the bridge, so it must be cleared before the bridge is destroyed.
  TAccessibleBridge* Bridge = nullptr;
  void AccessibleChanged(TAccessibleId id, std::string_view, TAccessibleChange change) override {
    if (Bridge) Bridge->Changed(id, change);
  }
};

// Gives the bridge its way into the framework: Client() hands out the display's client, and
// RunGuarded calls the work at once on the caller's stack.
class TDirectHost : public TAccessibleHost {
 public:
  explicit TDirectHost(const IDisplayBackend& display) : Display_(display) {}
  IDisplayClient* Client() const override { return Display_.Client(); }
  // The client is dereferenced without a check, so the display must have one by then. An exception
  // from the work goes straight through to the caller.
  void RunGuarded(const std::function<void(IDisplayClient&)>& work) override { work(*Display_.Client()); }

 private:
  const IDisplayBackend& Display_;
};

// A control with one action, counting its runs.
class TActionPad : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int Runs = 0;
  TAccessibleDescription Describe() const override {
    TAccessibleDescription d = TCustomControl::Describe();
    d.Role = TAccessibleRole::PushButton;
    d.Actions.push_back({"click", "Clicks it"});
    return d;
  }
  // Reports success for every action name, but counts a run just for "click", so Runs shows that
  // the right name arrived.
  bool DoAccessibleAction(std::string_view action) override {
    Runs += action == "click" ? 1 : 0;
    return true;
  }
};

// A reader's copy of an accessible's children, kept only from the signals.
struct TReaderList {
  // Held without a reference. The destructor disconnects from it, so the watched accessible must
  // outlive this list.
  AtkObject* Parent = nullptr;
  std::vector<AtkObject*> Children;
  std::vector<std::string> Problems;

  // An index equal to the current size is an append and is accepted. With three children, index 3
  // adds at the end and index 4 is recorded as a problem, leaving the list as it was.
  static void Added(AtkObject*, guint index, gpointer child, gpointer self) {
    auto& list = *static_cast<TReaderList*>(self);
    if (index > list.Children.size()) {
      list.Problems.push_back("add at " + std::to_string(index) + " past the end");
      return;
    }
    list.Children.insert(list.Children.begin() + index, static_cast<AtkObject*>(child));
  }
  // Both the index and the child must match the copy. This catches a signal sent with the position
  // from after the change, or in the wrong order, which a search by child alone would hide.
  static void Removed(AtkObject*, guint index, gpointer child, gpointer self) {
    auto& list = *static_cast<TReaderList*>(self);
    if (index >= list.Children.size() || list.Children[index] != child) {
      list.Problems.push_back("remove at " + std::to_string(index) + " of another child");
      return;
    }
    list.Children.erase(list.Children.begin() + index);
  }
  // Takes the starting list once, then connects. After this the copy changes through the two
  // signal handlers alone, so a missing or wrong signal shows up as a difference in the final
  // comparison.
  void Watch(AtkObject* parent) {
    Parent = parent;
    Children.clear();
    for (int i = 0; i < atk_object_get_n_accessible_children(parent); ++i) {
      AtkObject* child = atk_object_ref_accessible_child(parent, i);
      Children.push_back(child);
      // The call above returned a new reference. It is dropped at once because the stored pointer
      // serves just for identity comparison.
      g_object_unref(child);
    }
    g_signal_connect(parent, "children-changed::add", G_CALLBACK(&TReaderList::Added), this);
    g_signal_connect(parent, "children-changed::remove", G_CALLBACK(&TReaderList::Removed), this);
  }
  ~TReaderList() {
    // The handlers carry this object's address as their data, so they must be gone before it is; a
    // later signal would otherwise write into a dead list.
    if (Parent) g_signal_handlers_disconnect_by_data(Parent, this);
  }
};

// State changes an accessible announced, as "name on" / "name off".
struct TStateLog {
  std::vector<std::string> Changes;
  static void Changed(AtkObject*, gchar* name, gboolean on, gpointer self) {
    static_cast<TStateLog*>(self)->Changes.push_back(std::string(name) + (on ? " on" : " off"));
  }
  bool Saw(const std::string& change) const {
    return std::find(Changes.begin(), Changes.end(), change) != Changes.end();
  }
};

bool HasState(AtkObject* object, AtkStateType state) {
  // ATK returns a state set that the caller owns, so it is read and then released here.
  AtkStateSet* set = atk_object_ref_state_set(object);
  const bool has = atk_state_set_contains_state(set, state);
  g_object_unref(set);
  return has;
}

// Builds a shown, active form holding a panel with the pads a, b and c. Controls report changes to
// the display, which passes them to the bridge, and the tests read the result through ATK.
class GtkAccessibleTest : public ::testing::Test {
 protected:
  GtkAccessibleTest() {
    // Set before the panel and pads are created, so that their reports already reach the bridge.
    Display.Bridge = Bridge.get();
    Form->SetBounds(0, 0, 300, 200);
    Panel = TComponent::Create<TCustomControl>(Form);
    Panel->SetName("panel");
    Panel->ControlStyle().Include(TControlStyleFlag::csAcceptsControls);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 0, 200, 200);
    for (const char* name : {"a", "b", "c"}) Pads.push_back(AddPad(Panel, name));
    Form->Show();
    App.ProcessMessages();
    // Activation gives the form the focus, which lands on the first pad; the state and focus tests
    // start from there.
    Display.Activate(Form->Handle());
  }
  TActionPad* AddPad(TWinControl* parent, const char* name) {
    auto* pad = TComponent::Create<TActionPad>(Form);
    pad->SetName(name);
    pad->SetTabStop(true);
    pad->SetParent(parent);
    // The parent is set first, so the count includes this pad: the first three get the tops 40, 70
    // and 100 and do not overlap.
    pad->SetBounds(10, 10 + 30 * static_cast<int>(parent->ControlCount()), 50, 20);
    return pad;
  }
  // The result is borrowed from the bridge. A test that needs it after the control or the bridge
  // has gone must take its own reference.
  AtkObject* Of(TControl& control) { return Bridge->AccessibleOf(App.Link().IdOf(control)); }
  // The framework's children of control, as the bridge's accessibles.
  std::vector<AtkObject*> Expected(TControl& control) {
    std::vector<AtkObject*> out;
    for (TControl* child : AccessibleChildren(control)) out.push_back(Of(*child));
    return out;
  }

  // The order of these members matters. Each one uses those above it, and destruction runs in
  // reverse, so the application goes while the bridge and the display it reports to still exist.
  TReportingDisplay Display;
  TDirectHost Host{Display};
  std::unique_ptr<TAccessibleBridge> Bridge = std::make_unique<TAccessibleBridge>(Host);
  TApplication App{Display};
  TForm* Form = App.CreateForm<TForm>();
  TCustomControl* Panel = nullptr;
  std::vector<TActionPad*> Pads;
};

// One case of the parameterised test: a label, and a change to make to the tree. The function
// takes the base fixture because the derived one is declared after this type.
struct TTreeChange {
  const char* What;
  std::function<void(GtkAccessibleTest&, TCustomControl& other)> Change;
};

// Makes the protected members public so that the lambdas in the case table, which are not members,
// can use them. Their downcasts hold because the test passes itself.
class GtkAccessibleChildren : public GtkAccessibleTest, public ::testing::WithParamInterface<TTreeChange> {
 public:
  using GtkAccessibleTest::AddPad;
  using GtkAccessibleTest::Pads;
  using GtkAccessibleTest::Panel;
};

// A reader that only follows the signals ends up with the framework's list, in both parents.
TEST_P(GtkAccessibleChildren, ReplayingTheSignalsGivesTheFrameworksList) {
  auto* other = TComponent::Create<TCustomControl>(Form);
  other->ControlStyle().Include(TControlStyleFlag::csAcceptsControls);
  other->SetParent(Form);
  AddPad(other, "kept");
  TReaderList panel, second;
  // Both copies are taken before the change. Reading them afterwards would compare the framework's
  // list with itself and prove nothing about the signals.
  panel.Watch(Of(*Panel));
  second.Watch(Of(*other));
  ASSERT_EQ(panel.Children.size(), 3u);

  GetParam().Change(*this, *other);
  // The streamed message is evaluated just when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(panel.Problems.empty()) << panel.Problems.front();
  EXPECT_TRUE(second.Problems.empty()) << second.Problems.front();
  // Compares accessible pointers in order, so the right children in the wrong order also fail.
  EXPECT_EQ(panel.Children, Expected(*Panel)) << GetParam().What;
  EXPECT_EQ(second.Children, Expected(*other)) << GetParam().What;
  for (TControl* child : AccessibleChildren(*Panel))
    EXPECT_EQ(atk_object_get_parent(Of(*child)), Of(*Panel)) << child->Name();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GtkAccessibleChildren,
    ::testing::Values(
        TTreeChange{"a new control", [](GtkAccessibleTest& t, TCustomControl&) {
                      static_cast<GtkAccessibleChildren&>(t).AddPad(static_cast<GtkAccessibleChildren&>(t).Panel, "d");
                    }},
        TTreeChange{"the middle one freed",
                    [](GtkAccessibleTest& t, TCustomControl&) {
                      TComponent::Free(static_cast<GtkAccessibleChildren&>(t).Pads[1]);
                    }},
        TTreeChange{"the first one moved to the other parent",
                    [](GtkAccessibleTest& t, TCustomControl& other) {
                      static_cast<GtkAccessibleChildren&>(t).Pads[0]->SetParent(&other);
                    }},
        TTreeChange{"the first one moved to the end",
                    [](GtkAccessibleTest& t, TCustomControl& other) {
                      auto& self = static_cast<GtkAccessibleChildren&>(t);
                      // Leaving and coming back turns a, b, c into b, c and then b, c, a, while
                      // the other parent gains a child and loses it again.
                      self.Pads[0]->SetParent(&other);
                      self.Pads[0]->SetParent(self.Panel);
                    }},
        TTreeChange{"all freed, then two new",
                    [](GtkAccessibleTest& t, TCustomControl&) {
                      auto& self = static_cast<GtkAccessibleChildren&>(t);
                      // The panel's list shrinks to nothing before x and y arrive, so the adds
                      // must start again from index 0.
                      for (TActionPad* pad : self.Pads) TComponent::Free(pad);
                      self.AddPad(self.Panel, "x");
                      self.AddPad(self.Panel, "y");
                    }}),
    [](const ::testing::TestParamInfo<TTreeChange>& info) {
      // Test names may hold just letters, digits and underscores, so "all freed, then two new"
      // becomes "all_freed__then_two_new".
      std::string name = info.param.What;
      for (char& ch : name)
        if (ch == ' ' || ch == ',') ch = '_';
      return name;
    });

TEST_F(GtkAccessibleTest, StatesFollowTheControlAndItsParentsWithSignals) {
  AtkObject* pad = Of(*Pads[0]);
  EXPECT_EQ(atk_object_get_role(pad), ATK_ROLE_PUSH_BUTTON);
  EXPECT_TRUE(HasState(pad, ATK_STATE_FOCUSED));
  TStateLog log;
  g_signal_connect(pad, "state-change", G_CALLBACK(&TStateLog::Changed), &log);
  // The panel is changed, not the pad, so the pad's new states and its signals must come from its
  // parent.
  Panel->SetEnabled(false);
  EXPECT_FALSE(HasState(pad, ATK_STATE_ENABLED));
  EXPECT_FALSE(HasState(pad, ATK_STATE_SENSITIVE));
  EXPECT_TRUE(HasState(pad, ATK_STATE_FOCUSABLE));
  EXPECT_TRUE(log.Saw("enabled off")) << "the parent's change reaches the child's reader";
  EXPECT_TRUE(log.Saw("sensitive off"));
  Panel->SetEnabled(true);
  Panel->SetVisible(false);
  EXPECT_TRUE(log.Saw("showing off"));
  // Visible is the pad's own setting and stays on, while showing also depends on its parents and
  // has gone off with the panel.
  EXPECT_TRUE(HasState(pad, ATK_STATE_VISIBLE));
  // The log lives on this test's stack, while the accessible outlives the test body and could
  // still signal during teardown.
  g_signal_handlers_disconnect_by_data(pad, &log);
}

TEST_F(GtkAccessibleTest, NameChangesAreNotifiedAndReadFresh) {
  AtkObject* pad = Of(*Pads[1]);
  int notified = 0;
  // The swapped form passes the counter as the first argument, which is all the lambda takes. The
  // plus sign turns the lambda into a plain function pointer that the macro can cast.
  g_signal_connect_swapped(pad, "notify::accessible-name", G_CALLBACK(+[](int* count) { ++*count; }), &notified);
  Pads[1]->SetCaption("&Open");
  EXPECT_STREQ(atk_object_get_name(pad), "Open");
  EXPECT_EQ(notified, 1);
  Pads[1]->SetCaption("&Open");
  EXPECT_EQ(notified, 1) << "no change, no notice";
  g_signal_handlers_disconnect_by_data(pad, &notified);
}

TEST_F(GtkAccessibleTest, ActionsAreQueuedAndRunFromTheQueue) {
  AtkObject* pad = Of(*Pads[2]);
  ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(pad)), 1);
  EXPECT_STREQ(atk_action_get_name(ATK_ACTION(pad), 0), "click");
  EXPECT_TRUE(atk_action_do_action(ATK_ACTION(pad), 0));
  // The action was accepted but has not run yet. The count rises when the application processes
  // its messages, so the reader's call does not wait for the control's handler.
  EXPECT_EQ(Pads[2]->Runs, 0);
  App.ProcessMessages();
  EXPECT_EQ(Pads[2]->Runs, 1);
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(pad), 1)) << "no second action";
  Pads[2]->SetEnabled(false);
  // Disabling the control makes the same action, accepted before, be refused at the time of the
  // call.
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(pad), 0));
}

TEST_F(GtkAccessibleTest, AnAccessibleHeldPastItsControlReadsDefunct) {
  // The extra reference keeps the ATK object alive once its control is freed, so the calls below
  // reach a valid object.
  AtkObject* held = ATK_OBJECT(g_object_ref(Of(*Pads[0])));
  TStateLog log;
  g_signal_connect(held, "state-change", G_CALLBACK(&TStateLog::Changed), &log);
  TComponent::Free(Pads[0]);
  EXPECT_TRUE(log.Saw("defunct on"));
  EXPECT_TRUE(HasState(held, ATK_STATE_DEFUNCT));
  EXPECT_EQ(atk_object_get_name(held), nullptr);
  EXPECT_EQ(atk_object_get_parent(held), nullptr);
  EXPECT_EQ(atk_object_get_n_accessible_children(held), 0);
  EXPECT_EQ(atk_action_get_n_actions(ATK_ACTION(held)), 0);
  EXPECT_FALSE(atk_component_grab_focus(ATK_COMPONENT(held)));
  EXPECT_EQ(atk_object_get_role(held), ATK_ROLE_PUSH_BUTTON) << "it keeps the role it had";
  g_signal_handlers_disconnect_by_data(held, &log);
  g_object_unref(held);
}

TEST_F(GtkAccessibleTest, AccessiblesHeldPastTheBridgeReadDefunct) {
  AtkObject* held = ATK_OBJECT(g_object_ref(Of(*Pads[1])));
  // Cleared before the bridge is destroyed, because the display would otherwise pass later reports
  // to a dead object.
  Display.Bridge = nullptr;
  Bridge.reset();
  EXPECT_TRUE(HasState(held, ATK_STATE_DEFUNCT));
  EXPECT_EQ(atk_object_get_parent(held), nullptr);
  TComponent::Free(Pads[1]);  // nothing left to tell
  g_object_unref(held);
}

TEST_F(GtkAccessibleTest, GrabFocusMovesTheFrameworksFocus) {
  AtkObject* pad = Of(*Pads[2]);
  EXPECT_TRUE(atk_component_grab_focus(ATK_COMPONENT(pad)));
  EXPECT_TRUE(Pads[2]->Focused());
  EXPECT_TRUE(HasState(pad, ATK_STATE_FOCUSED));
  // The first pad had the focus from the fixture, so this shows that the focus moved and is not
  // reported on two pads.
  EXPECT_FALSE(HasState(Of(*Pads[0]), ATK_STATE_FOCUSED));
}

}  // namespace
}  // namespace host::gtk
