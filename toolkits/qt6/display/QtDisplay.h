// The display for windows that live inside Qt widgets: each window is shown by the widget
// that hosts it (TQtWindowHost); menus, message boxes, tooltips and timers are Qt's; the
// desktop settings come from the Qt application (palette, mnemonic underlines). The
// application's queue is drained from Qt's event loop whenever messages are posted.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "host/display/DisplayBackend.h"

class QMenu;
class QTimer;

namespace host::qt {

class TQtWindowHost;

class TQtDisplay : public IDisplayBackend {
 public:
  TQtDisplay();
  ~TQtDisplay() override;
  TQtDisplay(const TQtDisplay&) = delete;
  TQtDisplay& operator=(const TQtDisplay&) = delete;

  // The widget that shows a window; windows without one are not shown anywhere.
  using IDisplayBackend::Attach;
  void Attach(TWindowHandle window, TQtWindowHost& host);
  void Detach(TWindowHandle window);
  TQtWindowHost* HostOf(TWindowHandle window) const;

  // A Qt menu of the program's own that opens in place of the framework menu named name.
  void SetMenuOverride(const std::string& name, QMenu* menu);
  void ClearMenuOverride(const std::string& name);

  // Dispatches the application's queue and paints; a call while one runs returns at once.
  void Pump();
  // Whether the application asked for its queue to run (a message or input posted, a window
  // invalidated) since the last call or pump; a widget's paint pumps only then.
  bool TakeQueuedWork() { return std::exchange(WorkQueued_, false); }
  bool HasQueuedWork() const { return WorkQueued_; }
  // The Qt application's palette or style changed: the application hears of it when that
  // changes its system colours or its underlines.
  void DesktopChanged();

  // IDisplayBackend
  void WindowCreated(TWindowHandle, const TWindowView&) override {}
  void WindowDestroyed(TWindowHandle) override {}
  void WindowShown(TWindowHandle, bool) override {}
  void WindowResized(TWindowHandle window, const gfx::TPixelRows& screen) override;
  void Present(TWindowHandle window, const gfx::TRegion& area, const gfx::TPixelRows& screen) override;
  gfx::TPoint ClientOriginOnScreen(TWindowHandle window) const override;
  int PixelsPerInch(TWindowHandle window) const override;
  int PopupMenu(const TPopupMenuRequest& request) override;
  void MessageBox(std::string_view title, std::string_view text) override;
  void ShowHint(TWindowHandle window, const THintView& hint) override;
  void HideHint() override;
  void RunMessageLoop() override;
  void WakeUp() override;
  void StartTimer(unsigned id, unsigned ms) override;
  void StopTimer(unsigned id) override;
  void AccessibleChanged(TAccessibleId id, std::string_view name, TAccessibleChange change) override;
  std::optional<gfx::TSystemColorTable> ThemeColors() const override;
  bool AcceleratorsOnlyWithAlt() const override;
  bool AnimationsEnabled() const override;

 private:
  std::unordered_map<TWindowHandle, TQtWindowHost*> Hosts_;
  std::unordered_map<std::string, QPointer<QMenu>> MenuOverrides_;
  std::unordered_map<unsigned, std::unique_ptr<QTimer>> Timers_;
  // Receives the queued calls, so that none runs once the display is gone.
  std::unique_ptr<QObject> Context_;
  bool WakePosted_ = false;
  bool WorkQueued_ = false;
  bool Pumping_ = false;
  // What the application last heard of the desktop.
  std::optional<gfx::TSystemColorTable> DeliveredColors_;
  bool DeliveredOnlyWithAlt_ = false;
  bool DeliveredAnimations_ = true;
};

}  // namespace host::qt
