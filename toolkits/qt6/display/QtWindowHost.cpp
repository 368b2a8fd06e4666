/*
 * Keeps one framework window at the size and resolution of the Qt widget that shows it, turns the
 * widget's events into the framework's input, and keeps the window's pixels in a QImage that
 * paints draw from. A paint first makes the window follow the widget, then runs the pump, then
 * draws; new pixels arrive through Presented or Resized, possibly from inside that pump. Painting_
 * tells Presented which case it is in: outside a paint it schedules one, inside it only notes the
 * area. Input and drawing both go through Scale, so pointer positions and pixels agree.
 */
#include "toolkits/qt6/display/QtWindowHost.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "toolkits/qt6/display/QtDisplay.h"
#include "toolkits/qt6/display/QtKeyMap.h"
#include "host/display/DisplayBackend.h"

namespace host::qt {
namespace {

// Anything but right and middle counts as left, so Deliver filters with IsFrameworkButton first;
// otherwise a side button would arrive as a left click.
TMouseButton ButtonFromQt(Qt::MouseButton button) {
  if (button == Qt::RightButton) return TMouseButton::mbRight;
  if (button == Qt::MiddleButton) return TMouseButton::mbMiddle;
  return TMouseButton::mbLeft;
}

#if defined(__x86_64__)
// Four pixels a shuffle: twelve bytes spread to sixteen, the alpha bytes set. Only while
// sixteen bytes can be read.
__attribute__((target("ssse3"))) int RowToRgb32Shuffled(const unsigned char* bytes, QRgb* to, int count) {
  // An index of -1 makes the shuffle write a zero byte, which leaves the alpha byte clear for the
  // OR with opaque.
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  // Each load reads 16 bytes but uses 12. Six pixels are 18 bytes, so requiring six keeps the load
  // inside the row, where four (12 bytes) would read past its end. With count 9 one round runs and
  // 4 is returned; the caller converts the other five.
  for (; x + 6 <= count; x += 4, bytes += 12) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_or_si128(_mm_shuffle_epi8(pixels, spread), opaque));
  }
  return x;
}
#endif

// A row of the framework's pixels (blue, green, red bytes) as opaque 32-bit pixels: by byte
// shuffles where the processor has them, else four at a time out of three 32-bit words, the
// bytes kept in place and the alpha byte added.
void RowToRgb32(const gfx::TRGB24* from, QRgb* to, int count) {
  // The loops step 12 bytes for four pixels, which holds only while a pixel is three bytes without
  // padding.
  static_assert(sizeof(gfx::TRGB24) == 3);
  const auto* bytes = reinterpret_cast<const unsigned char*>(from);
  constexpr std::uint32_t Opaque = 0xFF000000u, Colour = 0x00FFFFFFu;
  int x = 0;
#if defined(__x86_64__)
  // The shuffling function is compiled for SSSE3 whatever the build's baseline, so the processor
  // must be asked before it is called. The answer is kept after the first row.
  static const bool shuffles = __builtin_cpu_supports("ssse3");
  if (shuffles) {
    x = RowToRgb32Shuffled(bytes, to, count);
    bytes += static_cast<std::size_t>(x) * 3;
  }
#endif
  for (; x + 4 <= count; x += 4, bytes += 12) {
    std::uint32_t w[3];
    std::memcpy(w, bytes, sizeof w);
    // The three words hold B0 G0 R0 B1, G1 R1 B2 G2 and R2 B3 G3 R3, lowest byte first. Pixel 1
    // therefore takes its blue from the top of w[0] and the rest from w[1]; the stray B2 this
    // shifts into the alpha byte vanishes when Opaque sets all its bits. A pixel with bytes 10,
    // 20, 30 becomes 0xFF1E140A.
    if constexpr (std::endian::native == std::endian::little) {
      to[x] = (w[0] & Colour) | Opaque;
      to[x + 1] = ((w[0] >> 24) | (w[1] << 8)) | Opaque;
      to[x + 2] = ((w[1] >> 16) | (w[2] << 16)) | Opaque;
      to[x + 3] = (w[2] >> 8) | Opaque;
    } else {
      for (int i = 0; i < 4; ++i) to[x + i] = qRgb(from[x + i].R, from[x + i].G, from[x + i].B);
    }
  }
  // At most three pixels remain here, and they are read one by one so that nothing beyond the row
  // is touched.
  for (; x < count; ++x) to[x] = qRgb(from[x].R, from[x].G, from[x].B);
}

