// The glass button's state: construction values, property writes (resolving, clamping,
// repaint or none), the image-list and menu links, and action binding.
#include <gtest/gtest.h>

#include <functional>

#include "GlassButtonStateAccess.h"
#include "host/FrameworkFixture.h"
#include "host/drawing/ImgList.h"
#include "host/gdi/SystemColors.h"
#include "host/window/ActnList.h"
#include "host/window/Menus.h"

namespace lu::testing {
namespace {

using Access = TluGlassButtonStateAccess;

// Tests built on this fixture share one pattern: add a button, let ShowPainted use up the pending
// painting, write a property, then ask RepaintRequested whether an update region has appeared.
// Form, App and Display come from the framework fixture. A write that itself repaints must be
// followed by App.ProcessMessages before the next question, or the old request would be taken for
// a new one.
class GlassButtonStateTest : public ::testing::Test, public host::testing::TFrameworkFixture {
 protected:
  // The button covers x 10 to 84 and y 10 to 34 of the form. The click test relies on this when it
  // moves the pointer to (20, 20).
  TProbedGlassButton* AddButton() {
    auto* button = host::TComponent::Create<TProbedGlassButton>(Form);
    button->SetParent(Form);
    button->SetBounds(10, 10, 75, 25);
    return button;
  }
  host::TImageList* AddImageList() {
    auto* list = host::TComponent::Create<host::TImageList>(Form);
    // The strip is 32 by 16 pixels at four bytes each, 2048 bytes, which is room for two 16 by 16
    // images. The buffer must change together with the sizes passed to AddStrip.
    const std::vector<std::uint8_t> strip(16 * 16 * 4 * 2, 0xFF);
    list->AddStrip(32, 16, strip);
    return list;
  }
  // Shows the form and paints everything, so that later update regions come from the test.
  void ShowPainted() {
    ShowAndActivate();
    App.ProcessMessages();
  }
  // Looks at the pending update region and not at paint calls, so the question has to come before
  // messages are processed.
  bool RepaintRequested(host::TWinControl& control) { return App.HasUpdateRegion(control.Handle()); }
};

// The button gets no parent and is never shown, so the values read here have not been touched by
// layout, painting or input.
TEST_F(GlassButtonStateTest, ConstructorValues) {
  auto* b = host::TComponent::Create<TProbedGlassButton>(Form);
  EXPECT_EQ(b->Width(), 75);
  EXPECT_EQ(b->Height(), 25);
  EXPECT_EQ(b->Color(), 0x00FFFFFFu);
  EXPECT_EQ(b->ColorFrame(), 0x00808080u);
  EXPECT_EQ(b->ColorDown(), 0x00000000u);
  // Colours hold red in the lowest byte, so 0x0000FFFF is full red and green, which is yellow.
  EXPECT_EQ(b->ColorFocused(), 0x0000FFFFu);
  EXPECT_EQ(b->ColorShadow(), 0x00000000u);
  EXPECT_EQ(Access::GlowColor(*b), (gfx::TRGB24{0, 0, 0}));
  EXPECT_EQ(b->ColorDisabled(), 0x00C0C0C0u);
  EXPECT_TRUE(b->Flat());
  EXPECT_FALSE(b->FlatDown());
  EXPECT_FALSE(b->Down());
  EXPECT_FALSE(b->Arrow());
  EXPECT_FALSE(b->DuoStyle());
  EXPECT_FALSE(b->Glossy());
  EXPECT_FALSE(b->SingleBorder());
  EXPECT_FALSE(b->AltFocus());
  EXPECT_FALSE(b->AltRender());
  EXPECT_TRUE(Access::RendersWith(*b, &TluGlassButton::RenderAlpha));
  EXPECT_EQ(b->ShadowStyle(), TShadowStyle::ssNone);
  EXPECT_EQ(b->GlyphPos(), TGlyphPos::gpLeft);
  EXPECT_EQ(b->TextAlign(), TTextAlign::taCenter);
  EXPECT_EQ(b->GlossyLevel(), 37);
  EXPECT_EQ(Access::Gloss(*b), 0) << "the constructor stores the level without deriving the gloss";
  EXPECT_EQ(b->ImageIndex(), 0);
  EXPECT_EQ(b->Images(), nullptr);
  EXPECT_EQ(b->ImageOffset(), 4);
  EXPECT_EQ(b->ImageSpacing(), 4);
  EXPECT_EQ(b->LightHeight(), 25);
  EXPECT_EQ(b->PopupOffset(), 0);
  EXPECT_EQ(b->DropDownAlignment(), host::TPopupAlignment::paLeft);
  EXPECT_EQ(b->DropDownMenu(), nullptr);
  EXPECT_TRUE(b->ParentFont());
  EXPECT_TRUE(b->Enabled());
  EXPECT_EQ(Access::BlurLevel(*b), 1);
  // The rectangle has no width, as its left and right are both 0. It is the value held before any
  // text has been laid out for a render.
  EXPECT_EQ(Access::TextRect(*b), (gfx::TRect{0, 0, 0, 25}));
  EXPECT_EQ(Access::BtnIdx(*b), -1);
  EXPECT_FALSE(Access::ButtonDown(*b));
  EXPECT_FALSE(Access::Popup(*b));
  EXPECT_FALSE(Access::MClick(*b));
  EXPECT_FALSE(Access::InBtn(*b));
  EXPECT_FALSE(Access::InCreate(*b));
  EXPECT_EQ(Access::ClickStyle(*b), TClickStyle::csLeft);
  EXPECT_TRUE(Access::HasBitmap(*b));
  EXPECT_TRUE(Access::HasChangeLink(*b));
  for (auto flag : {host::TControlStyleFlag::csCaptureMouse, host::TControlStyleFlag::csClickEvents,
                    host::TControlStyleFlag::csSetCaption, host::TControlStyleFlag::csDoubleClicks})
    EXPECT_TRUE(b->ControlStyle().Contains(flag));
  b->SetName("luGlassButton9");
  EXPECT_EQ(b->Caption(), "luGlassButton9") << "the name is the initial caption";
}

// The gloss is 0 at level 0 and 196 at level 100, but it is not simply 1.96 times the level with
// one rounding: level 25 would give 49 and must give 48, while level 60 would give 117.6 and must
// give 118. The rows therefore pin the exact rounding, and a simplified formula would fail here.
TEST_F(GlassButtonStateTest, GlossyLevelClampsAndDerivesTheGlossStrength) {
  struct Case {
    int Level, Stored, Gloss;
  };
  // Level 100 is the last one stored as given. 101 lies just past the limit and 255 is the largest
  // value the parameter type can carry; both end as 100 with gloss 196.
  const Case cases[] = {{0, 0, 0},      {20, 20, 39},   {25, 25, 48},   {37, 37, 72},
                        {50, 50, 98},   {60, 60, 118},  {75, 75, 147},  {100, 100, 196},
                        {101, 100, 196}, {150, 100, 196}, {255, 100, 196}};
  auto* b = AddButton();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Level);
    // The setter takes a byte, so a row above 255 would wrap before the clamp saw it: 256 would
    // arrive as 0.
    b->SetGlossyLevel(static_cast<std::uint8_t>(c.Level));
    EXPECT_EQ(b->GlossyLevel(), c.Stored);
    EXPECT_EQ(Access::Gloss(*b), c.Gloss);
  }
}

