// One of the application's windows shown inside one Qt widget: the window takes the
// widget's size in device pixels and its screen's resolution, the widget's Qt input becomes
// the port's input events, and the window's screen, as presented, is painted into the widget
// 1:1 in device pixels.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <functional>

#include "graphics/PixelRows.h"
#include "graphics/Region.h"
#include "host/display/InputEvent.h"
#include "host/display/WindowView.h"

class QEvent;
class QPainter;
class QWidget;

namespace host::qt {

class TQtDisplay;

class TQtWindowHost {
 public:
  // The window is attached to the display for as long as the host lives; show it after.
  TQtWindowHost(TQtDisplay& display, QWidget& widget, TWindowHandle window);
  ~TQtWindowHost();
  TQtWindowHost(const TQtWindowHost&) = delete;
  TQtWindowHost& operator=(const TQtWindowHost&) = delete;

  QWidget& Widget() const { return Widget_; }
  TWindowHandle Window() const { return Window_; }

  // Device pixels per logical pixel the window is drawn at: the widget's screen's, or the
  // scale of the last paint that showed the widget otherwise (ShowAt).
  double Scale() const;
  int PixelsPerInch() const;
  // A logical rectangle of the widget in device pixels (covering it), and back.
  QRect ToDevice(const QRect& logical) const;
  QRect ToLogical(const gfx::TRect& device) const;

  // The window takes the widget's present size and screen resolution.
  void FollowWidget();
  // From now on the window is drawn at the scale painter shows the widget at (a scaled or
  // turned QGraphicsView, a render into a picture of another resolution), so that its pixels
  // meet the painter's one to one; a painter of the screen's own resolution gives the
  // screen's back. FollowWidget then makes the window take it.
  void ShowAt(const QPainter& painter);
  // The same for a paint straight into the window's backing store: the screen's scale.
  void ShowAtScreenScale() { ShownScale_ = 0; }
  // Translates a mouse, wheel, key, focus or hover event of the widget into the port's input
  // and delivers it; true when the event was one of those.
  bool Deliver(QEvent& event);
  // Paints the exposed part (logical coordinates) of the widget from the window's screen,
  // after pump has let the application paint whatever was pending (what it presents
  // meanwhile is drawn by this paint, or asked for again where it is not exposed).
  void Paint(QPainter& painter, const QRect& exposed, const std::function<void()>& pump);
  // The same, straight into target, the device pixels of the image the widget's paint goes
  // to (its origin at at), at a whole scale: a copy of each exposed row.
  void PaintInto(QImage& target, QPoint at, const QRegion& exposed, const std::function<void()>& pump);
  // The window's screen as last presented (device pixels).
  const QImage& Screen() const { return Screen_; }

  // Called by the display: area (device pixels) of the window's screen changed, or all of
  // it with a new size.
  void Presented(const gfx::TRegion& area, const gfx::TPixelRows& screen);
  void Resized(const gfx::TPixelRows& screen);
  gfx::TPoint ClientOriginOnScreen() const;

 private:
  void Post(TInputEvent event);
  // Lets pump paint what is pending; what it presents outside exposed shows in a paint after.
  void PumpWhilePainting(const std::function<void()>& pump);
  void ShowPresentedLater(const QRegion& exposed);
  void Copy(const gfx::TRect& area, const gfx::TPixelRows& screen);

  TQtDisplay& Display_;
  QWidget& Widget_;
  TWindowHandle Window_;
  // Before the reported resolution, which the constructor works out through Scale().
  double ShownScale_ = 0;  // the scale ShowAt found, 0 while it is the screen's
  int ReportedPixelsPerInch_ = 0;
  // The widget's size when the window last had it (and the reported resolution).
  bool Followed_ = false;
  QSize FollowedSize_;
  QImage Screen_;
  bool Painting_ = false;
  QRegion PresentedWhilePainting_;
};

}  // namespace host::qt
