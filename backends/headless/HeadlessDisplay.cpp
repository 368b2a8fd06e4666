/*
 * Turns script calls into input events stamped with a simulated clock and hands them straight to
 * the attached client. Pointer moves, button and key calls first move the clock through Advance,
 * which delivers the timers that come due on the way, and then go through Send; the remaining
 * events carry the present time. What the application asks of the display in return, such as
 * menus, messages, hints and painted areas, is kept in lists for the script to read. A client must
 * be attached before an event is sent or a timer fires, otherwise AttachedClient throws.
 */
#include "backends/headless/HeadlessDisplay.h"

#include <algorithm>
#include <stdexcept>

namespace host {
namespace {
// Scripted events lie this far apart unless they belong to one double click.
constexpr std::uint64_t ScriptStepMs = 1000;
// Also the time from a press to its release, for buttons and keys alike.
constexpr std::uint64_t DoubleClickStepMs = 50;
}  // namespace

TShiftState THeadlessDisplay::HeldButtons() const {
  TShiftState s;
  if (LeftDown_) s.Include(TShiftFlag::ssLeft);
  if (RightDown_) s.Include(TShiftFlag::ssRight);
  if (MiddleDown_) s.Include(TShiftFlag::ssMiddle);
  return s;
}

IDisplayClient& THeadlessDisplay::AttachedClient() const {
  if (Client() == nullptr) throw std::logic_error("no application is attached to the display");
  return *Client();
}

// The meaning of x and y depends on kind: ScaleChanged carries the resolution in x, Resize the
// width and height. Events that concern no button pass mbLeft as a filler, so Button says
// something only for ButtonDown and ButtonUp.
void THeadlessDisplay::Send(TWindowHandle window, TInputEvent::Kind kind, int x, int y, TMouseButton button, std::uint16_t key,
                            TShiftState shift) {
  TInputEvent event;
  event.What = kind;
  event.Window = window;
  event.X = x;
  event.Y = y;
  event.Button = button;
  event.Key = key;
  event.Shift = shift;
  event.TimeMs = ClockMs_;
  AttachedClient().Deliver(event);
}

void THeadlessDisplay::MovePointer(TWindowHandle window, int x, int y) {
  Advance(ScriptStepMs);
  Send(window, TInputEvent::Kind::PointerMove, x, y, TMouseButton::mbLeft, 0, HeldButtons());
}

// The flag is set after the event has gone out, so Shift lists the buttons held before this press:
// pressing left and then right sends an empty set first and ssLeft second.
void THeadlessDisplay::Press(TWindowHandle window, TMouseButton button, int x, int y) {
  Advance(ScriptStepMs);
  Send(window, TInputEvent::Kind::ButtonDown, x, y, button, 0, HeldButtons());
  (button == TMouseButton::mbLeft ? LeftDown_ : button == TMouseButton::mbRight ? RightDown_ : MiddleDown_) = true;
}

// The flag is cleared before sending, so ButtonUp does not list the button being released.
void THeadlessDisplay::Release(TWindowHandle window, TMouseButton button, int x, int y) {
  Advance(DoubleClickStepMs);
  (button == TMouseButton::mbLeft ? LeftDown_ : button == TMouseButton::mbRight ? RightDown_ : MiddleDown_) = false;
  Send(window, TInputEvent::Kind::ButtonUp, x, y, button, 0, HeldButtons());
}

void THeadlessDisplay::Click(TWindowHandle window, int x, int y) {
  Press(window, TMouseButton::mbLeft, x, y);
  Release(window, TMouseButton::mbLeft, x, y);
}

// From a clock of T the events fall at T+1000 (down), T+1050 (up), T+1100 (down) and T+1150 (up).
// The second press bypasses Press, which would let 1000 ms go by, and therefore has to set
// LeftDown_ itself.
void THeadlessDisplay::DoubleClick(TWindowHandle window, int x, int y) {
  Press(window, TMouseButton::mbLeft, x, y);
  Release(window, TMouseButton::mbLeft, x, y);
  Advance(DoubleClickStepMs);
  Send(window, TInputEvent::Kind::ButtonDown, x, y, TMouseButton::mbLeft, 0, HeldButtons());
  LeftDown_ = true;
  Release(window, TMouseButton::mbLeft, x, y);
}

void THeadlessDisplay::ChangePixelsPerInch(TWindowHandle window, int pixelsPerInch) {
  // Stored before the event goes out, so that a client asking for PixelsPerInch while handling it
  // gets the new value.
  PixelsPerInch_ = pixelsPerInch;
  Send(window, TInputEvent::Kind::ScaleChanged, pixelsPerInch, 0, TMouseButton::mbLeft, 0, {});
}

void THeadlessDisplay::KeyDown(TWindowHandle window, std::uint16_t key, TShiftState shift) {
  Advance(ScriptStepMs);
  Send(window, TInputEvent::Kind::KeyDown, 0, 0, TMouseButton::mbLeft, key, shift);
}

void THeadlessDisplay::KeyUp(TWindowHandle window, std::uint16_t key, TShiftState shift) {
  Advance(DoubleClickStepMs);
  Send(window, TInputEvent::Kind::KeyUp, 0, 0, TMouseButton::mbLeft, key, shift);
}

void THeadlessDisplay::Key(TWindowHandle window, std::uint16_t key, TShiftState shift) {
  KeyDown(window, key, shift);
  KeyUp(window, key, shift);
}

void THeadlessDisplay::LeaveWindow(TWindowHandle window) {
  Send(window, TInputEvent::Kind::PointerLeave, 0, 0, TMouseButton::mbLeft, 0, {});
}

void THeadlessDisplay::Activate(TWindowHandle window) {
  Send(window, TInputEvent::Kind::Activate, 0, 0, TMouseButton::mbLeft, 0, {});
}

void THeadlessDisplay::Deactivate(TWindowHandle window) {
  Send(window, TInputEvent::Kind::Deactivate, 0, 0, TMouseButton::mbLeft, 0, {});
}

void THeadlessDisplay::Resize(TWindowHandle window, int width, int height) {
  Send(window, TInputEvent::Kind::Resize, width, height, TMouseButton::mbLeft, 0, {});
}

void THeadlessDisplay::Close(TWindowHandle window) {
  Send(window, TInputEvent::Kind::Close, 0, 0, TMouseButton::mbLeft, 0, {});
}

void THeadlessDisplay::Wait(std::uint64_t ms) { Advance(ms); }

void THeadlessDisplay::Advance(std::uint64_t ms) {
  const std::uint64_t until = ClockMs_ + ms;
  // The earliest timer is searched for afresh each round, because a handler may start or stop
  // timers. From 1,000,000, an advance of 1000 fires a 400 ms timer that restarts itself at
  // 1,000,400 and 1,000,800; its next run, due at 1,001,200, stays in the list.
  for (;;) {
    auto next = std::min_element(Timers_.begin(), Timers_.end(),
                                 [](const TTimer& a, const TTimer& b) { return a.DueMs < b.DueMs; });
    if (next == Timers_.end() || next->DueMs > until) break;
    // Copied and erased before delivery: the handler may change Timers_, which would invalidate
    // the iterator, and a timer runs once unless it is started again.
    const TTimer due = *next;
    Timers_.erase(next);
    ClockMs_ = std::max(ClockMs_, due.DueMs);
    AttachedClient().DeliverTimer(due.Id);
  }
  ClockMs_ = until;
}

void THeadlessDisplay::StartTimer(unsigned id, unsigned ms) {
  // Keeps at most one entry per id, so starting a running timer postpones it.
  StopTimer(id);
  Timers_.push_back(TTimer{id, ClockMs_ + ms});
}

void THeadlessDisplay::StopTimer(unsigned id) {
  std::erase_if(Timers_, [id](const TTimer& t) { return t.Id == id; });
}

void THeadlessDisplay::ShowHint(TWindowHandle, const THintView& hint) {
  ShownHint_ = THintEvent{true, hint.Text, hint.Pointer, hint.ControlArea, ClockMs_};
  Hints_.push_back(*ShownHint_);
}

void THeadlessDisplay::HideHint() {
  if (!ShownHint_) return;
  // The hiding is recorded with the text and place of the hint it ends, but at the present time.
  THintEvent hidden = *ShownHint_;
  hidden.Shown = false;
  hidden.AtMs = ClockMs_;
  Hints_.push_back(hidden);
  ShownHint_.reset();
}

void THeadlessDisplay::AccessibleChanged(TAccessibleId id, std::string_view name, TAccessibleChange change) {
  if (RecordAccessible_) AccessibleEvents_.push_back(TAccessibleEvent{std::string(name), id, change});
}

// Leaves the hint showing now, the queued menu answers, the presented areas and PresentCount_ as
// they are.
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
  // Must be emptied together with Presented_: Present skips areas that lie inside Joined_, so a
  // stale one would keep repeated painting out of the next result.
  Joined_.Clear();
  JoinAt_ = MaxPresentedRects;
  return r;
}