bool IsFrameworkButton(Qt::MouseButton button) {
  return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

// The scales a window is drawn at beyond its screen's: a view zoomed further in shows the
// window's largest picture enlarged, one zoomed further out its smallest reduced (a window
// is drawn whole, so its picture grows with the square of the scale).
constexpr double kSmallestShownScale = 0.5;
constexpr double kLargestShownScale = 8;

// The device pixels per logical pixel painter draws at, the larger of its two axes' (turned
// or not), in the framework's steps of one ninety-sixth.
double DeviceScaleOf(const QPainter& painter) {
  const QTransform transform = painter.deviceTransform();
  // The length of each transformed axis is its scale whatever the angle: turned by 90 degrees at
  // scale 2, m11 is 0 and m12 is 2, and the length is still 2.
  const double scale = std::max(std::hypot(transform.m11(), transform.m12()), std::hypot(transform.m21(), transform.m22()));
  // A broken transform must not reach lround, whose result for infinity or NaN is unspecified.
  if (!std::isfinite(scale)) return 1;
  // Steps of 1/96 make 96 times the scale a whole number, so PixelsPerInch loses nothing by
  // rounding: 1.1 becomes 106/96, reported as 106. The limits correspond to 48 and 768 pixels per
  // inch.
  return std::lround(std::clamp(scale, kSmallestShownScale, kLargestShownScale) * 96) / 96.0;
}

}  // namespace

// The resolution at construction counts as already reported, so FollowWidget sends ScaleChanged
// only once it differs from this one. The display keeps a plain pointer to the host, which is why
// the destructor must detach it.
TQtWindowHost::TQtWindowHost(TQtDisplay& display, QWidget& widget, TWindowHandle window)
    : Display_(display), Widget_(widget), Window_(window), ReportedPixelsPerInch_(PixelsPerInch()) {
  Display_.Attach(Window_, *this);
}

TQtWindowHost::~TQtWindowHost() { Display_.Detach(Window_); }

double TQtWindowHost::Scale() const { return ShownScale_ > 0 ? ShownScale_ : Widget_.devicePixelRatioF(); }

void TQtWindowHost::ShowAt(const QPainter& painter) {
  const double own = Widget_.devicePixelRatioF();
  const QTransform transform = painter.deviceTransform();
  // The usual paint: the screen's scale, turned by nothing.
  const bool plain = !transform.isRotating() && transform.m11() == own && transform.m22() == own;
  // 0 stands for the screen's own scale, so the window keeps following devicePixelRatioF when the
  // widget moves to another screen. The next line also returns to 0 when a turned view happens to
  // have the screen's scale.
  ShownScale_ = plain ? 0 : DeviceScaleOf(painter);
  if (ShownScale_ == own) ShownScale_ = 0;
}

int TQtWindowHost::PixelsPerInch() const { return static_cast<int>(std::lround(96.0 * Scale())); }

// Rounds outwards so that no partly covered pixel is lost. At scale 1.5, x 1 with width 3 spans
// 1.5 to 6 and becomes 1 to 6, width 5. The far edge is left + width because QRect::right() is one
// less.
QRect TQtWindowHost::ToDevice(const QRect& logical) const {
  const double scale = Scale();
  const int left = static_cast<int>(std::floor(logical.left() * scale));
  const int top = static_cast<int>(std::floor(logical.top() * scale));
  const int right = static_cast<int>(std::ceil((logical.left() + logical.width()) * scale));
  const int bottom = static_cast<int>(std::ceil((logical.top() + logical.height()) * scale));
  return QRect(left, top, right - left, bottom - top);
}

// Also rounds outwards, so a trip there and back can grow: device 1 to 6 at scale 1.5 gives
// logical 0 to 4, not 1 to 4. Repainting a little too much is harmless, too little would leave old
// pixels showing.
QRect TQtWindowHost::ToLogical(const gfx::TRect& device) const {
  const double scale = Scale();
  const int left = static_cast<int>(std::floor(device.Left / scale));
  const int top = static_cast<int>(std::floor(device.Top / scale));
  const int right = static_cast<int>(std::ceil(device.Right / scale));
  const int bottom = static_cast<int>(std::ceil(device.Bottom / scale));
  return QRect(left, top, right - left, bottom - top);
}

// Stamps the window on the event, so callers need not set it. Without a client the event is
// dropped.
void TQtWindowHost::Post(TInputEvent event) {
  event.Window = Window_;
  if (IDisplayClient* client = Display_.Client()) client->Deliver(event);
}

