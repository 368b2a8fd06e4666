// What Qt's accessibility (and through its bridge AT-SPI) sees of a glass button: a push
// button named by its text without mnemonic marks, with a press action and, with a menu,
// a show-menu action.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace GlassQt::detail {

// The factory Qt asks for the interface of a GlassQt::GlassButton.
QAccessibleInterface* GlassAccessibleFactory(const QString& className, QObject* object);

}  // namespace GlassQt::detail
