#include "toolkits/qt6/widgets/GlassSession.h"

#include <QAccessible>
#include <QApplication>

#include <stdexcept>

#include "controls/glassbutton/GlassButtonRegistry.h"
#include "controls/vistapanel/VistaPanelRegistry.h"
#include "host/catalog/FrameworkClasses.h"
#include "toolkits/qt6/widgets/GlassAccessible.h"

namespace GlassQt::detail {

std::shared_ptr<TSession> TSession::Acquire() {
  // The one session of the process: the application object itself, held by its widgets.
  static std::weak_ptr<TSession> running;
  if (std::shared_ptr<TSession> session = running.lock()) return session;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    throw std::logic_error("the glass widgets need a QApplication; create it before the first widget");
  if (host::TApplication::Current() != nullptr)
    throw std::logic_error("the glass widgets cannot run beside another framework application in one process");
  std::shared_ptr<TSession> session(new TSession);
  running = session;
  return session;
}

TSession::TSession() : Application_(std::make_unique<host::TApplication>(Display_)) {
  host::RegisterFrameworkClasses(Registry_);
  lu::RegisterGlassButton(Registry_);
  lu::RegisterVistaPanel(Registry_);
  Application_->SetTitle(QCoreApplication::applicationName().toStdString());
  QAccessible::installFactory(&GlassAccessibleFactory);
}

TSession::~TSession() { QAccessible::removeFactory(&GlassAccessibleFactory); }

std::string TSession::UniqueName(std::string_view prefix) {
  return std::string(prefix) + std::to_string(++NamesGiven_);
}


}  // namespace GlassQt::detail