// Compares the widget with what the client says of the window and posts the differences,
// resolution before size. Followed_ stays true only when neither differed, so after posting
// anything the next call compares again. A 200 by 100 widget at scale 1.5 asks for 300 by 150.
void TQtWindowHost::FollowWidget() {
  // Mostly the window has the widget's size and resolution already: nothing to ask then.
  if (Followed_ && FollowedSize_ == Widget_.size() && PixelsPerInch() == ReportedPixelsPerInch_) return;
  IDisplayClient* client = Display_.Client();
  const std::optional<TWindowView> view = client != nullptr ? client->DescribeWindow(Window_) : std::nullopt;
  // No client, or a window it does not know: nothing is recorded, so a later call tries again.
  if (!view) return;
  Followed_ = true;
  FollowedSize_ = Widget_.size();
  if (PixelsPerInch() != ReportedPixelsPerInch_) {
    Followed_ = false;
    // Recorded before posting, so the same change is not reported twice.
    ReportedPixelsPerInch_ = PixelsPerInch();
    TInputEvent event;
    event.What = TInputEvent::Kind::ScaleChanged;
    event.X = ReportedPixelsPerInch_;
    Post(event);
  }
  const QRect device = ToDevice(QRect(QPoint(0, 0), Widget_.size()));
  if (device.width() != view->ClientWidth || device.height() != view->ClientHeight) {
    // Asked again until the window has taken the size.
    Followed_ = false;
    TInputEvent event;
    event.What = TInputEvent::Kind::Resize;
    event.X = device.width();
    event.Y = device.height();
    Post(event);
  }
}

