#include "toolkits/qt6/widgets/HostedForm.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "toolkits/hosting/ReadableText.h"
#include "toolkits/qt6/display/QtPalette.h"

namespace GlassQt::detail {
namespace {

// The part source of a Qt image as the backdrop at origin of the form's client area, through
// rows (kept by the caller, so that a paint of an unchanged size allocates nothing).
void HandOver(glass::hosting::THostedForm& hosted, const QImage& image, const QRect& source, QPoint origin,
              std::vector<gfx::TRGB24>& rows) {
  const QImage pixels = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  const QRect part = source.intersected(pixels.rect());
  if (part.isEmpty()) return;
  rows.resize(static_cast<std::size_t>(part.width()) * part.height());
  for (int y = 0; y < part.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(part.y() + y)) + part.x();
    gfx::TRGB24* to = rows.data() + static_cast<std::size_t>(y) * part.width();
    for (int x = 0; x < part.width(); ++x)
      to[x] = gfx::TRGB24{static_cast<std::uint8_t>(qBlue(from[x])), static_cast<std::uint8_t>(qGreen(from[x])),
                          static_cast<std::uint8_t>(qRed(from[x]))};
  }
  const gfx::TPixelRows view{reinterpret_cast<std::uint8_t*>(rows.data()),
                             static_cast<std::ptrdiff_t>(part.width()) * 3, part.width(), part.height()};
  const QPoint at = origin + (part.topLeft() - source.topLeft());
  hosted.SetBackdrop(view, gfx::TRect{0, 0, part.width(), part.height()}, gfx::TPoint{at.x(), at.y()});
}


// The backing store's image of the widget's window when a paint of the widget is redirected
// into it, in a format whose bytes are the colours of opaque pixels; else none.
QImage* BackingStoreImage(const QWidget& widget, QPaintDevice* redirectedTo) {
  QBackingStore* store = widget.backingStore();
  if (store == nullptr || redirectedTo == nullptr || redirectedTo != store->paintDevice() ||
      redirectedTo->devType() != QInternal::Image)
    return nullptr;
  auto* image = static_cast<QImage*>(redirectedTo);
  switch (image->format()) {
    case QImage::Format_RGB32:
      return image;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      // A window that fills its background leaves every pixel opaque.
      return widget.window()->testAttribute(Qt::WA_TranslucentBackground) ? nullptr : image;
    default:
      return nullptr;
  }
}

}  // namespace

// The form starts as small as can be: a new widget's size is Qt's default (a top level's
// 640 x 480), not yet the one it will show at.
THostedForm::THostedForm(QWidget& widget)
    : Widget_(widget), Session_(TSession::Acquire()), Hosted_(Session_->Hosting(), &widget, 1, 1) {}

THostedForm::~THostedForm() { Host_.reset(); }

void THostedForm::Show() {
  // The control's own size until the widget's size reaches the form (when it is resized,
  // shown or painted).
  Form().SetBounds(0, 0, std::max(1, Hosted_.NaturalWidth()), std::max(1, Hosted_.NaturalHeight()));
  Host_ = std::make_unique<host::qt::TQtWindowHost>(Session_->Display(), Widget_, Form().Handle());
}

void THostedForm::EnsureShown() {
  if (FormShown_) return;
  FollowWidget();
  FormShown_ = true;
  Session_->Hosting().ShowForm(Form());
}

void THostedForm::FollowWidget() {
  if (FormShown_) {
    Host_->FollowWidget();
    return;
  }
  const QSize device = Host_->ToDevice(QRect(QPoint(0, 0), Widget_.size())).size();
  if (Form().ClientWidth() != device.width() || Form().ClientHeight() != device.height())
    Form().SetBounds(0, 0, std::max(1, device.width()), std::max(1, device.height()));
}

void THostedForm::PumpIfQueued() {
  if (Session_->Display().TakeQueuedWork()) Pump();
}

void THostedForm::Paint(const QPaintEvent& event, const TRedirection& redirection,
                        const std::function<void()>& follow) {
  EnsureShown();
  if (SeesAllBeneath_ && !Hosted_.PaintsEveryPixel()) {
    // Painting straight into the backing store at a whole scale: what Qt has just drawn
    // beneath the exposed region is there, and so is the place for the form's pixels.
    const double screenScale = Widget_.devicePixelRatioF();
    QImage* store = BackingStoreImage(Widget_, redirection.Device);
    if (store != nullptr && screenScale == std::floor(screenScale) && screenScale >= 1) {
      Host_->ShowAtScreenScale();
      Host_->FollowWidget();
      if (follow) follow();
      const int whole = static_cast<int>(screenScale);
      const QPoint at = -redirection.Offset * whole;
      if (TakeBackdropFromBackingStore(*store, at, whole, event.region()))
        Host_->PaintInto(*store, at, event.region(), [this] { PumpIfQueued(); });
      return;
    }
  }
  // The painter first: what lies beneath is taken at the scale it shows the widget at.
  QPainter painter(&Widget_);
  Host_->ShowAt(painter);
  Host_->FollowWidget();
  if (follow) follow();
  // A control that paints every pixel itself needs nothing of what lies beneath.
  if (!Hosted_.PaintsEveryPixel()) TakeBackdrop(event.rect());
  Host_->Paint(painter, event.rect(), [this] { PumpIfQueued(); });
}

