/*
 * Ties one form to one widget and translates between logical and device pixels. Qt events enter
 * through Deliver, become a TInputEvent and are posted to the application's queue, which is pumped
 * at once. Paint first brings the form up to date with the widget's scale and size, then pumps
 * pending work, and only then draws the form's surface. Presented turns changed areas into widget
 * updates, or collects them while Paint is pumping.
 */
#include "backends/qt/QtFormHost.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

#include "backends/qt/QtDisplay.h"
#include "backends/qt/QtKeyMap.h"
#include "host/window/Forms.h"

namespace host::qt {
namespace {

// Any button other than right and middle comes out as left, so Deliver filters with
// IsFrameworkButton first.
TMouseButton ButtonFromQt(Qt::MouseButton button) {
  if (button == Qt::RightButton) return mbRight;
  if (button == Qt::MiddleButton) return mbMiddle;
  return mbLeft;
}

bool IsFrameworkButton(Qt::MouseButton button) {
  return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

}  // namespace

TQtFormHost::TQtFormHost(TQtDisplay& display, QWidget& widget, TCustomForm& form)
    : Display_(display), Widget_(widget), Form_(form) {
  Display_.Attach(Form_, *this);
  // Show comes before FollowWidget because FollowWidget reports the scale only to a form that is
  // showing.
  Form_.Show();
  FollowWidget();
}

TQtFormHost::~TQtFormHost() { Display_.Detach(Form_); }

// Read afresh on each call, since the ratio changes when the widget moves to a screen with another
// scale.
double TQtFormHost::Scale() const { return Widget_.devicePixelRatioF(); }

int TQtFormHost::PixelsPerInch() const { return static_cast<int>(std::lround(96.0 * Scale())); }

// Rounds outward so that partly covered device pixels are included. At scale 1.25 a logical span
// from 1 with width 3 runs from floor(1.25) = 1 to ceil(5.0) = 5, a width of 4. The far edge is
// left + width because QRect::right() is one less.
QRect TQtFormHost::ToDevice(const QRect& logical) const {
  const double scale = Scale();
  const int left = static_cast<int>(std::floor(logical.left() * scale));
  const int top = static_cast<int>(std::floor(logical.top() * scale));
  const int right = static_cast<int>(std::ceil((logical.left() + logical.width()) * scale));
  const int bottom = static_cast<int>(std::ceil((logical.top() + logical.height()) * scale));
  return QRect(left, top, right - left, bottom - top);
}

// Rounds outward too, so an update never misses part of a changed pixel: at scale 1.25 the device
// span 1 to 4 becomes 0 to 4.
QRect TQtFormHost::ToLogical(const gfx::TRect& device) const {
  const double scale = Scale();
  const int left = static_cast<int>(std::floor(device.Left / scale));
  const int top = static_cast<int>(std::floor(device.Top / scale));
  const int right = static_cast<int>(std::ceil(device.Right / scale));
  const int bottom = static_cast<int>(std::ceil(device.Bottom / scale));
  return QRect(left, top, right - left, bottom - top);
}

// The event has been handled on return unless a Pump was already running; then it waits in the
// queue for that one.
void TQtFormHost::Post(TInputEvent event) {
  event.Form = &Form_;
  TApplication::Current()->PostInput(event);
  Display_.Pump();
}

void TQtFormHost::FollowWidget() {
  // The scale is sent before the size. The form's client size is read only afterwards, so a Resize
  // goes out only if the size still differs from the widget's.
  if (Form_.Showing() && Form_.Scaled() && Form_.PixelsPerInch() != PixelsPerInch()) {
    TInputEvent event;
    event.What = TInputEvent::Kind::ScaleChanged;
    event.X = PixelsPerInch();
    Post(event);
  }
  // The size rounds up to cover the widget: 401 by 300 logical pixels at scale 1.5 give 602 by
  // 450.
  const QRect device = ToDevice(QRect(QPoint(0, 0), Widget_.size()));
  if (device.width() != Form_.ClientWidth() || device.height() != Form_.ClientHeight()) {
    TInputEvent event;
    event.What = TInputEvent::Kind::Resize;
    event.X = device.width();
    event.Y = device.height();
    Post(event);
  }
}

bool TQtFormHost::Deliver(QEvent& event) {
  TInputEvent input;
  const double scale = Scale();
  // Flooring picks the pixel that contains the point. A position of -0.5 gives -1 and stays
  // outside the form, where truncation would give 0.
  const auto atPoint = [&](QPointF position) {
    input.X = static_cast<int>(std::floor(position.x() * scale));
    input.Y = static_cast<int>(std::floor(position.y() * scale));
  };
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    // Qt sends this in place of the second press of a double click, so it is passed on as an
    // ordinary ButtonDown; without it that press would be lost.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
      auto& mouse = static_cast<QMouseEvent&>(event);
      if (!IsFrameworkButton(mouse.button())) return false;
      const bool press = event.type() != QEvent::MouseButtonRelease;
      input.What = press ? TInputEvent::Kind::ButtonDown : TInputEvent::Kind::ButtonUp;
      input.Button = ButtonFromQt(mouse.button());
      // Like the framework's own displays: the buttons held before this one went down.
      const Qt::MouseButtons held = press ? (mouse.buttons() & ~mouse.button()) : mouse.buttons();
      // On a press Qt's buttons() already includes the new button, hence the mask above; on a
      // release it no longer contains the released one.
      input.Shift = ShiftStateFromQt(mouse.modifiers(), held);
      input.TimeMs = mouse.timestamp();
      atPoint(mouse.position());
      break;
    }
    case QEvent::MouseMove: {
      auto& mouse = static_cast<QMouseEvent&>(event);
      input.What = TInputEvent::Kind::PointerMove;
      input.Shift = ShiftStateFromQt(mouse.modifiers(), mouse.buttons());
      input.TimeMs = mouse.timestamp();
      atPoint(mouse.position());
      break;
    }
    // Entering counts as a move, so the form learns the pointer's position before it moves again.
    // The held keys and buttons are taken from the application's state.
    case QEvent::Enter: {
      auto& enter = static_cast<QEnterEvent&>(event);
      input.What = TInputEvent::Kind::PointerMove;
      input.Shift = ShiftStateFromQt(QApplication::keyboardModifiers(), QApplication::mouseButtons());
      atPoint(enter.position());
      break;
    }
    case QEvent::Leave:
      input.What = TInputEvent::Kind::PointerLeave;
      break;
    case QEvent::Wheel: {
      auto& wheel = static_cast<QWheelEvent&>(event);
      input.What = TInputEvent::Kind::Wheel;
      // Only the vertical turn is passed on, in Qt's units, where a common wheel notch is 120; a
      // purely horizontal turn gives 0.
      input.WheelDelta = wheel.angleDelta().y();
      input.Shift = ShiftStateFromQt(wheel.modifiers(), wheel.buttons());
      input.TimeMs = wheel.timestamp();
      atPoint(wheel.position());
      break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto& key = static_cast<QKeyEvent&>(event);
      const std::optional<std::uint16_t> code = VirtualKeyFromQtKey(key.key());
      // A key without a virtual-key code is left to the caller as not handled.
      if (!code) return false;
      input.What = event.type() == QEvent::KeyPress ? TInputEvent::Kind::KeyDown : TInputEvent::Kind::KeyUp;
      input.Key = *code;
      input.Shift = ShiftStateFromQt(key.modifiers(), {});
      input.TimeMs = key.timestamp();
      break;
    }
    case QEvent::FocusIn:
      input.What = TInputEvent::Kind::Activate;
      break;
    case QEvent::FocusOut:
      input.What = TInputEvent::Kind::Deactivate;
      break;
    default:
      return false;
  }
  Post(input);
  return true;
}

