/*
 * Hands the widgets one shared hosting session, built on first demand and destroyed when its last
 * holder lets go, with the accessibility factory installed for exactly that span.
 */
#include "toolkits/qt6/widgets/GlassSession.h"

#include <QAccessible>
#include <QApplication>

#include <stdexcept>

#include "toolkits/qt6/widgets/GlassAccessible.h"

namespace GlassQt::detail {

std::shared_ptr<TSession> TSession::Acquire() {
  // The one session of the process: the application object itself, held by its widgets.
  static std::weak_ptr<TSession> running;
  if (std::shared_ptr<TSession> session = running.lock()) return session;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    throw std::logic_error("the glass widgets need a QApplication; create it before the first widget");
  // Reached only when no session is alive, so an application found here belongs to someone else.
  if (host::TApplication::Current() != nullptr)
    throw std::logic_error("the glass widgets cannot run beside another framework application in one process");
  std::shared_ptr<TSession> session(new TSession);
  // Kept weakly, so this static never prolongs the session; after expiry the next call builds
  // another.
  running = session;
  return session;
}

// Display_ refers into Hosting_, which must therefore stay declared first.
TSession::TSession()
    : Hosting_(std::make_unique<host::qt::TQtDisplay>()),
      Display_(static_cast<host::qt::TQtDisplay&>(Hosting_.Display())) {
  Hosting_.Application().SetTitle(QCoreApplication::applicationName().toStdString());
  QAccessible::installFactory(&GlassAccessibleFactory);
}

// Runs before Hosting_ is destroyed.
TSession::~TSession() { QAccessible::removeFactory(&GlassAccessibleFactory); }

}  // namespace GlassQt::detail
