// Animation frames for the application's windows: a window that animates asks for its next
// frame and gets CM_ANIMATIONFRAME once, one display frame later. One display timer serves
// every window, and it runs only while some window waits for a frame.
#pragma once

#include <vector>

#include "host/core/Messages.h"

namespace host {

class TApplication;

class TAnimationFrames {
 public:
  // The display timer id the frames run on; the hint controller's are 1 and 2.
  static constexpr unsigned TimerId = 3;

  explicit TAnimationFrames(TApplication& application) : Application_(application) {}

  // The window gets CM_ANIMATIONFRAME at the next frame; asking twice asks for one.
  void Request(HWND window);
  // The display timer ran out: every window waiting gets its frame, in the order it asked.
  void TimerElapsed();
  // The frames due are handed out now (the desktop switched animations off or on, so that
  // what animates shows its end without waiting).
  void DeliverNow();
  bool Waiting() const { return !Waiting_.empty(); }

 private:
  void Deliver();

  TApplication& Application_;
  std::vector<HWND> Waiting_;
  std::vector<HWND> Delivering_;  // kept so that frames allocate nothing
};

}  // namespace host
