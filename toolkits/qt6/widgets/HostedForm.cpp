#include "toolkits/qt6/widgets/HostedForm.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>

#include "toolkits/qt6/display/QtPalette.h"

namespace GlassQt::detail {

THostedForm::THostedForm(QWidget& widget) : Widget_(widget), Session_(TSession::Acquire()) {
  Session_->Register(widget, *this);
  host::TApplication& application = Session_->Application();
  Form_ = application.CreateForm<TBackdropForm>();
  Form_->SetName(Session_->UniqueName("GlassQtForm"));
  Form_->SetBounds(0, 0, std::max(1, widget.width()), std::max(1, widget.height()));
}

THostedForm::~THostedForm() {
  Session_->Unregister(Widget_);
  Host_.reset();
  host::TComponent::Free(Form_);
}

void THostedForm::Show() {
  Host_ = std::make_unique<host::qt::TQtWindowHost>(Session_->Display(), Widget_, Form_->Handle());
  Form_->Show();
  Host_->FollowWidget();
}

void THostedForm::Paint(const QPaintEvent& event) {
  Host_->FollowWidget();
  // A control that paints every pixel itself needs nothing of what lies beneath.
  if (!PaintsEveryPixel_ || !PaintsEveryPixel_()) TakeBackdrop(event.rect());
  QPainter painter(&Widget_);
  Host_->Paint(painter, event.rect());
}

void THostedForm::TakeBackdrop(const QRect& exposed) {
  const QRect device = Host_->ToDevice(exposed);
  QWidget* parent = Widget_.isWindow() ? nullptr : Widget_.parentWidget();
  THostedForm* beneath = parent != nullptr ? Session_->HostedFormOf(*parent) : nullptr;
  if (beneath != nullptr && beneath->Host_ && beneath->PaintsEveryPixel_ && beneath->PaintsEveryPixel_()) {
    // A panel that paints every pixel: its screen, once current, is what lies beneath.
    Session_->Display().Pump();
    const QPoint offset = Host_->ToDevice(QRect(Widget_.pos(), QSize(1, 1))).topLeft();
    Form_->SetBackdrop(beneath->Host_->Screen(), device.translated(offset), device.topLeft());
    return;
  }
  QImage image(device.size(), QImage::Format_RGB32);
  image.setDevicePixelRatio(Host_->Scale());
  image.fill(Widget_.palette().color(QPalette::Window));
  if (parent != nullptr)
    parent->render(&image, QPoint(), QRegion(exposed.translated(Widget_.pos())), QWidget::DrawWindowBackground);
  Form_->SetBackdrop(image, device.topLeft());
}

void THostedForm::FollowFont(const QFont& font, const QColor& textColor) {
  host::TFont& target = Form_->Font();
  const int pixelsPerInch = Form_->PixelsPerInch();
  const double pixels = font.pixelSize() > 0 ? font.pixelSize() * pixelsPerInch / 96.0
                                             : font.pointSizeF() * pixelsPerInch / 72.0;
  target.SetName(font.family().toStdString());
  target.SetHeight(-std::max(1, static_cast<int>(std::lround(pixels))));
  host::TFontStyles styles;
  if (font.bold()) styles.Include(host::TFontStyle::fsBold);
  if (font.italic()) styles.Include(host::TFontStyle::fsItalic);
  if (font.underline()) styles.Include(host::TFontStyle::fsUnderline);
  if (font.strikeOut()) styles.Include(host::TFontStyle::fsStrikeOut);
  target.SetStyle(styles);
  target.SetColor(host::qt::ColorFromQt(textColor));
  // A parent's font reaches a control that follows it only when asked again.
  if (Control_ != nullptr && Control_->ParentFont()) Control_->SetParentFont(true);
}

QColor THostedForm::ShownColor(gfx::TColor color) const {
  return host::qt::ColorToQt(gfx::ColorToRGB(color, Session_->Application().SystemColors()));
}

gfx::TColor THostedForm::ControlColor(const QColor& color) { return host::qt::ColorFromQt(color); }

int THostedForm::ToLogical(int device) const {
  return static_cast<int>(std::lround(device * 96.0 / Form_->PixelsPerInch()));
}

int THostedForm::ToDevice(int logical) const {
  return static_cast<int>(std::lround(logical * Form_->PixelsPerInch() / 96.0));
}

}  // namespace GlassQt::detail