// Color and ColorFrame give back the resolved RGB value, while the other four give back the system
// colour constant they were handed. A caller that reads one of those four for drawing has to
// resolve it first.
TEST_F(GlassButtonStateTest, FaceAndFrameColoursResolveTheOthersKeepSystemColours) {
  const gfx::TColor face = gfx::clBtnFace;
  const gfx::TColor resolved = host::ColorToRGB(face);
  // Without a difference between the constant and its resolved value, the two groups of checks
  // below could not be told apart.
  ASSERT_NE(resolved, face);
  auto* b = AddButton();
  b->SetColor(face);
  b->SetColorFrame(face);
  b->SetColorDown(face);
  b->SetColorFocused(face);
  b->SetColorDisabled(face);
  b->SetColorShadow(face);
  EXPECT_EQ(b->Color(), resolved);
  EXPECT_EQ(b->ColorFrame(), resolved);
  EXPECT_EQ(b->ColorDown(), 0xFF00000Fu);
  EXPECT_EQ(b->ColorFocused(), 0xFF00000Fu);
  EXPECT_EQ(b->ColorDisabled(), 0xFF00000Fu);
  EXPECT_EQ(b->ColorShadow(), 0xFF00000Fu);
  // The pixel type lists blue first, hence the order of the three getters.
  EXPECT_EQ(Access::GlowColor(*b), (gfx::TRGB24{gfx::GetBValue(resolved), gfx::GetGValue(resolved),
                                                gfx::GetRValue(resolved)}))
      << "the glow uses the resolved shadow colour";
}

