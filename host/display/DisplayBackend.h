// The display port, outward: what the application asks of a display. Two displays exist:
// headless (in memory, scripted input; tests and tools) and GTK (top-level windows on the
// desktop); a display may as well live inside another toolkit's widget.
//
// Writing a display: derive from IDisplayBackend and implement the pure functions. The
// application attaches itself (Attach) when it is made and detaches when it goes; Client()
// is then what input, timer ticks and setting changes go to, through its Deliver routines,
// and what the display asks about windows and controls. Windows cross as TWindowHandle with
// a TWindowView, controls as TAccessibleId, menus as TPopupMenuRequest: a display includes
// nothing of the framework above this folder, host/core and graphics.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/PixelRows.h"
#include "graphics/Region.h"
#include "host/display/AccessibleView.h"
#include "host/display/DisplayClient.h"
#include "host/display/PopupAlignment.h"
#include "host/display/WindowView.h"

namespace host {

// A tooltip to show: the hint's short text near the pointer.
struct THintView {
  std::string Text;
  gfx::TPoint Pointer;      // window client coordinates
  gfx::TRect ControlArea;   // the hinted control, window client coordinates
};

struct TPopupMenuItemView {
  std::string Caption;  // with "&" accelerator marks
  bool Enabled = true;
  bool Visible = true;
};

struct TPopupMenuRequest {
  std::string MenuName;
  gfx::TPoint ScreenPoint;
  TPopupAlignment Alignment = TPopupAlignment::paLeft;
  std::vector<TPopupMenuItemView> Items;
  // Opened from the keyboard: the first enabled item starts highlighted, so that Return
  // chooses it and the arrows move on from it. A menu opened by the pointer starts with none.
  bool SelectFirst = false;
};

class IDisplayBackend {
 public:
  virtual ~IDisplayBackend() = default;

  // The application attaches itself for its lifetime (null detaches); one at a time.
  void Attach(IDisplayClient* client) { Client_ = client; }
  IDisplayClient* Client() const { return Client_; }

  // A window was made (or goes): the display creates or destroys its native window.
  virtual void WindowCreated(TWindowHandle window, const TWindowView& view) = 0;
  virtual void WindowDestroyed(TWindowHandle window) = 0;
  virtual void WindowShown(TWindowHandle window, bool visible) = 0;
  // Stands for WindowCreated(to, view) where to is made to follow from, which still shows:
  // a display with native windows may keep from's for to, so that it stays where it is on the
  // screen and keeps its identity, and answers true; from then has no native window left (its
  // WindowDestroyed finds none). Otherwise it makes to's window as WindowCreated does and
  // answers false.
  virtual bool WindowHandedOver(TWindowHandle /*from*/, TWindowHandle to, const TWindowView& view) {
    WindowCreated(to, view);
    return false;
  }
  virtual void WindowCaptionChanged(TWindowHandle, std::string_view) {}
  // The window changed its client size on its own (it scaled itself to a new resolution);
  // the native window follows and shows screen, the whole of its new screen (valid for the
  // call).
  virtual void WindowResized(TWindowHandle, const gfx::TPixelRows& /*screen*/) {}
  // The pixels of area (client coordinates) of the window's screen changed; screen is the
  // whole of it, valid for the call.
  virtual void Present(TWindowHandle window, const gfx::TRegion& area, const gfx::TPixelRows& screen) = 0;
  // Screen position of the window's client-area origin.
  virtual gfx::TPoint ClientOriginOnScreen(TWindowHandle window) const = 0;
  // Pixels per inch of the screen the window is on (or will open on): 96 times the device
  // scale times the text scale.
  virtual int PixelsPerInch(TWindowHandle) const { return 96; }

  // Shows a menu modally; the chosen visible item's index in request.Items, or -1.
  virtual int PopupMenu(const TPopupMenuRequest& request) = 0;
  // Shows a modal message box with one OK button.
  virtual void MessageBox(std::string_view title, std::string_view text) = 0;
  // Shows the window's tooltip (replacing one that shows) and hides it.
  virtual void ShowHint(TWindowHandle window, const THintView& hint) = 0;
  virtual void HideHint() = 0;

  // Runs until the client has terminated, feeding it input and draining its queue.
  virtual void RunMessageLoop() = 0;
  // Messages were posted; a display waiting for events should drain the queue soon.
  virtual void WakeUp() {}
  // Delivers a tick for id once, ms milliseconds from now (Client()->DeliverTimer); starting
  // a running timer again restarts it.
  virtual void StartTimer(unsigned id, unsigned ms) = 0;
  virtual void StopTimer(unsigned id) = 0;
  // The display's clock, in milliseconds from any fixed start: what timers and animations
  // measure time by. A display whose time is not the wall's (a script's) has its own.
  virtual std::uint64_t NowMs() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  }
  // How long an animation waits for its next frame: about a screen refresh.
  virtual unsigned AnimationFrameMs() const { return 16; }

  // Part of a control's accessible description changed; a display with readers tells them.
  // name is the control's component name, for diagnostics.
  virtual void AccessibleChanged(TAccessibleId, std::string_view /*name*/, TAccessibleChange) {}

  // Desktop settings. The defaults are those of a plain screen with the standard colours and
  // accelerators always underlined; a change reaches the client as DeliverSettings.
  virtual std::optional<gfx::TSystemColorTable> ThemeColors() const { return std::nullopt; }
  virtual bool AcceleratorsOnlyWithAlt() const { return false; }
  // False when the desktop asks for no animations: every change of a look shows at once.
  virtual bool AnimationsEnabled() const { return true; }

 private:
  IDisplayClient* Client_ = nullptr;
};

}  // namespace host
