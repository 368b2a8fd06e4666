/*
 * Gives a toolkit widget its own form in the session, registered under the widget's address for as
 * long as this object lives. In between, the toolkit's fonts, colours and sizes are turned into
 * the form's terms, with 96 pixels per inch as the scale at which logical and device pixels are
 * equal.
 */
#include "toolkits/hosting/HostedForm.h"

#include <algorithm>
#include <cmath>

#include "controls/glassbutton/luGlassButton.h"
#include "host/window/Accelerators.h"

namespace glass::hosting {

THostedForm::THostedForm(TSession& session, const void* widget, int width, int height)
    : Session_(session), Widget_(widget) {
  Session_.Register(Widget_, *this);
  Form_ = host::TComponent::Create<TBackdropForm>(&Session_.Application());
  Form_->SetName(Session_.UniqueName("HostedForm"));
  Form_->SetBounds(0, 0, std::max(1, width), std::max(1, height));
}

THostedForm::~THostedForm() {
  Session_.Unregister(Widget_);
  // The form is handed to the session rather than deleted here, since its own code may still be
  // running.
  Session_.FreeWhenIdle(Form_);
}

void THostedForm::SetFont(const TFontChoice& font) {
  host::TFont& target = Form_->Font();
  const int pixelsPerInch = Form_->PixelsPerInch();
  // A pixel size takes precedence over points. At 144 pixels per inch, 16 pixels and 12 points
  // both give 24.
  const double pixels = font.PixelSize > 0 ? font.PixelSize * pixelsPerInch / 96.0 : font.Points * pixelsPerInch / 72.0;
  target.SetName(font.Family);
  target.SetHeight(-std::max(1, static_cast<int>(std::lround(pixels))));
  host::TFontStyles styles;
  if (font.Bold) styles.Include(host::TFontStyle::fsBold);
  if (font.Italic) styles.Include(host::TFontStyle::fsItalic);
  if (font.Underline) styles.Include(host::TFontStyle::fsUnderline);
  if (font.StrikeOut) styles.Include(host::TFontStyle::fsStrikeOut);
  target.SetStyle(styles);
  target.SetColor(font.Color);
  // A parent's font reaches a control that follows it only when asked again.
  if (Control_ != nullptr && Control_->ParentFont()) Control_->SetParentFont(true);
}

gfx::TColor THostedForm::ShownColor(gfx::TColor color) const {
  return gfx::ColorToRGB(color, Session_.Application().SystemColors());
}

int THostedForm::ToLogical(int device) const {
  // Rounding means a round trip can shift a size: at 144 pixels per inch, 7 device pixels become 5
  // logical, and ToDevice makes those 8.
  return static_cast<int>(std::lround(device * 96.0 / Form_->PixelsPerInch()));
}

int THostedForm::ToDevice(int logical) const {
  return static_cast<int>(std::lround(logical * Form_->PixelsPerInch() / 96.0));
}

host::TPopupMenu& THostedForm::MenuStandIn() {
  if (MenuStandIn_ == nullptr) {
    // Made on the first call and owned by the form, so it goes when the form is freed.
    MenuStandIn_ = host::TComponent::Create<host::TPopupMenu>(Form_);
    MenuStandIn_->SetName(Session_.UniqueName("HostedMenu"));
  }
  return *MenuStandIn_;
}

void THostedForm::SetRightToLeft(bool rightToLeft) {
  // Without a control, or with one of another class, the cast gives null and nothing happens.
  if (auto* button = dynamic_cast<lu::TluGlassButton*>(Control_)) button->SetRightToLeft(rightToLeft);
}

std::optional<std::uint16_t> CaptionAccelerator(std::string_view caption) { return host::AcceleratorKey(caption); }

}  // namespace glass::hosting
