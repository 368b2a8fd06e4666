// A glass button's handlers freeing the button, the vista panel it sits on or their form,
// through every path of its own input machine (the press taking the focus, the click after the
// release, Enter, its accelerator, the drop-down menu): the button finishes the input, none of
// the freed components' handlers runs again, and they are destroyed once the input is done.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDisplay.h"
#include "controls/glassbutton/luGlassButton.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"
#include "host/window/Menus.h"
#include "tests/host/FreeFromHandlers.h"

namespace lu::testing {
namespace {

using host::testing::Freeing;
using host::testing::TFree;
using host::testing::TVictim;
using Log = std::vector<std::string>;

// A component that notes its end in the log.
template <class Base>
class TLogged : public Base {
 public:
  // Hands the owner to Base, which runs first; the log is held by reference only, so it has to
  // outlive the component.
  TLogged(host::TComponent* owner, Log& log) : Base(owner), Log_(log) {}
  // A derived destructor's body runs before Base's, so Name() can still be read here. The line
  // thus marks the start of the component's end, after the last handler it could have run.
  ~TLogged() override { Log_.push_back(this->Name() + " destroyed"); }

 private:
  Log& Log_;
};

// A form with a vista panel holding a one-part glass button ("&Go", with a drop-down menu)
// and a second button beside the panel that holds the focus; shown and active.
struct TScene {
  // Declared first and so destroyed last: a component that lives as long as App can still write
  // its "destroyed" line while the scene goes away.
  Log Events;
  host::THeadlessDisplay Display;
  host::TApplication App{Display};
  // These initialisers run in declaration order, so Events and App exist before the form, and the
  // form before the components that name it as owner. The pointers are raw: after a victim is
  // destroyed, those to it and to what went with it dangle.
  TLogged<host::TForm>* Form = App.CreateForm<TLogged<host::TForm>>(Events);
  TLogged<TluVistaPanel>* Panel = host::TComponent::Create<TLogged<TluVistaPanel>>(Form, Events);
  // Owned by the form although its parent becomes the panel. Freeing the panel is expected to take
  // the button along through the parent link, not through ownership.
  TLogged<TluGlassButton>* Button = host::TComponent::Create<TLogged<TluGlassButton>>(Form, Events);
  TLogged<TluGlassButton>* Other = host::TComponent::Create<TLogged<TluGlassButton>>(Form, Events);
  host::TPopupMenu* Menu = host::TComponent::Create<host::TPopupMenu>(Form);
  host::TMenuItem* Item = host::TComponent::Create<host::TMenuItem>(Form);
  // Kept as a plain value, since input is sent through the window handle; it is 0 until the
  // constructor has shown the form.
  host::HWND FormWindow = 0;

  // Panel at (10, 10), button at (20, 20) in it, plus half of 60 x 30: 10 + 20 + 30 = 60 and 10 +
  // 20 + 15 = 45. Moving either control means changing this too.
  static constexpr gfx::TPoint ButtonCenter{60, 45};  // form coordinates
  // Bare form: the panel ends at (190, 130) and the other button at (260, 40).
  static constexpr gfx::TPoint FormSpot{280, 150};

