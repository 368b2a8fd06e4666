// The description every control starts from, and the tree and geometry readers walk.
#include "host/window/Accessibility.h"

#include "host/gdi/TextPrefix.h"
#include "host/window/Controls.h"
#include "host/window/Forms.h"
#include "host/window/Hints.h"

namespace host {

std::string CaptionWithoutAccelerators(std::string_view caption) { return StripPrefixes(caption).Text; }

std::vector<TControl*> AccessibleChildren(const TControl& control) {
  std::vector<TControl*> children;
  if (const auto* win = dynamic_cast<const TWinControl*>(&control)) {
    children.reserve(static_cast<std::size_t>(win->ControlCount()));
    for (int i = 0; i < win->ControlCount(); ++i) children.push_back(win->Controls(i));
  }
  return children;
}

gfx::TRect BoundsInForm(const TControl& control) {
  if (control.Parent() == nullptr) return gfx::TRect{0, 0, control.ClientWidth(), control.ClientHeight()};
  // The parent's client origin in the form, then the control within it.
  int x = control.Left(), y = control.Top();
  for (const TControl* c = control.Parent(); c->Parent(); c = c->Parent()) {
    const auto* win = dynamic_cast<const TWinControl*>(c);
    const int border = win ? win->BorderWidth() : 0;
    x += c->Left() + border;
    y += c->Top() + border;
  }
  return gfx::Bounds(x, y, control.Width(), control.Height());
}

TAccessibleDescription DescribeControl(const TControl& control) {
  TAccessibleDescription d;
  const auto* win = dynamic_cast<const TWinControl*>(&control);
  d.Role = win && control.ControlStyle().Contains(TControlStyleFlag::csAcceptsControls) ? TAccessibleRole::Panel
                                                                                        : TAccessibleRole::Unknown;
  d.Name = CaptionWithoutAccelerators(control.Caption());
  d.Description = std::string(GetLongHint(control.Hint()));
  d.Bounds = BoundsInForm(control);

  // As a desktop toolkit describes its own widgets: a disabled control stays focusable,
  // an invisible one is neither visible nor showing, and a visible one inside a hidden
  // parent (or an unshown form) is visible but not showing.
  if (control.EnabledChain()) d.States.Include(TAccessibleState::Enabled);
  if (control.Visible()) d.States.Include(TAccessibleState::Visible);
  const TCustomForm* form = control.ParentForm();
  if (control.Showing() && form && form->Showing()) d.States.Include(TAccessibleState::Showing);
  if (win && win->TabStop() && win != form) d.States.Include(TAccessibleState::Focusable);
  if (win && win->Focused() && win != form) d.States.Include(TAccessibleState::Focused);
  if (control.ShowHint() && !GetShortHint(control.Hint()).empty()) d.States.Include(TAccessibleState::HasTooltip);
  return d;
}

}  // namespace host
