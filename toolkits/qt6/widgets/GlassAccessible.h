// What Qt's accessibility (and through its bridge AT-SPI) sees of the glass widgets: a glass
// button as Qt's own buttons show (push button, check box while checkable, menu or drop-down
// button), named by its text without mnemonic marks; a form view with the form's controls as
// its children, each with its role, name, states and actions.
#pragma once

#include <QRect>

#include "graphics/Geometry.h"

class QAccessibleInterface;
class QObject;
class QString;

namespace host {
class TCustomForm;
}

namespace GlassQt {
class FormView;
}

namespace GlassQt::detail {

// What the form view's accessible interfaces reach of the view.
struct TFormViewAccess {
  // The form shown, null while none is loaded.
  static host::TCustomForm* Form(const FormView& view);
  // Bounds in the form's client coordinates as the view's logical coordinates.
  static QRect ToLogical(const FormView& view, const gfx::TRect& bounds);
  // Lets the framework run what an action queued, and repaints the view.
  static void Settle(FormView& view);
};

// The factory Qt asks for the interface of a GlassQt::GlassButton.
QAccessibleInterface* GlassAccessibleFactory(const QString& className, QObject* object);

}  // namespace GlassQt::detail
