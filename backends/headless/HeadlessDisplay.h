// An in-memory display: forms live in their screen surfaces, input comes from a script,
// menus and message boxes are recorded and answered by the script.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "graphics/Region.h"
#include "host/core/Events.h"
#include "host/display/DisplayBackend.h"

namespace host {

class TApplication;
class TCustomForm;

class THeadlessDisplay : public IDisplayBackend {
 public:
  struct TMenuShown {
    TPopupMenuRequest Request;
    int Answer = -1;
  };
  struct TMessageShown {
    std::string Title;
    std::string Text;
  };

  THeadlessDisplay() = default;

  // Scripted input on a form, in its client coordinates. Each call queues the event and
  // runs the application's queue until it is empty and every window is painted.
  void MovePointer(TCustomForm& form, int x, int y);
  void Press(TCustomForm& form, TMouseButton button, int x, int y);
  void Release(TCustomForm& form, TMouseButton button, int x, int y);
  void Click(TCustomForm& form, int x, int y);
  // Press, release, press, release within the double-click time.
  void DoubleClick(TCustomForm& form, int x, int y);
  void KeyDown(TCustomForm& form, std::uint16_t key, TShiftState shift = {});
  void KeyUp(TCustomForm& form, std::uint16_t key, TShiftState shift = {});
  void Key(TCustomForm& form, std::uint16_t key, TShiftState shift = {});
  void LeaveWindow(TCustomForm& form);
  void Activate(TCustomForm& form);
  void Deactivate(TCustomForm& form);
  void Resize(TCustomForm& form, int width, int height);
  void Close(TCustomForm& form);
  // Lets time pass, so that the next press does not make a double click.
  void Wait(std::uint64_t ms) { ClockMs_ += ms; }

  // The answer to the next popup menu: an item index among the visible items, or -1 to
  // dismiss it. Menus without a queued answer are dismissed.
  void AnswerNextMenu(int choice) { MenuAnswers_.push_back(choice); }
  const std::vector<TMenuShown>& Menus() const { return Menus_; }
  const std::vector<TMessageShown>& Messages() const { return Messages_; }
  void ClearRecords();

  // Areas presented since the last call, per form (client coordinates).
  gfx::TRegion TakePresented();
  int PresentCount() const { return PresentCount_; }

  // IDisplayBackend
  void FormCreated(TCustomForm&) override {}
  void FormDestroyed(TCustomForm&) override {}
  void FormShown(TCustomForm&, bool) override {}
  void Present(TCustomForm& form, const gfx::TRegion& area) override;
  gfx::TPoint ClientOriginOnScreen(const TCustomForm& form) const override;
  int PopupMenu(const TPopupMenuRequest& request) override;
  void MessageBox(std::string_view title, std::string_view text) override;
  void RunMessageLoop(TApplication& application) override;

 private:
  void Send(TCustomForm& form, int kind, int x, int y, TMouseButton button, std::uint16_t key,
            TShiftState shift);
  TShiftState HeldButtons() const;

  std::uint64_t ClockMs_ = 1'000'000;
  bool LeftDown_ = false, RightDown_ = false, MiddleDown_ = false;
  std::deque<int> MenuAnswers_;
  std::vector<TMenuShown> Menus_;
  std::vector<TMessageShown> Messages_;
  std::vector<gfx::TRect> Presented_;
  int PresentCount_ = 0;
};

}  // namespace host
