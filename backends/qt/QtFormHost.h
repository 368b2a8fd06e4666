// One form shown inside one Qt widget: the form takes the widget's size in device pixels and
// its screen's resolution, the widget's Qt input becomes the framework's input events, and
// the form's screen surface is painted into the widget 1:1 in device pixels.
#pragma once

#include <QRect>
#include <QRegion>

#include "graphics/Region.h"
#include "host/window/Application.h"

class QEvent;
class QPainter;
class QWidget;

namespace host {
class TCustomForm;
}

namespace host::qt {

class TQtDisplay;

class TQtFormHost {
 public:
  // The form is attached to the display for as long as the host lives and shown at once.
  TQtFormHost(TQtDisplay& display, QWidget& widget, TCustomForm& form);
  ~TQtFormHost();
  TQtFormHost(const TQtFormHost&) = delete;
  TQtFormHost& operator=(const TQtFormHost&) = delete;

  QWidget& Widget() const { return Widget_; }
  TCustomForm& Form() const { return Form_; }

  // Device pixels per logical pixel of the widget's screen.
  double Scale() const;
  int PixelsPerInch() const;
  // A logical rectangle of the widget in device pixels (covering it), and back.
  QRect ToDevice(const QRect& logical) const;
  QRect ToLogical(const gfx::TRect& device) const;

  // The form takes the widget's present size and screen resolution.
  void FollowWidget();
  // Translates a mouse, wheel, key, focus or hover event of the widget into the framework's
  // input and runs it; true when the event was one of those.
  bool Deliver(QEvent& event);
  // Paints the exposed part (logical coordinates) of the widget from the form's screen, after
  // the framework has painted whatever was pending.
  void Paint(QPainter& painter, const QRect& exposed);

  // Called by the display: the area (device pixels) of the form's screen changed.
  void Presented(const gfx::TRegion& area);
  gfx::TPoint ClientOriginOnScreen() const;

 private:
  void Post(TInputEvent event);

  TQtDisplay& Display_;
  QWidget& Widget_;
  TCustomForm& Form_;
  bool Painting_ = false;
  QRegion PresentedWhilePainting_;
};

}  // namespace host::qt
