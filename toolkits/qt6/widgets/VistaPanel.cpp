// GlassQt::VistaPanel: the vista panel control filling a form behind a QWidget that keeps
// its children and layout over it.
#include <QPaintEvent>

#include <algorithm>

#include "GlassQt.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "host/drawing/Bitmap.h"
#include "toolkits/qt6/widgets/HostedForm.h"

namespace GlassQt {

struct VistaPanel::Private {
  explicit Private(VistaPanel& q) : Q(q), Hosted(q), Panel(Hosted.Fill<lu::TluVistaPanel>()) {
    Preferred = Hosted.NaturalSize();
    Panel.SetName(Hosted.Session().UniqueName("VistaPanel"));
    Hosted.SetPaintsEveryPixel([this] { return Panel.Opacity() == 255; });
  }
  void Changed() {
    // The panel's own pixels and those of the children that show it through.
    Q.update();
  }

  VistaPanel& Q;
  detail::THostedForm Hosted;
  lu::TluVistaPanel& Panel;
  QSize Preferred;
  QPixmap Picture;
};

VistaPanel::VistaPanel(QWidget* parent) : QWidget(parent), d_(std::make_unique<Private>(*this)) {
  // Not opaque to Qt: a translucent panel shows what lies beneath, and its glass buttons
  // show it; a change beneath repaints them.
}

VistaPanel::~VistaPanel() = default;

VistaPanel::BorderStyle VistaPanel::borderStyle() const {
  return d_->Panel.BorderStyle() == host::TBorderStyle::bsSingle ? bsSingle : bsNone;
}
void VistaPanel::setBorderStyle(BorderStyle value) {
  d_->Panel.SetBorderStyle(value == bsSingle ? host::TBorderStyle::bsSingle : host::TBorderStyle::bsNone);
  d_->Changed();
}

bool VistaPanel::center() const { return d_->Panel.Center(); }
void VistaPanel::setCenter(bool value) {
  d_->Panel.SetCenter(value);
  d_->Changed();
}

#define PANEL_COLOR(getter, setter, Control)                                  \
  QColor VistaPanel::getter() const { return d_->Hosted.ShownColor(d_->Panel.Control()); }    \
  void VistaPanel::setter(const QColor& value) {                              \
    d_->Panel.Set##Control(detail::THostedForm::ControlColor(value));                                    \
    d_->Changed();                                                            \
  }
PANEL_COLOR(color1, setColor1, Color1)
PANEL_COLOR(color2, setColor2, Color2)
PANEL_COLOR(color3, setColor3, Color3)
PANEL_COLOR(color4, setColor4, Color4)
PANEL_COLOR(colorFrame, setColorFrame, ColorFrame)
#undef PANEL_COLOR

VistaPanel::Frames VistaPanel::frames() const {
  return Frames::fromInt(static_cast<int>(d_->Panel.Frames().Bits()));
}
void VistaPanel::setFrames(Frames value) {
  d_->Panel.SetFrames(lu::TFrameOptions::FromBits(static_cast<std::uint32_t>(value.toInt())));
  d_->Changed();
}

int VistaPanel::opacity() const { return d_->Panel.Opacity(); }
void VistaPanel::setOpacity(int value) {
  d_->Panel.SetOpacity(static_cast<std::uint8_t>(std::clamp(value, 0, 255)));
  d_->Changed();
}

QPixmap VistaPanel::picture() const { return d_->Picture; }
void VistaPanel::setPicture(const QPixmap& value) {
  d_->Picture = value;
  host::TPicture picture;
  if (!value.isNull()) {
    const QImage image = value.toImage().convertToFormat(QImage::Format_RGB32);
    host::TBitmap bitmap(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
      const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      gfx::TRGB24* to = bitmap.ScanLine(y);
      for (int x = 0; x < image.width(); ++x)
        to[x] = gfx::TRGB24{static_cast<std::uint8_t>(qBlue(from[x])), static_cast<std::uint8_t>(qGreen(from[x])),
                            static_cast<std::uint8_t>(qRed(from[x]))};
    }
    picture.SetGraphic(&bitmap);
  }
  d_->Panel.SetPicture(picture);
  d_->Changed();
}

VistaPanel::Style VistaPanel::panelStyle() const { return static_cast<Style>(d_->Panel.Style()); }
void VistaPanel::setPanelStyle(Style value) {
  d_->Panel.SetStyle(static_cast<lu::TvgStyle>(value));
  d_->Changed();
}

int VistaPanel::tag() const { return static_cast<int>(d_->Panel.Tag()); }
void VistaPanel::setTag(int value) { d_->Panel.SetTag(value); }

int VistaPanel::helpContext() const { return d_->Panel.HelpContext(); }
void VistaPanel::setHelpContext(int value) { d_->Panel.SetHelpContext(value); }

bool VistaPanel::showHint() const { return d_->Panel.ShowHint(); }
void VistaPanel::setShowHint(bool value) { d_->Panel.SetShowHint(value); }

// With a layout the children decide; without, the control's own size.
QSize VistaPanel::sizeHint() const {
  if (layout() != nullptr) return QWidget::sizeHint();
  return d_->Preferred.isEmpty() ? QSize(185, 41) : d_->Preferred;
}

void VistaPanel::paintEvent(QPaintEvent* event) { d_->Hosted.Paint(*event); }

void VistaPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  d_->Hosted.Host().FollowWidget();
}

bool VistaPanel::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
      d_->Hosted.Host().Deliver(*event);
      break;
    case QEvent::PaletteChange:
      d_->Hosted.Session().Display().DesktopChanged();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

}  // namespace GlassQt
