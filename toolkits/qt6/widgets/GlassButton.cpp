// GlassQt::GlassButton: the glass button control filling a form behind a QAbstractButton.
// QAbstractButton owns the input and the button state; the control's pressable part follows
// that state (down, checked, hover, the part pressed) and only draws it. Qt's own properties
// (text, icon, font, enabled) reach the control before each paint; the control's properties
// are read and written straight through.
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

struct GlassButton::Private {
  explicit Private(GlassButton& q) : Q(q), Hosted(q), Button(Hosted.Fill<lu::TluGlassButton>(detail::THostedForm::TShowForm::WhenNeeded)) {
    Preferred = Hosted.NaturalSize();
    Hosted.SetSeesAllBeneath(true);
    Button.SetName(Hosted.Session().UniqueName("GlassButton"));
    Button.SetTabStop(true);
    Button.OnBeforePopup = [this](host::TObject*) { Q_EMIT Q.beforePopup(); };
    Button.OnPopup = [this](host::TObject*) { Q_EMIT Q.popup(); };
    Hosted.Hosted().SetRightToLeft(q.isRightToLeft());
  }
  ~Private() {
    if (!MenuName.empty()) Hosted.Session().Display().ClearMenuOverride(MenuName);
  }

  // Text, icon, font and enabled state as Qt holds them, into the control.
  void Sync();
  void SyncIcon();
  // After a property change: the control repaints when the widget does.
  void Changed() { Q.update(); }
  // The pressable part shows Qt's button state: enabled, checked as the lasting pressed
  // look, down as a press held on the main part.
  void FollowButtonState();
  // The part of the button under a point in logical coordinates, None outside it.
  lu::TButtonPart PartAt(QPoint pos) const;
  // A two-part button with a menu: its drop-down part opens the menu.
  bool HasDropDownPart() const { return Button.DuoStyle() && Menu != nullptr; }
  // QPushButton's menu: the press of a one-part button with a menu opens it, and the button
  // is let go once the menu has closed.
  void OpenMenuOnPress();

  GlassButton& Q;
  detail::THostedForm Hosted;
  lu::TluGlassButton& Button;
  QSize Preferred;
  host::TCustomImageList* Images = nullptr;  // owned by the form, made for the first icon
  qint64 IconKey = 0;
  QSize IconDeviceSize;
  QPointer<QMenu> Menu;
  std::string MenuName;
  QString SyncedText_;         // Qt's text as last given to the control
  std::string SyncedCaption_;  // the same as the control's caption
};

void GlassButton::Private::Sync() {
  // Converted only when Qt's text or the control's caption changed since they last agreed.
  const QString text = Q.text();
  if (text != SyncedText_ || Button.Caption() != SyncedCaption_) {
    SyncedText_ = text;
    SyncedCaption_ = text.toStdString();
    if (Button.Caption() != SyncedCaption_) Button.SetCaption(SyncedCaption_);
  }
  if (Button.Enabled() != Q.isEnabled()) Button.SetEnabled(Q.isEnabled());
  SyncIcon();
  FollowButtonState();
}

void GlassButton::Private::FollowButtonState() {
  const bool down = Q.isDown();
  const bool checked = Q.isCheckable() && Q.isChecked();
  Button.DrivePressable([&](lu::TPressablePart& part) {
    part.SetDown(checked);
    if (down && !part.Held()) {
      part.Press(lu::TButtonPart::Main);
    } else if (!down && part.Held()) {
      // Let go with the pointer still over it: the part stays hot (hovered).
      if (part.PointerInside())
        part.LetGo();
      else
        part.Cancel();
    }
  });
}

lu::TButtonPart GlassButton::Private::PartAt(QPoint pos) const {
  if (!Q.rect().contains(pos)) return lu::TButtonPart::None;
  if (!Button.DuoStyle()) return lu::TButtonPart::Main;
  return Button.PartAt(Hosted.ToDevice(pos.x()));
}

