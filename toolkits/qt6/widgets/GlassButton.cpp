// GlassQt::GlassButton: the glass button control filling a form behind a QAbstractButton.
// Qt's own properties (text, icon, font, enabled) reach the control before each paint;
// the control's properties are read and written straight through.
#include <QEvent>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>

#include <algorithm>
#include <span>

#include "GlassQt.h"
#include "controls/glassbutton/luGlassButton.h"
#include "host/drawing/ImgList.h"
#include "toolkits/qt6/widgets/HostedForm.h"
#include "toolkits/qt6/widgets/PublishedControl.h"

namespace GlassQt {
namespace {


// The keys a glass button acts on: Return clicks (as Space does by Qt's convention), Down
// opens the menu.
bool ButtonKey(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
}

}  // namespace

struct GlassButton::Private {
  explicit Private(GlassButton& q) : Q(q), Hosted(q), Button(Hosted.Fill<lu::TluGlassButton>()) {
    Preferred = Hosted.NaturalSize();
    Button.SetName(Hosted.Session().UniqueName("GlassButton"));
    Button.SetTabStop(true);
    Button.OnClick = [this](host::TObject*) { Q_EMIT Q.clicked(Q.isChecked()); };
    Button.OnBeforePopup = [this](host::TObject*) { Q_EMIT Q.beforePopup(); };
    Button.OnPopup = [this](host::TObject*) { Q_EMIT Q.popup(); };
  }
  ~Private() {
    if (!MenuName.empty()) Hosted.Session().Display().ClearMenuOverride(MenuName);
  }

  // Text, icon, font and enabled state as Qt holds them, into the control.
  void Sync();
  void SyncIcon();
  // After a property change: the control repaints when the widget does.
  void Changed() { Q.update(); }

  GlassButton& Q;
  detail::THostedForm Hosted;
  lu::TluGlassButton& Button;
  QSize Preferred;
  host::TCustomImageList* Images = nullptr;  // owned by the form, made for the first icon
  qint64 IconKey = 0;
  QSize IconDeviceSize;
  QPointer<QMenu> Menu;
  std::string MenuName;
};

void GlassButton::Private::Sync() {
  const std::string caption = Q.text().toStdString();
  if (Button.Caption() != caption) Button.SetCaption(caption);
  if (Button.Enabled() != Q.isEnabled()) Button.SetEnabled(Q.isEnabled());
  SyncIcon();
}

void GlassButton::Private::SyncIcon() {
  const QIcon icon = Q.icon();
  const QSize deviceSize(Hosted.ToDevice(Q.iconSize().width()), Hosted.ToDevice(Q.iconSize().height()));
  if (icon.isNull()) {
    if (Button.Images() != nullptr) Button.SetImages(nullptr);
    IconKey = 0;
    return;
  }
  if (icon.cacheKey() == IconKey && deviceSize == IconDeviceSize && Button.Images() == Images) return;
  IconKey = icon.cacheKey();
  IconDeviceSize = deviceSize;
  const QImage picture = icon.pixmap(Q.iconSize(), Hosted.Host().Scale())
                             .toImage()
                             .scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGBA8888);
  if (Images == nullptr) Images = host::TComponent::Create<host::TCustomImageList>(&Hosted.Form());
  Images->Clear();
  Images->SetWidth(picture.width());
  Images->SetHeight(picture.height());
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(picture.width()) * picture.height() * 4);
  for (int y = 0; y < picture.height(); ++y) {
    const uchar* row = picture.constScanLine(y);
    rgba.insert(rgba.end(), row, row + picture.width() * 4);
  }
  Images->AddStrip(picture.width(), picture.height(), rgba);
  Button.SetImages(Images);
  if (Button.ImageIndex() < 0) Button.SetImageIndex(0);
}

GlassButton::GlassButton(QWidget* parent) : QAbstractButton(parent), d_(std::make_unique<Private>(*this)) {
  setFocusPolicy(Qt::StrongFocus);
  // Not an opaque widget to Qt although it paints every pixel: what lies beneath shows
  // through, so a change beneath must repaint it too.
  setAttribute(Qt::WA_Hover);
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  resize(d_->Preferred);
  d_->Hosted.FollowFont(font(), palette().color(QPalette::ButtonText));
}

GlassButton::GlassButton(const QString& text, QWidget* parent) : GlassButton(parent) { setText(text); }

GlassButton::~GlassButton() = default;