bool THostedForm::TakeBackdropFromBackingStore(QImage& store, QPoint at, int scale, const QRegion& exposed) {
  const QSize size = Widget_.size() * scale;
  if (Kept_.size() != size || Kept_.format() != store.format()) {
    Kept_ = QImage(size, store.format());
    KeptRows_.assign(static_cast<std::size_t>(size.width()) * size.height(), gfx::TRGB24{});
    KeptArea_ = QRegion();
    KeptWhole_ = false;
  }
  // A size queued for the form reaches it first, so that all of what is handed over lands.
  if (Form().ClientWidth() != size.width() || Form().ClientHeight() != size.height()) PumpIfQueued();
  // With no work queued the form's screen stays as it is unless what lies beneath changed:
  // each row found unchanged shows the form's pixels at once, while it is at hand.
  const QImage& screen = Host_->Screen();
  const bool showNow = !Session_->Display().HasQueuedWork() && screen.size() == size &&
                       screen.format() == QImage::Format_RGB32;
  const QRect inStore = store.rect().translated(-at);
  uchar* const storeBits = store.bits();
  uchar* const keptBits = Kept_.bits();
  const qsizetype storeStride = store.bytesPerLine(), keptStride = Kept_.bytesPerLine();
  bool changed = false;
  for (const QRect& logical : exposed) {
    const QRect device =
        QRect(logical.topLeft() * scale, logical.size() * scale).intersected(Kept_.rect()).intersected(inStore);
    if (device.isEmpty()) continue;
    const std::size_t rowBytes = static_cast<std::size_t>(device.width()) * 4;
    const bool held = KeptWhole_ || QRegion(device).subtracted(KeptArea_).isEmpty();
    int first = -1, last = -1;  // the rows that differ from what was handed over
    for (int y = device.top(); y <= device.bottom(); ++y) {
      uchar* beneath = storeBits + (at.y() + y) * storeStride + static_cast<std::size_t>(at.x() + device.left()) * 4;
      uchar* kept = keptBits + y * keptStride + static_cast<std::size_t>(device.left()) * 4;
      if (!held || std::memcmp(beneath, kept, rowBytes) != 0) {
        std::memcpy(kept, beneath, rowBytes);
        if (first < 0) first = y;
        last = y;
      } else if (showNow) {
        std::memcpy(beneath, screen.constScanLine(y) + static_cast<std::size_t>(device.left()) * 4, rowBytes);
      }
    }
    if (first >= 0) {
      HandOverKept(QRect(device.left(), first, device.width(), last - first + 1));
      changed = true;
    }
  }
  if (KeptWhole_ && KeptLuminanceStale_) {
    KeptLuminanceStale_ = false;
    const gfx::TPixelRows rows{reinterpret_cast<std::uint8_t*>(KeptRows_.data()),
                               static_cast<std::ptrdiff_t>(size.width()) * 3, size.width(), size.height()};
    FollowBeneath(rows, gfx::TRect{0, 0, size.width(), size.height()});
  }
  // The form still to paint (or to show) where something changed or work was queued.
  return changed || !showNow || Session_->Display().HasQueuedWork();
}

