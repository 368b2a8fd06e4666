// The display port: what a display backend must do for the application. Two
// backends exist: headless (in memory, scripted input; tests and tools) and GTK (the real
// desktop).
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
};

}  // namespace host
