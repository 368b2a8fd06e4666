// An in-memory display: windows live in the application's screen surfaces, input comes from
// a script, menus, message boxes and tooltips are recorded and answered by the script, and
// timers run on the script's clock.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "graphics/Region.h"
#include "host/core/Events.h"
#include "host/display/DisplayBackend.h"

namespace host {

class THeadlessDisplay : public IDisplayBackend {
 public:
  struct TMenuShown {
    TPopupMenuRequest Request;
    int Answer = -1;
    // The item highlighted as the menu opened (an index into Request.Items), or -1: the first
    // enabled visible item of a menu opened from the keyboard, none otherwise.
    int Highlighted = -1;
  };
  struct TMessageShown {
    std::string Title;
    std::string Text;
  };
  // A tooltip shown (Shown) or hidden, at the script's clock.
  struct THintEvent {
    bool Shown = false;
    std::string Text;
    gfx::TPoint Pointer;
    gfx::TRect ControlArea;
    std::uint64_t AtMs = 0;
  };
  struct TAccessibleEvent {
    std::string Control;  // the control's name when it was reported
    TAccessibleId Id = TAccessibleId::NoControl;
    TAccessibleChange Change = TAccessibleChange::States;
  };

  THeadlessDisplay() { Presented_.reserve(MaxPresentedRects); }

  // Scripted input on a window (a form's handle), in its client coordinates. Each call hands
  // the event to the attached application, which runs its queue until it is empty and every
  // window is painted.
  void MovePointer(TWindowHandle window, int x, int y);
  void Press(TWindowHandle window, TMouseButton button, int x, int y);
  void Release(TWindowHandle window, TMouseButton button, int x, int y);
  void Click(TWindowHandle window, int x, int y);
  // Press, release, press, release within the double-click time.
  void DoubleClick(TWindowHandle window, int x, int y);
  void KeyDown(TWindowHandle window, std::uint16_t key, TShiftState shift = {});
  void KeyUp(TWindowHandle window, std::uint16_t key, TShiftState shift = {});
  void Key(TWindowHandle window, std::uint16_t key, TShiftState shift = {});
  void LeaveWindow(TWindowHandle window);
  void Activate(TWindowHandle window);
  void Deactivate(TWindowHandle window);
  void Resize(TWindowHandle window, int width, int height);
  void Close(TWindowHandle window);
  // Lets time pass (so that the next press does not make a double click); timers that run
  // out meanwhile fire, in order. Scripted input lets time pass too.
  void Wait(std::uint64_t ms);
  // The screen's resolution: 96 pixels per inch times the scale a desktop would have. Forms
  // shown later scale themselves to it; ChangePixelsPerInch also tells a shown form, as a
  // display does when the window moves to another monitor or the scale changes.
  void SetPixelsPerInch(int pixelsPerInch) { PixelsPerInch_ = pixelsPerInch; }
  void ChangePixelsPerInch(TWindowHandle window, int pixelsPerInch);
  // Whether the desktop lets animations run (they do at first); a change reaches the
  // attached application as a desktop setting change.
  void SetAnimationsEnabled(bool enabled);
  // The timers running now, for tests that check that nothing waits.
  std::size_t RunningTimers() const { return Timers_.size(); }

  // The answer to the next popup menu: an item index among the visible items, or -1 to
  // dismiss it. Menus without a queued answer are dismissed.
  void AnswerNextMenu(int choice) { MenuAnswers_.push_back(choice); }
  const std::vector<TMenuShown>& Menus() const { return Menus_; }
  const std::vector<TMessageShown>& Messages() const { return Messages_; }
  const std::vector<THintEvent>& Hints() const { return Hints_; }
  // The tooltip showing now.
  const std::optional<THintEvent>& ShownHint() const { return ShownHint_; }
  // Accessible changes are recorded only when asked for.
  void RecordAccessibleChanges(bool record) { RecordAccessible_ = record; }
  const std::vector<TAccessibleEvent>& AccessibleEvents() const { return AccessibleEvents_; }
  void ClearRecords();

  // Areas presented since the last call, per form (client coordinates).
  gfx::TRegion TakePresented();
  int PresentCount() const { return PresentCount_; }

  // IDisplayBackend
  void WindowCreated(TWindowHandle, const TWindowView&) override {}
  void WindowDestroyed(TWindowHandle) override {}
  void WindowShown(TWindowHandle, bool) override {}
  void Present(TWindowHandle window, const gfx::TRegion& area, const gfx::TPixelRows& screen) override;
  gfx::TPoint ClientOriginOnScreen(TWindowHandle window) const override;
  int PixelsPerInch(TWindowHandle) const override { return PixelsPerInch_; }
  int PopupMenu(const TPopupMenuRequest& request) override;
  void MessageBox(std::string_view title, std::string_view text) override;
  void RunMessageLoop() override;
  void StartTimer(unsigned id, unsigned ms) override;
  void StopTimer(unsigned id) override;
  void ShowHint(TWindowHandle window, const THintView& hint) override;
  void HideHint() override;
  void AccessibleChanged(TAccessibleId id, std::string_view name, TAccessibleChange change) override;
  // The script's clock.
  std::uint64_t NowMs() const override { return ClockMs_; }
  // The script's clock has no refresh rate: an animation shows each of its milliseconds, so
  // that a picture after any wait shows the frame of that very moment.
  unsigned AnimationFrameMs() const override { return 1; }
  bool AnimationsEnabled() const override { return AnimationsEnabled_; }

 private:
  void Send(TWindowHandle window, TInputEvent::Kind kind, int x, int y, TMouseButton button, std::uint16_t key,
            TShiftState shift);
  // The attached application; raises std::logic_error without one.
  IDisplayClient& AttachedClient() const;
  TShiftState HeldButtons() const;
  // Moves the clock on by ms, firing the timers that run out on the way.
  void Advance(std::uint64_t ms);

  struct TTimer {
    unsigned Id = 0;
    std::uint64_t DueMs = 0;
  };

  std::uint64_t ClockMs_ = 1'000'000;
  bool LeftDown_ = false, RightDown_ = false, MiddleDown_ = false;
  std::deque<int> MenuAnswers_;
  std::vector<TMenuShown> Menus_;
  std::vector<TMessageShown> Messages_;
  std::vector<TTimer> Timers_;
  std::vector<THintEvent> Hints_;
  std::optional<THintEvent> ShownHint_;
  bool RecordAccessible_ = false;
  std::vector<TAccessibleEvent> AccessibleEvents_;
  static constexpr std::size_t MaxPresentedRects = 256;  // before they are joined at first
  std::vector<gfx::TRect> Presented_;
  std::size_t JoinAt_ = MaxPresentedRects;
  gfx::TRegion Joined_;  // where Present joins them, its storage kept
  gfx::TRegionScratch JoinScratch_;
  int PresentCount_ = 0;
  int PixelsPerInch_ = 96;
  bool AnimationsEnabled_ = true;
};

}  // namespace host
