// GlassQt::FormView: a form read from a description, shown by the widget through the Qt
// display, its controls' clicks reported by name and its published properties reachable by
// name through the class registry.
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <typeindex>

#include "GlassQt.h"
#include "toolkits/qt6/display/QtWindowHost.h"
#include "host/streaming/FormError.h"
#include "host/streaming/FormParser.h"
#include "host/streaming/FormReader.h"
#include "host/streaming/FormWriter.h"
#include "host/streaming/SameText.h"
#include "host/window/Forms.h"
#include "toolkits/qt6/widgets/GlassSession.h"

namespace GlassQt {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

struct FormView::Private {
  explicit Private(FormView& q) : Q(q), Session(detail::TSession::Acquire()) {}
  ~Private() { Unload(); }

  void Unload() {
    Host.reset();
    if (Form != nullptr) host::TComponent::Free(Form);
    Form = nullptr;
  }
  // Every control of the form reports its clicks by name; a control bound to an action
  // keeps its own click route (the action's handler), so it is left as it is.
  void ReportClicks();
  // The component of that name (the form itself by its own name), or null with the error set.
  host::TComponent* Find(const QString& name) const;

  FormView& Q;
  std::shared_ptr<detail::TSession> Session;
  host::TCustomForm* Form = nullptr;  // owned by the application
  std::unique_ptr<host::qt::TQtWindowHost> Host;
  QString Source;
  QSize Natural;  // the description's client size, logical pixels
  mutable QString Error;
};

void FormView::Private::ReportClicks() {
  for (int i = 0; i < Form->ComponentCount(); ++i) {
    auto* control = dynamic_cast<host::TControl*>(Form->Components(i));
    if (control == nullptr || control->Action() != nullptr) continue;
    const QString name = FromUtf8(control->Name());
    host::TNotifyEvent previous = control->OnClick;
    control->OnClick = [this, previous, name](host::TObject* sender) {
      if (previous) previous(sender);
      Q_EMIT Q.controlClicked(name);
    };
  }
}

host::TComponent* FormView::Private::Find(const QString& name) const {
  if (Form == nullptr) {
    Error = QStringLiteral("no form is loaded");
    return nullptr;
  }
  const std::string wanted = name.toStdString();
  if (host::SameText(wanted, Form->Name())) return Form;
  host::TComponent* found = Form->FindComponent(wanted);
  if (found == nullptr) Error = QStringLiteral("the form has no component named '%1'").arg(name);
  return found;
}

FormView::FormView(QWidget* parent) : QWidget(parent), d_(std::make_unique<Private>(*this)) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

FormView::~FormView() = default;

bool FormView::load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    d_->Error = QStringLiteral("cannot read '%1': %2").arg(path, file.errorString());
    return false;
  }
  const QByteArray text = file.readAll();
  if (!loadText(QString::fromUtf8(text), path)) return false;
  d_->Source = path;
  return true;
}

bool FormView::loadText(const QString& description, const QString& name) {
  host::TApplication& application = d_->Session->Application();
  host::TCustomForm* form = nullptr;
  try {
    // A root of another class is refused at its line, as every other error is located.
    form = &host::CreateFormFromText<host::TCustomForm>(d_->Session->Registry(), description.toStdString(),
                                                        application, name.toStdString(), "a form");
  } catch (const std::exception& e) {
    d_->Error = QString::fromUtf8(e.what());
    return false;
  }
  d_->Unload();
  d_->Form = form;
  d_->Source.clear();
  d_->Error.clear();
  application.RegisterForm(form);
  d_->ReportClicks();
  // The description's size (at its design resolution) is the view's; shown, the form scales
  // itself to the screen.
  d_->Natural = QSize(form->ClientWidth(), form->ClientHeight());
  resize(d_->Natural);
  d_->Host = std::make_unique<host::qt::TQtWindowHost>(d_->Session->Display(), *this, form->Handle());
  form->Show();
  d_->Host->FollowWidget();
  updateGeometry();
  update();
  return true;
}

QString FormView::source() const { return d_->Source; }

QString FormView::errorString() const { return d_->Error; }