void TQtFormHost::Paint(QPainter& painter, const QRect& exposed) {
  FollowWidget();
  // While this is set, Presented collects areas instead of asking for updates: the exposed part is
  // about to be drawn anyway, and only the remainder needs another paint.
  Painting_ = true;
  Display_.Pump();
  Painting_ = false;
  // Fetched after the pump, which may have resized or repainted the surface.
  gfx::TPixelRows rows = Form_.Screen().Rows();
  if (!rows.Empty()) {
    // The QImage wraps the form's pixels without copying them, so it must not outlive this paint.
    // The stride is given because rows may be padded.
    QImage screen(reinterpret_cast<const uchar*>(rows.Top), rows.Width, rows.Height,
                  static_cast<qsizetype>(rows.Stride), QImage::Format_BGR888);
    const double scale = Scale();
    screen.setDevicePixelRatio(scale);
    // Outward rounding can reach past the surface's edge, so the source is clipped to it. The
    // target is then derived from the clipped source, not from exposed: at scale 1.5, device
    // pixels 1 to 6 are drawn at logical 0.67 to 4, which lands on the same device pixels without
    // stretching.
    const QRect source = ToDevice(exposed).intersected(screen.rect());
    painter.drawImage(QRectF(source.x() / scale, source.y() / scale, source.width() / scale, source.height() / scale),
                      screen, source);
  }
  // What the framework painted beyond the exposed area shows in the next paint.
  const QRegion rest = PresentedWhilePainting_.subtracted(exposed);
  PresentedWhilePainting_ = QRegion();
  if (!rest.isEmpty()) Widget_.update(rest);
}

void TQtFormHost::Presented(const gfx::TRegion& area) {
  QRegion logical;
  for (const gfx::TRect& rect : area.Rects()) logical += ToLogical(rect);
  if (Painting_)
    PresentedWhilePainting_ += logical;
  else
    Widget_.update(logical);
}

gfx::TPoint TQtFormHost::ClientOriginOnScreen() const {
  const QPoint origin = Widget_.mapToGlobal(QPoint(0, 0));
  const double scale = Scale();
  return gfx::TPoint{static_cast<int>(std::lround(origin.x() * scale)), static_cast<int>(std::lround(origin.y() * scale))};
}

}  // namespace host::qt
