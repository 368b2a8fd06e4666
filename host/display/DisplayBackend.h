// The display port: what a display backend must do for the application. Two
// backends exist: headless (in memory, scripted input; tests and tools) and GTK (the real
// desktop).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/Region.h"
#include "host/display/PopupAlignment.h"

namespace host {

class TApplication;
class TControl;
class TCustomForm;

// What changed about a control, as assistive technology sees it.
enum class TAccessibleChange {
  Children,     // controls were inserted into it or removed from it
  Name,         // its caption
  Description,  // its hint
  Role,
  States,       // enabled, visible, pressed, ... (of it and of the controls beneath it)
  Actions,
  Bounds,
  Focus,        // it got or lost the keyboard focus
  Destroyed,    // it is going away: forget it
};

// A tooltip to show: the hint's short text near the pointer.
struct THintView {
  std::string Text;
  gfx::TPoint Pointer;      // form client coordinates
  gfx::TRect ControlArea;   // the hinted control, form client coordinates
};

struct TPopupMenuItemView {
  std::string Caption;  // with "&" accelerator marks
  bool Enabled = true;
  bool Visible = true;
};

struct TPopupMenuRequest {
  std::string MenuName;
  gfx::TPoint ScreenPoint;
  TPopupAlignment Alignment = paLeft;
  std::vector<TPopupMenuItemView> Items;
  // Opened from the keyboard: the first enabled item starts highlighted, so that Return
  // chooses it and the arrows move on from it. A menu opened by the pointer starts with none.
  bool SelectFirst = false;
};

class IDisplayBackend {
 public:
  virtual ~IDisplayBackend() = default;

  // A form got its window (or lost it); the backend creates or destroys its native window.
  virtual void FormCreated(TCustomForm& form) = 0;
  virtual void FormDestroyed(TCustomForm& form) = 0;
  virtual void FormShown(TCustomForm& form, bool visible) = 0;
  virtual void FormCaptionChanged(TCustomForm&) {}
  // The pixels of area (client coordinates) of the form's screen surface have changed.
  virtual void Present(TCustomForm& form, const gfx::TRegion& area) = 0;
  // Screen position of the form's client-area origin.
  virtual gfx::TPoint ClientOriginOnScreen(const TCustomForm& form) const = 0;
  // Shows a menu modally; the chosen visible item's index in request.Items, or -1.
  virtual int PopupMenu(const TPopupMenuRequest& request) = 0;
  // Shows a modal message box with one OK button.
  virtual void MessageBox(std::string_view title, std::string_view text) = 0;
  // Runs until the application terminates, feeding input and draining the queue.
  virtual void RunMessageLoop(TApplication& application) = 0;
  // Messages were posted; a backend waiting for events should drain the queue soon.
  virtual void WakeUp() {}

  // Calls application.TimerElapsed(id) once, ms milliseconds from now; starting a running
  // timer again restarts it.
  virtual void StartTimer(unsigned id, unsigned ms) = 0;
  virtual void StopTimer(unsigned id) = 0;
  // Shows the form's tooltip (replacing one that shows) and hides it.
  virtual void ShowHint(TCustomForm& form, const THintView& hint) = 0;
  virtual void HideHint() = 0;
  // Part of a control's accessible description changed; a display with readers tells them.
  virtual void AccessibleChanged(TControl&, TAccessibleChange) {}
  // Screen metrics and desktop settings. The defaults are those of a plain 96 pixels-per-inch
  // screen with the standard colours and accelerators always underlined.

  // Pixels per inch of the screen the form is on (or will open on): 96 times the device
  // scale times the text scale.
  virtual int PixelsPerInch(const TCustomForm&) const { return 96; }
  // The form changed its client size on its own (it scaled itself to a new resolution); the
  // native window follows.
  virtual void FormResized(TCustomForm&) {}
  // The system colours of the desktop theme, or none to keep the standard table.
  virtual std::optional<gfx::TSystemColorTable> ThemeColors() const { return std::nullopt; }
  // True when accelerator underlines show only while Alt is held.
  virtual bool AcceleratorsOnlyWithAlt() const { return false; }
};

}  // namespace host
