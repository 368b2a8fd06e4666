/*
 * Builds the objects through which Qt's accessibility reads and operates glass buttons and form
 * views. The factory at the end picks the interface by class name: a button's interface reads the
 * live widget, while a form view's hands out child interfaces for the controls of its form. Those
 * child interfaces are cached by control name in the view's interface and look their control up
 * again at each question, so they stay usable across a reload. Their answers come from the
 * control's own description, and an action goes back to the control under the control's own name
 * for it, after which the view is settled.
 */
#include "toolkits/qt6/widgets/GlassAccessible.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QPointer>
#include <QWindow>

#include <map>
#include <string>

#include "GlassQt.h"
#include "toolkits/hosting/FormDescription.h"

namespace GlassQt::detail {
namespace {

// The glass button to a reader, as Qt shows its own buttons: a push button, a check box (or
// radio button) while checkable, a menu button when its press opens a menu, a drop-down
// button when its drop-down part does.
class TGlassButtonAccessible : public QAccessibleWidget {
 public:
  explicit TGlassButtonAccessible(GlassButton* button) : QAccessibleWidget(button, QAccessible::Button) {
    // Qt looks these up by signature, so they must match QAbstractButton's signals; objects
    // connected to them are then reported as controlled by the button.
    addControllingSignal(QStringLiteral("clicked(bool)"));
    addControllingSignal(QStringLiteral("toggled(bool)"));
  }

  GlassButton* Button() const { return static_cast<GlassButton*>(widget()); }
  bool OpensMenuOnPress() const { return Button()->menu() != nullptr && !Button()->duoStyle(); }
  bool HasDropDownPart() const { return Button()->menu() != nullptr && Button()->duoStyle(); }

  // The menu tests come first, so a checkable button with a menu is announced by its menu, while
  // state() still reports it as checkable. Without a menu both helpers are false, whatever the
  // style.
  QAccessible::Role role() const override {
    if (OpensMenuOnPress()) return QAccessible::ButtonMenu;
    if (HasDropDownPart()) return QAccessible::ButtonDropDown;
    if (Button()->isCheckable()) return Button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    return QAccessible::Button;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) {
      // A name set on the widget wins and is used as it stands; mnemonic marks are stripped from
      // the caption alone.
      const QString name = widget()->accessibleName();
      if (!name.isEmpty()) return name;
      QString caption = Button()->text();
      // "&&" is a literal "&"; a single "&" marks the mnemonic.
      caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
      // With each pair parked as \x01, this removal takes just the single marks: "Save && E&xit"
      // becomes "Save \x01 E&xit", then "Save \x01 Exit", and at last "Save & Exit".
      caption.remove(QLatin1Char('&'));
      caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
      return caption;
    }
    if (kind == QAccessible::Accelerator) {
      // A caption such as "E&xit" gives Alt+X; one without a mnemonic gives an empty sequence and
      // so an empty string.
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
      // The press of a one-part button with a menu opens that menu, so ShowMenu stands in place of
      // Press. A two-part button keeps its press or toggle and gets ShowMenu beside it.
      if (OpensMenuOnPress())
        names << showMenuAction();
      else
        names << (Button()->isCheckable() ? toggleAction() : pressAction());
      if (HasDropDownPart()) names << showMenuAction();
    }
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    // Checked again here because a reader may act on a list of actions it fetched before the
    // button was disabled.
    if (!widget()->isEnabled()) return;
    // showMenu() runs the control's own menu action, while animateClick() goes through Qt's press
    // and a delayed release, so clicked comes after this call has returned.
    if (action == showMenuAction() && Button()->menu() != nullptr)
      Button()->showMenu();
    else if (action == pressAction() || action == toggleAction())
      Button()->animateClick();
    else
      QAccessibleWidget::doAction(action);
  }
};


// Declared ahead because the control's interface refers to the view's; the members that need its
// full definition are defined after both classes.
class TFormViewAccessible;

// A control of a form view's form. It keeps the view and the control's name, not the
// control: a reload frees the controls while Qt may still hold the interface.
class TFormControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TFormControlAccessible(FormView* view, std::string name) : View_(view), Name_(std::move(name)) {}

  // Resolves the name against the form shown now, so after a reload the same interface speaks for
  // the new control of that name. Null when the view is gone, no form is loaded, the name is not
  // found, or it belongs to a component that is not a control. Use the pointer at once and do not
  // store it.
  host::TControl* Control() const {
    if (View_ == nullptr) return nullptr;
    host::TCustomForm* form = TFormViewAccess::Form(*View_);
    if (form == nullptr) return nullptr;
    return dynamic_cast<host::TControl*>(glass::hosting::FindNamed(*form, Name_));
  }
  host::TAccessibleDescription Description() const {
    host::TControl* control = Control();
    return control != nullptr ? control->Describe() : host::TAccessibleDescription{};
  }

