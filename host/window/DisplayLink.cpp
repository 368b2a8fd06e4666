// The application's side of the display port: input, timers and setting changes into the
// application, windows and controls out as handles, ids and descriptions.
#include "host/window/Application.h"

#include "host/window/Accessibility.h"
#include "host/window/Controls.h"
#include "host/window/Forms.h"

namespace host {

TDisplayLink::TDisplayLink(TApplication& application, IDisplayBackend& display)
    : Application_(application), Display_(display) {
  Display_.Attach(this);
}

TDisplayLink::~TDisplayLink() {
  // Controls may outlive the link, so each one that was given an id loses its pointer to the
  // services here.
  for (const auto& [control, id] : Ids_) control->AccessibleReporter_ = nullptr;
  // Detaches only while the display still has this link as its client, so that a client attached
  // later stays in place.
  if (Display_.Client() == this) Display_.Attach(nullptr);
}

TWindowView TDisplayLink::Describe(const TCustomForm& form) {
  return TWindowView{form.Caption(), gfx::TPoint{form.Left(), form.Top()}, form.ClientWidth(), form.ClientHeight(),
                     form.Showing(), form.Active()};
}

// Gives a control its id, 1 for the first, 2 for the next and so on. A number is not handed out
// twice, so an old id cannot come to mean another control. Both maps are filled together, and a
// null control gets NoControl without an entry.
TAccessibleId TDisplayLink::IdOfControl(const TControl* control) const {
  if (control == nullptr) return TAccessibleId::NoControl;
  auto [it, added] = Ids_.try_emplace(control, TAccessibleId::NoControl);
  if (added) {
    it->second = static_cast<TAccessibleId>(NextId_++);
    Controls_.emplace(it->second, control);
    control->AccessibleReporter_ = &Application_;
  }
  return it->second;
}

TControl* TDisplayLink::ControlOf(TAccessibleId id) const {
  auto it = Controls_.find(id);
  // A control being destroyed stays in the maps until its Destroyed report, but can no longer be
  // reached by its id.
  if (it == Controls_.end() || it->second->ComponentState().Contains(TComponentStateFlag::csDestroying)) return nullptr;
  return const_cast<TControl*>(it->second);
}

void TDisplayLink::ReportAccessible(const TControl& control, TAccessibleChange change) {
  const TAccessibleId id = IdOf(control);
  // The display hears of the change while the id is still known. After Destroyed both entries go,
  // so a new control at the same address gets a new id.
  Display_.AccessibleChanged(id, control.Name(), change);
  if (change == TAccessibleChange::Destroyed) {
    Ids_.erase(&control);
    Controls_.erase(id);
    control.AccessibleReporter_ = nullptr;
  }
}

TCustomForm* TDisplayLink::FormOf(TWindowHandle window) const {
  return dynamic_cast<TCustomForm*>(Application_.FindControl(window));
}

void TDisplayLink::ProcessMessages() { Application_.ProcessMessages(); }

bool TDisplayLink::Terminated() const { return Application_.Terminated(); }

void TDisplayLink::PostInput(const TInputEvent& event) { Application_.PostInput(event); }

void TDisplayLink::TimerElapsed(unsigned id) { Application_.TimerElapsed(id); }

void TDisplayLink::DesktopSettingsChanged(const TDesktopChanges& changes) {
  if (changes.Theme) Application_.SetSystemColors(Display_.ThemeColors().value_or(gfx::StandardSystemColors()));
  if (changes.Accelerators) Application_.InvalidateForms();
  if (changes.Animations) Application_.AnimationsChanged();
}

TWindowHandle TDisplayLink::MainWindow() const {
  const TCustomForm* main = Application_.MainForm();
  // AllocatedHandle does not create a window, so asking has no side effect; 0 means no main form
  // or no window yet.
  return main ? main->AllocatedHandle() : 0;
}

std::optional<TWindowView> TDisplayLink::DescribeWindow(TWindowHandle window) const {
  const TCustomForm* form = FormOf(window);
  if (form == nullptr || form->ComponentState().Contains(TComponentStateFlag::csDestroying)) return std::nullopt;
  return Describe(*form);
}

TAccessibleId TDisplayLink::AccessibleRoot(TWindowHandle window) const {
  const TCustomForm* form = FormOf(window);
  return form ? IdOfControl(form) : TAccessibleId::NoControl;
}

TWindowHandle TDisplayLink::AccessibleWindow(TAccessibleId id) const {
  const TControl* control = ControlOf(id);
  const TCustomForm* form = control ? control->ParentForm() : nullptr;
  return form ? form->AllocatedHandle() : 0;
}

TAccessibleId TDisplayLink::AccessibleParent(TAccessibleId id) const {
  const TControl* control = ControlOf(id);
  // A form at the top has no parent, and the null becomes NoControl: this ends a reader's walk
  // upwards.
  return control ? IdOfControl(control->Parent()) : TAccessibleId::NoControl;
}

std::vector<TAccessibleId> TDisplayLink::AccessibleChildren(TAccessibleId id) const {
  std::vector<TAccessibleId> ids;
  // An unknown id gives an empty list. Children that had no id yet get one here.
  if (const TControl* control = ControlOf(id))
    for (const TControl* child : host::AccessibleChildren(*control)) ids.push_back(IdOfControl(child));
  return ids;
}

std::optional<TAccessibleDescription> TDisplayLink::DescribeAccessible(TAccessibleId id) const {
  const TControl* control = ControlOf(id);
  if (control == nullptr) return std::nullopt;
  return control->Describe();
}

bool TDisplayLink::FocusAccessible(TAccessibleId id) {
  auto* win = dynamic_cast<TWinControl*>(ControlOf(id));
  if (win == nullptr || !win->CanFocus()) return false;
  win->SetFocus();
  // The answer is read back from the application's focus, since the request alone does not prove
  // that the control ended up with it.
  return Application_.FindControl(Application_.Focus()) == win;
}

bool TDisplayLink::RequestAccessibleAction(TAccessibleId id, std::string_view action) {
  TControl* control = ControlOf(id);
  return control != nullptr && control->RequestAccessibleAction(action);
}

}  // namespace host
