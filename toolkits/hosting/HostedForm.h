// The form behind a widget that is one control: the control fills a backdrop form (what the
// toolkit drew beneath the widget is its background), made on the session's application and
// freed with the widget once no framework code runs. The toolkit attaches the form's window
// to its widget and then shows the form (TSession::ShowForm).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/Color.h"
#include "graphics/PixelRows.h"
#include "host/window/Menus.h"
#include "toolkits/hosting/BackdropForm.h"
#include "toolkits/hosting/Session.h"

namespace glass::hosting {

// A toolkit's font, for the form (and the control while it follows its parent's font).
struct TFontChoice {
  std::string Family;
  int PixelSize = 0;    // logical pixels at 96 per inch; 0: Points holds the size
  double Points = 0;
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
  gfx::TColor Color = gfx::clWindowText;
};

class THostedForm {
 public:
  // widget is the toolkit's widget that shows the form (a key for HostedFormOf); the form
  // starts width x height device pixels.
  THostedForm(TSession& session, const void* widget, int width, int height);
  ~THostedForm();
  THostedForm(const THostedForm&) = delete;
  THostedForm& operator=(const THostedForm&) = delete;

  TSession& Session() const { return Session_; }
  TBackdropForm& Form() const { return *Form_; }

  // Makes the control that fills the form; its size as made is the widget's natural size.
  template <class T>
  T& Fill() {
    T* control = host::TComponent::Create<T>(Form_);
    NaturalWidth_ = control->Width();
    NaturalHeight_ = control->Height();
    Control_ = control;
    control->SetParent(Form_);
    control->SetAlign(host::TAlign::alClient);
    return *control;
  }
  // The size the control was made with, in device pixels.
  int NaturalWidth() const { return NaturalWidth_; }
  int NaturalHeight() const { return NaturalHeight_; }

  // Whether the control paints every pixel of the form whatever lies beneath it; glass
  // widgets inside it then take its pixels straight from its screen.
  void SetPaintsEveryPixel(std::function<bool()> test) { PaintsEveryPixel_ = std::move(test); }
  bool PaintsEveryPixel() const { return PaintsEveryPixel_ && PaintsEveryPixel_(); }

  // What the toolkit drew beneath the widget, for the part source of image at origin.
  void SetBackdrop(const gfx::TPixelRows& image, const gfx::TRect& source, gfx::TPoint origin) {
    Form_->SetBackdrop(image, source, origin);
  }
  // The form's font (which the control uses while its ParentFont holds).
  void SetFont(const TFontChoice& font);
  // A colour of the control as it shows: a system colour resolved through the application's
  // table.
  gfx::TColor ShownColor(gfx::TColor color) const;
  // A distance in the control's device pixels as logical pixels of the widget, and back.
  int ToLogical(int device) const;
  int ToDevice(int logical) const;
  // The form's menu a toolkit's own menu stands in for (made on first use), and its name.
  host::TPopupMenu& MenuStandIn();
  // The toolkit's reading direction for the widget: right to left lays a glass button out as
  // its mirror image (drop-down part, arrow and glyph at the other side, the caption's
  // alignment and the menu's mirrored); a panel has nothing to mirror. Never stored.
  void SetRightToLeft(bool rightToLeft);

 private:
  TSession& Session_;
  const void* Widget_;
  TBackdropForm* Form_ = nullptr;      // owned by the application
  host::TControl* Control_ = nullptr;  // owned by the form
  host::TPopupMenu* MenuStandIn_ = nullptr;  // owned by the form
  int NaturalWidth_ = 0;
  int NaturalHeight_ = 0;
  std::function<bool()> PaintsEveryPixel_;
};

// The key of a caption's accelerator (the character after '&'), if it has one.
std::optional<std::uint16_t> CaptionAccelerator(std::string_view caption);

}  // namespace glass::hosting