TEST_F(GlassButtonStateTest, ShadowColourSplitsIntoGlowBytes) {
  auto* b = AddButton();
  // The three bytes differ, so a swapped channel shows: 0x40 is blue, 0x00 green and 0x80 red.
  b->SetColorShadow(0x00400080);
  EXPECT_EQ(b->ColorShadow(), 0x00400080u);
  const gfx::TRGB24 glow = Access::GlowColor(*b);
  EXPECT_EQ(glow.B, 0x40);
  EXPECT_EQ(glow.G, 0x00);
  EXPECT_EQ(glow.R, 0x80);
}

TEST_F(GlassButtonStateTest, LightHeightIsNeverNegative) {
  auto* b = AddButton();
  // -5 is raised to 0, 0 is the boundary itself, and 7 passes through unchanged.
  for (const auto& [value, stored] : {std::pair{-5, 0}, std::pair{0, 0}, std::pair{7, 7}}) {
    b->SetLightHeight(value);
    EXPECT_EQ(b->LightHeight(), stored) << value;
  }
}

// The renderer is a bound method chosen when the property is written. Switching back is tested as
// well, because the second write must rebind it and not just clear a flag.
TEST_F(GlassButtonStateTest, AltRenderChoosesTheFillRenderer) {
  auto* b = AddButton();
  b->SetAltRender(true);
  EXPECT_TRUE(Access::RendersWith(*b, &TluGlassButton::RenderAltAlpha));
  b->SetAltRender(false);
  EXPECT_TRUE(Access::RendersWith(*b, &TluGlassButton::RenderAlpha));
}

