// GlassQt::VistaPanel: the vista panel control filling a form behind a QWidget that keeps
// its children and layout over it.
#include <QPaintEvent>

#include <algorithm>

#include "GlassQt.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "host/drawing/Bitmap.h"
#include "toolkits/qt6/widgets/HostedForm.h"
#include "toolkits/qt6/widgets/PublishedControl.h"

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

detail::TPublishedControl VistaPanel::published() const {
  glass::hosting::TSession& session = d_->Hosted.Session().Hosting();
  return {session.Registry(), d_->Panel, d_->Hosted.Form().PixelsPerInch(), session.Application().SystemColors()};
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
