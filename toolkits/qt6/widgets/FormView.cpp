// GlassQt::FormView: a form read from a description, shown by the widget through the Qt
// display, its controls' clicks reported by name and its published properties reachable by
// name through the class registry.
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "GlassQt.h"
#include "controls/glassbutton/luGlassButton.h"
#include "toolkits/hosting/FormDescription.h"
#include "toolkits/hosting/ReadableCaptions.h"
#include "toolkits/qt6/widgets/GlassAccessible.h"
#include "toolkits/qt6/display/QtWindowHost.h"
#include "toolkits/qt6/widgets/FormSourceWatch.h"
#include "toolkits/qt6/widgets/GlassSession.h"

namespace GlassQt {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The form's controls that Tab reaches, in tab order.
std::vector<host::TWinControl*> TabChain(const host::TCustomForm& form) {
  std::vector<host::TWinControl*> chain;
  form.GetTabOrderList(chain);
  std::erase_if(chain, [](const host::TWinControl* control) { return !control->CanFocus() || !control->TabStop(); });
  return chain;
}

bool IsTab(const QKeyEvent& key) { return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab; }
bool IsBackwardTab(const QKeyEvent& key) {
  return key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier) != 0;
}

}  // namespace

struct FormView::Private {
  explicit Private(FormView& q) : Q(q), Session(detail::TSession::Acquire()) {}
  ~Private() { Unload(); }

  glass::hosting::TSession& Hosting() { return Session->Hosting(); }
  void Unload() {
    Host.reset();
    Captions.Forget();
    Hosting().FreeWhenIdle(std::exchange(Form, nullptr));
  }
  // After a load, a change of the palette or of a property: the glass buttons' captions read
  // against what lies beneath them (black where the theme's light text would not).
  void KeepCaptionsReadable() {
    if (Form == nullptr) return;
    Captions.Apply(*Form, Hosting().Application().SystemColors());
    Hosting().Pump();
    Q.update();
  }
  // The component of that name (the form itself by its own name), or null with the error set.
  host::TComponent* Find(const QString& name) const;
  // Tab inside the form: the focus moves to the next control of the form's tab chain, or out
  // of the view past the chain's end. Ctrl+Tab leaves the view at once.
  void Tab(const QKeyEvent& key);
  // The focus comes into the view: by Tab onto the first control of the chain, by Shift+Tab
  // onto the last, otherwise onto the control the form had focused.
  void FocusArrived(Qt::FocusReason reason);
  // Whether a key that presses a control goes on to the form: a release only after its own
  // press (a stray release, say after a menu took the press, clicks nothing), and Space only
  // for a glass button.
  bool PressKey(const QKeyEvent& key);
  // Watches the source while Watch is on.
  void Rewatch();

  FormView& Q;
  std::shared_ptr<detail::TSession> Session;
  host::TCustomForm* Form = nullptr;  // owned by the application
  std::unique_ptr<host::qt::TQtWindowHost> Host;
  QString Source;
  QSize Natural;  // the description's client size, logical pixels
  mutable QString Error;
  int HeldKey = 0;  // the pressing key whose press went to the form, 0 for none
  bool Watch = false;
  std::unique_ptr<detail::TFormSourceWatch> SourceWatch;  // while Watch is on and there is a Source
  glass::hosting::TReadableCaptions Captions;
};

void FormView::Private::Rewatch() {
  SourceWatch.reset();
  if (!Watch || Source.isEmpty()) return;
  try {
    SourceWatch = std::make_unique<detail::TFormSourceWatch>(Source.toStdString(), [this, watched = Source] {
      // A description loaded from elsewhere since replaced the watched file's form.
      if (Source != watched) return;
      if (!Q.load(watched)) Q_EMIT Q.reloadFailed(Error);
    });
  } catch (const std::system_error& e) {
    Error = QString::fromUtf8(e.what());
    Q_EMIT Q.reloadFailed(Error);
  }
}

host::TComponent* FormView::Private::Find(const QString& name) const {
  if (Form == nullptr) {
    Error = QStringLiteral("no form is loaded");
    return nullptr;
  }
  host::TComponent* found = glass::hosting::FindNamed(*Form, name.toStdString());
  if (found == nullptr) Error = QStringLiteral("the form has no component named '%1'").arg(name);
  return found;
}

void FormView::Private::Tab(const QKeyEvent& key) {
  const bool forward = !IsBackwardTab(key);
  const std::vector<host::TWinControl*> chain = TabChain(*Form);
  const auto current = std::find(chain.begin(), chain.end(), Form->ActiveControl());
  const bool leaves = (key.modifiers() & Qt::ControlModifier) != 0 || chain.empty() ||
                      (current != chain.end() && (forward ? current + 1 == chain.end() : current == chain.begin()));
  if (leaves) {
    Q.focusNextPrevChild(forward);
    return;
  }
  host::TWinControl* next = current == chain.end() ? (forward ? chain.front() : chain.back())
                                                   : *(forward ? current + 1 : current - 1);
  next->SetFocus();
  Hosting().Pump();
  Q.update();
}

bool FormView::Private::PressKey(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Space && dynamic_cast<lu::TluGlassButton*>(Form->ActiveControl()) == nullptr) return true;
  if (key.type() == QEvent::KeyPress) {
    if (!key.isAutoRepeat()) HeldKey = key.key();
    return HeldKey == key.key();
  }
  if (key.isAutoRepeat()) return false;
  return std::exchange(HeldKey, 0) == key.key();
}