// Which writes request a repaint: as a rule every write, even of the value already held;
// the menu settings take effect at the next menu only.
TEST_F(GlassButtonStateTest, PropertyWritesRequestARepaintOrNone) {
  struct Case {
    const char* Name;
    // A plain function pointer is enough because the lambdas capture nothing. The menu is handed
    // in for the one row that needs it.
    void (*Write)(TluGlassButton&, host::TPopupMenu&);
    bool Repaints;
  };
  // A new property belongs in this table with its expected answer. Note the pair that differs by
  // circumstance: writing the colour already held repaints, while writing a new ImageIndex without
  // an image list does not.
  const Case cases[] = {
      {"AltFocus", [](TluGlassButton& b, host::TPopupMenu&) { b.SetAltFocus(true); }, true},
      {"AltRender", [](TluGlassButton& b, host::TPopupMenu&) { b.SetAltRender(true); }, true},
      {"Arrow", [](TluGlassButton& b, host::TPopupMenu&) { b.SetArrow(true); }, true},
      {"Color, same value", [](TluGlassButton& b, host::TPopupMenu&) { b.SetColor(b.Color()); }, true},
      {"ColorDown", [](TluGlassButton& b, host::TPopupMenu&) { b.SetColorDown(0x123456); }, true},
      {"ColorFocused", [](TluGlassButton& b, host::TPopupMenu&) { b.SetColorFocused(0x123456); }, true},
      {"ColorFrame", [](TluGlassButton& b, host::TPopupMenu&) { b.SetColorFrame(0x123456); }, true},
      {"ColorShadow", [](TluGlassButton& b, host::TPopupMenu&) { b.SetColorShadow(0x123456); }, true},
      {"ColorDisabled", [](TluGlassButton& b, host::TPopupMenu&) { b.SetColorDisabled(0x123456); }, true},
      {"Down", [](TluGlassButton& b, host::TPopupMenu&) { b.SetDown(true); }, true},
      {"DuoStyle", [](TluGlassButton& b, host::TPopupMenu&) { b.SetDuoStyle(true); }, true},
      {"Enabled, same value", [](TluGlassButton& b, host::TPopupMenu&) { b.SetEnabled(true); }, true},
      {"Flat", [](TluGlassButton& b, host::TPopupMenu&) { b.SetFlat(false); }, true},
      {"FlatDown", [](TluGlassButton& b, host::TPopupMenu&) { b.SetFlatDown(true); }, true},
      {"Glossy", [](TluGlassButton& b, host::TPopupMenu&) { b.SetGlossy(true); }, true},
      {"GlossyLevel", [](TluGlassButton& b, host::TPopupMenu&) { b.SetGlossyLevel(50); }, true},
      {"GlyphPos", [](TluGlassButton& b, host::TPopupMenu&) { b.SetGlyphPos(TGlyphPos::gpTop); }, true},
      {"ImageOffset", [](TluGlassButton& b, host::TPopupMenu&) { b.SetImageOffset(7); }, true},
      {"ImageSpacing", [](TluGlassButton& b, host::TPopupMenu&) { b.SetImageSpacing(7); }, true},
      {"ShadowStyle", [](TluGlassButton& b, host::TPopupMenu&) { b.SetShadowStyle(TShadowStyle::ssGlow); }, true},
      {"TextAlign", [](TluGlassButton& b, host::TPopupMenu&) { b.SetTextAlign(TTextAlign::taLeft); }, true},
      {"SingleBorder", [](TluGlassButton& b, host::TPopupMenu&) { b.SetSingleBorder(true); }, true},
      {"Caption", [](TluGlassButton& b, host::TPopupMenu&) { b.SetCaption("Other"); }, true},
      {"Font", [](TluGlassButton& b, host::TPopupMenu&) { b.Font().SetHeight(-20); }, true},
      {"Images, none again", [](TluGlassButton& b, host::TPopupMenu&) { b.SetImages(nullptr); }, true},
      {"size", [](TluGlassButton& b, host::TPopupMenu&) { b.SetWidth(90); }, true},
      {"ImageIndex without images", [](TluGlassButton& b, host::TPopupMenu&) { b.SetImageIndex(3); }, false},
      {"LightHeight", [](TluGlassButton& b, host::TPopupMenu&) { b.SetLightHeight(9); }, true},
      {"DropDownAlignment",
       [](TluGlassButton& b, host::TPopupMenu&) { b.SetDropDownAlignment(host::TPopupAlignment::paRight); }, false},
      {"DropDownMenu", [](TluGlassButton& b, host::TPopupMenu& m) { b.SetDropDownMenu(&m); }, false},
      {"PopupOffset", [](TluGlassButton& b, host::TPopupMenu&) { b.SetPopupOffset(5); }, false},
  };
  auto* menu = host::TComponent::Create<host::TPopupMenu>(Form);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each row gets a fresh button and frees it at the end, so neither a value nor a pending
    // repaint carries over from one row to the next.
    auto* b = AddButton();
    ShowPainted();
    // If a request were already pending, a row expecting a repaint would pass whatever its write
    // did.
    ASSERT_FALSE(RepaintRequested(*b));
    c.Write(*b, *menu);
    EXPECT_EQ(RepaintRequested(*b), c.Repaints);
    host::TComponent::Free(b);
  }
}

// The index is stored in either case; what varies is the repaint. The test goes through no list
// with a new index, a list with the same index, and a list with a new index.
TEST_F(GlassButtonStateTest, ImageIndexRepaintsOnlyWithAnImageListAndOnlyWhenItChanges) {
  auto* b = AddButton();
  ShowPainted();
  b->SetImageIndex(3);
  EXPECT_EQ(b->ImageIndex(), 3);
  EXPECT_FALSE(RepaintRequested(*b));

  b->SetImages(AddImageList());
  // Attaching the list requests a repaint of its own, which has to be painted before the index
  // writes can be judged.
  App.ProcessMessages();
  b->SetImageIndex(3);
  EXPECT_FALSE(RepaintRequested(*b)) << "the same index again does nothing";
  b->SetImageIndex(1);
  EXPECT_EQ(b->ImageIndex(), 1);
  EXPECT_TRUE(RepaintRequested(*b));
}

