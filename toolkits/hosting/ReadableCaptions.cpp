/*
 * Turns a button's caption black where its system colour reads badly over what the parent paints,
 * and undoes that on the next call. Apply first restores what Changed_ records, then judges every
 * named button afresh with ReadableText's rule, so repeated calls do not build on their own
 * results.
 */
#include "toolkits/hosting/ReadableCaptions.h"

#include <optional>

#include "controls/glassbutton/luGlassButton.h"
#include "host/drawing/Bitmap.h"
#include "host/window/Forms.h"
#include "host/window/ParentImage.h"
#include "toolkits/hosting/ReadableText.h"

namespace glass::hosting {
namespace {

// The mean luminance of what the control's parent paints beneath it.
std::optional<double> LuminanceBeneath(const host::TControl& control) {
  // Nothing to measure; Apply then leaves the caption alone.
  if (control.Width() <= 0 || control.Height() <= 0) return std::nullopt;
  host::TBitmap beneath;
  beneath.SetSize(control.Width(), control.Height());
  const gfx::TRect area{0, 0, control.Width(), control.Height()};
  host::CaptureParentImage(control, beneath.Canvas(), area);
  return MeanLuminance(beneath.Rows(), area);
}

// The form's glass button of that name, null when it has none (any more).
lu::TluGlassButton* GlassButtonNamed(host::TCustomForm& form, const std::string& name) {
  // Searched by name because a button may have been freed since the last Apply, when a kept
  // pointer would dangle.
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* button = dynamic_cast<lu::TluGlassButton*>(form.Components(i)); button != nullptr && button->Name() == name)
      return button;
  return nullptr;
}

}  // namespace

void TReadableCaptions::Apply(host::TCustomForm& form, const gfx::TSystemColorTable& colors) {
  for (const TChanged& changed : Changed_) {
    lu::TluGlassButton* button = GlassButtonNamed(form, changed.Name);
    // A colour given to the button since is its own.
    if (button == nullptr || button->ParentFont() || button->Font().Color() != gfx::clBlack) continue;
    // A button that followed its parent's font follows it again, so it gets the current theme's
    // colour rather than a remembered one.
    if (changed.ParentFont)
      button->SetParentFont(true);
    else
      button->Font().SetColor(changed.Color);
  }
  Changed_.clear();
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* button = dynamic_cast<lu::TluGlassButton*>(form.Components(i));
    // A nameless button could not be found again to be restored.
    if (button == nullptr || button->Name().empty() || !gfx::IsSystemColor(button->Font().Color())) continue;
    const gfx::TColor text = gfx::ColorToRGB(button->Font().Color(), colors);
    const std::optional<double> beneath = LuminanceBeneath(*button);
    if (!beneath ||
        !BlackReadsBetter(gfx::GetRValue(text), gfx::GetGValue(text), gfx::GetBValue(text), *beneath))
      continue;
    // Recorded before the change, which would overwrite the colour to remember.
    Changed_.push_back({button->Name(), button->ParentFont(), button->Font().Color()});
    button->Font().SetColor(gfx::clBlack);
  }
}

}  // namespace glass::hosting
