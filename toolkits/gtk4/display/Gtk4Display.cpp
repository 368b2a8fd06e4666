/*
 * Passes calls between the framework's application and the GTK 4 widgets that show its windows,
 * matching them by window handle. Input comes in through Deliver and RunFor, which note the window
 * being served so that a menu finds its widget; idle and timer callbacks go straight to Guarded.
 * Guarded hands work to the guard if one is set, and otherwise keeps the first exception for
 * RunMessageLoop to raise. Widgets are held by plain pointer, so each must be detached before it
 * goes.
 */
#include "toolkits/gtk4/display/Gtk4Display.h"

#include <utility>

#include "toolkits/gtk4/display/Gtk4WidgetWindow.h"

namespace host::gtk4 {

TGtk4Display::TGtk4Display() = default;

TGtk4Display::~TGtk4Display() {
  // The sources hold pointers to this display and its timer records, so they must not outlive
  // them.
  for (auto& [id, timer] : Timers_)
    if (timer->Source != 0) g_source_remove(timer->Source);
  if (Idle_ != 0) g_source_remove(Idle_);
}

void TGtk4Display::Attach(TWindowHandle window, TWidgetWindow& widget) { Widgets_[window] = &widget; }

void TGtk4Display::Detach(TWindowHandle window) {
  Widgets_.erase(window);
  if (HintWindow_ == window) HintWindow_ = 0;
}

TWidgetWindow* TGtk4Display::WidgetOf(TWindowHandle window) const {
  const auto found = Widgets_.find(window);
  return found == Widgets_.end() ? nullptr : found->second;
}

void TGtk4Display::Guarded(const std::function<void(IDisplayClient&)>& work) {
  IDisplayClient* client = Client();
  // With no client the work is dropped without notice.
  if (client == nullptr) return;
  if (Guard_) {
    Guard_([&] { work(*client); });
    return;
  }
  try {
    work(*client);
  } catch (...) {
    // Only the first failure is kept; later ones are discarded until RunMessageLoop has raised it.
    if (!Failure_) Failure_ = std::current_exception();
  }
}

void TGtk4Display::RunFor(TWindowHandle window, const std::function<void()>& work) {
  const TWindowHandle outer = std::exchange(Running_, window);
  // Puts the outer window back even if the guard lets an exception through. Running_ is a handle
  // and not a pointer, so a widget detached meanwhile is simply not found.
  struct TRestore {
    TWindowHandle& Running;
    TWindowHandle Outer;
    ~TRestore() { Running = Outer; }
  } restore{Running_, outer};
  Guarded([&](IDisplayClient&) { work(); });
}

void TGtk4Display::Deliver(const TInputEvent& event) {
  // Client() is used unchecked because Guarded runs the work only when there is a client.
  RunFor(event.Window, [&] { Client()->Deliver(event); });
}

std::optional<TWindowView> TGtk4Display::View(TWindowHandle window) const {
  IDisplayClient* client = Client();
  return client ? client->DescribeWindow(window) : std::nullopt;
}

void TGtk4Display::Present(TWindowHandle window, const gfx::TRegion& area, const gfx::TPixelRows& screen) {
  if (TWidgetWindow* widget = WidgetOf(window)) widget->Present(area, screen);
}

void TGtk4Display::WindowResized(TWindowHandle window, const gfx::TPixelRows& screen) {
  if (TWidgetWindow* widget = WidgetOf(window)) widget->Resized(screen);
}

gfx::TPoint TGtk4Display::ClientOriginOnScreen(TWindowHandle window) const {
  if (const TWidgetWindow* widget = WidgetOf(window)) return widget->ClientOriginOnScreen();
  return {};
}

int TGtk4Display::PixelsPerInch(TWindowHandle window) const {
  if (const TWidgetWindow* widget = WidgetOf(window)) return widget->PixelsPerInch();
  return 96;
}

int TGtk4Display::PopupMenu(const TPopupMenuRequest& request) {
  TWidgetWindow* widget = WidgetOf(Running_);
  // Outside RunFor the running window is 0, so a menu opened from a timer or idle callback
  // normally gets -1.
  return widget ? widget->PopupMenu(request) : -1;
}

void TGtk4Display::MessageBox(std::string_view title, std::string_view text) {
  // Inside a program's widgets a message of the framework's is the program's to show; it is
  // reported, not lost.
  g_message("%.*s: %.*s", static_cast<int>(title.size()), title.data(), static_cast<int>(text.size()), text.data());
}

void TGtk4Display::ShowHint(TWindowHandle window, const THintView& hint) {
  HideHint();
  if (TWidgetWindow* widget = WidgetOf(window)) {
    HintWindow_ = window;
    widget->ShowHint(hint.Text);
  }
}

void TGtk4Display::HideHint() {
  // The handle is cleared before the widget is told, and a repeated call finds no widget for 0.
  if (TWidgetWindow* widget = WidgetOf(std::exchange(HintWindow_, 0))) widget->HideHint();
}

void TGtk4Display::RunMessageLoop() {
  // The program runs GTK's loop; this serves a framework caller that asks anyway.
  while (Client() != nullptr && !Client()->Terminated() && !Failure_) g_main_context_iteration(nullptr, TRUE);
  // Emptied as it is raised, so the loop can be run again afterwards.
  if (Failure_) std::rethrow_exception(std::exchange(Failure_, nullptr));
}

gboolean TGtk4Display::OnIdle(gpointer data) {
  auto* display = static_cast<TGtk4Display*>(data);
  // Forgotten before draining, so that messages posted meanwhile schedule a fresh source.
  display->Idle_ = 0;
  display->Guarded([](IDisplayClient& client) { client.ProcessMessages(); });
  return G_SOURCE_REMOVE;
}

void TGtk4Display::WakeUp() {
  if (Idle_ == 0) Idle_ = g_idle_add(&TGtk4Display::OnIdle, this);
}

gboolean TGtk4Display::OnTimer(gpointer data) {
  auto* timer = static_cast<TTimer*>(data);
  // The source ends when this returns. Clearing it first lets DeliverTimer start the same id again
  // without StartTimer trying to remove the source now running.
  timer->Source = 0;
  const unsigned id = timer->Id;
  timer->Display->Guarded([id](IDisplayClient& client) { client.DeliverTimer(id); });
  return G_SOURCE_REMOVE;
}

void TGtk4Display::StartTimer(unsigned id, unsigned ms) {
  std::unique_ptr<TTimer>& timer = Timers_[id];
  if (!timer) timer = std::make_unique<TTimer>(TTimer{this, id, 0});
  // Starting a running timer begins its wait anew: 500 ms asked for at 0 and again at 300 fires
  // once, at about 800.
  if (timer->Source != 0) g_source_remove(timer->Source);
  timer->Source = g_timeout_add(ms, &TGtk4Display::OnTimer, timer.get());
}

void TGtk4Display::StopTimer(unsigned id) {
  // The record stays in the map with Source 0, ready for the next StartTimer; unknown and already
  // stopped ids are ignored.
  if (const auto found = Timers_.find(id); found != Timers_.end() && found->second->Source != 0)
    g_source_remove(std::exchange(found->second->Source, 0));
}

}  // namespace host::gtk4