// The button listens to one list at a time, so assigning a new list must end the link to the old
// one as well as start the new link.
TEST_F(GlassButtonStateTest, OnlyChangesOfTheButtonsOwnImageListRepaintIt) {
  auto* b = AddButton();
  auto* own = AddImageList();
  auto* other = AddImageList();
  b->SetImages(own);
  ShowPainted();

  // The foreign list is changed first. In the opposite order the repaint requested by the button's
  // own list would still be pending and hide the answer.
  other->Clear();
  EXPECT_FALSE(RepaintRequested(*b));
  own->Clear();
  EXPECT_TRUE(RepaintRequested(*b));

  b->SetImages(other);
  // Paints what SetImages requested, or the check after the next Clear would see that request.
  App.ProcessMessages();
  own->Clear();
  EXPECT_FALSE(RepaintRequested(*b)) << "the old list no longer reaches the button";
  // This list was already emptied above, so the check also relies on Clear announcing a change
  // when there is nothing left to remove.
  other->Clear();
  EXPECT_TRUE(RepaintRequested(*b));
}

// The button holds plain pointers to components that can be destroyed before it. It must reset
// both when told of their end, since later painting and menu opening go through them.
TEST_F(GlassButtonStateTest, DestroyedImageListAndMenuAreForgotten) {
  auto* b = AddButton();
  auto* list = AddImageList();
  auto* menu = host::TComponent::Create<host::TPopupMenu>(Form);
  b->SetImages(list);
  b->SetDropDownMenu(menu);
  ShowPainted();
  host::TComponent::Free(list);
  host::TComponent::Free(menu);
  EXPECT_EQ(b->Images(), nullptr);
  EXPECT_EQ(b->DropDownMenu(), nullptr);
  // Rendering and opening the menu after that touch neither.
  b->Invalidate();
  b->ShowPopup();
  App.ProcessMessages();
  // With the menu forgotten, ShowPopup must come back without having opened one.
  EXPECT_TRUE(Display.Menus().empty());
}

// The button's watches go with it: the list and the menu it used tell only those still
// there, a second button and a change link of the test's own, of their changes and ends.
TEST_F(GlassButtonStateTest, ListAndMenuOutlivingTheButtonDoNotReachIt) {
  auto* b = AddButton();
  auto* keeper = AddButton();
  auto* list = AddImageList();
  auto* menu = host::TComponent::Create<host::TPopupMenu>(Form);
  // Both buttons share the list and the menu, so removing one button's watches can be checked
  // against the other's still working.
  for (TluGlassButton* button : {b, keeper}) {
    button->SetImages(list);
    button->SetDropDownMenu(menu);
  }
  // The lambda below captures this counter by reference, so it has to be declared before the link
  // and outlive it.
  int changes = 0;
  host::TChangeLink witness;
  witness.OnChange = [&changes](host::TObject*) { ++changes; };
  list->RegisterChanges(&witness);
  ShowPainted();

  host::TComponent::Free(b);
  list->Clear();
  // Exactly one call for one Clear: the destroyed button's departure must neither drop the
  // remaining links nor make them fire twice.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(RepaintRequested(*keeper));
  host::TComponent::Free(list);
  // A link learns of its list's end by having its sender reset, so it does not keep pointing at a
  // destroyed list.
  EXPECT_EQ(witness.Sender(), nullptr);
  EXPECT_EQ(keeper->Images(), nullptr);
  host::TComponent::Free(menu);
  EXPECT_EQ(keeper->DropDownMenu(), nullptr);
}