bool FormView::isLoaded() const { return d_->Form != nullptr; }

QStringList FormView::controlNames() const {
  QStringList names;
  if (d_->Form == nullptr) return names;
  for (int i = 0; i < d_->Form->ComponentCount(); ++i)
    if (auto* control = dynamic_cast<host::TControl*>(d_->Form->Components(i))) names << FromUtf8(control->Name());
  return names;
}

QString FormView::controlProperty(const QString& control, const QString& property) const {
  host::TComponent* component = d_->Find(control);
  if (component == nullptr) return {};
  const host::TClassRegistry& registry = d_->Session->Registry();
  const host::TClassInfo* info = registry.Find(component->ClassName());
  if (info == nullptr) {
    d_->Error = QStringLiteral("the class of '%1' is not registered").arg(control);
    return {};
  }
  const std::string path = property.toStdString();
  host::TObject* object = component;
  std::string_view rest = path;
  for (;;) {
    const std::size_t dot = rest.find('.');
    const std::string_view part = rest.substr(0, dot);
    const host::TPropertyInfo* published = info != nullptr ? info->FindProperty(part) : nullptr;
    if (published == nullptr) {
      d_->Error = QStringLiteral("'%1' has no published property '%2'").arg(control, property);
      return {};
    }
    if (dot == std::string_view::npos) {
      const std::optional<host::TFormValue> value = published->Read(*object, path);
      if (!value) {
        d_->Error = QStringLiteral("'%1.%2' is a reference, an event or data, not a value").arg(control, property);
        return {};
      }
      d_->Error.clear();
      return FromUtf8(host::FormatFormValue(*value));
    }
    object = published->SubObject(*object);
    if (object == nullptr) {
      d_->Error = QStringLiteral("'%1.%2' is not an object property").arg(control, QString::fromUtf8(part.data(), part.size()));
      return {};
    }
    info = registry.Find(std::type_index(typeid(*object)));
    if (info == nullptr) info = registry.Find(published->SubObjectType());
    rest = rest.substr(dot + 1);
  }
}

bool FormView::setControlProperty(const QString& control, const QString& property, const QString& value) {
  host::TComponent* component = d_->Find(control);
  if (component == nullptr) return false;
  // The value is read in the description's own syntax.
  const std::string text = "object Value: TValue\n  " + property.toStdString() + " = " + value.toStdString() + "\nend\n";
  try {
    const host::TFormObject parsed = host::ParseForm(text, "value");
    if (parsed.Properties.size() != 1) throw std::runtime_error("expected one value");
    host::ApplyStoredProperty(d_->Session->Registry(), *d_->Form, *component, parsed.Properties.front(), "value");
  } catch (const host::EFormError& e) {
    d_->Error = QStringLiteral("cannot set %1.%2: %3").arg(control, property, QString::fromStdString(e.Message()));
    return false;
  } catch (const std::exception& e) {
    d_->Error = QStringLiteral("cannot set %1.%2: %3").arg(control, property, QString::fromUtf8(e.what()));
    return false;
  }
  d_->Error.clear();
  d_->Session->Display().Pump();
  update();
  return true;
}

QSize FormView::sizeHint() const { return d_->Form == nullptr ? QSize(240, 160) : d_->Natural; }

bool FormView::event(QEvent* event) {
  if (d_->Host) {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        // Tab moves among the form's controls; Ctrl+Tab leaves the view, as in Qt's editors.
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & Qt::ControlModifier)) {
          QKeyEvent tab(event->type(), Qt::Key_Tab, key->modifiers());
          d_->Host->Deliver(tab);
          return true;
        }
        if (d_->Host->Deliver(*event)) return true;
        break;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        d_->Host->Deliver(*event);
        break;
      case QEvent::PaletteChange:
        d_->Session->Display().DesktopChanged();
        break;
      default:
        break;
    }
  }
  return QWidget::event(event);
}

void FormView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!d_->Host) {
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    return;
  }
  d_->Host->Paint(painter, event->rect());
}

void FormView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (d_->Host) d_->Host->FollowWidget();
}

}  // namespace GlassQt
