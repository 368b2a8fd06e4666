/*
 * Connects the framework's display calls to Qt, in both directions. Posted messages reach the
 * application through WakeUp, which queues one call on Qt's event loop, and Pump, which runs the
 * application's queue; timers end in Pump as well. Painting, hints and accessibility changes look
 * up the form's host in Hosts_ and do nothing for a form that has none. The framework counts in
 * device pixels, so screen points are converted to logical ones before Qt sees them.
 */
#include "backends/qt/QtDisplay.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <cmath>

#include "backends/qt/QtFormHost.h"
#include "backends/qt/QtPalette.h"
#include "host/window/Application.h"
#include "host/window/Controls.h"
#include "host/window/Forms.h"

namespace host::qt {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Device pixels (the framework's screen coordinates) to Qt's logical screen coordinates.
QPoint ToLogicalScreen(gfx::TPoint point) {
  // At a ratio of 1.5, X = 300 becomes 200 and X = 301 becomes 201, rounded from 200.67.
  const double ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
  return QPoint(static_cast<int>(std::lround(point.X / ratio)), static_cast<int>(std::lround(point.Y / ratio)));
}

// Where a menu of the given width opens for a point and an alignment.
QPoint MenuPosition(QPoint point, int width, TPopupAlignment alignment) {
  // For a point at x = 500 and a menu 120 wide, right alignment opens at 380 and centring at 440.
  if (alignment == paRight) return QPoint(point.x() - width, point.y());
  if (alignment == paCenter) return QPoint(point.x() - width / 2, point.y());
  return point;
}

}  // namespace

TQtDisplay::TQtDisplay() : Context_(std::make_unique<QObject>()) {}

// Defined here, where QTimer is a complete type, as the unique_ptrs in Timers_ need to delete
// their timers.
TQtDisplay::~TQtDisplay() = default;

// The host is borrowed, not owned, so it has to be detached before it is destroyed. Attaching a
// form again replaces its host.
void TQtDisplay::Attach(const TCustomForm& form, TQtFormHost& host) { Hosts_[&form] = &host; }

void TQtDisplay::Detach(const TCustomForm& form) { Hosts_.erase(&form); }

TQtFormHost* TQtDisplay::HostOf(const TCustomForm& form) const {
  const auto found = Hosts_.find(&form);
  return found == Hosts_.end() ? nullptr : found->second;
}

// The menu is held by a QPointer, which turns null when Qt deletes the menu. The entry itself
// remains until ClearMenuOverride, and meanwhile PopupMenu opens nothing under that name.
void TQtDisplay::SetMenuOverride(const std::string& name, QMenu* menu) { MenuOverrides_[name] = menu; }

void TQtDisplay::ClearMenuOverride(const std::string& name) { MenuOverrides_.erase(name); }

void TQtDisplay::Pump() {
  TApplication* application = TApplication::Current();
  // Menus and message boxes run event loops of their own, so a queued wake-up or a timer can
  // arrive here while ProcessMessages is still on the stack.
  if (application == nullptr || Pumping_) return;
  Pumping_ = true;
  // Clears the flag even when ProcessMessages throws; left set, it would turn every later Pump
  // into a no-op.
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{Pumping_};
  application->ProcessMessages();
}

void TQtDisplay::Present(TCustomForm& form, const gfx::TRegion& area) {
  if (TQtFormHost* host = HostOf(form)) host->Presented(area);
}

gfx::TPoint TQtDisplay::ClientOriginOnScreen(const TCustomForm& form) const {
  if (const TQtFormHost* host = HostOf(form)) return host->ClientOriginOnScreen();
  return {};
}

int TQtDisplay::PopupMenu(const TPopupMenuRequest& request) {
  const QPoint point = ToLogicalScreen(request.ScreenPoint);
  if (const auto found = MenuOverrides_.find(request.MenuName); found != MenuOverrides_.end()) {
    // The program's own menu runs its own actions; the framework's menu has nothing to choose.
    if (QMenu* menu = found->second.data())
      menu->exec(MenuPosition(point, menu->sizeHint().width(), request.Alignment));
    return -1;
  }
  QMenu menu;
  // Holds one action per item, separators and hidden items included, so that a position here is
  // also the index into request.Items. In "Open", "-", "Close", choosing the last returns 2.
  std::vector<QAction*> actions;
  for (const TPopupMenuItemView& item : request.Items) {
    QAction* action = item.Caption == "-" ? menu.addSeparator() : menu.addAction(FromUtf8(item.Caption));
    action->setEnabled(item.Enabled);
    action->setVisible(item.Visible);
    actions.push_back(action);
  }
  if (actions.empty()) return -1;
  // The width is asked for only now, once the items are in. exec returns null when the menu is
  // dismissed, which matches no action and ends in -1.
  QAction* chosen = menu.exec(MenuPosition(point, menu.sizeHint().width(), request.Alignment));
  for (std::size_t i = 0; i < actions.size(); ++i)
    if (actions[i] == chosen) return static_cast<int>(i);
  return -1;
}

void TQtDisplay::MessageBox(std::string_view title, std::string_view text) {
  QMessageBox::information(QApplication::activeWindow(), FromUtf8(title), FromUtf8(text));
}

void TQtDisplay::RunMessageLoop(TApplication& application) {
  while (!application.Terminated()) {
    // Runs what is already queued before the wait below blocks; later messages end that wait
    // through the call WakeUp queues.
    Pump();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void TQtDisplay::WakeUp() {
  // Many messages posted in a row share one queued call.
  if (WakePosted_) return;
  WakePosted_ = true;
  QMetaObject::invokeMethod(
      Context_.get(),
      [this] {
        // Cleared before pumping, so that a message posted during Pump can queue a call of its
        // own.
        WakePosted_ = false;
        Pump();
      },
      Qt::QueuedConnection);
}

void TQtDisplay::StartTimer(unsigned id, unsigned ms) {
  std::unique_ptr<QTimer>& timer = Timers_[id];
  // The timer is created and connected once per id and then reused; connecting on each start would
  // make one timeout fire several times.
  if (!timer) {
    timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, Context_.get(), [this, id] {
      if (TApplication* application = TApplication::Current()) {
        application->TimerElapsed(id);
        Pump();
      }
    });
  }
  timer->start(static_cast<int>(ms));
}

void TQtDisplay::StopTimer(unsigned id) {
  // The timer is stopped but kept, since this may be called from its own timeout handler, where
  // deleting it would destroy the object that is emitting.
  if (const auto found = Timers_.find(id); found != Timers_.end()) found->second->stop();
}

void TQtDisplay::ShowHint(TCustomForm& form, const THintView& hint) {
  TQtFormHost* host = HostOf(form);
  if (host == nullptr) return;
  const gfx::TPoint origin = host->ClientOriginOnScreen();
  // The pointer is relative to the client area, so the origin is added first, while both are still
  // in device pixels.
  const QPoint at = ToLogicalScreen(gfx::TPoint{origin.X + hint.Pointer.X, origin.Y + hint.Pointer.Y});
  QToolTip::showText(at, FromUtf8(hint.Text), &host->Widget());
}

void TQtDisplay::HideHint() { QToolTip::hideText(); }

void TQtDisplay::AccessibleChanged(TControl& control, TAccessibleChange change) {
  TCustomForm* form = control.ParentForm();
  TQtFormHost* host = form != nullptr ? HostOf(*form) : nullptr;
  if (host == nullptr || !QAccessible::isActive()) return;
  // Changes are reported on the host's widget, whichever control of the form they concern.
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

int TQtDisplay::PixelsPerInch(const TCustomForm& form) const {
  if (const TQtFormHost* host = HostOf(form)) return host->PixelsPerInch();
  // Without a host the application's ratio stands in: 1.25 gives 120.
  const double ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
  return static_cast<int>(std::lround(96.0 * ratio));
}

std::optional<gfx::TSystemColorTable> TQtDisplay::ThemeColors() const {
  if (qApp == nullptr) return std::nullopt;
  return SystemColorsFromPalette(QApplication::palette());
}

bool TQtDisplay::AcceleratorsOnlyWithAlt() const {
  if (qApp == nullptr) return false;
  // A hint of 0 means that the style does not underline shortcuts by default.
  return QApplication::style()->styleHint(QStyle::SH_UnderlineShortcut) == 0;
}

}  // namespace host::qt