detail::TPublishedControl GlassButton::published() const {
  glass::hosting::TSession& session = d_->Hosted.Session().Hosting();
  return {session.Registry(), d_->Button, d_->Hosted.Form().PixelsPerInch(), session.Application().SystemColors()};
}

bool GlassButton::tabStop() const { return (focusPolicy() & Qt::TabFocus) != 0; }
void GlassButton::setTabStop(bool value) { setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus); }

void GlassButton::setMenu(QMenu* menu) {
  d_->Menu = menu;
  detail::TSession& session = d_->Hosted.Session();
  if (menu == nullptr) {
    d_->Button.SetDropDownMenu(nullptr);
    if (!d_->MenuName.empty()) session.Display().ClearMenuOverride(d_->MenuName);
    d_->Changed();
    return;
  }
  // The framework opens its own (empty) menu of this name; the display shows the Qt menu.
  host::TPopupMenu& standIn = d_->Hosted.Hosted().MenuStandIn();
  d_->MenuName = standIn.Name();
  session.Display().SetMenuOverride(d_->MenuName, menu);
  d_->Button.SetDropDownMenu(&standIn);
  d_->Changed();
}

QMenu* GlassButton::menu() const { return d_->Menu.data(); }

QSize GlassButton::sizeHint() const { return d_->Preferred; }

QSize GlassButton::minimumSizeHint() const { return QSize(8, 8); }

void GlassButton::clickByMnemonic() {
  d_->Sync();
  d_->Button.DoAccessibleAction("click");
  d_->Hosted.Pump();
}

void GlassButton::showMenu() {
  d_->Button.DoAccessibleAction("press");
  d_->Hosted.Pump();
}

bool GlassButton::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Shortcut:
      // The mnemonic: what the control does for its accelerator, not Qt's animated click.
      if (isEnabled()) clickByMnemonic();
      return true;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
      return QWidget::event(event);
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Wheel:
      d_->Hosted.Host().Deliver(*event);
      return QWidget::event(event);
    default:
      return QAbstractButton::event(event);
  }
}

void GlassButton::paintEvent(QPaintEvent* event) {
  d_->Sync();
  d_->Hosted.Paint(*event);
}

void GlassButton::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  d_->Hosted.Host().FollowWidget();
}

void GlassButton::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
      d_->Hosted.Session().Display().DesktopChanged();
      d_->Hosted.FollowFont(font(), palette().color(QPalette::ButtonText));
      update();
      break;
    case QEvent::EnabledChange:
      d_->Sync();
      update();
      break;
    default:
      break;
  }
  QAbstractButton::changeEvent(event);
}

void GlassButton::mousePressEvent(QMouseEvent* event) {
  d_->Sync();
  d_->Hosted.Host().Deliver(*event);
  if (event->button() == Qt::LeftButton) Q_EMIT pressed();
}

void GlassButton::mouseReleaseEvent(QMouseEvent* event) {
  d_->Hosted.Host().Deliver(*event);
  if (event->button() == Qt::LeftButton) Q_EMIT released();
}

void GlassButton::mouseDoubleClickEvent(QMouseEvent* event) { d_->Hosted.Host().Deliver(*event); }

void GlassButton::mouseMoveEvent(QMouseEvent* event) { d_->Hosted.Host().Deliver(*event); }

void GlassButton::keyPressEvent(QKeyEvent* event) {
  if (!ButtonKey(event->key())) {
    QAbstractButton::keyPressEvent(event);
    return;
  }
  if (event->isAutoRepeat()) return;
  d_->Sync();
  QKeyEvent key(QEvent::KeyPress, event->key() == Qt::Key_Space ? Qt::Key_Return : event->key(), event->modifiers());
  d_->Hosted.Host().Deliver(key);
}

void GlassButton::keyReleaseEvent(QKeyEvent* event) {
  if (!ButtonKey(event->key())) {
    QAbstractButton::keyReleaseEvent(event);
    return;
  }
  if (event->isAutoRepeat()) return;
  QKeyEvent key(QEvent::KeyRelease, event->key() == Qt::Key_Space ? Qt::Key_Return : event->key(),
                event->modifiers());
  d_->Hosted.Host().Deliver(key);
}

void GlassButton::focusInEvent(QFocusEvent* event) {
  d_->Hosted.Host().Deliver(*event);
  d_->Button.SetFocus();
  d_->Hosted.Pump();
  QAbstractButton::focusInEvent(event);
}

void GlassButton::focusOutEvent(QFocusEvent* event) {
  d_->Hosted.Host().Deliver(*event);
  QAbstractButton::focusOutEvent(event);
}

bool GlassButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

}  // namespace GlassQt