// False means the event was not translated: an unsupported button, a key without a code or another
// event type. True says only that it was posted, not that a client was there to take it.
bool TQtWindowHost::Deliver(QEvent& event) {
  TInputEvent input;
  const double scale = Scale();
  const auto atPoint = [&](QPointF position) {
    // Floor rather than a plain cast, which would pull positions just left of or above the widget
    // (possible while a button is held) onto pixel 0: -0.5 must give -1.
    input.X = static_cast<int>(std::floor(position.x() * scale));
    input.Y = static_cast<int>(std::floor(position.y() * scale));
  };
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so it has to count as a button going
    // down or the following release would have no partner.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
      auto& mouse = static_cast<QMouseEvent&>(event);
      if (!IsFrameworkButton(mouse.button())) return false;
      const bool press = event.type() != QEvent::MouseButtonRelease;
      input.What = press ? TInputEvent::Kind::ButtonDown : TInputEvent::Kind::ButtonUp;
      input.Button = ButtonFromQt(mouse.button());
      // Like the framework's own displays: the buttons held before this one went down.
      const Qt::MouseButtons held = press ? (mouse.buttons() & ~mouse.button()) : mouse.buttons();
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
    case QEvent::Enter: {
      auto& enter = static_cast<QEnterEvent&>(event);
      // Entering is reported as a move, so the framework knows the pointer's place before it moves
      // again.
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

// Follows the widget before pumping, so that the application hears of a new size or scale before
// it paints. While Painting_ is set, Presented collects areas instead of calling update, which
// would schedule another paint even for pixels this one is about to draw.
void TQtWindowHost::PumpWhilePainting(const std::function<void()>& pump) {
  FollowWidget();
  Painting_ = true;
  pump();
  Painting_ = false;
}

void TQtWindowHost::ShowPresentedLater(const QRegion& exposed) {
  // What the application painted beyond the exposed area shows in the next paint.
  if (PresentedWhilePainting_.isEmpty()) return;
  const QRegion rest = PresentedWhilePainting_.subtracted(exposed);
  // Emptied before update, so that each paint starts with no areas left over from the last.
  PresentedWhilePainting_ = QRegion();
  if (!rest.isEmpty()) Widget_.update(rest);
}

void TQtWindowHost::Paint(QPainter& painter, const QRect& exposed, const std::function<void()>& pump) {
  // Must come before the pump: FollowWidget and the pixel copies there work with the scale chosen
  // here.
  ShowAt(painter);
  PumpWhilePainting(pump);
  if (!Screen_.isNull()) {
    const double scale = Scale();
    // Clipped to the picture, which can still be smaller than the widget when the window has not
    // yet taken its new size.
    const QRect source = ToDevice(exposed).intersected(Screen_.rect());
    painter.save();
    // Turned (or beyond the scales drawn at), the picture is resampled: smoothly, as Qt draws
    // its own widgets' edges there.
    if (painter.deviceTransform().isRotating() || ShownScale_ > 0) painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target is worked back from the whole-pixel source instead of using exposed, so each
    // source pixel covers exactly one device pixel. At scale 1.5, an exposed x from 1 to 4 reads
    // pixels 1 to 6 and draws them at 0.667 to 4.
    painter.drawImage(QRectF(source.x() / scale, source.y() / scale, source.width() / scale, source.height() / scale),
                      Screen_, source);
    painter.restore();
  }
  ShowPresentedLater(exposed);
}

// Does not choose a scale as Paint does; it uses what ShowAt or ShowAtScreenScale last left,
// rounded to a whole number. Rows are copied byte for byte, so both images must have 32-bit
// pixels, otherwise nothing is copied.
void TQtWindowHost::PaintInto(QImage& target, QPoint at, const QRegion& exposed, const std::function<void()>& pump) {
  PumpWhilePainting(pump);
  const int scale = static_cast<int>(std::lround(Scale()));
  if (!Screen_.isNull() && Screen_.format() == QImage::Format_RGB32 && target.depth() == 32) {
    // The target's bounds in the window's coordinates: with at.x 30 and a target 100 wide, columns
    // -30 to 69 may be written. Clipping to this keeps the memcpy inside the target.
    const QRect inTarget = target.rect().translated(-at);
    for (const QRect& logical : exposed) {
      const QRect device = QRect(logical.topLeft() * scale, logical.size() * scale)
                               .intersected(Screen_.rect())
                               .intersected(inTarget);
      if (device.isEmpty()) continue;
      const std::size_t rowBytes = static_cast<std::size_t>(device.width()) * 4;
      uchar* const bits = target.bits();
      for (int y = device.top(); y <= device.bottom(); ++y)
        std::memcpy(bits + (at.y() + y) * target.bytesPerLine() + static_cast<std::size_t>(at.x() + device.left()) * 4,
                    Screen_.constScanLine(y) + static_cast<std::size_t>(device.left()) * 4, rowBytes);
    }
  }
  ShowPresentedLater(exposed);
}

void TQtWindowHost::Copy(const gfx::TRect& area, const gfx::TPixelRows& screen) {
  if (Screen_.width() != screen.Width || Screen_.height() != screen.Height) {
    // A fresh QImage has undefined contents, so the whole screen is copied rather than just area.
    Screen_ = QImage(screen.Width, screen.Height, QImage::Format_RGB32);
    Screen_.setDevicePixelRatio(Scale());
    Copy(gfx::TRect{0, 0, screen.Width, screen.Height}, screen);
    return;
  }
  // Kept in the backing store's own format, so that painting it is a plain copy.
  const gfx::TRect clipped = gfx::Intersect(area, gfx::TRect{0, 0, screen.Width, screen.Height});
  if (clipped.IsEmpty()) return;
  // Fetched once per rectangle because bits() checks for sharing; if someone holds a copy of
  // Screen(), it detaches here and that copy keeps its old pixels.
  uchar* const bits = Screen_.bits();
  for (int y = clipped.Top; y < clipped.Bottom; ++y)
    RowToRgb32(screen.Row(y) + clipped.Left, reinterpret_cast<QRgb*>(bits + y * Screen_.bytesPerLine()) + clipped.Left,
               clipped.Width());
}

void TQtWindowHost::Resized(const gfx::TPixelRows& screen) {
  // Makes the next FollowWidget check whether the size the window took is the one the widget has
  // now. Dropping the old image makes Copy allocate a new one, with the present scale, even when
  // the dimensions are unchanged.
  Followed_ = false;
  Screen_ = QImage();
  Copy(gfx::TRect{0, 0, screen.Width, screen.Height}, screen);
  Widget_.update();
}

// Copies the pixels at once, so screen is not needed after the call, and only the repaint is put
// off. During a paint the areas are kept for ShowPresentedLater.
void TQtWindowHost::Presented(const gfx::TRegion& area, const gfx::TPixelRows& screen) {
  // Mostly one rectangle: no region to build then.
  if (const std::span<const gfx::TRect> rects = area.Rects(); rects.size() == 1) {
    Copy(rects[0], screen);
    const QRect logical = ToLogical(rects[0]);
    if (Painting_)
      PresentedWhilePainting_ += logical;
    else
      Widget_.update(logical);
    return;
  }
  QRegion logical;
  for (const gfx::TRect& rect : area.Rects()) {
    Copy(rect, screen);
    logical += ToLogical(rect);
  }
  if (Painting_)
    PresentedWhilePainting_ += logical;
  else
    Widget_.update(logical);
}

// Qt gives the global position in logical units; it is scaled like pointer input, so (100, 40) at
// scale 1.5 becomes (150, 60).
gfx::TPoint TQtWindowHost::ClientOriginOnScreen() const {
  const QPoint origin = Widget_.mapToGlobal(QPoint(0, 0));
  const double scale = Scale();
  return gfx::TPoint{static_cast<int>(std::lround(origin.x() * scale)), static_cast<int>(std::lround(origin.y() * scale))};
}

}  // namespace host::qt
