// The display port, inward: what a display hands the application (input, timer ticks,
// desktop setting changes) and what it may ask about the windows and controls it shows.
// The application implements it and attaches itself to its display for as long as it lives
// (IDisplayBackend::Attach). Everything crosses as handles, ids and plain descriptions.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "host/display/AccessibleView.h"
#include "host/display/InputEvent.h"
#include "host/display/WindowView.h"

namespace host {

class IDisplayClient {
 public:
  // The one way work reaches the application from a display: the event is queued, then the
  // queue is run until it is empty and every window is painted. A display calls these from
  // its own event handlers (and guards them where C frames must not see an exception).
  void Deliver(const TInputEvent& event) {
    PostInput(event);
    ProcessMessages();
  }
  void DeliverTimer(unsigned id) {
    TimerElapsed(id);
    ProcessMessages();
  }
  void DeliverSettings(const TDesktopChanges& changes) {
    DesktopSettingsChanged(changes);
    ProcessMessages();
  }

  // Runs the queue until it is empty and paints what needs painting (also on its own, for a
  // display that was woken up: IDisplayBackend::WakeUp).
  virtual void ProcessMessages() = 0;
  // The application has been told to end; a display running its loop returns from it.
  virtual bool Terminated() const = 0;

  // Windows. The main window, or 0; a window's description, or none once it has gone.
  virtual TWindowHandle MainWindow() const = 0;
  virtual std::optional<TWindowView> DescribeWindow(TWindowHandle window) const = 0;

  // Accessibility, asked when a reader asks. The control at the top of a window (its client
  // area), the window a control is in, its parent (NoControl for the client area) and its
  // children in stacking order (bottom first). NoControl, 0, empty or false for an id that has gone.
  virtual TAccessibleId AccessibleRoot(TWindowHandle window) const = 0;
  virtual TWindowHandle AccessibleWindow(TAccessibleId id) const = 0;
  virtual TAccessibleId AccessibleParent(TAccessibleId id) const = 0;
  virtual std::vector<TAccessibleId> AccessibleChildren(TAccessibleId id) const = 0;
  virtual std::optional<TAccessibleDescription> DescribeAccessible(TAccessibleId id) const = 0;
  // A reader moves the keyboard focus to the control: true if it has the focus afterwards.
  virtual bool FocusAccessible(TAccessibleId id) = 0;
  // A reader asks for one of the control's actions; it runs once the current message is
  // done (the reader is waiting for the answer). False if it cannot be queued.
  virtual bool RequestAccessibleAction(TAccessibleId id, std::string_view action) = 0;

 protected:
  ~IDisplayClient() = default;
  virtual void PostInput(const TInputEvent& event) = 0;
  virtual void TimerElapsed(unsigned id) = 0;
  virtual void DesktopSettingsChanged(const TDesktopChanges& changes) = 0;
};

}  // namespace host
