// The display for forms that live inside Qt widgets: each form is shown by the widget that
// hosts it (TQtFormHost); menus, message boxes, tooltips and timers are Qt's; the desktop
// settings come from the Qt application (palette, mnemonic underlines). The framework's
// queue is drained from Qt's event loop whenever messages are posted.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>
#include <unordered_map>

#include "host/display/DisplayBackend.h"

class QMenu;
class QTimer;

namespace host::qt {

class TQtFormHost;

class TQtDisplay : public IDisplayBackend {
 public:
  TQtDisplay();
  ~TQtDisplay() override;
  TQtDisplay(const TQtDisplay&) = delete;
  TQtDisplay& operator=(const TQtDisplay&) = delete;

  // The widget that shows a form; forms without one are not shown anywhere.
  void Attach(const TCustomForm& form, TQtFormHost& host);
  void Detach(const TCustomForm& form);
  TQtFormHost* HostOf(const TCustomForm& form) const;

  // A Qt menu of the program's own that opens in place of the framework menu named name.
  void SetMenuOverride(const std::string& name, QMenu* menu);
  void ClearMenuOverride(const std::string& name);

  // Dispatches the application's queue and paints; a call while one runs returns at once.
  void Pump();

  // IDisplayBackend
  void FormCreated(TCustomForm&) override {}
  void FormDestroyed(TCustomForm&) override {}
  void FormShown(TCustomForm&, bool) override {}
  void Present(TCustomForm& form, const gfx::TRegion& area) override;
  gfx::TPoint ClientOriginOnScreen(const TCustomForm& form) const override;
  int PopupMenu(const TPopupMenuRequest& request) override;
  void MessageBox(std::string_view title, std::string_view text) override;
  void RunMessageLoop(TApplication& application) override;
  void WakeUp() override;
  void StartTimer(unsigned id, unsigned ms) override;
  void StopTimer(unsigned id) override;
  void ShowHint(TCustomForm& form, const THintView& hint) override;
  void HideHint() override;
  void AccessibleChanged(TControl& control, TAccessibleChange change) override;
  int PixelsPerInch(const TCustomForm& form) const override;
  std::optional<gfx::TSystemColorTable> ThemeColors() const override;
  bool AcceleratorsOnlyWithAlt() const override;

 private:
  std::unordered_map<const TCustomForm*, TQtFormHost*> Hosts_;
  std::unordered_map<std::string, QPointer<QMenu>> MenuOverrides_;
  std::unordered_map<unsigned, std::unique_ptr<QTimer>> Timers_;
  // Receives the queued calls, so that none runs once the display is gone.
  std::unique_ptr<QObject> Context_;
  bool WakePosted_ = false;
  bool Pumping_ = false;
};

}  // namespace host::qt
