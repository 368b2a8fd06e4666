/*
 * Runs the framework's windows on Qt's event loop. Requests from the framework to resize, present
 * or show a hint are looked up by window handle and passed to the attached host; news from Qt goes
 * the other way, through Client(), as messages, timer ticks and settings changes. WakeUp posts a
 * queued call that leads to Pump, which has the client process its messages, and RunMessageLoop
 * alternates Pump with waiting for Qt events. Screen points arrive in device pixels and are
 * divided by the application's pixel ratio before Qt sees them.
 */
#include "toolkits/qt6/display/QtDisplay.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <cmath>

#include "toolkits/qt6/display/QtWindowHost.h"
#include "toolkits/qt6/display/QtPalette.h"

namespace host::qt {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Device pixels (the framework's screen coordinates) to Qt's logical screen coordinates.
QPoint ToLogicalScreen(gfx::TPoint point) {
  // Without an application the ratio is 1 and points pass through unchanged. At a ratio of 1.5, x
  // = 301 gives 200.67, which rounds to 201.
  const double ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
  return QPoint(static_cast<int>(std::lround(point.X / ratio)), static_cast<int>(std::lround(point.Y / ratio)));
}

// Where a menu of the given width opens for a point and an alignment.
QPoint MenuPosition(QPoint point, int width, TPopupAlignment alignment) {
  // Qt opens a menu at its top left corner, so the point moves left by the width or half of it: x
  // = 500 and width 120 give 380 for paRight and 440 for paCenter.
  if (alignment == TPopupAlignment::paRight) return QPoint(point.x() - width, point.y());
  if (alignment == TPopupAlignment::paCenter) return QPoint(point.x() - width / 2, point.y());
  return point;
}

}  // namespace

// The settings of this moment count as already delivered, so DesktopChanged reports just what
// differs from them later.
TQtDisplay::TQtDisplay()
    : Context_(std::make_unique<QObject>()),
      DeliveredColors_(ThemeColors()),
      DeliveredOnlyWithAlt_(AcceleratorsOnlyWithAlt()),
      DeliveredAnimations_(AnimationsEnabled()) {}

TQtDisplay::~TQtDisplay() = default;

// The map keeps a bare pointer and does not own the host, so Detach must come before the host is
// destroyed. Attaching a handle again replaces its host.
void TQtDisplay::Attach(TWindowHandle window, TQtWindowHost& host) { Hosts_[window] = &host; }

void TQtDisplay::Detach(TWindowHandle window) { Hosts_.erase(window); }

// Null for a handle that is not attached; callers then drop the request or fall back to a default.
TQtWindowHost* TQtDisplay::HostOf(TWindowHandle window) const {
  const auto found = Hosts_.find(window);
  return found == Hosts_.end() ? nullptr : found->second;
}

void TQtDisplay::SetMenuOverride(const std::string& name, QMenu* menu) { MenuOverrides_[name] = menu; }

void TQtDisplay::ClearMenuOverride(const std::string& name) { MenuOverrides_.erase(name); }

// Processing messages can open a menu or message box, whose nested event loop may call back here;
// Pumping_ makes that inner call return at once.
void TQtDisplay::Pump() {
  IDisplayClient* client = Client();
  if (client == nullptr || Pumping_) return;
  Pumping_ = true;
  WorkQueued_ = false;
  // Clears the flag on leaving the scope, even by an exception; otherwise later calls would all
  // return early.
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{Pumping_};
  client->ProcessMessages();
}

void TQtDisplay::DesktopChanged() {
  IDisplayClient* client = Client();
  // Leaves the delivered values alone, so a change seen without a client is still reported by a
  // later call.
  if (client == nullptr) return;
  TDesktopChanges changes;
  const std::optional<gfx::TSystemColorTable> colors = ThemeColors();
  changes.Theme = colors != DeliveredColors_;
  changes.Accelerators = AcceleratorsOnlyWithAlt() != DeliveredOnlyWithAlt_;
  // Recorded before DeliverSettings, so a call made during delivery finds no difference and does
  // not report the same change twice.
  DeliveredColors_ = colors;
  DeliveredOnlyWithAlt_ = AcceleratorsOnlyWithAlt();
  changes.Animations = AnimationsEnabled() != DeliveredAnimations_;
  DeliveredAnimations_ = AnimationsEnabled();
  if (changes.Theme || changes.Accelerators || changes.Animations) client->DeliverSettings(changes);
}

void TQtDisplay::WindowResized(TWindowHandle window, const gfx::TPixelRows& screen) {
  if (TQtWindowHost* host = HostOf(window)) host->Resized(screen);
}

void TQtDisplay::Present(TWindowHandle window, const gfx::TRegion& area, const gfx::TPixelRows& screen) {
  if (TQtWindowHost* host = HostOf(window)) host->Presented(area, screen);
}

gfx::TPoint TQtDisplay::ClientOriginOnScreen(TWindowHandle window) const {
  if (const TQtWindowHost* host = HostOf(window)) return host->ClientOriginOnScreen();
  return {};
}

int TQtDisplay::PopupMenu(const TPopupMenuRequest& request) {
  const QPoint point = ToLogicalScreen(request.ScreenPoint);
  if (const auto found = MenuOverrides_.find(request.MenuName); found != MenuOverrides_.end()) {
    // The program's own menu runs its own actions; the framework's menu has nothing to choose.
    if (QMenu* menu = found->second.data())
      menu->exec(MenuPosition(point, menu->sizeHint().width(), request.Alignment));
    // The result is an index into request.Items, and an override's actions have none, so the
    // caller is told nothing was chosen.
    return -1;
  }
  QMenu menu;
  std::vector<QAction*> actions;
  for (const TPopupMenuItemView& item : request.Items) {
    QAction* action = item.Caption == "-" ? menu.addSeparator() : menu.addAction(FromUtf8(item.Caption));
    action->setEnabled(item.Enabled);
    action->setVisible(item.Visible);
    // Separators and hidden items are kept too, so positions match request.Items: with Open, - and
    // Close, choosing Close returns 2.
    actions.push_back(action);
  }
  if (actions.empty()) return -1;
  // Blocks until the menu closes and gives null when it is dismissed, which matches no action and
  // ends in -1.
  QAction* chosen = menu.exec(MenuPosition(point, menu.sizeHint().width(), request.Alignment));
  for (std::size_t i = 0; i < actions.size(); ++i)
    if (actions[i] == chosen) return static_cast<int>(i);
  return -1;
}

void TQtDisplay::MessageBox(std::string_view title, std::string_view text) {
  // Blocks in a nested event loop until dismissed; with no active window the box has no parent.
  QMessageBox::information(QApplication::activeWindow(), FromUtf8(title), FromUtf8(text));
}

void TQtDisplay::RunMessageLoop() {
  // Client and termination are checked again after each wait, since handling events can change
  // both. Pump comes first so that work already waiting is not held up until some Qt event
  // arrives.
  while (Client() != nullptr && !Client()->Terminated()) {
    Pump();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void TQtDisplay::WakeUp() {
  WorkQueued_ = true;
  // Several calls before the queued one runs share a single post.
  if (WakePosted_) return;
  WakePosted_ = true;
  QMetaObject::invokeMethod(
      Context_.get(),
      [this] {
        // Cleared before Pump, so that a WakeUp made while messages are processed posts a new
        // call.
        WakePosted_ = false;
        Pump();
      },
      Qt::QueuedConnection);
}

void TQtDisplay::StartTimer(unsigned id, unsigned ms) {
  // One timer is kept per id and connected once; starting it again restarts the countdown with the
  // new interval. It is single shot, so each further tick needs another StartTimer.
  std::unique_ptr<QTimer>& timer = Timers_[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, Context_.get(), [this, id] {
      if (IDisplayClient* client = Client()) client->DeliverTimer(id);
    });
  }
  timer->start(static_cast<int>(ms));
}

void TQtDisplay::StopTimer(unsigned id) {
  // The timer object stays in the map, so its own timeout handler can stop it without destroying
  // it.
  if (const auto found = Timers_.find(id); found != Timers_.end()) found->second->stop();
}

void TQtDisplay::ShowHint(TWindowHandle window, const THintView& hint) {
  TQtWindowHost* host = HostOf(window);
  if (host == nullptr) return;
  const gfx::TPoint origin = host->ClientOriginOnScreen();
  // The pointer is relative to the client area, so the origin is added while both are in device
  // pixels: 300 + 30 at a ratio of 1.5 gives 220.
  const QPoint at = ToLogicalScreen(gfx::TPoint{origin.X + hint.Pointer.X, origin.Y + hint.Pointer.Y});
  QToolTip::showText(at, FromUtf8(hint.Text), &host->Widget());
}

void TQtDisplay::HideHint() { QToolTip::hideText(); }

void TQtDisplay::AccessibleChanged(TAccessibleId id, std::string_view, TAccessibleChange change) {
  // Skips the lookups when no assistive technology is listening.
  if (!QAccessible::isActive() || Client() == nullptr) return;
  TQtWindowHost* host = HostOf(Client()->AccessibleWindow(id));
  if (host == nullptr) return;
  // Events name the host's whole widget, not the element behind id.
  QWidget* widget = &host->Widget();
  switch (change) {
    case TAccessibleChange::Name: {
      QAccessibleEvent event(widget, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&event);
      break;
    }
    case TAccessibleChange::Description: {
      QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
      QAccessible::updateAccessibility(&event);
      break;
    }
    case TAccessibleChange::States: {
      QAccessibleStateChangeEvent event(widget, QAccessible::State{});
      QAccessible::updateAccessibility(&event);
      break;
    }
    default:
      break;
  }
}

int TQtDisplay::PixelsPerInch(TWindowHandle window) const {
  if (const TQtWindowHost* host = HostOf(window)) return host->PixelsPerInch();
  const double ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
  // Used for a window without a host: a ratio of 1.25 gives 120.
  return static_cast<int>(std::lround(96.0 * ratio));
}

std::optional<gfx::TSystemColorTable> TQtDisplay::ThemeColors() const {
  // An empty result differs from any table, so DesktopChanged sees a theme change once an
  // application exists.
  if (qApp == nullptr) return std::nullopt;
  return SystemColorsFromPalette(QApplication::palette());
}

bool TQtDisplay::AcceleratorsOnlyWithAlt() const {
  if (qApp == nullptr) return false;
  // A hint of 0 means the style does not keep shortcut letters underlined.
  return QApplication::style()->styleHint(QStyle::SH_UnderlineShortcut) == 0;
}

bool TQtDisplay::AnimationsEnabled() const {
  // The style's widget animations last no time on a desktop that turned them off.
  if (qApp == nullptr) return true;
  return QApplication::style()->styleHint(QStyle::SH_Widget_Animation_Duration) > 0;
}

}  // namespace host::qt
