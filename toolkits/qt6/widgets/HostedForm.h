// The form behind a glass widget: the hosting layer's one-control form, shown by the widget
// through the Qt display, its background what Qt drew beneath the widget.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

#include "toolkits/hosting/HostedForm.h"
#include "toolkits/qt6/display/QtWindowHost.h"
#include "toolkits/qt6/widgets/GlassSession.h"

class QPaintDevice;
class QPaintEvent;
class QWidget;

namespace GlassQt::detail {

// Where a paint of a widget goes: the device and offset of QWidget::redirected, when the
// widget paints into another device (its window's backing store) rather than through a
// shared painter.
struct TRedirection {
  QPaintDevice* Device = nullptr;
  QPoint Offset;
};

class THostedForm {
 public:
  explicit THostedForm(QWidget& widget);
  ~THostedForm();
  THostedForm(const THostedForm&) = delete;
  THostedForm& operator=(const THostedForm&) = delete;

  TSession& Session() { return *Session_; }
  glass::hosting::TBackdropForm& Form() { return Hosted_.Form(); }
  glass::hosting::THostedForm& Hosted() { return Hosted_; }
  host::qt::TQtWindowHost& Host() { return *Host_; }

  // What lies beneath a widget that holds no others is everything Qt draws there beneath it:
  // containers that paint nothing, up to the first ancestor that fills its background, and
  // siblings stacked beneath. Otherwise (a panel) it is what its parent paints itself.
  void SetSeesAllBeneath(bool value) { SeesAllBeneath_ = value; }
  // Whether the control paints every pixel of the form whatever lies beneath it.
  void SetPaintsEveryPixel(std::function<bool()> test) { Hosted_.SetPaintsEveryPixel(std::move(test)); }

  // Makes the control that fills the form and shows the form: at once, or (for a control
  // that shows what lies beneath it) when the widget first paints, focuses or opens its
  // menu, so that the framework never paints the control before its backdrop is known.
  enum class TShowForm { Now, WhenNeeded };
  template <class T>
  T& Fill(TShowForm show = TShowForm::Now) {
    T& control = Hosted_.Fill<T>();
    Show();
    if (show == TShowForm::Now) EnsureShown();
    return control;
  }
  // The form shows (once), of the widget's size.
  void EnsureShown();
  // The form takes the widget's size: straight away while it is not shown yet (nothing of
  // the framework runs then), else through the display.
  void FollowWidget();

  // Qt's pixels beneath the exposed part become the form's background, then the framework
  // paints what is pending and the widget shows the form's screen. The form takes the scale
  // the widget is shown at first (the screen's when the paint goes straight into the
  // window's backing store, redirection); follow then brings the control up to date with the
  // widget (at that scale) before anything is drawn.
  void Paint(const QPaintEvent& event, const TRedirection& redirection = TRedirection(),
             const std::function<void()>& follow = {});
  // The form's font (which the control uses while its parentFont holds) is the widget's, its
  // text colour the palette's: a palette's own text colour (not the light theme's black)
  // gives way to black where it would read at less than 4.5:1 against the mean of what lies
  // beneath the widget and black reads better (a dark palette's white over a pale panel).
  void FollowFont(const QFont& font, const QColor& textColor);
  // The size the control was made with, in logical pixels: the widget's size hint.
  QSize NaturalSize() const {
    return QSize(Hosted_.ToLogical(Hosted_.NaturalWidth()), Hosted_.ToLogical(Hosted_.NaturalHeight()));
  }
  // Lets the framework run what input and property changes queued.
  void Pump() { Session_->Hosting().Pump(); }
  // The same, only when the framework queued work since it last ran.
  void PumpIfQueued();
  // A colour of the control as it shows, and a Qt colour as the control's plain colour.
  QColor ShownColor(gfx::TColor color) const;
  static gfx::TColor ControlColor(const QColor& color);
  // A distance in the control's device pixels as logical pixels of the widget, and back.
  int ToLogical(int device) const { return Hosted_.ToLogical(device); }
  int ToDevice(int logical) const { return Hosted_.ToDevice(logical); }

 private:
  void Show();
  // What lies beneath the exposed part (logical coordinates) becomes the form's background.
  void TakeBackdrop(const QRect& exposed);
  // Painting into its window's backing store (store, the widget's device origin at at), the
  // widget finds there what Qt has just drawn beneath the exposed region; only what differs
  // from what it handed over last is handed over. Where nothing differs and no work is
  // queued it shows the form's pixels there at once, and false says all is shown.
  bool TakeBackdropFromBackingStore(QImage& store, QPoint at, int scale, const QRegion& exposed);
  // The device rectangle of the widget's kept rows becomes the form's background.
  void HandOverKept(const QRect& device);
  // Renders into image what Qt draws beneath the exposed part: the ancestors' own painting
  // and the siblings stacked beneath, never the widget itself or what lies above it.
  void RenderBeneath(QImage& image, const QRect& exposed) const;
  // The whole of what lies beneath was taken: the text colour follows its mean luminance.
  void FollowBeneath(const gfx::TPixelRows& rows, const gfx::TRect& area);
  // The font into the form: always, or only when the colour shown changes.
  void ApplyFont(bool always);

  QWidget& Widget_;
  std::shared_ptr<TSession> Session_;
  glass::hosting::THostedForm Hosted_;
  std::unique_ptr<host::qt::TQtWindowHost> Host_;
  std::vector<gfx::TRGB24> Beneath_;  // what Qt drew beneath, as the backdrop's rows
  // What the backing store held beneath the widget (device pixels, its format) where it was
  // last handed over, the same as the backdrop's rows of the widget's size, and where both
  // hold it.
  QImage Kept_;
  std::vector<gfx::TRGB24> KeptRows_;
  QRegion KeptArea_;
  bool KeptWhole_ = false;            // KeptArea_ is all of the widget
  bool KeptLuminanceStale_ = true;    // handed over since the text colour last followed it
  bool SeesAllBeneath_ = false;
  bool FormShown_ = false;
  QFont Font_;
  QColor TextColor_;             // the palette's
  QColor ShownTextColor_;        // what the control draws with
  double BeneathLuminance_ = -1;  // mean relative luminance beneath, -1 before the first paint
};

}  // namespace GlassQt::detail
