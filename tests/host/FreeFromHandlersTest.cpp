// A handler that frees the control it runs for, that control's parent or its form: the
// framework finishes what it was doing, the program sees the freed components gone at once
// (no owner, parent, window, focus, capture, hover or hint holds them, none of their handlers
// runs again), and they are destroyed once the framework's work has unwound. Every handler
// kind the framework fires, each freeing each of the three; the sanitizer build and valgrind
// catch any read of freed memory on the way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDisplay.h"
#include "host/window/ActnList.h"
#include "host/window/Application.h"
#include "host/window/Controls.h"
#include "host/window/Forms.h"
#include "host/window/Menus.h"
#include "tests/host/FreeFromHandlers.h"

namespace host::testing {
namespace {

using Log = std::vector<std::string>;

// A windowed control that notes its end and runs hooks from its paint and from a change of
// the system colours (notifications without a published event).
class TLoggedControl : public TCustomControl {
 public:
  TLoggedControl(TComponent* owner, Log& log) : TCustomControl(owner), Log_(log) {}
  ~TLoggedControl() override { Log_.push_back(Name() + " destroyed"); }
  std::function<void()> PaintHook;
  std::function<void()> ColorsHook;

 protected:
  void Paint() override {
    if (PaintHook) PaintHook();
    Canvas().Brush().SetColor(gfx::clRed);
    Canvas().FillRect(ClientRect());
  }
  void WndProc(TMessage& message) override {
    if (message.Msg == CM_SYSCOLORCHANGE && ColorsHook) ColorsHook();
    TCustomControl::WndProc(message);
  }

 private:
  Log& Log_;
};

class TLoggedForm : public TForm {
 public:
  TLoggedForm(TComponent* owner, Log& log) : TForm(owner), Log_(log) {}
  ~TLoggedForm() override { Log_.push_back(Name() + " destroyed"); }

 private:
  Log& Log_;
};

// Every event of a control writes "<name> <event>".
void LogEvents(TWinControl& control, Log& log) {
  const std::string name = control.Name();
  const auto note = [&log, name](const char* what) { return [&log, name, what](auto&&...) { log.push_back(name + " " + what); }; };
  control.OnClick = note("click");
  control.OnDblClick = note("dblclick");
  control.OnMouseDown = note("down");
  control.OnMouseUp = note("up");
  control.OnMouseMove = note("move");
  control.OnMouseEnter = note("enter");
  control.OnMouseLeave = note("leave");
  control.OnResize = note("resize");
  control.OnEnter = note("focus enter");
  control.OnExit = note("focus exit");
  control.OnKeyDown = note("keydown");
  control.OnKeyUp = note("keyup");
}

// A form with a panel holding a button, a second focusable control beside the panel, an
// action with a shortcut and a popup menu, all owned by the form; shown, active, the button
// focused, the pointer resting on the form away from the controls.
struct TScene {
  Log Events;
  THeadlessDisplay Display;
  TApplication App{Display};
  TLoggedForm* Form = App.CreateForm<TLoggedForm>(Events);
  TLoggedControl* Panel = TComponent::Create<TLoggedControl>(Form, Events);
  TLoggedControl* Button = TComponent::Create<TLoggedControl>(Form, Events);
  TLoggedControl* Other = TComponent::Create<TLoggedControl>(Form, Events);
  TActionList* Actions = TComponent::Create<TActionList>(Form);
  TAction* Action = TComponent::Create<TAction>(Form);
  TPopupMenu* Menu = TComponent::Create<TPopupMenu>(Form);
  TMenuItem* Item = TComponent::Create<TMenuItem>(Form);
  HWND FormWindow = 0;

  static constexpr gfx::TPoint ButtonCenter{60, 45};  // form coordinates
  static constexpr gfx::TPoint PanelSpot{20, 110};
  static constexpr gfx::TPoint FormSpot{195, 145};

