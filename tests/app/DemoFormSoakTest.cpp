// A long run of random input on the demo window from a fixed seed: pointer moves, presses,
// releases and double clicks, keys, focus changes, menu choices, answered message boxes,
// activation, and windows destroyed with messages still queued for them. After every event
// the things a user would notice hold; every so often, once the pointer has left and nothing
// is held, every button looks exactly as a fresh paint of its state would.
//
// A failure names the seed and the event. GLASS_SOAK_SEED=N and GLASS_SOAK_EVENTS=N run
// another seed or length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/core/Messages.h"
#include "tests/app/DemoFormFixture.h"
#include "tests/controls/GlassButtonStateAccess.h"

namespace glassapp::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kDefaultEvents = 25'000;  // sanitizers and unoptimised code run ten times slower
#else
constexpr int kDefaultEvents = 100'000;
#endif
constexpr unsigned kDefaultSeed = 20'240'611;
constexpr int kSettleEvery = 997;

constexpr unsigned kProbeMessage = host::WM_USER + 77;

// A small window that counts the probe messages it receives.
class TMessageProbe : public host::TCustomControl {
 public:
  explicit TMessageProbe(host::TComponent* owner) : host::TCustomControl(owner) {}
  int Received = 0;
  void WndProc(host::TMessage& message) override {
    if (message.Msg == kProbeMessage) ++Received;
    host::TCustomControl::WndProc(message);
  }
};

unsigned FromEnvironment(const char* name, unsigned fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : fallback;
}

class DemoFormSoak : public ::testing::Test, public TDemoForm {
 protected:
  DemoFormSoak() {
    ShowAndActivate();
    for (int i = 0; i < Form.ComponentCount(); ++i)
      if (auto* button = dynamic_cast<lu::TluGlassButton*>(Form.Components(i))) Buttons.push_back(button);
    NewProbe();
  }