void GlassButton::Private::OpenMenuOnPress() {
  if (!Q.isDown() || Menu == nullptr || Button.DuoStyle()) return;
  const QPointer<GlassButton> guard(&Q);
  FollowButtonState();
  Q.showMenu();
  if (guard) Q.setDown(false);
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
  connect(this, &QAbstractButton::pressed, this, [this] { d_->OpenMenuOnPress(); });
}

GlassButton::GlassButton(const QString& text, QWidget* parent) : GlassButton(parent) { setText(text); }

GlassButton::~GlassButton() = default;

detail::TPublishedControl GlassButton::published() const {
  glass::hosting::TSession& session = d_->Hosted.Session().Hosting();
  return {session.Registry(), d_->Button, d_->Hosted.Form().PixelsPerInch(), session.Application().SystemColors()};
}

bool GlassButton::tabStop() const { return (focusPolicy() & Qt::TabFocus) != 0; }
void GlassButton::setTabStop(bool value) {
  const bool before = tabStop();
  setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
  if (tabStop() != before) Q_EMIT tabStopChanged();
}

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

void GlassButton::clickByMnemonic() { click(); }

void GlassButton::showMenu() {
  if (d_->Menu == nullptr || !isEnabled()) return;
  d_->Hosted.EnsureShown();
  d_->Sync();
  d_->Button.DoAccessibleAction("press");
  d_->Hosted.Pump();
}

bool GlassButton::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
      d_->Button.DrivePressable([](lu::TPressablePart& part) { part.PointerEntered(); });
      break;
    case QEvent::Leave:
      d_->Button.DrivePressable([](lu::TPressablePart& part) { part.PointerLeft(); });
      break;
    case QEvent::Wheel:
      d_->Hosted.Host().Deliver(*event);
      break;
    default:
      break;
  }
  const bool handled = QAbstractButton::event(event);
  // Whatever Qt's button did with the event (a press, a release, a move off the button, a
  // cancelled press), the look follows.
  d_->FollowButtonState();
  return handled;
}

void GlassButton::paintEvent(QPaintEvent* event) {
  detail::TRedirection redirection;
  if (sharedPainter() == nullptr) redirection.Device = redirected(&redirection.Offset);
  // Synced at the scale the paint shows the button at (its icon's pixels are made for it).
  d_->Hosted.Paint(*event, redirection, [this] { d_->Sync(); });
}

void GlassButton::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  d_->Hosted.FollowWidget();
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
    case QEvent::LayoutDirectionChange:
      d_->Hosted.Hosted().SetRightToLeft(isRightToLeft());
      update();
      break;
    default:
      break;
  }
  QAbstractButton::changeEvent(event);
}

void GlassButton::mousePressEvent(QMouseEvent* event) {
  // The drop-down part opens the menu at once, as QToolButton's MenuButtonPopup does: no
  // pressed, released or clicked.
  if (event->button() == Qt::LeftButton && d_->HasDropDownPart() &&
      d_->PartAt(event->position().toPoint()) == lu::TButtonPart::DropDown) {
    showMenu();
    return;
  }
  QAbstractButton::mousePressEvent(event);
}

void GlassButton::mouseMoveEvent(QMouseEvent* event) {
  QAbstractButton::mouseMoveEvent(event);
  const lu::TButtonPart under = d_->PartAt(event->position().toPoint());
  d_->Button.DrivePressable([under](lu::TPressablePart& part) { part.PointerMoved(under, false); });
}

void GlassButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Return clicks the focused glass button, as it does an autoDefault QPushButton.
      click();
      return;
    case Qt::Key_Down:
      if (d_->Menu != nullptr) {
        if (!event->isAutoRepeat()) showMenu();
        return;
      }
      break;
    default:
      break;
  }
  QAbstractButton::keyPressEvent(event);
}

void GlassButton::focusInEvent(QFocusEvent* event) {
  d_->Hosted.EnsureShown();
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
