// The application itself: its lifetime, its forms, the window table, the message queue, focus
// and capture, and the menu commands and reader actions it queues.
#include "host/window/Application.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <stdexcept>

#include "host/display/DisplayBackend.h"
#include "host/drawing/Canvas.h"
#include "host/window/Controls.h"
#include "host/window/Forms.h"
#include "host/window/Menus.h"

namespace host {
namespace {

// The application object of the process: the one piece of shared state the framework has.
TApplication* CurrentApplication = nullptr;

// The program's file name without its directory: the title until the program sets one.
std::string ProgramName() {
  // The name comes from glibc and may be null, which gives an empty title.
  const char* name = program_invocation_short_name;
  return name ? std::string(name) : std::string();
}

}  // namespace

TApplication::TApplication(IDisplayBackend& backend)
    : TComponent(nullptr),
      Backend_(backend),
      SystemColors_(backend.ThemeColors().value_or(gfx::StandardSystemColors())),
      Title_(ProgramName()) {
  // Applications stack up: each remembers the one that was current and the destructor puts it
  // back. With A made before B, destroying B makes A current again, so they must go in reverse
  // order of creation.
  PreviousCurrent_ = CurrentApplication;
  CurrentApplication = this;
}

// The order matters: components go while this application is still the current one, so code they
// run on the way out can find it through Current(). Open contexts go before the drawing
// environment they draw with, as in CloseWindowContext.
TApplication::~TApplication() {
  Frees_.DestroyKept();
  BeginDestroy();
  DestroyComponents();
  Contexts_.clear();
  DrawingWhileOpen_.reset();
  CurrentApplication = PreviousCurrent_;
}

TApplication* TApplication::Current() { return CurrentApplication; }

void TApplication::SetSystemColors(const gfx::TSystemColorTable& table) {
  if (table == SystemColors_) return;
  const TDeferredFrees::THold working(&Frees_);
  SystemColors_ = table;
  // Handlers of the colour change may close or open forms, so the loop walks a copy and looks each
  // pointer up in the live list before using it. Notification takes a destroyed form off that
  // list.
  const std::vector<TCustomForm*> forms = Forms_;
  for (TCustomForm* form : forms) {
    if (std::find(Forms_.begin(), Forms_.end(), form) == Forms_.end()) continue;
    form->BroadcastToControls(CM_SYSCOLORCHANGE);
    form->InvalidateControls();
  }
}

void TApplication::InvalidateForms() {
  const std::vector<TCustomForm*> forms = Forms_;
  for (TCustomForm* form : forms)
    if (std::find(Forms_.begin(), Forms_.end(), form) != Forms_.end()) form->InvalidateControls();
}

// A form that already has an application keeps it. The first form registered while there is no
// main form becomes the main one, also after an earlier main form was destroyed.
void TApplication::RegisterForm(TCustomForm* form) {
  if (form->OwningApplication() == nullptr) form->SetOwningApplication(this);
  Forms_.push_back(form);
  form->FreeNotification(this);
  if (MainForm_ == nullptr) MainForm_ = form;
}

// Drops the pointers held here to a component being destroyed. A message already queued for its
// menu command or reader action stays in the queue, but its id then finds no entry and the Run
// method returns without doing anything.
void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  Forms_.erase(std::remove(Forms_.begin(), Forms_.end(), component), Forms_.end());
  if (component == MainForm_) MainForm_ = nullptr;
  if (component == PointerForm_) PointerForm_ = nullptr;
  std::erase_if(MenuCommands_, [component](const auto& entry) { return entry.second == component; });
  std::erase_if(AccessibleActions_, [component](const auto& request) { return request.Control == component; });
  Hints_.ComponentGone(component);
}

// The message carries an id instead of the item's address, because the item may be freed before
// the message is dispatched. The free notification lets the entry be removed in that case.
void TApplication::PostMenuCommand(HWND window, TMenuItem* item) {
  const LPARAM id = NextMenuCommand_++;
  MenuCommands_.emplace_back(id, item);
  item->FreeNotification(this);
  PostMessage(window, CM_MENUCOMMAND, 0, id);
}

void TApplication::RunMenuCommand(LPARAM id) {
  auto it = std::find_if(MenuCommands_.begin(), MenuCommands_.end(), [id](const auto& e) { return e.first == id; });
  if (it == MenuCommands_.end()) return;
  TMenuItem* item = it->second;
  // The entry goes before the click, whose handler may post or drop commands and so invalidate the
  // iterator. Click comes last because it may free the item.
  MenuCommands_.erase(it);
  item->RemoveFreeNotification(this);
  item->Click();
}

