/*
 * Gathers the windows that want a frame and sends each CM_ANIMATIONFRAME when the shared timer
 * runs out or DeliverNow is called.
 */
#include "host/window/AnimationFrames.h"

#include <algorithm>

#include "host/window/Application.h"

namespace host {

void TAnimationFrames::Request(HWND window) {
  if (std::find(Waiting_.begin(), Waiting_.end(), window) != Waiting_.end()) return;
  // Only the first waiting window starts the timer; Deliver empties Waiting_ before sending, so a
  // request made during a frame starts it anew.
  if (Waiting_.empty()) Application_.Backend().StartTimer(TimerId, Application_.Backend().AnimationFrameMs());
  Waiting_.push_back(window);
}

void TAnimationFrames::TimerElapsed() { Deliver(); }

void TAnimationFrames::DeliverNow() {
  if (Waiting_.empty()) return;
  Application_.Backend().StopTimer(TimerId);
  Deliver();
}

void TAnimationFrames::Deliver() {
  // A window that asks again while its frame runs waits for the next one.
  std::swap(Delivering_, Waiting_);
  Waiting_.clear();
  for (const HWND window : Delivering_)
    if (Application_.FindControl(window) != nullptr) Application_.SendMessage(window, CM_ANIMATIONFRAME, 0, 0);
  Delivering_.clear();
}

}  // namespace host
