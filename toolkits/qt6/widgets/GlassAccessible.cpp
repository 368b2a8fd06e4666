#include "toolkits/qt6/widgets/GlassAccessible.h"

#include <QAccessibleWidget>
#include <QMenu>

#include "GlassQt.h"

namespace GlassQt::detail {
namespace {

// The glass button to a reader, as Qt shows its own buttons: a push button, a check box (or
// radio button) while checkable, a menu button when its press opens a menu, a drop-down
// button when its drop-down part does.
class TGlassButtonAccessible : public QAccessibleWidget {
 public:
  explicit TGlassButtonAccessible(GlassButton* button) : QAccessibleWidget(button, QAccessible::Button) {
    addControllingSignal(QStringLiteral("clicked(bool)"));
    addControllingSignal(QStringLiteral("toggled(bool)"));
  }

  GlassButton* Button() const { return static_cast<GlassButton*>(widget()); }
  bool OpensMenuOnPress() const { return Button()->menu() != nullptr && !Button()->duoStyle(); }
  bool HasDropDownPart() const { return Button()->menu() != nullptr && Button()->duoStyle(); }

  QAccessible::Role role() const override {
    if (OpensMenuOnPress()) return QAccessible::ButtonMenu;
    if (HasDropDownPart()) return QAccessible::ButtonDropDown;
    if (Button()->isCheckable()) return Button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    return QAccessible::Button;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) {
      const QString name = widget()->accessibleName();
      if (!name.isEmpty()) return name;
      QString caption = Button()->text();
      // "&&" is a literal "&"; a single "&" marks the mnemonic.
      caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
      caption.remove(QLatin1Char('&'));
      caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
      return caption;
    }
    if (kind == QAccessible::Accelerator) {
      const QKeySequence mnemonic = QKeySequence::mnemonic(Button()->text());
      return mnemonic.toString(QKeySequence::NativeText);
    }
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = Button()->isDown();
    s.checkable = Button()->isCheckable();
    s.checked = Button()->isChecked();
    if (Button()->menu() != nullptr) s.hasPopup = true;
    return s;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) {
      if (OpensMenuOnPress())
        names << showMenuAction();
      else
        names << (Button()->isCheckable() ? toggleAction() : pressAction());
      if (HasDropDownPart()) names << showMenuAction();
    }
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (!widget()->isEnabled()) return;
    if (action == showMenuAction() && Button()->menu() != nullptr)
      Button()->showMenu();
    else if (action == pressAction() || action == toggleAction())
      Button()->animateClick();
    else
      QAccessibleWidget::doAction(action);
  }
};

}  // namespace

QAccessibleInterface* GlassAccessibleFactory(const QString& className, QObject* object) {
  // Qt keeps the interface in its accessibility cache and deletes it with the widget.
  if (className == QLatin1String("GlassQt::GlassButton") && object != nullptr && object->isWidgetType())
    return new TGlassButtonAccessible(static_cast<GlassButton*>(object));
  return nullptr;
}

}  // namespace GlassQt::detail