  TScene() {
    Form->SetName("Form");
    Form->SetBounds(10, 20, 200, 150);
    Panel->SetName("Panel");
    Panel->ControlStyle().Include(TControlStyleFlag::csAcceptsControls);
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 180, 120);
    Button->SetName("Button");
    Button->SetParent(Panel);
    Button->SetBounds(20, 20, 60, 30);
    Button->SetTabStop(true);
    Button->SetHint("Tip|Long tip");
    Button->SetShowHint(true);
    Other->SetName("Other");
    Other->SetParent(Form);
    Other->SetBounds(10, 132, 40, 15);
    Other->SetTabStop(true);
    Action->SetActionList(Actions);
    Action->SetShortCut(ShortCut('F', TShiftState{TShiftFlag::ssCtrl}));
    Item->SetCaption("Item");
    Menu->Add(Item);
    for (TWinControl* control : {static_cast<TWinControl*>(Form), static_cast<TWinControl*>(Panel),
                                 static_cast<TWinControl*>(Button), static_cast<TWinControl*>(Other)})
      LogEvents(*control, Events);
    Form->OnActivate = [this](TObject*) { Events.push_back("Form activate"); };
    Form->OnDeactivate = [this](TObject*) { Events.push_back("Form deactivate"); };
    Form->OnClose = [this](TObject*) { Events.push_back("Form close"); };
    Form->Show();
    App.ProcessMessages();
    FormWindow = Form->Handle();
    Display.Activate(FormWindow);
    MoveTo(FormSpot);
  }
  void MoveTo(gfx::TPoint p) { Display.MovePointer(FormWindow, p.X, p.Y); }
  void ClickAt(gfx::TPoint p) { Display.Click(FormWindow, p.X, p.Y); }
};

// Where a handler sits, what has to hold before it runs, and what makes the framework run it.
struct THandlerKind {
  const char* Name;
  void (*Arrange)(TScene&);
  void (*Install)(TScene&, TFree);
  void (*Trigger)(TScene&);
};

void Nothing(TScene&) {}

const THandlerKind HandlerKinds[] = {
    {"ButtonOnClick", Nothing, [](TScene& s, TFree f) { s.Button->OnClick = Freeing(f); },
     [](TScene& s) { s.ClickAt(TScene::ButtonCenter); }},
    {"ButtonOnMouseDown", Nothing, [](TScene& s, TFree f) { s.Button->OnMouseDown = Freeing(f); },
     [](TScene& s) { s.ClickAt(TScene::ButtonCenter); }},
    {"ButtonOnMouseUp", Nothing, [](TScene& s, TFree f) { s.Button->OnMouseUp = Freeing(f); },
     [](TScene& s) { s.ClickAt(TScene::ButtonCenter); }},
    {"ButtonOnDblClick", Nothing, [](TScene& s, TFree f) { s.Button->OnDblClick = Freeing(f); },
     [](TScene& s) { s.Display.DoubleClick(s.FormWindow, TScene::ButtonCenter.X, TScene::ButtonCenter.Y); }},
    {"ButtonOnMouseMove", Nothing, [](TScene& s, TFree f) { s.Button->OnMouseMove = Freeing(f); },
     [](TScene& s) { s.MoveTo(TScene::ButtonCenter); }},
    {"ButtonOnMouseEnter", Nothing, [](TScene& s, TFree f) { s.Button->OnMouseEnter = Freeing(f); },
     [](TScene& s) { s.MoveTo(TScene::ButtonCenter); }},
    {"ButtonOnMouseLeave", [](TScene& s) { s.MoveTo(TScene::ButtonCenter); },
     [](TScene& s, TFree f) { s.Button->OnMouseLeave = Freeing(f); },
     [](TScene& s) { s.MoveTo(TScene::PanelSpot); }},
    // A button held down holds the capture while its handler frees it.
    {"ButtonOnMouseMoveWhileHeld", [](TScene& s) { s.Display.Press(s.FormWindow, TMouseButton::mbLeft, TScene::ButtonCenter.X, TScene::ButtonCenter.Y); },
     [](TScene& s, TFree f) { s.Button->OnMouseMove = Freeing(f); },
     [](TScene& s) {
       s.MoveTo(TScene::PanelSpot);
       s.Display.Release(s.FormWindow, TMouseButton::mbLeft, TScene::PanelSpot.X, TScene::PanelSpot.Y);
     }},
    {"ButtonOnKeyDown", Nothing, [](TScene& s, TFree f) { s.Button->OnKeyDown = Freeing(f); },
     [](TScene& s) { s.Display.Key(s.FormWindow, 'A'); }},
    {"ButtonOnKeyUp", Nothing, [](TScene& s, TFree f) { s.Button->OnKeyUp = Freeing(f); },
     [](TScene& s) { s.Display.Key(s.FormWindow, 'A'); }},
    {"ButtonOnEnter", [](TScene& s) { s.Other->SetFocus(); },
     [](TScene& s, TFree f) { s.Button->OnEnter = Freeing(f); },
     [](TScene& s) { s.Display.Key(s.FormWindow, VK_TAB); }},
    {"ButtonOnExit", Nothing, [](TScene& s, TFree f) { s.Button->OnExit = Freeing(f); },
     [](TScene& s) { s.Display.Key(s.FormWindow, VK_TAB); }},
    // A program moving the focus itself, outside any message.
    {"ButtonOnEnterFromSetFocus", [](TScene& s) { s.Other->SetFocus(); },
     [](TScene& s, TFree f) { s.Button->OnEnter = Freeing(f); },
     [](TScene& s) { s.Button->SetFocus(); }},
    // The form scales to a new screen resolution: every control's size changes.
    {"ButtonOnResize", Nothing, [](TScene& s, TFree f) { s.Button->OnResize = Freeing(f); },
     [](TScene& s) { s.Display.ChangePixelsPerInch(s.FormWindow, 192); }},
    // The pointer rests on the button, so its tooltip waits on a timer while it goes.
    {"ButtonPaint", [](TScene& s) { s.MoveTo(TScene::ButtonCenter); },
     [](TScene& s, TFree f) { s.Button->PaintHook = f; },
     [](TScene& s) {
       s.Button->Invalidate();
       s.App.ProcessMessages();
     }},
    {"ButtonPaintWhileItsTooltipShows",
     [](TScene& s) {
       s.MoveTo(TScene::ButtonCenter);
       s.Display.Wait(s.App.HintPause() + 10);
     },
     [](TScene& s, TFree f) { s.Button->PaintHook = f; },
     [](TScene& s) {
       s.Button->Invalidate();
       s.App.ProcessMessages();
     }},
    {"ButtonSystemColorsChange", Nothing, [](TScene& s, TFree f) { s.Button->ColorsHook = f; },
     [](TScene& s) { s.App.SetSystemColors(gfx::DarkSystemColors()); }},
    {"PanelOnClick", Nothing, [](TScene& s, TFree f) { s.Panel->OnClick = Freeing(f); },
     [](TScene& s) { s.ClickAt(TScene::PanelSpot); }},
    {"PanelOnMouseDown", Nothing, [](TScene& s, TFree f) { s.Panel->OnMouseDown = Freeing(f); },
     [](TScene& s) { s.ClickAt(TScene::PanelSpot); }},
    {"PanelOnMouseEnter", Nothing, [](TScene& s, TFree f) { s.Panel->OnMouseEnter = Freeing(f); },
     [](TScene& s) { s.MoveTo(TScene::PanelSpot); }},
    {"FormOnClick", Nothing, [](TScene& s, TFree f) { s.Form->OnClick = Freeing(f); },
     [](TScene& s) { s.ClickAt(TScene::FormSpot); }},
    {"FormOnActivate", [](TScene& s) { s.Display.Deactivate(s.FormWindow); },
     [](TScene& s, TFree f) { s.Form->OnActivate = Freeing(f); },
     [](TScene& s) { s.Display.Activate(s.FormWindow); }},
    {"FormOnDeactivate", Nothing, [](TScene& s, TFree f) { s.Form->OnDeactivate = Freeing(f); },
     [](TScene& s) { s.Display.Deactivate(s.FormWindow); }},
    {"FormOnClose", Nothing, [](TScene& s, TFree f) { s.Form->OnClose = Freeing(f); },
     [](TScene& s) { s.Display.Close(s.FormWindow); }},
    {"FormOnCloseFromProgram", Nothing, [](TScene& s, TFree f) { s.Form->OnClose = Freeing(f); },
     [](TScene& s) { s.Form->Close(); }},
    {"FormOnResize", Nothing, [](TScene& s, TFree f) { s.Form->OnResize = Freeing(f); },
     [](TScene& s) { s.Display.Resize(s.FormWindow, 240, 180); }},
    {"ApplicationOnHint", Nothing, [](TScene& s, TFree f) { s.App.OnHint = Freeing(f); },
     [](TScene& s) {
       s.MoveTo(TScene::ButtonCenter);
       s.Display.Wait(s.App.HintPause() + 10);
     }},
    {"ActionOnExecute", Nothing, [](TScene& s, TFree f) { s.Action->OnExecute = Freeing(f); },
     [](TScene& s) { s.Display.Key(s.FormWindow, 'F', TShiftState{TShiftFlag::ssCtrl}); }},
    {"MenuOnPopup", Nothing, [](TScene& s, TFree f) { s.Menu->OnPopup = Freeing(f); },
     [](TScene& s) {
       s.Display.AnswerNextMenu(0);
       s.Menu->Popup(0, 0);
       s.App.ProcessMessages();
     }},
    {"MenuItemOnClick", Nothing, [](TScene& s, TFree f) { s.Item->OnClick = Freeing(f); },
     [](TScene& s) {
       s.Display.AnswerNextMenu(0);
       s.Menu->Popup(0, 0);
       s.App.ProcessMessages();
     }},
};

void PrintTo(const THandlerKind& kind, std::ostream* out) { *out << kind.Name; }

struct TGone {
  std::vector<std::string> Names;  // the freed component and the ones that go with it
  std::vector<HWND> Windows;
};

TGone GoneWith(TScene& s, TVictim victim) {
  switch (victim) {
    case TVictim::Button: return {{"Button"}, {s.Button->Handle()}};
    case TVictim::Panel: return {{"Panel", "Button"}, {s.Panel->Handle(), s.Button->Handle()}};
    case TVictim::Form:
      return {{"Form", "Panel", "Button", "Other"},
              {s.Form->Handle(), s.Panel->Handle(), s.Button->Handle(), s.Other->Handle()}};
  }
  return {};
}

TComponent* VictimIn(TScene& s, TVictim victim) {
  switch (victim) {
    case TVictim::Button: return s.Button;
    case TVictim::Panel: return s.Panel;
    case TVictim::Form: return s.Form;
  }
  return nullptr;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// What the program sees right after Free returned inside the handler.
void ExpectGoneForTheProgram(TScene& s, TVictim victim, const TGone& gone) {
  for (const HWND window : gone.Windows) {
    EXPECT_EQ(s.App.FindControl(window), nullptr);
    EXPECT_NE(s.App.Focus(), window);
    EXPECT_NE(s.App.Capture(), window);
  }
  if (const TControl* hinted = s.App.HintControl()) {
    EXPECT_FALSE(Contains(gone.Names, hinted->Name()));
  }
  if (victim == TVictim::Form) {
    EXPECT_EQ(s.App.FindComponent("Form"), nullptr);
    EXPECT_EQ(s.App.ComponentCount(), 0);
    EXPECT_EQ(s.App.MainForm(), nullptr);
    return;
  }
  for (const std::string& name : gone.Names) EXPECT_EQ(s.Form->FindComponent(name), nullptr) << name;
  if (victim == TVictim::Button) {
    EXPECT_EQ(s.Panel->ControlCount(), 0);
  }
  if (victim == TVictim::Panel) {
    EXPECT_EQ(s.Form->ControlCount(), 1);
    EXPECT_EQ(s.Form->Controls(0), s.Other);
  }
}

class FreeFromHandlerTest : public ::testing::TestWithParam<std::tuple<THandlerKind, TVictim>> {};

TEST_P(FreeFromHandlerTest, FinishesTheDispatchAndDestroysItAfter) {
  const auto& [kind, victim] = GetParam();
  TScene s;
  kind.Arrange(s);
  const TGone gone = GoneWith(s, victim);
  TComponent* target = VictimIn(s, victim);
  int frees = 0;
  kind.Install(s, [&] {
    if (frees++ > 0) return;
    s.Events.push_back("free");
    TComponent::Free(target);
    ExpectGoneForTheProgram(s, victim, gone);
    TComponent::Free(target);  // a second free of the same component does nothing
  });
  s.Events.clear();
  kind.Trigger(s);
  s.Display.Wait(10 * s.App.HintPause());  // the tooltip's timers run out
  s.App.ProcessMessages();

  ASSERT_EQ(frees, 1) << "the handler did not run";
  ExpectDestroyedAndSilentAfterTheFree(s.Events, gone.Names);
  if (s.Display.ShownHint()) {
    EXPECT_NE(s.Display.ShownHint()->Text, "Tip");
  }

  // The rest goes on: where the freed control was, the one beneath it takes the click.
  s.Events.clear();
  s.ClickAt(TScene::ButtonCenter);
  if (victim == TVictim::Form) {
    EXPECT_THAT(s.Events, ::testing::IsEmpty());
  } else {
    const std::string beneath = victim == TVictim::Button ? "Panel" : "Form";
    EXPECT_THAT(s.Events, ::testing::AnyOf(::testing::Contains(beneath + " down"), ::testing::Contains(beneath + " up")));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryHandler, FreeFromHandlerTest,
                         ::testing::Combine(::testing::ValuesIn(HandlerKinds),
                                            ::testing::Values(TVictim::Button, TVictim::Panel, TVictim::Form)),
                         FreeCaseName<THandlerKind>);

// A handler that replaces or clears the very event it runs from keeps running to its end.
TEST(EventSelfReplacement, AHandlerMayClearItsOwnEvent) {
  TScene s;
  std::string seen;
  const std::string captured = "still here";
  s.Button->OnClick = [&s, &seen, captured](TObject*) {
    s.Button->OnClick = nullptr;
    seen = captured;  // the closure is alive though its event no longer holds it
  };
  s.ClickAt(TScene::ButtonCenter);
  EXPECT_EQ(seen, "still here");
}

// Watching a component that is going answers at once: a form told to make a freed control
// active forgets it instead of keeping a reference that would dangle.
TEST(FreeNotification, AskedOfAGoingComponentItAnswersAtOnce) {
  TScene s;
  TWinControl* kept = nullptr;
  s.Button->OnExit = [&](TObject*) {
    TComponent::Free(s.Button);
    s.Form->SetActiveControl(s.Button);  // as code still running for it might
    kept = s.Form->ActiveControl();
  };
  s.Display.Key(s.FormWindow, VK_TAB);
  EXPECT_EQ(kept, nullptr);
  EXPECT_EQ(s.Form->ActiveControl(), s.Other);
}

}  // namespace
}  // namespace host::testing