  TScene() {
    Form->SetName("Form");
    Form->SetBounds(10, 20, 300, 170);
    Panel->SetName("Panel");
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 180, 120);
    Button->SetName("Button");
    Button->SetParent(Panel);
    Button->SetBounds(20, 20, 60, 30);
    Button->SetTabStop(true);
    Button->SetCaption("&Go");
    Button->SetHint("Tip|Long tip");
    Button->SetShowHint(true);
    Other->SetName("Other");
    Other->SetParent(Form);
    Other->SetBounds(200, 10, 60, 30);
    Other->SetTabStop(true);
    Item->SetCaption("Item");
    Menu->Add(Item);
    for (TluGlassButton* button : {static_cast<TluGlassButton*>(Button), static_cast<TluGlassButton*>(Other)}) {
      const std::string name = button->Name();
      // The name is copied, so a noting handler never reads the button it reports on. The generic
      // parameter list lets one lambda fit handlers of different signatures.
      const auto note = [this, name](const char* what) {
        return [this, name, what](auto&&...) { Events.push_back(name + " " + what); };
      };
      button->OnClick = note("click");
      button->OnMouseDown = note("down");
      button->OnMouseUp = note("up");
      button->OnMouseEnter = note("enter");
      button->OnMouseLeave = note("leave");
      button->OnEnter = note("focus enter");
      button->OnExit = note("focus exit");
      button->OnKeyDown = note("keydown");
      button->OnKeyUp = note("keyup");
      button->OnBeforePopup = note("beforepopup");
      button->OnPopup = note("popup");
    }
    Form->Show();
    App.ProcessMessages();
    FormWindow = Form->Handle();
    Display.Activate(FormWindow);
    // The focus starts on the other button, so that a press on the button has to move it and
    // thereby run OnEnter.
    Other->SetFocus();
    // The pointer starts off both buttons; otherwise a later move onto the button would be no
    // entry and OnMouseEnter would not run.
    Display.MovePointer(FormWindow, FormSpot.X, FormSpot.Y);
  }
  void Click() { Display.Click(FormWindow, ButtonCenter.X, ButtonCenter.Y); }
  void WithMenu() { Button->SetDropDownMenu(Menu); }
};

// One way to reach a handler. Arrange runs first, with the noting handlers still in place; Install
// then replaces one handler with the freeing one; Trigger sends the input that runs it. The
// members are plain function pointers, so the lambdas in the table can't capture anything.
struct THandlerKind {
  const char* Name;
  void (*Arrange)(TScene&);
  void (*Install)(TScene&, TFree);
  void (*Trigger)(TScene&);
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
// bytes.
void PrintTo(const THandlerKind& kind, std::ostream* out) { *out << kind.Name; }

void Nothing(TScene&) {}
// Moves the focus from the other button, so that Tab has a focus to take away and Enter reaches
// this button.
void FocusButton(TScene& s) { s.Button->SetFocus(); }

// A handler may appear in several rows when different input leads to it: OnClick is reached by the
// mouse, by Enter and by Alt+G, the accelerator of "&Go". Each name becomes part of a test name
// and so has to be unique.
const THandlerKind HandlerKinds[] = {
    {"OnClick", Nothing, [](TScene& s, TFree f) { s.Button->OnClick = Freeing(f); }, [](TScene& s) { s.Click(); }},
    // The press takes the focus first: OnEnter runs inside the button's MouseDown.
    {"OnEnterFromAPress", Nothing, [](TScene& s, TFree f) { s.Button->OnEnter = Freeing(f); },
     [](TScene& s) { s.Click(); }},
    {"OnExit", FocusButton, [](TScene& s, TFree f) { s.Button->OnExit = Freeing(f); },
     [](TScene& s) { s.Display.Key(s.FormWindow, host::VK_TAB); }},
    {"OnMouseDown", Nothing, [](TScene& s, TFree f) { s.Button->OnMouseDown = Freeing(f); },
     [](TScene& s) { s.Click(); }},
    {"OnMouseUp", Nothing, [](TScene& s, TFree f) { s.Button->OnMouseUp = Freeing(f); },
     [](TScene& s) { s.Click(); }},
    {"OnDblClick", Nothing, [](TScene& s, TFree f) { s.Button->OnDblClick = Freeing(f); },
     [](TScene& s) { s.Display.DoubleClick(s.FormWindow, TScene::ButtonCenter.X, TScene::ButtonCenter.Y); }},
    {"OnMouseEnter", Nothing, [](TScene& s, TFree f) { s.Button->OnMouseEnter = Freeing(f); },
     [](TScene& s) { s.Display.MovePointer(s.FormWindow, TScene::ButtonCenter.X, TScene::ButtonCenter.Y); }},
    {"OnMouseLeave",
     [](TScene& s) { s.Display.MovePointer(s.FormWindow, TScene::ButtonCenter.X, TScene::ButtonCenter.Y); },
     [](TScene& s, TFree f) { s.Button->OnMouseLeave = Freeing(f); },
     [](TScene& s) { s.Display.MovePointer(s.FormWindow, TScene::FormSpot.X, TScene::FormSpot.Y); }},
    {"OnKeyDownOfEnter", FocusButton, [](TScene& s, TFree f) { s.Button->OnKeyDown = Freeing(f); },
     [](TScene& s) { s.Display.Key(s.FormWindow, host::VK_RETURN); }},
    // The release of Enter runs OnKeyUp, then clicks.
    {"OnKeyUpOfEnter", FocusButton, [](TScene& s, TFree f) { s.Button->OnKeyUp = Freeing(f); },
     [](TScene& s) { s.Display.Key(s.FormWindow, host::VK_RETURN); }},
    {"OnClickOfEnter", FocusButton, [](TScene& s, TFree f) { s.Button->OnClick = Freeing(f); },
     [](TScene& s) { s.Display.Key(s.FormWindow, host::VK_RETURN); }},
    {"OnClickOfItsAccelerator", Nothing, [](TScene& s, TFree f) { s.Button->OnClick = Freeing(f); },
     [](TScene& s) { s.Display.Key(s.FormWindow, 'G', host::TShiftState{host::TShiftFlag::ssAlt}); }},
    {"OnBeforePopup", [](TScene& s) { s.WithMenu(); }, [](TScene& s, TFree f) { s.Button->OnBeforePopup = Freeing(f); },
     [](TScene& s) { s.Click(); }},
    {"OnPopup", [](TScene& s) { s.WithMenu(); }, [](TScene& s, TFree f) { s.Button->OnPopup = Freeing(f); },
     [](TScene& s) { s.Click(); }},
    {"MenuOnPopup", [](TScene& s) { s.WithMenu(); }, [](TScene& s, TFree f) { s.Menu->OnPopup = Freeing(f); },
     [](TScene& s) { s.Click(); }},
    {"MenuItemOnClick", [](TScene& s) { s.WithMenu(); }, [](TScene& s, TFree f) { s.Item->OnClick = Freeing(f); },
     [](TScene& s) {
       // Set before the click, because the click itself opens the menu. The menu holds a single
       // item, so 0 picks it.
       s.Display.AnswerNextMenu(0);
       s.Click();
     }},
    {"OnResize", Nothing, [](TScene& s, TFree f) { s.Button->OnResize = Freeing(f); },
     [](TScene& s) { s.Display.ChangePixelsPerInch(s.FormWindow, 144); }},
    {"ApplicationOnHint", Nothing, [](TScene& s, TFree f) { s.App.OnHint = Freeing(f); },
     [](TScene& s) {
       s.Display.MovePointer(s.FormWindow, TScene::ButtonCenter.X, TScene::ButtonCenter.Y);
       // Goes 10 beyond the hint pause, so that a hint shown only after the pause still falls
       // within the trigger.
       s.Display.Wait(s.App.HintPause() + 10);
     }},
};

class GlassButtonFreeTest : public ::testing::TestWithParam<std::tuple<THandlerKind, TVictim>> {};

// Frees the victim from inside the handler, checks at once that the button is out of the
// application's reach, then lets the input and later timers finish and reads the log for what was
// destroyed and what still ran.
TEST_P(GlassButtonFreeTest, FinishesTheInputAndDestroysItAfter) {
  const auto& [kind, victim] = GetParam();
  TScene s;
  kind.Arrange(s);
  host::TComponent* target = victim == TVictim::Button ? static_cast<host::TComponent*>(s.Button)
                             : victim == TVictim::Panel ? static_cast<host::TComponent*>(s.Panel)
                                                        : static_cast<host::TComponent*>(s.Form);
  // The names expected to be destroyed: the panel takes the button with it, the form all four. The
  // menu and its item are not logged and so are not listed.
  std::vector<std::string> gone = {"Button"};
  if (victim != TVictim::Button) gone.push_back("Panel");
  if (victim == TVictim::Form) gone.insert(gone.end(), {"Form", "Other"});
  // Read now, because the checks after the free must not go through the button.
  const host::HWND buttonWindow = s.Button->Handle();
  int frees = 0;
  kind.Install(s, [&] {
    // Counts every run but frees only once: a second run skips the free, yet leaves frees at 2 and
    // fails the assertion below.
    if (frees++ > 0) return;
    // Splits the log into what ran before the free and what came after it.
    s.Events.push_back("free");
    host::TComponent::Free(target);
    EXPECT_EQ(s.App.FindControl(buttonWindow), nullptr);
    EXPECT_NE(s.App.Focus(), buttonWindow);
    EXPECT_NE(s.App.Capture(), buttonWindow);
    // The null test comes first, as there may be no hint control at all.
    EXPECT_EQ(s.App.HintControl() != nullptr && s.App.HintControl()->Name() == "Button", false);
  });
  // Drops what showing the form and Arrange logged, so that only the triggered input counts.
  s.Events.clear();
  kind.Trigger(s);
  // Ten pauses give a pending hint or other late timer the time to run into the freed button.
  s.Display.Wait(10 * s.App.HintPause());
  s.App.ProcessMessages();

  ASSERT_EQ(frees, 1) << "the handler did not run";
  host::testing::ExpectDestroyedAndSilentAfterTheFree(s.Events, gone);
  // Whatever is left still takes input.
  if (victim != TVictim::Form) {
    s.Events.clear();
    // Asked for anew instead of reusing (200, 10), since the OnResize row changes the form's
    // pixels per inch and may have moved the button.
    const gfx::TPoint other = s.App.ClientOffsetInForm(s.Other);
    s.Display.Click(s.FormWindow, other.X + 5, other.Y + 5);
    EXPECT_EQ(std::count(s.Events.begin(), s.Events.end(), "Other click"), 1);
  }
}

// 18 handler rows times 3 victims give 54 tests.
INSTANTIATE_TEST_SUITE_P(EveryHandler, GlassButtonFreeTest,
                         ::testing::Combine(::testing::ValuesIn(HandlerKinds),
                                            ::testing::Values(TVictim::Button, TVictim::Panel, TVictim::Form)),
                         host::testing::FreeCaseName<THandlerKind>);

}  // namespace
}  // namespace lu::testing
