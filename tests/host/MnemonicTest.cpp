// Mnemonics: the accelerator a caption marks, which keys reach it (Alt+letter, the letter
// alone when the focused control takes no characters), which controls may take it, and
// whether underlines show while Alt is up.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FrameworkFixture.h"
#include "host/window/Accelerators.h"

namespace host::testing {
namespace {

// A doubled ampersand is a literal one and marks nothing, so "&&&x" reads as "&" followed by a
// marked x and gives 'X'. The first of two marks wins, letters come back in upper case whatever
// the caption holds, and an ampersand followed by a space, by a letter outside ASCII or by nothing
// gives no key.
TEST(AcceleratorKey, TheFirstMarkedLetterOrDigit) {
  struct Case {
    const char* Caption;
    std::optional<std::uint16_t> Key;
  };
  const Case cases[] = {
      {"&Funny", 'F'},      {"fun&ny", 'N'},        {"&&Funny", std::nullopt}, {"Fish && &Chips", 'C'},
      {"&1st", '1'},        {"&a&b", 'A'},          {"Funny&", std::nullopt},  {"", std::nullopt},
      {"&&", std::nullopt}, {"&&&x", 'X'},          {"& x", std::nullopt},     {"&\xC3\xA9t\xC3\xA9", std::nullopt},
      {"Plain", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(AcceleratorKey(c.Caption), c.Key) << c.Caption;
  EXPECT_TRUE(IsAccel('F', "&Funny"));
  EXPECT_FALSE(IsAccel('U', "&Funny"));
}

// Clicks when its caption marks the key, as the framework's controls with captions do.
class TMnemonicControl : public TProbeControl {
 public:
  TMnemonicControl(TComponent* owner, std::string_view caption, LRESULT dialogCode = 0)
      : TProbeControl(owner), DialogCode(dialogCode) {
    SetCaption(caption);
  }
  LRESULT DialogCode;
  // Answers the two messages the mnemonic search depends on and leaves the rest to the base class.
  // WM_GETDLGCODE returns the code given at construction, so a test decides whether the focused
  // control wants characters. For CM_DIALOGCHAR a nonzero result reports the key as taken; without
  // a match the message goes on to the base class.
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_GETDLGCODE) {
      m.Result = DialogCode;
      return;
    }
    if (m.Msg == CM_DIALOGCHAR && IsAccel(static_cast<std::uint16_t>(m.WParam), Caption())) {
      Click();
      m.Result = 1;
      return;
    }
    TProbeControl::WndProc(m);
  }
};

class Mnemonics : public ::testing::Test, public TFrameworkFixture {
 protected:
  TMnemonicControl* Add(std::string_view caption, LRESULT dialogCode = 0) {
    auto* c = TComponent::Create<TMnemonicControl>(Form, caption, dialogCode);
    c->SetParent(Form);
    c->SetBounds(0, 0, 10, 10);
    return c;
  }
  bool Clicked(TProbeControl* c) const {
    for (const std::string& entry : c->Log)
      if (entry == "click") return true;
    return false;
  }
};

// The F of "&&Fake" follows an escaped ampersand, so a search that took the second ampersand for a
// mark would click that control as well.
TEST_F(Mnemonics, AltLetterClicksTheMarkedControlAndNoOther) {
  auto* first = Add("&Open");
  auto* funny = Add("&Funny");
  auto* literal = Add("&&Fake");
  ShowAndActivate();
  Display.Key(Form->Handle(), 'F', {TShiftFlag::ssAlt});
  EXPECT_TRUE(Clicked(funny));
  EXPECT_FALSE(Clicked(first));
  EXPECT_FALSE(Clicked(literal));
}

TEST_F(Mnemonics, WhichKeysCount) {
  struct Case {
    const char* What;
    // What the focused control answers to WM_GETDLGCODE; 0 asks for no keys, which leaves a bare
    // letter free to act as a mnemonic.
    LRESULT FocusedDialogCode;
    std::uint16_t Key;
    TShiftState Shift;
    bool Clicks;
  };
  const Case cases[] = {
      {"letter alone, focus takes no characters", 0, 'F', {}, true},
      {"Shift+letter alone", 0, 'F', {TShiftFlag::ssShift}, true},
      {"letter alone, focus takes characters", DLGC_WANTCHARS, 'F', {}, false},
      {"letter alone, focus takes every key", DLGC_WANTALLKEYS, 'F', {}, false},
      {"Alt+letter, focus takes characters", DLGC_WANTCHARS, 'F', {TShiftFlag::ssAlt}, true},
      {"Ctrl+Alt+letter", 0, 'F', {TShiftFlag::ssCtrl, TShiftFlag::ssAlt}, false},
      {"Ctrl+letter", 0, 'F', {TShiftFlag::ssCtrl}, false},
      {"another letter", 0, 'G', {TShiftFlag::ssAlt}, false},
      {"no letter", 0, VK_F1, {TShiftFlag::ssAlt}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // A new fixture per row keeps a click or a focus change of one row out of the next; the
    // controls therefore go on fixture.Form, not on the inherited Form.
    TFrameworkFixture fixture;
    auto* focused = TComponent::Create<TMnemonicControl>(fixture.Form, "Text", c.FocusedDialogCode);
    focused->SetParent(fixture.Form);
    auto* target = TComponent::Create<TMnemonicControl>(fixture.Form, "&Funny");
    target->SetParent(fixture.Form);
    fixture.ShowAndActivate();
    // The dialog code counts only while this control has the focus, so the row would prove nothing
    // if the form had focused another one.
    ASSERT_TRUE(focused->Focused());
    fixture.Display.Key(fixture.Form->Handle(), c.Key, c.Shift);
    EXPECT_EQ(Clicked(target), c.Clicks);
  }
}

// Disabled or hidden controls (also inside a disabled or hidden parent) are passed over: the
// next control marking the same letter takes it.
TEST_F(Mnemonics, PassesOverDisabledAndHiddenControls) {
  auto* disabled = Add("&Funny");
  disabled->SetEnabled(false);
  auto* hidden = Add("&Funny");
  hidden->SetVisible(false);
  auto* panel = Add("Panel");
  panel->ControlStyle().Include(TControlStyleFlag::csAcceptsControls);
  panel->SetEnabled(false);
  // Enabled itself: only its disabled parent keeps it from taking the key.
  auto* inDisabledPanel = TComponent::Create<TMnemonicControl>(Form, "&Funny");
  inDisabledPanel->SetParent(panel);
  ShowAndActivate();
  Display.Key(Form->Handle(), 'F', {TShiftFlag::ssAlt});
  EXPECT_FALSE(Clicked(disabled) || Clicked(hidden) || Clicked(inDisabledPanel));

  // Created last and after the form is shown, it proves that the three earlier controls are
  // skipped rather than ending the search.
  auto* shown = Add("&Funny");
  Display.Key(Form->Handle(), 'F', {TShiftFlag::ssAlt});
  EXPECT_TRUE(Clicked(shown));
  EXPECT_FALSE(Clicked(disabled) || Clicked(hidden) || Clicked(inDisabledPanel));
}

// With two controls marking one letter, the search starts after the focused control.
TEST_F(Mnemonics, StartsAfterTheFocusedControl) {
  auto* a = Add("&Apple");
  auto* b = Add("&Apricot");
  ShowAndActivate();
  // The first control has the focus, so a search from the start of the form would pick "&Apple";
  // starting behind it reaches "&Apricot".
  ASSERT_TRUE(a->Focused());
  Display.Key(Form->Handle(), 'A', {TShiftFlag::ssAlt});
  EXPECT_TRUE(Clicked(b));
  EXPECT_FALSE(Clicked(a));
}

// A display that underlines accelerators only while Alt is held.
class TAltCueDisplay : public THeadlessDisplay {
 public:
  bool AcceleratorsOnlyWithAlt() const override { return true; }
};

TEST(AcceleratorCues, ShowWhileAltIsHeldAndRepaintWhatTheyMark) {
  TAltCueDisplay display;
  TApplication app(display);
  TForm* form = app.CreateForm<TForm>();
  form->SetBounds(0, 0, 100, 100);
  auto* marked = TComponent::Create<TMnemonicControl>(form, "&Funny");
  marked->SetParent(form);
  marked->SetBounds(0, 0, 40, 20);
  auto* plain = TComponent::Create<TMnemonicControl>(form, "Plain");
  plain->SetParent(form);
  plain->SetBounds(0, 40, 40, 20);
  form->Show();
  app.ProcessMessages();
  display.Activate(form->Handle());
  EXPECT_FALSE(marked->ShowsAccelerators());
  // Counted after the first painting and the activation, so the later values are totals over this
  // baseline: one repaint when Alt goes down and a second when it comes up. The plain caption has
  // nothing to underline and must not be painted for it.
  const int markedPaints = marked->Paints, plainPaints = plain->Paints;

  display.KeyDown(form->Handle(), VK_MENU, {TShiftFlag::ssAlt});
  EXPECT_TRUE(marked->ShowsAccelerators());
  EXPECT_EQ(marked->Paints, markedPaints + 1);
  EXPECT_EQ(plain->Paints, plainPaints);
  display.KeyUp(form->Handle(), VK_MENU);
  EXPECT_FALSE(marked->ShowsAccelerators());
  EXPECT_EQ(marked->Paints, markedPaints + 2);

  // Losing the keyboard with Alt down hides them again.
  display.KeyDown(form->Handle(), VK_MENU, {TShiftFlag::ssAlt});
  display.Deactivate(form->Handle());
  EXPECT_FALSE(marked->ShowsAccelerators());
}

// Alt is not pressed here, so the cue has to show without it.
TEST(AcceleratorCues, TheHeadlessDisplayAlwaysShowsThem) {
  TFrameworkFixture fixture;
  fixture.ShowAndActivate();
  auto* marked = TComponent::Create<TMnemonicControl>(fixture.Form, "&Funny");
  marked->SetParent(fixture.Form);
  EXPECT_TRUE(marked->ShowsAccelerators());
}

}  // namespace
}  // namespace host::testing