void THostedForm::HandOverKept(const QRect& device) {
  const int width = Kept_.width();
  for (int y = device.top(); y <= device.bottom(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(Kept_.constScanLine(y));
    gfx::TRGB24* to = KeptRows_.data() + static_cast<std::size_t>(y) * width;
    for (int x = device.left(); x <= device.right(); ++x)
      to[x] = gfx::TRGB24{static_cast<std::uint8_t>(qBlue(from[x])), static_cast<std::uint8_t>(qGreen(from[x])),
                          static_cast<std::uint8_t>(qRed(from[x]))};
  }
  const gfx::TPixelRows rows{reinterpret_cast<std::uint8_t*>(KeptRows_.data()), static_cast<std::ptrdiff_t>(width) * 3,
                             width, Kept_.height()};
  Hosted_.SetBackdrop(rows, gfx::TRect{device.left(), device.top(), device.right() + 1, device.bottom() + 1},
                      gfx::TPoint{device.left(), device.top()});
  if (!KeptWhole_) {
    KeptArea_ += device;
    KeptWhole_ = KeptArea_ == QRegion(Kept_.rect());
  }
  KeptLuminanceStale_ = true;
}

void THostedForm::TakeBackdrop(const QRect& exposed) {
  // What the form holds now may differ from the backing store's kept pixels.
  KeptArea_ = QRegion();
  KeptWhole_ = false;
  const QRect device = Host_->ToDevice(exposed);
  QWidget* parent = Widget_.isWindow() ? nullptr : Widget_.parentWidget();
  glass::hosting::THostedForm* beneath = parent != nullptr ? Session_->Hosting().HostedFormOf(parent) : nullptr;
  if (beneath != nullptr && beneath->PaintsEveryPixel()) {
    // A panel that paints every pixel: its screen, once current, is what lies beneath.
    PumpIfQueued();
    const QPoint offset = Host_->ToDevice(QRect(Widget_.pos(), QSize(1, 1))).topLeft();
    const gfx::TPixelRows screen = beneath->Form().Screen().Rows();
    const gfx::TRect area{device.left() + offset.x(), device.top() + offset.y(), device.right() + 1 + offset.x(),
                          device.bottom() + 1 + offset.y()};
    Hosted_.SetBackdrop(screen, area, gfx::TPoint{device.x(), device.y()});
    if (exposed == Widget_.rect()) FollowBeneath(screen, area);
    return;
  }
  QImage image(device.size(), QImage::Format_RGB32);
  image.setDevicePixelRatio(Host_->Scale());
  image.fill(Widget_.palette().color(QPalette::Window));
  if (parent != nullptr && SeesAllBeneath_) {
    RenderBeneath(image, exposed);
  } else if (parent != nullptr) {
    parent->render(&image, QPoint(), QRegion(exposed.translated(Widget_.pos())), QWidget::DrawWindowBackground);
  }
  HandOver(Hosted_, image, image.rect(), device.topLeft(), Beneath_);
  if (exposed == Widget_.rect() && Beneath_.size() == static_cast<std::size_t>(device.width()) * device.height()) {
    const gfx::TPixelRows rows{reinterpret_cast<std::uint8_t*>(Beneath_.data()),
                               static_cast<std::ptrdiff_t>(device.width()) * 3, device.width(), device.height()};
    FollowBeneath(rows, gfx::TRect{0, 0, device.width(), device.height()});
  }
}

void THostedForm::FollowBeneath(const gfx::TPixelRows& rows, const gfx::TRect& area) {
  // Black, the light theme's text colour, is drawn whatever lies beneath.
  if (TextColor_ == QColor(Qt::black)) return;
  const std::optional<double> mean = glass::hosting::MeanLuminance(rows, area);
  if (!mean) return;
  BeneathLuminance_ = *mean;
  ApplyFont(false);
}

void THostedForm::RenderBeneath(QImage& image, const QRect& exposed) const {
  // The ancestors up to the first that fills its background (or the window), top first.
  std::vector<QWidget*> chain;
  for (QWidget* ancestor = Widget_.parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
    chain.insert(chain.begin(), ancestor);
    if (ancestor->isWindow() || ancestor->autoFillBackground()) break;
  }
  for (std::size_t level = 0; level < chain.size(); ++level) {
    QWidget* ancestor = chain[level];
    const QRect there = exposed.translated(Widget_.mapTo(ancestor, QPoint(0, 0)));
    // Its own painting: the background only where it fills one (the top of the chain).
    ancestor->render(&image, QPoint(), QRegion(there),
                     level == 0 ? QWidget::RenderFlags(QWidget::DrawWindowBackground) : QWidget::RenderFlags());
    // Then its children stacked beneath the next widget down the chain, with theirs.
    const QWidget* next = level + 1 < chain.size() ? chain[level + 1] : &Widget_;
    for (QObject* child : ancestor->children()) {
      if (child == next) break;
      auto* sibling = qobject_cast<QWidget*>(child);
      if (sibling == nullptr || sibling->isWindow() || !sibling->isVisible()) continue;
      const QRect part = there.translated(-sibling->pos()).intersected(sibling->rect());
      if (part.isEmpty()) continue;
      QWidget::RenderFlags flags = QWidget::DrawChildren;
      if (sibling->autoFillBackground()) flags |= QWidget::DrawWindowBackground;
      sibling->render(&image, part.topLeft() + sibling->pos() - there.topLeft(), QRegion(part), flags);
    }
  }
}

void THostedForm::FollowFont(const QFont& font, const QColor& textColor) {
  KeptLuminanceStale_ = true;
  Font_ = font;
  TextColor_ = textColor;
  ApplyFont(true);
}

void THostedForm::ApplyFont(bool always) {
  QColor shown = TextColor_;
  if (shown != QColor(Qt::black) && BeneathLuminance_ >= 0 &&
      glass::hosting::BlackReadsBetter(shown.red(), shown.green(), shown.blue(), BeneathLuminance_))
    shown = Qt::black;
  if (shown == ShownTextColor_ && !always) return;
  ShownTextColor_ = shown;
  glass::hosting::TFontChoice choice;
  choice.Family = Font_.family().toStdString();
  choice.PixelSize = Font_.pixelSize() > 0 ? Font_.pixelSize() : 0;
  choice.Points = Font_.pointSizeF();
  choice.Bold = Font_.bold();
  choice.Italic = Font_.italic();
  choice.Underline = Font_.underline();
  choice.StrikeOut = Font_.strikeOut();
  choice.Color = host::qt::ColorFromQt(shown);
  Hosted_.SetFont(choice);
}

QColor THostedForm::ShownColor(gfx::TColor color) const { return host::qt::ColorToQt(Hosted_.ShownColor(color)); }

gfx::TColor THostedForm::ControlColor(const QColor& color) { return host::qt::ColorFromQt(color); }

}  // namespace GlassQt::detail