void FormView::Private::FocusArrived(Qt::FocusReason reason) {
  const std::vector<host::TWinControl*> chain = TabChain(*Form);
  if (chain.empty()) return;
  if (reason == Qt::TabFocusReason)
    chain.front()->SetFocus();
  else if (reason == Qt::BacktabFocusReason)
    chain.back()->SetFocus();
  else if (std::find(chain.begin(), chain.end(), Form->ActiveControl()) == chain.end())
    chain.front()->SetFocus();
  Hosting().Pump();
  Q.update();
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
  const QString watched = d_->Source;
  if (!loadText(QString::fromUtf8(text), path)) return false;
  d_->Source = path;
  // A reload of the watched file keeps its watch, which is running it.
  if (path != watched) d_->Rewatch();
  return true;
}

bool FormView::loadText(const QString& description, const QString& name) {
  host::TCustomForm* form = nullptr;
  try {
    form = &glass::hosting::ReadForm(d_->Hosting(), description.toStdString(), name.toStdString());
  } catch (const std::exception& e) {
    d_->Error = QString::fromUtf8(e.what());
    return false;
  }
  d_->Unload();
  d_->Form = form;
  d_->Source.clear();
  d_->Error.clear();
  glass::hosting::ReportClicks(
      *form, [this](const std::string& control) { Q_EMIT controlClicked(FromUtf8(control)); }, true);
  // The description's size (at its design resolution) is the view's; shown, the form scales
  // itself to the screen.
  d_->Natural = QSize(form->ClientWidth(), form->ClientHeight());
  resize(d_->Natural);
  d_->Host = std::make_unique<host::qt::TQtWindowHost>(d_->Session->Display(), *this, form->Handle());
  d_->Hosting().ShowForm(*form);
  d_->Host->FollowWidget();
  // The palette may have changed while no glass widget was there to hear it.
  d_->Session->Display().DesktopChanged();
  d_->KeepCaptionsReadable();
  updateGeometry();
  return true;
}

QString FormView::source() const { return d_->Source; }

bool FormView::watch() const { return d_->Watch; }

void FormView::setWatch(bool on) {
  if (on == d_->Watch) return;
  d_->Watch = on;
  d_->Rewatch();
}

QString FormView::errorString() const { return d_->Error; }

bool FormView::isLoaded() const { return d_->Form != nullptr; }

QStringList FormView::controlNames() const {
  QStringList names;
  if (d_->Form == nullptr) return names;
  for (const std::string& name : glass::hosting::ControlNames(*d_->Form)) names << FromUtf8(name);
  return names;
}

QString FormView::controlProperty(const QString& control, const QString& property) const {
  host::TComponent* component = d_->Find(control);
  if (component == nullptr) return {};
  std::string error;
  const std::optional<std::string> value = glass::hosting::ReadPropertyText(
      d_->Session->Hosting(), *component, control.toStdString(), property.toStdString(), error);
  d_->Error = QString::fromStdString(error);
  return value ? FromUtf8(*value) : QString();
}

bool FormView::setControlProperty(const QString& control, const QString& property, const QString& value) {
  host::TComponent* component = d_->Find(control);
  if (component == nullptr) return false;
  std::string error;
  const bool applied = glass::hosting::WritePropertyText(d_->Hosting(), *d_->Form, *component, control.toStdString(),
                                                        property.toStdString(), value.toStdString(), error);
  d_->Error = QString::fromStdString(error);
  if (!applied) return false;
  d_->KeepCaptionsReadable();
  return true;
}

QSize FormView::sizeHint() const { return d_->Form == nullptr ? QSize(240, 160) : d_->Natural; }

bool FormView::event(QEvent* event) {
  if (d_->Host) {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsTab(*key)) {
          if (event->type() == QEvent::KeyPress) d_->Tab(*key);
          return true;
        }
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
          if (!d_->PressKey(*key)) return true;
          // Space presses the focused glass button as Return does.
          if (key->key() == Qt::Key_Space) {
            QKeyEvent asReturn(event->type(), Qt::Key_Return, key->modifiers(), QString(), key->isAutoRepeat());
            d_->Host->Deliver(asReturn);
            return true;
          }
        }
        if (d_->Host->Deliver(*event)) return true;
        break;
      }
      case QEvent::FocusIn:
        d_->Host->Deliver(*event);
        d_->FocusArrived(static_cast<QFocusEvent*>(event)->reason());
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::Enter:
      case QEvent::Leave:
        d_->Host->Deliver(*event);
        break;
      case QEvent::FocusOut:
        d_->HeldKey = 0;
        d_->Host->Deliver(*event);
        break;
      case QEvent::PaletteChange:
        d_->Session->Display().DesktopChanged();
        d_->KeepCaptionsReadable();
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
  d_->Host->Paint(painter, event->rect(), [this] { d_->Hosting().Pump(); });
}

void FormView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (d_->Host) d_->Host->FollowWidget();
}

namespace detail {

host::TCustomForm* TFormViewAccess::Form(const FormView& view) { return view.d_->Form; }

QRect TFormViewAccess::ToLogical(const FormView& view, const gfx::TRect& bounds) {
  return view.d_->Host ? view.d_->Host->ToLogical(bounds) : QRect();
}

void TFormViewAccess::Settle(FormView& view) {
  view.d_->Hosting().Pump();
  view.update();
}

}  // namespace detail
}  // namespace GlassQt