  std::mt19937 Random{FromEnvironment("GLASS_SOAK_SEED", kDefaultSeed)};
  std::vector<lu::TluGlassButton*> Buttons;
  TMessageProbe* Probe = nullptr;
  int ProbeExpected = 0;
  bool Held[3] = {false, false, false};  // left, right, middle
  std::vector<std::uint16_t> KeysHeld;
  gfx::TPoint Pointer{-1, -1};
  std::size_t AnswersQueued = 0;
  std::size_t MenusShown = 0, MessagesShown = 0;
  std::string Event;  // what the last event was, for failure messages

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }

  void NewProbe() {
    Probe = host::TComponent::Create<TMessageProbe>(&Form);
    Probe->SetParent(&Form);
    Probe->SetBounds(417, 231, 8, 8);
    ProbeExpected = 0;
    App.ProcessMessages();
  }

  // A point on or near a button most of the time, anywhere on the form or off it otherwise.
  gfx::TPoint SomePoint() {
    const int roll = Uniform(0, 99);
    if (roll < 70) {
      const lu::TluGlassButton& button = *Buttons[static_cast<std::size_t>(Uniform(0, int(Buttons.size()) - 1))];
      return InForm(button, Uniform(-3, button.Width() + 2), Uniform(-3, button.Height() + 2));
    }
    if (roll < 95) return {Uniform(0, Form.ClientWidth() - 1), Uniform(0, Form.ClientHeight() - 1)};
    return {Uniform(-20, Form.ClientWidth() + 20), Uniform(-20, -1)};
  }

  void Press(host::TMouseButton button) {
    const int b = static_cast<int>(button);
    if (Held[b]) {
      Event = "release " + std::to_string(b) + " at " + std::to_string(Pointer.X) + "," + std::to_string(Pointer.Y);
      Display.Release(Form.Handle(), button, Pointer.X, Pointer.Y);
    } else {
      Event = "press " + std::to_string(b) + " at " + std::to_string(Pointer.X) + "," + std::to_string(Pointer.Y);
      Display.Press(Form.Handle(), button, Pointer.X, Pointer.Y);
    }
    Held[b] = !Held[b];
  }

  void AnyKey() {
    static constexpr std::uint16_t keys[] = {host::VK_TAB,  host::VK_LEFT,  host::VK_RIGHT,  host::VK_UP,
                                             host::VK_DOWN, host::VK_RETURN, host::VK_SPACE, host::VK_ESCAPE,
                                             'F',           'A'};
    const std::uint16_t key = keys[Uniform(0, std::size(keys) - 1)];
    host::TShiftState shift;
    if (Uniform(0, 5) == 0) shift.Include(host::TShiftFlag::ssShift);
    if (Uniform(0, 5) == 0) shift.Include(host::TShiftFlag::ssCtrl);
    Event = "key " + std::to_string(key) + " shift " + std::to_string(shift.Bits());
    const auto held = std::find(KeysHeld.begin(), KeysHeld.end(), key);
    if (held != KeysHeld.end()) {
      Event += " up";
      KeysHeld.erase(held);
      Display.KeyUp(Form.Handle(), key, shift);
    } else if (Uniform(0, 3) == 0) {
      Event += " down";
      KeysHeld.push_back(key);
      Display.KeyDown(Form.Handle(), key, shift);
    } else {
      Display.Key(Form.Handle(), key, shift);
    }
  }

  // Messages posted to the probe's window arrive; those posted to a window that is then
  // destroyed (recreated, or freed with its control) reach nothing.
  void ProbeWindows() {
    const host::HWND handle = Probe->Handle();
    App.PostMessage(handle, kProbeMessage, 0, 0);
    switch (Uniform(0, 2)) {
      case 0:
        Event = "probe message";
        ++ProbeExpected;
        break;
      case 1:
        Event = "probe message, then the window recreated";
        Probe->RecreateWnd();
        break;
      default:
        Event = "probe message, then the probe freed";
        host::TComponent::Free(Probe);
        NewProbe();
        break;
    }
    App.ProcessMessages();
    EXPECT_EQ(App.FindControl(handle) == nullptr, Probe->Handle() != handle) << Event;
  }

  void OneEvent() {
    const int roll = Uniform(0, 99);
    if (roll < 32) {
      Pointer = SomePoint();
      Event = "move to " + std::to_string(Pointer.X) + "," + std::to_string(Pointer.Y);
      Display.MovePointer(Form.Handle(), Pointer.X, Pointer.Y);
    } else if (roll < 52) {
      Press(host::TMouseButton::mbLeft);
    } else if (roll < 55) {
      Press(Uniform(0, 1) == 0 ? host::TMouseButton::mbRight : host::TMouseButton::mbMiddle);
    } else if (roll < 59) {
      if (Held[0] || Held[1] || Held[2]) return;  // a double click is two whole clicks
      Pointer = SomePoint();
      Event = "double click at " + std::to_string(Pointer.X) + "," + std::to_string(Pointer.Y);
      Display.DoubleClick(Form.Handle(), Pointer.X, Pointer.Y);
    } else if (roll < 64) {
      Event = "wait";
      Display.Wait(static_cast<std::uint64_t>(Uniform(0, 900)));
    } else if (roll < 84) {
      AnyKey();
    } else if (roll < 89) {
      lu::TluGlassButton& button = *Buttons[static_cast<std::size_t>(Uniform(0, int(Buttons.size()) - 1))];
      Event = "focus " + button.Name();
      button.SetFocus();
      App.ProcessMessages();
    } else if (roll < 93) {
      // At most one answer waits for the next menu; dismissing is -1.
      Event = "menu answer";
      if (AnswersQueued <= Display.Menus().size()) {
        Display.AnswerNextMenu(Uniform(-1, 4));
        ++AnswersQueued;
      }
    } else if (roll < 95) {
      Event = "leave the window";
      Display.LeaveWindow(Form.Handle());
    } else if (roll < 97) {
      Event = Form.Active() ? "deactivate" : "activate";
      if (Form.Active())
        Display.Deactivate(Form.Handle());
      else
        Display.Activate(Form.Handle());
    } else {
      ProbeWindows();
    }
  }

  // The pixels of each button's visible part are the ones it last rendered.
  void ExpectScreenShowsTheButtons() {
    const gfx::TPixelRows screen = Form.Screen().Rows();
    for (lu::TluGlassButton* button : Buttons) {
      const gfx::TPixelRows drawn = lu::TluGlassButtonStateAccess::Bitmap(*button).Rows();
      const gfx::TPoint origin = App.ClientOffsetInForm(button);
      const gfx::TRegion visible = App.VisibleRegion(button);
      for (const gfx::TRect& r : visible.Rects()) {
        if (r.Right - origin.X > drawn.Width || r.Bottom - origin.Y > drawn.Height) {
          ADD_FAILURE() << button->Name() << " was never rendered at its size";
          continue;
        }
        for (int y = r.Top; y < r.Bottom; ++y)
          if (std::memcmp(screen.Row(y) + r.Left, drawn.Row(y - origin.Y) + (r.Left - origin.X),
                          static_cast<std::size_t>(r.Width()) * sizeof(gfx::TRGB24)) != 0) {
            ADD_FAILURE() << button->Name() << " on screen differs from its last render at row " << y;
            break;
          }
      }
    }
  }

  void ExpectInvariants() {
    for (lu::TluGlassButton* button : Buttons) {
      const int part = lu::TluGlassButtonStateAccess::BtnIdx(*button);
      EXPECT_TRUE(part >= -1 && part <= 1) << button->Name() << " has active part " << part;
    }
    const host::HWND focus = App.Focus();
    EXPECT_TRUE(focus == 0 || (App.FindControl(focus) != nullptr && App.FindControl(focus)->ParentForm() == &Form));
    const host::HWND capture = App.Capture();
    EXPECT_TRUE(capture == 0 || App.FindControl(capture) != nullptr);
    if (!Held[0]) {
      EXPECT_EQ(capture, 0u) << "the mouse stays captured with no button held";
    }
    EXPECT_EQ(Probe->Received, ProbeExpected);
    ExpectScreenShowsTheButtons();
  }

  // Lets go of everything, moves the pointer off the window, and repaints every window:
  // nothing may change on screen, or some state changed without its look following.
  void SettleAndExpectLooksMatchState() {
    for (int b = 0; b < 3; ++b)
      if (Held[b]) Press(static_cast<host::TMouseButton>(b));
    while (!KeysHeld.empty()) {
      Display.KeyUp(Form.Handle(), KeysHeld.back());
      KeysHeld.pop_back();
    }
    Display.LeaveWindow(Form.Handle());
    Display.Wait(1000);
    App.ProcessMessages();
    const gfx::TPixelRows rows = Form.Screen().Rows();
    std::vector<gfx::TRGB24> before;
    for (int y = 0; y < rows.Height; ++y) before.insert(before.end(), rows.Row(y), rows.Row(y) + rows.Width);
    for (int i = 0; i < Form.ComponentCount(); ++i)
      if (auto* window = dynamic_cast<host::TWinControl*>(Form.Components(i)); window && window->HandleAllocated())
        window->Invalidate();
    Form.Invalidate();
    App.ProcessMessages();
    for (int y = 0; y < rows.Height; ++y)
      if (!std::equal(rows.Row(y), rows.Row(y) + rows.Width, before.begin() + std::ptrdiff_t{y} * rows.Width)) {
        ADD_FAILURE() << "a repaint changes row " << y << ": a look did not follow its state";
        return;
      }
  }
};

TEST_F(DemoFormSoak, RandomInputKeepsEveryInvariant) {
  const unsigned seed = FromEnvironment("GLASS_SOAK_SEED", kDefaultSeed);
  const int events = static_cast<int>(FromEnvironment("GLASS_SOAK_EVENTS", kDefaultEvents));
  for (int i = 1; i <= events; ++i) {
    OneEvent();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", event " + std::to_string(i) + ": " + Event);
    ExpectInvariants();
    if (i % kSettleEvery == 0) SettleAndExpectLooksMatchState();
    if (i % 5000 == 0) {
      MenusShown += Display.Menus().size();
      MessagesShown += Display.Messages().size();
      Display.ClearRecords();
      AnswersQueued = 0;
    }
    if (HasFailure()) {
      ADD_FAILURE() << "stopped at event " << i << " of seed " << seed;
      return;
    }
  }
  SettleAndExpectLooksMatchState();
  // The run reached the menu and the action's message box, not only hovering.
  EXPECT_GT(MenusShown + Display.Menus().size(), 0u);
  EXPECT_GT(MessagesShown + Display.Messages().size(), 0u);
}

}  // namespace
}  // namespace glassapp::testing