// True means only that the action was queued: RunAccessibleAction may still skip it. The text is
// copied, since the view need not outlive this call.
bool TApplication::PostAccessibleAction(TControl* control, std::string_view action) {
  TCustomForm* form = control->ParentForm();
  if (form == nullptr || !form->HandleAllocated()) return false;
  const LPARAM id = NextAccessibleAction_++;
  AccessibleActions_.push_back(AccessibleActionRequest{id, control, std::string(action)});
  control->FreeNotification(this);
  PostMessage(form->Handle(), CM_ACCESSIBLEACTION, 0, id);
  return true;
}

void TApplication::RunAccessibleAction(LPARAM id) {
  auto it = std::find_if(AccessibleActions_.begin(), AccessibleActions_.end(),
                         [id](const AccessibleActionRequest& r) { return r.Id == id; });
  if (it == AccessibleActions_.end()) return;
  // Moved out of the list first: the action may free its control or post another request, and
  // either changes the list.
  const AccessibleActionRequest request = std::move(*it);
  AccessibleActions_.erase(it);
  // The control may have been disabled or hidden since the reader asked.
  if (request.Control->EnabledChain() && request.Control->Showing()) request.Control->DoAccessibleAction(request.Action);
}

void TApplication::Run() {
  if (MainForm_) MainForm_->Show();
  // Whatever showing the main form queued runs before the loop starts, so a Terminate among it
  // keeps the loop from being entered.
  ProcessMessages();
  if (!Terminated_) Backend_.RunMessageLoop();
}

void TApplication::TimerElapsed(unsigned id) {
  const TDeferredFrees::THold working(&Frees_);
  if (id == TAnimationFrames::TimerId)
    Frames_.TimerElapsed();
  else
    Hints_.TimerElapsed(id);
}

std::uint64_t TApplication::NowMs() const { return Backend_.NowMs(); }

bool TApplication::AnimationsEnabled() const { return Backend_.AnimationsEnabled(); }

void TApplication::AnimationsChanged() {
  const TDeferredFrees::THold working(&Frees_);
  Frames_.DeliverNow();
}

// Only raises the flag and wakes the backend. A RunQueue under way does not look at the flag and
// still works off its messages.
void TApplication::Terminate() {
  Terminated_ = true;
  Backend_.WakeUp();
}

void TApplication::ProcessMessages() {
  {
    // The hold ends with this block, before the check below. In a nested call the outer run's hold
    // is still up, so objects its handlers are using are not destroyed under them.
    const TDeferredFrees::THold working(&Frees_);
    RunQueue();
  }
  // Nothing of ours is on the stack once the outermost run has ended: what was freed goes.
  if (!Frees_.Holding()) Frees_.DestroyKept();
}

// Each round empties the queue and then paints, so many invalidations end in one paint. Painting
// may post messages, which start another round; the limit of 1000 gives control back even if every
// paint posts again, and what is left waits for the next run.
void TApplication::RunQueue() {
  const TDrawingScope running(DrawingEnvironment());
  for (int round = 0; round < 1000; ++round) {
    while (!Queue_.Empty()) {
      // Taken off the queue before it is dispatched, so a handler that calls ProcessMessages goes
      // on with the messages after it.
      QueuedMessage item = Queue_.Pop();
      Dispatch(item);
    }
    PaintPending();
    if (Queue_.Empty()) return;
  }
}

// ---------------------------------------------------------------------------------------
// Window table

HWND TApplication::AllocateHandle(TWinControl* control) {
  // Handles are never reused, so a message for a destroyed window cannot reach a new one.
  WindowRecord record;
  record.Control = control;
  // A new window starts with a fresh stamp from the clock that ChangeContent advances; kept pixels
  // are restored only while their stamp equals the record's.
  record.Content = ++ChangeClock_;
  const HWND handle = ++LastHandle_;
  Windows_.emplace(handle, std::move(record));
  return handle;
}

void TApplication::ReleaseHandle(HWND handle) {
  if (Record(handle) == nullptr) return;
  // The record goes first, so CloseWindowContext below finds no window and keeps no pixels for it.
  // Focus and capture are then cleared without any message to the control.
  Windows_.erase(handle);
  if (Focus_ == handle) Focus_ = 0;
  if (Capture_ == handle) Capture_ = 0;
  if (PointerWindow_ == handle) PointerWindow_ = 0;
  if (LastPressWindow_ == handle) LastPressWindow_ = 0;
  for (auto it = TrackedCanvases_.begin(); it != TrackedCanvases_.end();) {
    if (it->Window == handle) {
      HDC dc = it->Canvas->CurrentHandle();
      // The canvas lets go of the context before it is closed, so it is never bound to one that
      // has been given back.
      it->Canvas->SetHandle(nullptr);
      CloseWindowContext(dc);
      it = TrackedCanvases_.erase(it);
    } else {
      ++it;
    }
  }
}

// Null for an unknown handle as well as for a record without a control. Code that runs handlers
// must look the record up again afterwards, as PaintTree does, since they may release the window.
TApplication::WindowRecord* TApplication::Record(HWND handle) {
  const auto found = Windows_.find(handle);
  return found != Windows_.end() && found->second.Control ? &found->second : nullptr;
}