// Derives from TObject because the notify event is bound to an object and one of its methods. The
// sender is ignored; the tests care about the number of runs.
struct TExecutionCounter : host::TObject {
  int Count = 0;
  void Execute(host::TObject*) { ++Count; }
};

class GlassButtonActionTest : public GlassButtonStateTest {
 protected:
  // The form comes from the base fixture and so exists already. Caption and image index differ
  // from what the tests give their buttons, so a value read back shows where it came from.
  GlassButtonActionTest() {
    ActionList = host::TComponent::Create<host::TActionList>(Form);
    Action = host::TComponent::Create<host::TAction>(Form);
    Action->SetActionList(ActionList);
    Action->SetCaption("&Funnier");
    Action->SetImageIndex(2);
    Action->OnExecute = host::TNotifyEvent::Bind(&Executions, &TExecutionCounter::Execute);
  }

  host::TActionList* ActionList = nullptr;
  host::TAction* Action = nullptr;
  TExecutionCounter Executions;
};

// Outside loading the action wins even over a value set earlier: the button's 5 is replaced by the
// action's 2, and a later 4 on the action arrives as well.
TEST_F(GlassButtonActionTest, BindingTakesTheActionsImageIndexOverTheButtonsOwn) {
  auto* b = AddButton();
  b->SetImageIndex(5);
  b->SetAction(Action);
  EXPECT_EQ(b->ImageIndex(), 2);
  EXPECT_EQ(b->Caption(), "&Funnier") << "outside loading the action's caption is taken";
  Action->SetImageIndex(4);
  EXPECT_EQ(b->ImageIndex(), 4) << "the button follows later changes of the action";
}

TEST_F(GlassButtonActionTest, BindingWhileLoadingKeepsTheButtonsOwnValues) {
  auto* b = host::TComponent::Create<TProbedGlassButton>(Form);
  // Loading must begin before the property writes, so that they count as the button's own values
  // when the action is bound.
  b->SetLoadingState(true);
  b->SetName("luGlassButton2");
  b->SetParent(Form);
  b->SetCaption("&Funny");
  b->SetImageIndex(7);
  b->SetAction(Action);
  b->Loaded();
  EXPECT_EQ(b->Caption(), "&Funny");
  // No handler was assigned to the button, so the action's is taken even though the caption and
  // index are kept.
  EXPECT_TRUE(b->OnClick == Action->OnExecute);
  EXPECT_EQ(b->ImageIndex(), 7);
  EXPECT_TRUE(b->Enabled());
  EXPECT_TRUE(b->Visible());
  EXPECT_FALSE(b->ComponentState().Contains(host::TComponentStateFlag::csLoading));
}

// While loading, the action fills in what the button was given no value of its own for: an
// index left out or -1 (no image), Enabled and Visible left out; given, true stays true.
TEST_F(GlassButtonActionTest, BindingWhileLoadingFillsInWhatTheButtonWasNotGiven) {
  // A button starts out enabled and visible, so the action has to say false for the test to tell a
  // value taken over from one left alone.
  Action->SetEnabled(false);
  Action->SetVisible(false);
  struct TGiven {
    const char* Name;
    std::function<void(TluGlassButton&)> Give;
    int ImageIndex;
    bool Enabled, Visible;
  };
  // Index 0 is also the constructor's value, yet writing it counts as given and keeps the action's
  // 2 out. The button must therefore remember that a write took place; comparing with the default
  // would not do. The same goes for writing true to Enabled or Visible.
  const TGiven cases[] = {
      {"nothing", [](TluGlassButton&) {}, 2, false, false},
      {"ImageIndex -1", [](TluGlassButton& b) { b.SetImageIndex(-1); }, 2, false, false},
      {"ImageIndex 0", [](TluGlassButton& b) { b.SetImageIndex(0); }, 0, false, false},
      {"Enabled true", [](TluGlassButton& b) { b.SetEnabled(true); }, 2, true, false},
      {"Visible true", [](TluGlassButton& b) { b.SetVisible(true); }, 2, false, true},
  };
  for (const TGiven& given : cases) {
    auto* b = host::TComponent::Create<TProbedGlassButton>(Form);
    b->SetLoadingState(true);
    b->SetParent(Form);
    // The given value must be written before the action is bound, because binding decides what to
    // fill in.
    given.Give(*b);
    b->SetAction(Action);
    b->Loaded();
    b->SetLoadingState(false);
    EXPECT_EQ(b->ImageIndex(), given.ImageIndex) << given.Name;
    EXPECT_EQ(b->Enabled(), given.Enabled) << given.Name;
    EXPECT_EQ(b->Visible(), given.Visible) << given.Name;
    // The protection of given values ends with loading: even the row that kept its own 0 now
    // follows the action to 3.
    Action->SetImageIndex(3);
    EXPECT_EQ(b->ImageIndex(), 3) << given.Name << ": a change of the action after loading is taken";
    // The action is shared by the rows, so its index goes back to 2 for the next one.
    Action->SetImageIndex(2);
    host::TComponent::Free(b);
  }
}

