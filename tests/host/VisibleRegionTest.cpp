// Visible regions and client offsets, found through the children's overlap index and the
// placements windows keep, are exactly what the plain definition says, also after windows
// move, hide, show, change borders, come and go between queries.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "FrameworkFixture.h"

namespace host::testing {
namespace {

// The client area's offset in the form: each window's position and border up the chain.
gfx::TPoint PlainOffset(const TWinControl* control) {
  gfx::TPoint offset;
  for (const TWinControl* c = control; c->Parent(); c = c->Parent()) {
    offset.X += c->Left() + c->BorderWidth();
    offset.Y += c->Top() + c->BorderWidth();
  }
  return offset;
}

// The definition, walking every sibling and child: the client area cut to each ancestor's,
// minus the windowed siblings stacked above at each level, minus the windowed children.
gfx::TRegion PlainVisibleRegion(const TApplication&, TWinControl* control) {
  if (!control->Showing()) return {};
  const gfx::TPoint offset = PlainOffset(control);
  gfx::TRegion region(gfx::Offset(control->ClientRect(), offset.X, offset.Y));
  for (const TControl* c = control; c->Parent(); c = c->Parent()) {
    const TWinControl* parent = c->Parent();
    const gfx::TPoint po = PlainOffset(parent);
    region.Intersect(gfx::Offset(parent->ClientRect(), po.X, po.Y));
    if (!(dynamic_cast<const TWinControl*>(c)->WindowStyle() & WS_CLIPSIBLINGS)) continue;
    bool above = false;
    for (int i = 0; i < parent->ControlCount(); ++i) {
      const TControl* sibling = parent->Controls(i);
      if (sibling == c) above = true;
      else if (above && sibling->Visible() && dynamic_cast<const TWinControl*>(sibling))
        region.Subtract(gfx::Offset(sibling->BoundsRect(), po.X, po.Y));
    }
  }
  if (control->WindowStyle() & WS_CLIPCHILDREN)
    for (int i = 0; i < control->ControlCount(); ++i) {
      const TControl* child = control->Controls(i);
      if (child->Visible() && dynamic_cast<const TWinControl*>(child))
        region.Subtract(gfx::Offset(child->BoundsRect(), offset.X, offset.Y));
    }
  return region;
}

// A panel whose border can be switched, which changes where its children lie.
class TBorderedPanel : public TProbeControl {
 public:
  explicit TBorderedPanel(TComponent* owner) : TProbeControl(owner) {
    ControlStyle().Include(TControlStyleFlag::csAcceptsControls);
  }
  bool Border = false;

 protected:
  void CreateParams(TCreateParams& params) override {
    TProbeControl::CreateParams(params);
    if (Border) params.ExStyle |= WS_EX_CLIENTEDGE;
  }
};

class VisibleRegionTest : public ::testing::Test, public TFrameworkFixture {
 protected:
  VisibleRegionTest() : TFrameworkFixture(300, 240) {}

  std::mt19937 Random{20240611};
  std::vector<TWinControl*> Windows;
  std::vector<TControl*> All;
  std::vector<TBorderedPanel*> Panels;

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }

  void Place(TControl* control, TWinControl* parent) {
    control->SetParent(parent);
    control->SetBounds(Uniform(-20, parent->ClientWidth()), Uniform(-20, parent->ClientHeight()), Uniform(0, 90),
                       Uniform(0, 70));
    All.push_back(control);
  }

  // Two panels with children of their own, windowed and plain children, all overlapping.
  void Populate() {
    for (int p = 0; p < 2; ++p) {
      auto* panel = TComponent::Create<TBorderedPanel>(Form);
      Panels.push_back(panel);
      Place(panel, Form);
      panel->SetBounds(20 + p * 90, 30, 160, 150);
      Windows.push_back(panel);
      for (int i = 0; i < 30; ++i) {
        auto* child = TComponent::Create<TProbeControl>(Form);
        Place(child, panel);
        Windows.push_back(child);
      }
    }
    for (int i = 0; i < 120; ++i) {
      if (i % 7 == 0) {
        Place(TComponent::Create<TControl>(Form), Form);
        continue;
      }
      auto* child = TComponent::Create<TProbeControl>(Form);
      Place(child, Form);
      Windows.push_back(child);
    }
  }