void THeadlessDisplay::Present(TWindowHandle, const gfx::TRegion& area, const gfx::TPixelRows&) {
  // Kept as rectangles and joined only when asked for: joining on every present would cost
  // in proportion to everything presented before. When nobody asks, they are joined once
  // the list has grown to several times what the last join left, so that the list (and its
  // storage) stays bounded while the joins cost little per present.
  ++PresentCount_;
  // An area inside one rectangle of the last join adds nothing to what has been presented,
  // as when a window is presented again and again.
  const gfx::TRect box = area.BoundingBox();
  for (const gfx::TRect& joined : Joined_.Rects())
    if (gfx::Intersect(joined, box) == box) return;
  // The limit is checked before appending. If a join leaves 100 rectangles, the next one waits for
  // more than 400; if it leaves 10, the minimum of 256 applies.
  if (Presented_.size() + area.Rects().size() > JoinAt_) {
    Joined_.AssignUnion(Presented_, JoinScratch_);
    Presented_.assign(Joined_.Rects().begin(), Joined_.Rects().end());
    JoinAt_ = std::max(MaxPresentedRects, 4 * Presented_.size());
  }
  Presented_.insert(Presented_.end(), area.Rects().begin(), area.Rects().end());
}

gfx::TPoint THeadlessDisplay::ClientOriginOnScreen(TWindowHandle window) const {
  // No window decorations: the client area starts where the application placed the window.
  const std::optional<TWindowView> view = Client() ? Client()->DescribeWindow(window) : std::nullopt;
  return view ? view->Position : gfx::TPoint{};
}

int THeadlessDisplay::PopupMenu(const TPopupMenuRequest& request) {
  int answer = -1;
  if (!MenuAnswers_.empty()) {
    answer = MenuAnswers_.front();
    MenuAnswers_.pop_front();
  }
  // An answer past the last item counts as a dismissal.
  if (answer >= static_cast<int>(request.Items.size())) answer = -1;
  int highlighted = -1;
  // The highlight is worked out for the record alone and has no influence on the answer.
  if (request.SelectFirst) {
    const auto first = std::find_if(request.Items.begin(), request.Items.end(),
                                    [](const TPopupMenuItemView& item) { return item.Visible && item.Enabled; });
    if (first != request.Items.end()) highlighted = static_cast<int>(first - request.Items.begin());
  }
  Menus_.push_back(TMenuShown{request, answer, highlighted});
  return answer;
}

void THeadlessDisplay::MessageBox(std::string_view title, std::string_view text) {
  Messages_.push_back(TMessageShown{std::string(title), std::string(text)});
}

void THeadlessDisplay::RunMessageLoop() {
  // Nothing produces input here but the script, so the loop ends once the queue is empty.
  AttachedClient().ProcessMessages();
}

}  // namespace host