// The origin and the click mark are recorded in any case, but the action runs only if the pointer
// has been over the button. Code that calls DoClick directly cannot count on the action being
// executed.
TEST_F(GlassButtonActionTest, DoClickRecordsTheOriginAndRunsTheActionOnlyOverTheButton) {
  auto* b = AddButton();
  b->SetAction(Action);
  ShowPainted();
  // The constructor's origin is csLeft, so csMiddle here and csRight below are each a visible
  // change.
  b->DoClick(nullptr, TClickStyle::csMiddle);
  EXPECT_EQ(Access::ClickStyle(*b), TClickStyle::csMiddle);
  EXPECT_TRUE(Access::MClick(*b));
  EXPECT_EQ(Executions.Count, 0) << "the pointer has not been over the button";
  Display.MovePointer(Form->Handle(), 20, 20);
  b->DoClick(nullptr, TClickStyle::csRight);
  EXPECT_EQ(Access::ClickStyle(*b), TClickStyle::csRight);
  EXPECT_EQ(Executions.Count, 1);
}

TEST_F(GlassButtonStateTest, MessageAnswers) {
  auto* b = AddButton();
  ShowPainted();
  // This answer tells the dialog handling to leave the arrow keys to the button instead of moving
  // the focus with them.
  EXPECT_EQ(b->Perform(host::WM_GETDLGCODE), host::DLGC_WANTARROWS);
  EXPECT_EQ(b->Perform(host::CM_CONTROLQUERY), 1);
  host::TBitmap target(4, 4);
  // A nonzero answer tells Windows that the background is dealt with, so no default fill takes
  // place before the button paints.
  EXPECT_EQ(b->Perform(host::WM_ERASEBKGND, reinterpret_cast<host::WPARAM>(target.Handle())), 1);
  EXPECT_EQ(target.ScanLine(0)[0], (gfx::TRGB24{255, 255, 255})) << "nothing is erased";
}

}  // namespace
}  // namespace lu::testing

namespace lu::testing {
namespace {

// Uses the plain button class, as counting paint cycles is not needed here.
class GlassButtonResizeTest : public ::testing::Test, public host::testing::TFrameworkFixture {};

TEST_F(GlassButtonResizeTest, OnResizeRunsWhenTheSizeChangesNotOnMoves) {
  struct TCounter : host::TObject {
    int Calls = 0;
    void Count(host::TObject*) { ++Calls; }
  } counter;
  auto* button = host::TComponent::Create<TluGlassButton>(Form);
  button->SetParent(Form);
  // The handler is bound before the form is shown, so the first check also covers showing: neither
  // that nor the move may count as a resize.
  button->OnResize = host::TNotifyEvent::Bind(&counter, &TCounter::Count);
  ShowAndActivate();
  // Passing back the current width and height makes this a pure move.
  button->SetBounds(30, 30, button->Width(), button->Height());
  EXPECT_EQ(counter.Calls, 0);
  EXPECT_TRUE(App.HasUpdateRegion(button->Handle()));
  // Width and height change together at the same position, and that must arrive as one call, not
  // two.
  button->SetBounds(30, 30, 90, 40);
  EXPECT_EQ(counter.Calls, 1);
}

}  // namespace
}  // namespace lu::testing
