// What a control needs of the framework, as two interfaces the control reaches through its
// form: the services of the application the form belongs to (windows, messages, focus,
// capture, painting, accessibility reports, system colours) and the form's own part (its
// window, activation, active control, accelerators). Controls include this, not the
// application or the form.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/Color.h"
#include "graphics/Geometry.h"
#include "graphics/Scale.h"
#include "host/core/Messages.h"
#include "host/display/AccessibleView.h"
#include "host/gdi/DeviceContext.h"

namespace host {

class TCanvas;
class TControl;
class TDeferredFrees;
class TWinControl;
struct TKeptParentImage;

struct TPaintStruct {
  HDC Dc = nullptr;
  bool Erase = false;
  gfx::TRect Paint;
};

class IControlServices {
 public:
  // Windows: a handle in the application's window table, and changes of where windows lie.
  virtual HWND AllocateHandle(TWinControl* control) = 0;
  virtual void ReleaseHandle(HWND handle) = 0;
  virtual void LayoutChanged() = 0;
  // Messages run once the current one is done.
  virtual void PostMessage(HWND handle, unsigned msg, WPARAM wParam, LPARAM lParam) = 0;
  // Focus and capture.
  virtual HWND Focus() const = 0;
  virtual void SetFocus(HWND handle) = 0;
  virtual HWND Capture() const = 0;
  virtual void SetCapture(HWND handle) = 0;
  virtual void ReleaseCapture() = 0;
  // Painting. InvalidateRect says the window's pixels there changed: it paints them again,
  // and so do the windows above it that show it through themselves. ExposeRect says they
  // are wanted again though nothing in them changed (the window was uncovered or painted
  // over), for the window and every window above it there: each one copies what it kept
  // and paints only what it does not hold. WindowMoved is a window's move: the same pixels
  // elsewhere, unless it shows its parent through itself.
  virtual void InvalidateRect(HWND handle, const gfx::TRect* rect, bool erase) = 0;
  virtual void ExposeRect(HWND handle, const gfx::TRect* rect) = 0;
  virtual void WindowMoved(HWND handle) = 0;
  // What the window keeps of the parent image beneath it (host/window/ParentImage.h), null
  // for a handle not in the table. Asking marks the window as one that shows its parent, so
  // that changes of the parent's pixels repaint it.
  virtual TKeptParentImage* KeptParentImage(HWND handle) = 0;
  // Kept pixels a control holds itself. Lent during a paint (dc its paint context), rows of
  // the window's client size that hold all the paint leaves on the screen stand in for the
  // copy the window table would keep of it; the control reclaims them before it changes
  // them, and the table then copies what it still needs.
  virtual void LendKeptPixels(HDC dc, const gfx::TPixelRows& rows) = 0;
  virtual void ReclaimKeptPixels(HWND handle) = 0;
  virtual HDC BeginPaint(HWND handle, TPaintStruct& paint) = 0;
  virtual void EndPaint(HWND handle, const TPaintStruct& paint) = 0;
  virtual HDC GetDC(HWND handle) = 0;
  virtual void PaintPending() = 0;
  // A canvas holding a context from GetDC gives it back after the current message.
  virtual void TrackCanvasHandle(TCanvas* canvas, HWND owner) = 0;
  virtual void ForgetCanvas(TCanvas* canvas) = 0;
  // Where a window's client area lies in its form, and the form's client area on the screen.
  virtual gfx::TPoint ClientOffsetInForm(const TWinControl* control) const = 0;
  virtual gfx::TPoint ClientOriginOnScreen(HWND form) const = 0;
  // Accessibility: a change of a control's description reaches the display; a reader's
  // action is queued on the control.
  virtual void ReportAccessible(const TControl& control, TAccessibleChange change) = 0;
  virtual bool PostAccessibleAction(TControl* control, std::string_view action) = 0;
  // The system colour table colours resolve through.
  virtual const gfx::TSystemColorTable& SystemColors() const = 0;
  // Animation: the display's clock (milliseconds), whether the desktop lets animations run,
  // and frames: a window that asked gets CM_ANIMATIONFRAME once, about a screen refresh
  // later, or at once when the desktop switches animations off or on.
  virtual std::uint64_t NowMs() const = 0;
  virtual bool AnimationsEnabled() const = 0;
  virtual void RequestAnimationFrame(HWND handle) = 0;
  // What holds back frees while the application's code runs (host/core/Classes.h).
  virtual TDeferredFrees& DeferredFrees() = 0;

 protected:
  ~IControlServices() = default;
};

// What a control asks of the form it is on.
class IFormSite {
 public:
  // The application's services, or null for a form that belongs to none.
  virtual IControlServices* Services() const = 0;
  // The form's window handle, 0 until it has one; where it stands.
  virtual HWND FormWindow() const = 0;
  virtual gfx::TPoint FormPosition() const = 0;
  virtual bool FormActive() const = 0;
  virtual bool AcceleratorsVisible() const = 0;
  virtual TWinControl* ActiveControl() const = 0;
  virtual void SetActiveControl(TWinControl* control) = 0;
  // Moves the focus on from current (Tab order), as the form's own navigation does.
  virtual void FocusNext(TWinControl* current) = 0;
  // The scale the form's controls draw images and symbols at: its resolution over the 96
  // pixels per inch images are drawn for, while it scales itself to its screen; 1 for a form
  // that keeps its pixels.
  virtual gfx::TScale DeviceScale() const = 0;

 protected:
  ~IFormSite() = default;
};

// A window's begin/end paint pair, ended on every exit.
class TWindowPaint {
 public:
  TWindowPaint(IControlServices& services, HWND window)
      : Services_(services), Window_(window), Dc_(services.BeginPaint(window, Paint_)) {}
  ~TWindowPaint() { Services_.EndPaint(Window_, Paint_); }
  TWindowPaint(const TWindowPaint&) = delete;
  TWindowPaint& operator=(const TWindowPaint&) = delete;
  HDC Dc() const { return Dc_; }

 private:
  IControlServices& Services_;
  HWND Window_;
  TPaintStruct Paint_;
  HDC Dc_;
};

}  // namespace host
