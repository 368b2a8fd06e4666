#include "backends/headless/HeadlessDisplay.h"

#include <algorithm>

#include "host/window/Application.h"
#include "host/window/Controls.h"
#include "host/window/Forms.h"

namespace host {
namespace {
// Scripted events lie this far apart unless they belong to one double click.
constexpr std::uint64_t ScriptStepMs = 1000;
constexpr std::uint64_t DoubleClickStepMs = 50;
}  // namespace

TShiftState THeadlessDisplay::HeldButtons() const {
  TShiftState s;
  if (LeftDown_) s.Include(ssLeft);
  if (RightDown_) s.Include(ssRight);
  if (MiddleDown_) s.Include(ssMiddle);
  return s;
}

void THeadlessDisplay::Send(TCustomForm& form, int kind, int x, int y, TMouseButton button, std::uint16_t key,
                            TShiftState shift) {
  TInputEvent event;
  event.What = static_cast<TInputEvent::Kind>(kind);
  event.Form = &form;
  event.X = x;
  event.Y = y;
  event.Button = button;
  event.Key = key;
  event.Shift = shift;
  event.TimeMs = ClockMs_;
  TApplication& app = Application();
  app.PostInput(event);
  app.ProcessMessages();
}

void THeadlessDisplay::MovePointer(TCustomForm& form, int x, int y) {
  Advance(ScriptStepMs);
  Send(form, static_cast<int>(TInputEvent::Kind::PointerMove), x, y, mbLeft, 0, HeldButtons());
}

void THeadlessDisplay::Press(TCustomForm& form, TMouseButton button, int x, int y) {
  Advance(ScriptStepMs);
  Send(form, static_cast<int>(TInputEvent::Kind::ButtonDown), x, y, button, 0, HeldButtons());
  (button == mbLeft ? LeftDown_ : button == mbRight ? RightDown_ : MiddleDown_) = true;
}

void THeadlessDisplay::Release(TCustomForm& form, TMouseButton button, int x, int y) {
  Advance(DoubleClickStepMs);
  (button == mbLeft ? LeftDown_ : button == mbRight ? RightDown_ : MiddleDown_) = false;
  Send(form, static_cast<int>(TInputEvent::Kind::ButtonUp), x, y, button, 0, HeldButtons());
}

void THeadlessDisplay::Click(TCustomForm& form, int x, int y) {
  Press(form, mbLeft, x, y);
  Release(form, mbLeft, x, y);
}

void THeadlessDisplay::DoubleClick(TCustomForm& form, int x, int y) {
  Press(form, mbLeft, x, y);
  Release(form, mbLeft, x, y);
  Advance(DoubleClickStepMs);
  Send(form, static_cast<int>(TInputEvent::Kind::ButtonDown), x, y, mbLeft, 0, HeldButtons());
  LeftDown_ = true;
  Release(form, mbLeft, x, y);
}

void THeadlessDisplay::ChangePixelsPerInch(TCustomForm& form, int pixelsPerInch) {
  PixelsPerInch_ = pixelsPerInch;
  Send(form, static_cast<int>(TInputEvent::Kind::ScaleChanged), pixelsPerInch, 0, mbLeft, 0, {});
}

void THeadlessDisplay::KeyDown(TCustomForm& form, std::uint16_t key, TShiftState shift) {
  Advance(ScriptStepMs);
  Send(form, static_cast<int>(TInputEvent::Kind::KeyDown), 0, 0, mbLeft, key, shift);
}

void THeadlessDisplay::KeyUp(TCustomForm& form, std::uint16_t key, TShiftState shift) {
  Advance(DoubleClickStepMs);
  Send(form, static_cast<int>(TInputEvent::Kind::KeyUp), 0, 0, mbLeft, key, shift);
}

void THeadlessDisplay::Key(TCustomForm& form, std::uint16_t key, TShiftState shift) {
  KeyDown(form, key, shift);
  KeyUp(form, key, shift);
}

void THeadlessDisplay::LeaveWindow(TCustomForm& form) {
  Send(form, static_cast<int>(TInputEvent::Kind::PointerLeave), 0, 0, mbLeft, 0, {});
}

void THeadlessDisplay::Activate(TCustomForm& form) {
  Send(form, static_cast<int>(TInputEvent::Kind::Activate), 0, 0, mbLeft, 0, {});
}

void THeadlessDisplay::Deactivate(TCustomForm& form) {
  Send(form, static_cast<int>(TInputEvent::Kind::Deactivate), 0, 0, mbLeft, 0, {});
}

void THeadlessDisplay::Resize(TCustomForm& form, int width, int height) {
  Send(form, static_cast<int>(TInputEvent::Kind::Resize), width, height, mbLeft, 0, {});
}

void THeadlessDisplay::Close(TCustomForm& form) {
  Send(form, static_cast<int>(TInputEvent::Kind::Close), 0, 0, mbLeft, 0, {});
}

void THeadlessDisplay::Wait(std::uint64_t ms) { Advance(ms); }

void THeadlessDisplay::Advance(std::uint64_t ms) {
  const std::uint64_t until = ClockMs_ + ms;
  for (;;) {
    auto next = std::min_element(Timers_.begin(), Timers_.end(),
                                 [](const TTimer& a, const TTimer& b) { return a.DueMs < b.DueMs; });
    if (next == Timers_.end() || next->DueMs > until) break;
    const TTimer due = *next;
    Timers_.erase(next);
    ClockMs_ = std::max(ClockMs_, due.DueMs);
    TApplication& app = Application();
    app.TimerElapsed(due.Id);
    app.ProcessMessages();
  }
  ClockMs_ = until;
}

void THeadlessDisplay::StartTimer(unsigned id, unsigned ms) {
  StopTimer(id);
  Timers_.push_back(TTimer{id, ClockMs_ + ms});
}

void THeadlessDisplay::StopTimer(unsigned id) {
  std::erase_if(Timers_, [id](const TTimer& t) { return t.Id == id; });
}

void THeadlessDisplay::ShowHint(TCustomForm&, const THintView& hint) {
  ShownHint_ = THintEvent{true, hint.Text, hint.Pointer, hint.ControlArea, ClockMs_};
  Hints_.push_back(*ShownHint_);
}

void THeadlessDisplay::HideHint() {
  if (!ShownHint_) return;
  THintEvent hidden = *ShownHint_;
  hidden.Shown = false;
  hidden.AtMs = ClockMs_;
  Hints_.push_back(hidden);
  ShownHint_.reset();
}

void THeadlessDisplay::AccessibleChanged(TControl& control, TAccessibleChange change) {
  if (RecordAccessible_) AccessibleEvents_.push_back(TAccessibleEvent{control.Name(), &control, change});
}

void THeadlessDisplay::ClearRecords() {
  Menus_.clear();
  Messages_.clear();
  Hints_.clear();
  AccessibleEvents_.clear();
}

gfx::TRegion THeadlessDisplay::TakePresented() {
  gfx::TRegion r;
  r.AssignUnion(Presented_, JoinScratch_);
  Presented_.clear();
  JoinAt_ = MaxPresentedRects;
  return r;
}

void THeadlessDisplay::Present(TCustomForm&, const gfx::TRegion& area) {
  // Kept as rectangles and joined only when asked for: joining on every present would cost
  // in proportion to everything presented before. When nobody asks, they are joined once
  // the list has grown to several times what the last join left, so that the list (and its
  // storage) stays bounded while the joins cost little per present.
  if (Presented_.size() + area.Rects().size() > JoinAt_) {
    Joined_.AssignUnion(Presented_, JoinScratch_);
    Presented_.assign(Joined_.Rects().begin(), Joined_.Rects().end());
    JoinAt_ = std::max(MaxPresentedRects, 4 * Presented_.size());
  }
  Presented_.insert(Presented_.end(), area.Rects().begin(), area.Rects().end());
  ++PresentCount_;
}

gfx::TPoint THeadlessDisplay::ClientOriginOnScreen(const TCustomForm& form) const {
  // No window decorations: the client area starts at the window's position.
  return gfx::TPoint{form.Left(), form.Top()};
}

int THeadlessDisplay::PopupMenu(const TPopupMenuRequest& request) {
  int answer = -1;
  if (!MenuAnswers_.empty()) {
    answer = MenuAnswers_.front();
    MenuAnswers_.pop_front();
  }
  if (answer >= static_cast<int>(request.Items.size())) answer = -1;
  Menus_.push_back(TMenuShown{request, answer});
  return answer;
}

void THeadlessDisplay::MessageBox(std::string_view title, std::string_view text) {
  Messages_.push_back(TMessageShown{std::string(title), std::string(text)});
}

void THeadlessDisplay::RunMessageLoop(TApplication& application) {
  // Nothing produces input here but the script, so the loop ends once the queue is empty.
  application.ProcessMessages();
}

}  // namespace host