  void ExpectRegionsAsDefined(const char* when) {
    for (TWinControl* window : Windows) {
      EXPECT_EQ(App.ClientOffsetInForm(window), PlainOffset(window)) << when;
      const gfx::TRegion indexed = App.VisibleRegion(window);
      EXPECT_TRUE(indexed.SameArea(PlainVisibleRegion(App, window))) << when << ": " << window->Left() << ","
                                                                       << window->Top();
      // With a limit the region is what lies inside it, nothing more.
      const gfx::TRegion limit(gfx::TRect{5, 5, 40, 30});
      gfx::TRegion expected = PlainVisibleRegion(App, window);
      gfx::TRegion shifted = limit;
      const gfx::TPoint offset = PlainOffset(window);
      shifted.Offset(offset.X, offset.Y);
      expected.Intersect(shifted);
      EXPECT_TRUE(App.VisibleRegion(window, &limit).SameArea(expected)) << when;
    }
    EXPECT_TRUE(App.VisibleRegion(Form).SameArea(PlainVisibleRegion(App, Form))) << when;
  }
};

TEST_F(VisibleRegionTest, MatchesTheDefinitionThroughMovesShowsHidesAndRemovals) {
  Populate();
  ShowAndActivate();
  ExpectRegionsAsDefined("first");

  // One kind of change a round, so that each must bring what is kept up to date by itself.
  for (int round = 0; round < 8; ++round) {
    if (round % 4 == 3) {
      for (TBorderedPanel* panel : Panels) {
        panel->Border = !panel->Border;
        panel->RecreateWnd();
      }
      ExpectRegionsAsDefined("after borders changed");
      continue;
    }
    for (TControl* control : All) {
      if (Uniform(0, 2) != 0) continue;
      switch (round % 4) {
        case 0: control->SetLeft(control->Left() + Uniform(-30, 30)); break;
        case 1: control->SetBounds(control->Left(), control->Top(), Uniform(0, 100), Uniform(0, 80)); break;
        default: control->SetVisible(!control->Visible()); break;
      }
    }
    ExpectRegionsAsDefined(round % 4 == 0 ? "after moves" : round % 4 == 1 ? "after resizes" : "after hiding");
  }

  // Freed children leave their siblings' regions; new ones join them on top.
  for (std::size_t i = 3; i < Windows.size(); i += 5) {
    if (Windows[i]->ControlCount() > 0) continue;  // a panel would take its children along
    std::erase(All, Windows[i]);
    TComponent::Free(Windows[i]);
    Windows[i] = nullptr;
  }
  std::erase(Windows, nullptr);
  ExpectRegionsAsDefined("after removals");
  for (int i = 0; i < 10; ++i) {
    auto* child = TComponent::Create<TProbeControl>(Form);
    Place(child, Form);
    Windows.push_back(child);
  }
  ExpectRegionsAsDefined("after additions");
}

// Many siblings stacked exactly on one another: each one's region is found without walking
// the others, and only the top one shows.
TEST_F(VisibleRegionTest, OnlyTheTopOfAStackShows) {
  std::vector<TProbeControl*> stack;
  for (int i = 0; i < 2000; ++i) {
    stack.push_back(TComponent::Create<TProbeControl>(Form));
    stack.back()->SetParent(Form);
    stack.back()->SetBounds(10, 10, 50, 40);
  }
  ShowAndActivate();
  for (std::size_t i = 0; i + 1 < stack.size(); ++i) EXPECT_TRUE(App.VisibleRegion(stack[i]).IsEmpty()) << i;
  EXPECT_TRUE(App.VisibleRegion(stack.back()).SameArea(gfx::TRegion(gfx::TRect{10, 10, 60, 50})));
  stack.back()->SetVisible(false);
  EXPECT_TRUE(App.VisibleRegion(stack[stack.size() - 2]).SameArea(gfx::TRegion(gfx::TRect{10, 10, 60, 50})));
}

}  // namespace
}  // namespace host::testing
