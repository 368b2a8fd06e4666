// The form behind a glass widget: one control filling a form whose background is what Qt
// drew beneath the widget, shown by the widget through the Qt display.
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QPalette>

#include <functional>
#include <memory>

#include "toolkits/qt6/display/QtWindowHost.h"
#include "graphics/Color.h"
#include "host/window/Controls.h"
#include "toolkits/qt6/widgets/BackdropForm.h"
#include "toolkits/qt6/widgets/GlassSession.h"

class QPaintEvent;
class QWidget;

namespace GlassQt::detail {

class THostedForm {
 public:
  explicit THostedForm(QWidget& widget);
  ~THostedForm();
  THostedForm(const THostedForm&) = delete;
  THostedForm& operator=(const THostedForm&) = delete;

  TSession& Session() { return *Session_; }
  TBackdropForm& Form() { return *Form_; }
  host::qt::TQtWindowHost& Host() { return *Host_; }

  // Whether the control paints every pixel of the form whatever lies beneath it; glass
  // widgets inside it then take its pixels straight from its screen.
  void SetPaintsEveryPixel(std::function<bool()> test) { PaintsEveryPixel_ = std::move(test); }

  // Makes the control that fills the form and shows the form.
  template <class T>
  T& Fill() {
    T* control = host::TComponent::Create<T>(Form_);
    NaturalWidth_ = control->Width();
    NaturalHeight_ = control->Height();
    Control_ = control;
    control->SetParent(Form_);
    control->SetAlign(host::TAlign::alClient);
    Show();
    return *control;
  }

  // Qt's pixels beneath the exposed part become the form's background, then the framework
  // paints what is pending and the widget shows the form's screen.
  void Paint(const QPaintEvent& event);
  // The form's font (which the control uses while its parentFont holds) is the widget's.
  void FollowFont(const QFont& font, const QColor& textColor);
  // The size the control was made with, in logical pixels: the widget's size hint.
  QSize NaturalSize() const { return QSize(ToLogical(NaturalWidth_), ToLogical(NaturalHeight_)); }
  // Lets the framework run what input and property changes queued.
  void Pump() { Session_->Display().Pump(); }
  // A colour of the control as it shows: a system colour resolved through the application's
  // table. And a Qt colour as the control's plain colour.
  QColor ShownColor(gfx::TColor color) const;
  static gfx::TColor ControlColor(const QColor& color);
  // A distance in the control's device pixels as logical pixels of the widget, and back.
  int ToLogical(int device) const;
  int ToDevice(int logical) const;

 private:
  void Show();
  // What lies beneath the exposed part (logical coordinates) becomes the form's background.
  void TakeBackdrop(const QRect& exposed);

  QWidget& Widget_;
  std::shared_ptr<TSession> Session_;
  TBackdropForm* Form_ = nullptr;  // owned by the application
  host::TControl* Control_ = nullptr;           // owned by the form
  int NaturalWidth_ = 0;
  int NaturalHeight_ = 0;
  std::function<bool()> PaintsEveryPixel_;
  std::unique_ptr<host::qt::TQtWindowHost> Host_;
};

}  // namespace GlassQt::detail
