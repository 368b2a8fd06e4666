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
class TCustomForm;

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