const TApplication::WindowRecord* TApplication::Record(HWND handle) const {
  const auto found = Windows_.find(handle);
  return found != Windows_.end() && found->second.Control ? &found->second : nullptr;
}

TWinControl* TApplication::FindControl(HWND handle) const {
  const WindowRecord* r = Record(handle);
  return r ? r->Control : nullptr;
}

// BeginPaint raises the count, even when no context can be opened; showing kept pixels again
// through RestoreKeptPixels does not.
int TApplication::PaintCount(HWND handle) const {
  const WindowRecord* r = Record(handle);
  return r ? r->Paints : 0;
}

// ---------------------------------------------------------------------------------------
// Messages

void TApplication::PostMessage(HWND handle, unsigned msg, WPARAM wParam, LPARAM lParam) {
  // The handle is not checked here: Dispatch looks it up, and a message whose window has gone by
  // then is dropped.
  Queue_.Push(QueuedMessage{handle, TMessage{msg, wParam, lParam, 0}, std::nullopt});
  Backend_.WakeUp();
}

// Runs at once, ahead of anything queued, and returns 0 for an unknown window. It does not count
// as a dispatch, so canvases tracked meanwhile stay bound until the enclosing Dispatch ends.
LRESULT TApplication::SendMessage(HWND handle, unsigned msg, WPARAM wParam, LPARAM lParam) {
  TWinControl* control = FindControl(handle);
  if (control == nullptr) return 0;
  return control->Perform(msg, wParam, lParam);
}

void TApplication::PostInput(const TInputEvent& event) {
  Queue_.Push(QueuedMessage{0, TMessage{}, event});
  Backend_.WakeUp();
}

void TApplication::Dispatch(QueuedMessage& item) {
  // Handlers may pump messages themselves, so dispatches nest. Tracked canvases are released only
  // when the depth is back at 0: an inner dispatch going from 2 to 1 leaves them to the outer
  // handler, which may still be drawing. The exception path keeps the same count.
  ++DispatchDepth_;
  try {
    if (item.Input) {
      DispatchInput(*item.Input);
    } else if (TWinControl* control = FindControl(item.Window)) {
      control->WndProc(item.Message);
    }
  } catch (...) {
    --DispatchDepth_;
    if (DispatchDepth_ == 0) ReleaseTrackedCanvases();
    throw;
  }
  --DispatchDepth_;
  if (DispatchDepth_ == 0) ReleaseTrackedCanvases();
}

// ---------------------------------------------------------------------------------------
// Focus and capture

void TApplication::SetFocus(HWND handle) {
  if (handle == Focus_) return;
  // OnExit and OnEnter may free either control or their forms.
  const TDeferredFrees::THold working(&Frees_);
  TWinControl* next = FindControl(handle);
  // Handle 0 takes the focus away from every window; any other unknown handle leaves it where it
  // is.
  if (handle != 0 && next == nullptr) return;
  const HWND previous = Focus_;
  // Set before any handler runs, so they see the new focus and may call SetFocus again themselves.
  Focus_ = handle;
  if (TWinControl* old = FindControl(previous)) {
    old->Perform(WM_KILLFOCUS, handle, 0);
    old->DoExit();
    if (FindControl(previous) == old) old->AccessibleChanged(TAccessibleChange::Focus);
  }
  // The exit handlers may have moved the focus on or released the new window, for which
  // ReleaseHandle sets Focus_ to 0. If focus goes from 3 to 5 and the exit of 3 sets it to 7, the
  // nested call has announced 7 and nothing is announced for 5.
  if (next && Focus_ == handle) {
    if (TCustomForm* form = next->ParentForm()) form->FocusChanged(next);
    next->DoEnter();
    next->Perform(WM_SETFOCUS, previous, 0);
    if (FindControl(handle) == next) next->AccessibleChanged(TAccessibleChange::Focus);
  }
}

// An unknown handle ends any capture instead of leaving the old one in place.
void TApplication::SetCapture(HWND handle) { Capture_ = FindControl(handle) ? handle : 0; }
void TApplication::ReleaseCapture() { Capture_ = 0; }

// ---------------------------------------------------------------------------------------
// Which application

TApplication* ApplicationOf(const TComponent* component) {
  // Walks from the component up its owners; the nearest one that is an application, or a control
  // that names one, decides. With none found the result is null, not the current application.
  for (const TComponent* c = component; c != nullptr; c = c->Owner()) {
    if (auto* app = dynamic_cast<const TApplication*>(c)) return const_cast<TApplication*>(app);
    if (auto* control = dynamic_cast<const TControl*>(c); control && control->Application()) return control->Application();
  }
  return nullptr;
}

}  // namespace host