  bool isValid() const override { return Control() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return View_ ? View_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text kind) const override {
    const host::TAccessibleDescription description = Description();
    if (kind == QAccessible::Name) return QString::fromStdString(description.Name);
    if (kind == QAccessible::Description) return QString::fromStdString(description.Description);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (View_ == nullptr) return {};
    // Form bounds become view coordinates, then screen coordinates; the last step moves the corner
    // and keeps the size. A control at (10, 20) sized 80x24, in a view whose origin is at (100,
    // 200) on screen, is reported at (110, 220), still 80x24.
    const QRect local = TFormViewAccess::ToLogical(*View_, Description().Bounds);
    return QRect(View_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override {
    switch (Description().Role) {
      case host::TAccessibleRole::PushButton: return QAccessible::PushButton;
      case host::TAccessibleRole::ToggleButton: return QAccessible::CheckBox;
      case host::TAccessibleRole::Panel: return QAccessible::Pane;
      case host::TAccessibleRole::Client: return QAccessible::Client;
      case host::TAccessibleRole::Unknown: break;
    }
    return QAccessible::Client;
  }
  QAccessible::State state() const override {
    using host::TAccessibleState;
    const host::TAccessibleStates states = Description().States;
    QAccessible::State s;
    s.disabled = !states.Contains(TAccessibleState::Enabled);
    s.invisible = !states.Contains(TAccessibleState::Showing);
    s.focusable = states.Contains(TAccessibleState::Focusable);
    // The form keeps its active control while Qt's focus is elsewhere, so the view must have the
    // focus too; otherwise a reader would be told of a focus that receives no keys.
    s.focused = states.Contains(TAccessibleState::Focused) && View_ != nullptr && View_->hasFocus();
    s.pressed = states.Contains(TAccessibleState::Pressed);
    s.checked = states.Contains(TAccessibleState::Checked);
    // Taken from the role rather than from a state, which keeps it in step with role() answering
    // CheckBox for the same controls.
    s.checkable = Description().Role == host::TAccessibleRole::ToggleButton;
    s.hasPopup = states.Contains(TAccessibleState::HasPopup);
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast must be explicit: the action interface is a second base class, so its address
    // differs from that of the object, and a bare void* would lose the adjustment.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  // The control's actions under Qt's names: its click is Press, its menu ShowMenu.
  QStringList actionNames() const override {
    QStringList names;
    for (const host::TAccessibleAction& action : Description().Actions) names << QtName(action.Name);
    return names;
  }
  QString localizedActionDescription(const QString& name) const override {
    for (const host::TAccessibleAction& action : Description().Actions)
      if (QtName(action.Name) == name) return QString::fromStdString(action.Description);
    return {};
  }
  void doAction(const QString& name) override {
    host::TControl* control = Control();
    if (control == nullptr) return;
    // Names are compared in Qt's form but the control is called with its own: a request for Press
    // matches "click" and sends "click". A name the control does not offer does nothing.
    for (const host::TAccessibleAction& action : control->Describe().Actions)
      if (QtName(action.Name) == name) {
        control->DoAccessibleAction(action.Name);
        TFormViewAccess::Settle(*View_);
        return;
      }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Mind the second case: the control's "press" is the action that opens its menu, the same one
  // GlassButton::showMenu() uses, so it must not become Qt's Press. Other names pass through
  // unchanged.
  static QString QtName(const std::string& action) {
    if (action == "click") return pressAction();
    if (action == "press") return showMenuAction();
    return QString::fromStdString(action);
  }
  TFormViewAccessible* ViewInterface() const;

  QPointer<FormView> View_;
  std::string Name_;
};

// The form view: a client area whose children are the form's controls.
class TFormViewAccessible : public QAccessibleWidget {
 public:
  explicit TFormViewAccessible(FormView* view) : QAccessibleWidget(view, QAccessible::Client) {}
  ~TFormViewAccessible() override {
    // The control interfaces have no QObject whose end would remove them from Qt's registry, so
    // they are deleted here by id.
    for (const auto& [name, id] : Children_) QAccessible::deleteAccessibleInterface(id);
  }

  FormView* View() const { return static_cast<FormView*>(widget()); }

  // The controls beneath a control (the form itself for null).
  std::vector<host::TControl*> ChildrenOf(const host::TControl* control) const {
    host::TCustomForm* form = TFormViewAccess::Form(*View());
    if (form == nullptr) return {};
    return glass::hosting::ReaderChildren(control != nullptr ? *control : *form);
  }
  // The one interface of a control, made at the first ask and kept until the view goes.
  QAccessibleInterface* InterfaceOf(const host::TControl* control) {
    // Keyed by name rather than by address, since a reload frees the controls. A name that the new
    // form lacks keeps its entry, whose interface then reports itself invalid. The control must
    // not be null.
    const std::string name = control->Name();
    if (const auto found = Children_.find(name); found != Children_.end())
      return QAccessible::accessibleInterface(found->second);
    auto* made = new TFormControlAccessible(View(), name);  // Qt's registry owns it
    Children_[name] = QAccessible::registerAccessibleInterface(made);
    return made;
  }
  // Compares interface pointers, which works because InterfaceOf() gives the same one for a name
  // each time. The search may create interfaces for siblings on its way: looking for the third
  // child can make those of the first two, then returns 2. A child not found gives -1.
  int IndexOf(const host::TControl* parent, const QAccessibleInterface* child) {
    const std::vector<host::TControl*> children = ChildrenOf(parent);
    for (std::size_t i = 0; i < children.size(); ++i)
      if (InterfaceOf(children[i]) == child) return static_cast<int>(i);
    return -1;
  }

  int childCount() const override { return static_cast<int>(ChildrenOf(nullptr).size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<host::TControl*> children = ChildrenOf(nullptr);
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    // Qt declares this method const, yet the first request for a child has to add it to the cache.
    return const_cast<TFormViewAccessible*>(this)->InterfaceOf(children[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return const_cast<TFormViewAccessible*>(this)->IndexOf(nullptr, child);
  }

 private:
  std::map<std::string, QAccessible::Id> Children_;
};

TFormViewAccessible* TFormControlAccessible::ViewInterface() const {
  if (View_ == nullptr) return nullptr;
  // The unchecked cast relies on Qt having obtained the view's interface from the factory below; a
  // different factory answering for a class derived from FormView would break it.
  return static_cast<TFormViewAccessible*>(QAccessible::queryAccessibleInterface(View_.data()));
}

QAccessibleInterface* TFormControlAccessible::parent() const {
  TFormViewAccessible* view = ViewInterface();
  host::TControl* control = Control();
  if (view == nullptr || control == nullptr) return nullptr;
  host::TControl* above = control->Parent();
  // The form has no interface of its own: the view stands for it, so controls directly on the form
  // report the view as their parent, matching the view's child list.
  if (above == nullptr || above == TFormViewAccess::Form(*View_)) return view;
  return view->InterfaceOf(above);
}

QAccessibleInterface* TFormControlAccessible::child(int index) const {
  TFormViewAccessible* view = ViewInterface();
  host::TControl* control = Control();
  // Qt may still ask after the control or the view is gone; this and the two methods below then
  // answer null, 0 and -1.
  if (view == nullptr || control == nullptr) return nullptr;
  const std::vector<host::TControl*> children = view->ChildrenOf(control);
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return view->InterfaceOf(children[static_cast<std::size_t>(index)]);
}

int TFormControlAccessible::childCount() const {
  TFormViewAccessible* view = ViewInterface();
  host::TControl* control = Control();
  return view != nullptr && control != nullptr ? static_cast<int>(view->ChildrenOf(control).size()) : 0;
}

int TFormControlAccessible::indexOfChild(const QAccessibleInterface* child) const {
  TFormViewAccessible* view = ViewInterface();
  host::TControl* control = Control();
  return view != nullptr && control != nullptr ? view->IndexOf(control, child) : -1;
}

}  // namespace

// The strings must equal the classes' meta-object names, namespace included; after a rename they
// would no longer match and Qt would use its generic widget interface. Null tells Qt to go on
// looking, with other factories or the base class's name.
QAccessibleInterface* GlassAccessibleFactory(const QString& className, QObject* object) {
  // Qt keeps the interface in its accessibility cache and deletes it with the widget.
  if (className == QLatin1String("GlassQt::GlassButton") && object != nullptr && object->isWidgetType())
    return new TGlassButtonAccessible(static_cast<GlassButton*>(object));
  if (className == QLatin1String("GlassQt::FormView") && object != nullptr && object->isWidgetType())
    return new TFormViewAccessible(static_cast<FormView*>(object));
  return nullptr;
}

}  // namespace GlassQt::detail
