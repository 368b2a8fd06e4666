/*
 * Implements the framework's display on GTK. In one mode each form gets a top-level TFormWindow
 * owned here; in the other, forms are shown by a program's own widgets, which attach themselves by
 * window handle. Input, timers, idle wake-ups and settings changes pass through TImpl::Guarded,
 * which calls the application and keeps exceptions out of GTK's C frames. Calls from the
 * application go the other way, looked up by handle, and an unknown handle is mostly ignored.
 * Coordinates are device pixels towards the framework and logical ones towards GTK.
 */
#include "toolkits/gtk3/display/GtkDisplay.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <utility>

#include "toolkits/gtk3/display/GtkAccessible.h"
#include "toolkits/gtk3/display/GtkFormWindow.h"
#include "toolkits/gtk3/display/GtkHandles.h"
#include "toolkits/gtk3/display/GtkMessageBox.h"
#include "toolkits/gtk3/display/GtkPopupMenu.h"
#include "toolkits/gtk3/display/GtkTooltip.h"
#include "toolkits/gdk/GdkScale.h"
#include "toolkits/gtk3/display/GtkTheme.h"
#include "toolkits/gtk3/display/GtkWidgetWindow.h"

namespace host {

class TGtkDisplay::TImpl final : public gtk::TInputSink, public gtk::TAccessibleHost {
 public:
  // Stores the display by reference without calling it, since this runs while the TGtkDisplay is
  // still being constructed.
  TImpl(const IDisplayBackend& display, bool topLevels) : Display_(display), TopLevels_(topLevels) {
    // The introspection scanner loads the widgets without a display: nothing to watch then.
    if (gdk_display_get_default() != nullptr)
      Settings_.emplace([this](const gtk::TDesktopSettingsWatch::TChanges& changes) { SettingsChanged(changes); });
  }

  bool TopLevels() const { return TopLevels_; }

  // The widget is borrowed, and null is a normal answer: the handle may belong to a top-level
  // window or to nothing.
  gtk::TWidgetWindow* Widget(TWindowHandle handle) const {
    const auto found = Widgets_.find(handle);
    return found == Widgets_.end() ? nullptr : found->second;
  }
  void Attach(TWindowHandle handle, gtk::TWidgetWindow& widget) { Widgets_[handle] = &widget; }
  void Detach(TWindowHandle handle) {
    // The widget may be on its way out, so its hint is forgotten rather than hidden: a later
    // HideWidgetHint must not call it.
    if (HintWidget_ == Widget(handle)) HintWidget_ = nullptr;
    Widgets_.erase(handle);
  }
  void SetGuard(std::function<void(const std::function<void()>&)> guard) { Guard_ = std::move(guard); }

  // The widget whose framework code runs now (its input, its drawing), if any.
  gtk::TWidgetWindow* RunningWidget() const { return Widget(Running_); }
  void RunFor(TWindowHandle handle, const std::function<void(IDisplayClient&)>& work) {
    // Calls nest: when widget A's handler runs a loop that delivers input to B, Running_ goes from
    // A to B and back to A. The destructor restores it even if a guard lets an exception through.
    const TWindowHandle outer = std::exchange(Running_, handle);
    struct TRestore {
      TWindowHandle& Running;
      TWindowHandle Outer;
      ~TRestore() { Running = Outer; }
    } restore{Running_, outer};
    Guarded(work);
  }

  // At most one widget shows a hint, so the previous one is hidden first, even when it is the same
  // widget.
  void ShowWidgetHint(gtk::TWidgetWindow& widget, const std::string& text) {
    HideWidgetHint();
    HintWidget_ = &widget;
    widget.ShowHint(text);
  }
  void HideWidgetHint() {
    // The pointer is cleared before the call, so hiding twice does nothing the second time.
    if (gtk::TWidgetWindow* widget = std::exchange(HintWidget_, nullptr)) widget->HideHint();
  }

  gtk::TFormWindow* Find(TWindowHandle handle) const {
    // Compares the handle each window has now, which matters after a hand-over.
    for (const auto& window : Windows_)
      if (window->Handle() == handle) return window.get();
    return nullptr;
  }

  void Add(TWindowHandle handle, const TWindowView& view) {
    // A second announcement of the same handle is ignored, keeping handles unique in the list.
    if (Find(handle)) return;
    Windows_.push_back(std::make_unique<gtk::TFormWindow>(handle, view, *this, Icon_.get()));
    Accessibles_.AttachWindow(Windows_.back()->Area(), handle);
  }

  // from's native window goes on as to's, re-read by readers as to's form.
  bool HandOver(TWindowHandle from, TWindowHandle to, const TWindowView& view) {
    gtk::TFormWindow* kept = Find(from);
    // Refused when there is no window to keep or the new handle already has one; the caller then
    // creates a window in the usual way.
    if (kept == nullptr || Find(to) != nullptr) return false;
    kept->TakeOver(to, view);
    Accessibles_.AttachWindow(kept->Area(), to);
    return true;
  }

  void Remove(TWindowHandle handle) {
    auto it = std::find_if(Windows_.begin(), Windows_.end(), [&](const auto& w) { return w->Handle() == handle; });
    if (it == Windows_.end()) return;
    // Out of the list before the window goes, in case its destruction reports back.
    std::unique_ptr<gtk::TFormWindow> doomed = std::move(*it);
    Windows_.erase(it);
  }

  // The window a menu or message box belongs to: the active form's, else the main form's.
  gtk::TFormWindow* OwnerWindow() const {
    // Windows the application no longer describes are passed over. Without a client, or when
    // neither an active nor a main window is found, the oldest window serves; null only when there
    // is none.
    if (IDisplayClient* client = Display_.Client()) {
      for (const auto& window : Windows_)
        if (const std::optional<TWindowView> view = client->DescribeWindow(window->Handle()); view && view->Active)
          return window.get();
      if (gtk::TFormWindow* window = Find(client->MainWindow())) return window;
    }
    return Windows_.empty() ? nullptr : Windows_.front().get();
  }

  void SetIcon(gtk::TGObjectPtr<GdkPixbuf> icon) {
    // Kept as well as applied, because Add gives it to windows made later.
    Icon_ = std::move(icon);
    for (const auto& window : Windows_) window->SetIcon(Icon_.get());
  }

  void Deliver(const TInputEvent& event) override {
    // Marks the event's window as running, so a menu or message box opened by its handler finds
    // the right widget.
    RunFor(event.Window, [&](IDisplayClient& client) { client.Deliver(event); });
  }

  std::optional<TWindowView> View(TWindowHandle handle) const override {
    IDisplayClient* client = Display_.Client();
    return client ? client->DescribeWindow(handle) : std::nullopt;
  }

  void Drain() {
    // Cleared before the messages are handled, so a wake-up asked for during the drain is still
    // seen afterwards.
    Woken_ = false;
    Guarded([](IDisplayClient& client) { client.ProcessMessages(); });
  }

  IDisplayClient* Client() const override { return Display_.Client(); }
  void RunGuarded(const std::function<void(IDisplayClient&)>& work) override { Guarded(work); }

  gtk::TAccessibleBridge& Accessibles() { return Accessibles_; }
  gtk::TTooltip& Tooltip() { return Tooltip_; }

  void StartTimer(unsigned id, unsigned ms) {
    // Starting a running timer replaces it, so an id has at most one record.
    StopTimer(id);
    // On the heap because GLib keeps the record's address: moving the pointer into the list leaves
    // the record where it is.
    auto timer = std::make_unique<TTimer>();
    timer->Impl = this;
    timer->Id = id;
    timer->Source.Set(g_timeout_add(ms, &TImpl::OnTimer, timer.get()));
    Timers_.push_back(std::move(timer));
  }

  void StopTimer(unsigned id) {
    // An unknown id is fine. Erasing destroys the record together with its source handle.
    std::erase_if(Timers_, [id](const auto& timer) { return timer->Id == id; });
  }

  void WakeUp() {
    Woken_ = true;
    // Several wake-ups before the loop is idle share one source, and so one drain.
    if (!Idle_.Pending()) Idle_.Set(g_idle_add(&TImpl::OnIdle, this));
  }

  // Reads and clears in one step, for a caller that drains by itself.
  bool TakeWakeUp() { return std::exchange(Woken_, false); }

  void Run() {
    IDisplayClient* client = Display_.Client();
    if (client == nullptr) return;
    // Each iteration may block until GTK has an event. The client is fetched anew each time, since
    // an iteration may take it away.
    if (!TopLevels_) {
      // The program runs GTK's loop itself; this serves a framework caller that asks anyway.
      while (Display_.Client() != nullptr && !Display_.Client()->Terminated()) gtk_main_iteration();
      return;
    }
    gtk::TMainLoopPtr loop{g_main_loop_new(nullptr, FALSE)};
    Loop_ = loop.get();
    // Messages posted before the loop existed are handled first; they may already end the program.
    Drain();
    // A quit asked for during that drain would be lost, because g_main_loop_run marks the loop as
    // running again, so the end conditions are checked here.
    if (!client->Terminated() && !Failure_) g_main_loop_run(loop.get());
    // The loop is destroyed on return, and Guarded must not quit it after that.
    Loop_ = nullptr;
    // Taken out as it is raised, so a later Run does not meet it again.
    if (Failure_) std::rethrow_exception(std::exchange(Failure_, nullptr));
  }

 private:
  struct TTimer {
    // With the id this is all the static OnTimer gets, so the record must exist as long as its
    // source can fire.
    TImpl* Impl = nullptr;
    unsigned Id = 0;
    gtk::TSourceId Source;
  };

  static gboolean OnTimer(gpointer data) {
    auto* timer = static_cast<TTimer*>(data);
    TImpl* impl = timer->Impl;
    // Copied out, because StopTimer destroys the record before the id is delivered.
    const unsigned id = timer->Id;
    // The source ends here; its record goes before the application may start it again.
    timer->Source.Forget();
    impl->StopTimer(id);
    impl->Guarded([id](IDisplayClient& client) { client.DeliverTimer(id); });
    // Timers fire once; a repeating one has to be started again by the application.
    return G_SOURCE_REMOVE;
  }

  static gboolean OnIdle(gpointer self) {
    auto* impl = static_cast<TImpl*>(self);
    // Forgotten before draining, so that messages posted meanwhile (also from inside a
    // menu's or message box's own loop) schedule a fresh source.
    impl->Idle_.Forget();
    impl->Drain();
    return G_SOURCE_REMOVE;
  }

  // The desktop's theme, underline setting or text scale changed while we run.
  void SettingsChanged(const gtk::TDesktopSettingsWatch::TChanges& changes) {
    // All of one change runs under a single guard, with the messages it caused handled at the end.
    Guarded([&](IDisplayClient& client) {
      if (changes.Theme || changes.Accelerators || changes.Animations)
        client.DeliverSettings(TDesktopChanges{changes.Theme, changes.Accelerators, changes.Animations});
      // Every window and widget is told, since the resolution belongs to the screen and not to one
      // window.
      if (changes.Resolution) {
        // Each delivery may close windows; walk what is left.
        std::vector<TWindowHandle> handles;
        for (const auto& window : Windows_) handles.push_back(window->Handle());
        for (const auto& [handle, widget] : Widgets_) handles.push_back(handle);
        // Each handle is looked up again just before use; one found in neither place was closed by
        // an earlier delivery and is skipped.
        for (TWindowHandle handle : handles)
          if (gtk::TFormWindow* window = Find(handle))
            window->ResolutionChanged();
          else if (gtk::TWidgetWindow* widget = Widget(handle))
            widget->ScaleChanged(true);
      }
      client.ProcessMessages();
    });
  }

  // Runs work on the application; exceptions must not cross GTK's C frames, so the first
  // one is kept, the loop is ended, and Run raises it again.
  template <class Work>
  void Guarded(Work work) {
    IDisplayClient* client = Display_.Client();
    if (client == nullptr) return;
    // With a guard set, exceptions are its business: Failure_ is not touched and no loop is ended
    // here.
    if (Guard_) {
      Guard_([&] { work(*client); });
      return;
    }
    try {
      work(*client);
    } catch (...) {
      // Later failures are often consequences of the first, so they do not replace it.
      if (!Failure_) Failure_ = std::current_exception();
    }
    // Checked after each piece of work, so the loop ends as soon as the application has terminated
    // or failed. Loop_ is null outside Run.
    if ((Failure_ || client->Terminated()) && Loop_) g_main_loop_quit(Loop_);
  }

  const IDisplayBackend& Display_;
  // Before the windows: their drawing areas report to it as they go.
  gtk::TAccessibleBridge Accessibles_{*this};
  gtk::TTooltip Tooltip_;
  std::vector<std::unique_ptr<TTimer>> Timers_;
  std::vector<std::unique_ptr<gtk::TFormWindow>> Windows_;
  gtk::TGObjectPtr<GdkPixbuf> Icon_;
  gtk::TSourceId Idle_;
  // The application asked for a drain since the last one began.
  bool Woken_ = false;
  GMainLoop* Loop_ = nullptr;  // the running outer loop, owned by Run
  std::exception_ptr Failure_;
  const bool TopLevels_;  // windows of their own for forms no widget shows
  // Borrowed: a widget has to be detached before it is destroyed.
  std::map<TWindowHandle, gtk::TWidgetWindow*> Widgets_;
  // The handle RunFor is working for; it starts as 0.
  TWindowHandle Running_ = 0;
  gtk::TWidgetWindow* HintWidget_ = nullptr;
  std::function<void(const std::function<void()>&)> Guard_;
  // Declared last and so destroyed first: its callback captures this and uses the windows and
  // widgets above.
  std::optional<gtk::TDesktopSettingsWatch> Settings_;
};

// Not a mere question: when it succeeds, GTK is initialised and the display is open.
bool TGtkDisplay::DisplayAvailable() { return gtk_init_check(nullptr, nullptr); }

TGtkDisplay::TGtkDisplay() {
  // Has to precede TImpl, whose constructor starts the settings watch only if there is a default
  // display.
  if (!gtk_init_check(nullptr, nullptr))
    throw EDisplayUnavailable("cannot open the graphical display (is DISPLAY set?)");
  Impl_ = std::make_unique<TImpl>(*this, true);
}

// GTK is not initialised here; that is left to the program whose widgets these are.
TGtkDisplay::TGtkDisplay(TInsideWidgets) : Impl_(std::make_unique<TImpl>(*this, false)) {}

void TGtkDisplay::Attach(TWindowHandle window, gtk::TWidgetWindow& widget) { Impl_->Attach(window, widget); }

void TGtkDisplay::Detach(TWindowHandle window) { Impl_->Detach(window); }

gtk::TInputSink& TGtkDisplay::Sink() { return *Impl_; }

void TGtkDisplay::ShowAccessibles(GtkWidget* widget, TWindowHandle window) {
  Impl_->Accessibles().AttachWindow(widget, window);
}

void TGtkDisplay::RunFor(TWindowHandle window, const std::function<void()>& work) {
  // Without a client the work is not run.
  Impl_->RunFor(window, [&](IDisplayClient&) { work(); });
}

void TGtkDisplay::SetGuard(std::function<void(const std::function<void()>&)> guard) {
  Impl_->SetGuard(std::move(guard));
}

TGtkDisplay::~TGtkDisplay() = default;

void TGtkDisplay::SetIconRgba(int width, int height, std::span<const std::uint8_t> rgba) {
  // The bound also keeps the arithmetic small: the largest row is 16384 bytes and the largest icon
  // 67108864.
  constexpr int MaxIconSide = 4096;
  if (width <= 0 || height <= 0 || width > MaxIconSide || height > MaxIconSide)
    throw std::invalid_argument("icon size must be between 1 and 4096 pixels a side");
  const std::size_t expected = std::size_t{4} * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Checked exactly, because the pixbuf below reads rows of 4 * width bytes: a 32 x 32 icon needs
  // 4096.
  if (rgba.size() != expected)
    throw std::invalid_argument("icon data holds " + std::to_string(rgba.size()) + " bytes, " + std::to_string(width) +
                                " x " + std::to_string(height) + " RGBA needs " + std::to_string(expected));
  // g_bytes_new copies the data, so the caller's span need not outlive this call.
  const gtk::TBytesPtr bytes{g_bytes_new(rgba.data(), rgba.size())};
  gtk::TGObjectPtr<GdkPixbuf> icon{
      gdk_pixbuf_new_from_bytes(bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8, width, height, 4 * width)};
  Impl_->SetIcon(std::move(icon));
}

void TGtkDisplay::Raise(TWindowHandle handle) {
  const std::optional<TWindowView> view = Impl_->View(handle);
  // A window that is not showing is left alone, since presenting it would also show it.
  if (gtk::TFormWindow* window = Impl_->Find(handle); window != nullptr && view && view->Showing)
    gtk_window_present(GTK_WINDOW(window->Window()));
}

void TGtkDisplay::WindowCreated(TWindowHandle handle, const TWindowView& view) {
  if (Impl_->TopLevels()) Impl_->Add(handle, view);
}

bool TGtkDisplay::WindowHandedOver(TWindowHandle from, TWindowHandle to, const TWindowView& view) {
  // True only when the native window was kept. Otherwise a new one is made, where top-levels are
  // in use, and false says so.
  if (Impl_->TopLevels() && Impl_->HandOver(from, to, view)) return true;
  WindowCreated(to, view);
  return false;
}

void TGtkDisplay::WindowDestroyed(TWindowHandle handle) {
  // Does both without asking which kind the window was; each ignores a handle it does not know.
  Impl_->Detach(handle);
  Impl_->Remove(handle);
}

void TGtkDisplay::WindowShown(TWindowHandle handle, bool visible) {
  if (gtk::TFormWindow* window = Impl_->Find(handle)) window->SetVisible(visible);
}

void TGtkDisplay::WindowCaptionChanged(TWindowHandle handle, std::string_view caption) {
  if (gtk::TFormWindow* window = Impl_->Find(handle)) window->SetTitle(caption);
}

void TGtkDisplay::Present(TWindowHandle handle, const gfx::TRegion& area, const gfx::TPixelRows& screen) {
  // A handle with neither a window nor a widget is ignored, so presenting before a widget is
  // attached has no effect.
  if (gtk::TFormWindow* window = Impl_->Find(handle))
    window->Present(area, screen);
  else if (gtk::TWidgetWindow* widget = Impl_->Widget(handle))
    widget->Present(area, screen);
}

gfx::TPoint TGtkDisplay::ClientOriginOnScreen(TWindowHandle handle) const {
  // From the most to the least exact: the widget, the native window if it knows its place, the
  // position the form asked for, and 0, 0 for an unknown window.
  if (const gtk::TWidgetWindow* widget = Impl_->Widget(handle)) return widget->ClientOriginOnScreen();
  if (const gtk::TFormWindow* window = Impl_->Find(handle))
    if (const std::optional<gfx::TPoint> origin = window->ClientOriginOnScreen()) return *origin;
  const std::optional<TWindowView> view = Impl_->View(handle);
  return view ? view->Position : gfx::TPoint{};
}

int TGtkDisplay::PopupMenu(const TPopupMenuRequest& deviceRequest) {
  if (!Impl_->TopLevels()) {
    // Only code running for a widget can open a menu here, since the menu needs a widget to belong
    // to; otherwise the answer is -1.
    gtk::TWidgetWindow* widget = Impl_->RunningWidget();
    return widget ? widget->PopupMenu(deviceRequest) : -1;
  }
  gtk::TFormWindow* owner = Impl_->OwnerWindow();
  // An unrealized window has no native window to place a menu by.
  if (owner == nullptr || !gtk_widget_get_realized(owner->Window())) return -1;
  // The framework's screen points are device pixels; GTK places the menu in logical ones.
  TPopupMenuRequest request = deviceRequest;
  // At scale 2 the point 400, 300 becomes 200, 150.
  request.ScreenPoint = gtk::LogicalPoint(request.ScreenPoint, owner->Scale());
  // The menu runs a loop of its own before RunPopupMenu returns; the destructor clears the flag
  // even if that throws.
  struct TMenuOpenScope {
    gtk::TFormWindow& Window;
    explicit TMenuOpenScope(gtk::TFormWindow& window) : Window(window) { Window.SetMenuOpen(true); }
    ~TMenuOpenScope() { Window.SetMenuOpen(false); }
  } scope{*owner};
  return gtk::RunPopupMenu(owner->Window(), request);
}

void TGtkDisplay::MessageBox(std::string_view title, std::string_view text) {
  GtkWindow* parent = nullptr;
  if (!Impl_->TopLevels()) {
    // gtk_widget_get_toplevel returns the topmost ancestor, which need not be a window for a
    // widget not yet placed in one, so that is checked before the cast. The parent may stay null.
    if (gtk::TWidgetWindow* widget = Impl_->RunningWidget())
      if (GtkWidget* toplevel = gtk_widget_get_toplevel(widget->Widget()); gtk_widget_is_toplevel(toplevel))
        parent = GTK_WINDOW(toplevel);
  } else if (gtk::TFormWindow* owner = Impl_->OwnerWindow()) {
    parent = GTK_WINDOW(owner->Window());
  }
  gtk::RunMessageBox(parent, title, text);
}

void TGtkDisplay::RunMessageLoop() { Impl_->Run(); }

void TGtkDisplay::WakeUp() { Impl_->WakeUp(); }

bool TGtkDisplay::TakeWakeUp() { return Impl_->TakeWakeUp(); }

void TGtkDisplay::StartTimer(unsigned id, unsigned ms) { Impl_->StartTimer(id, ms); }

void TGtkDisplay::StopTimer(unsigned id) { Impl_->StopTimer(id); }

void TGtkDisplay::ShowHint(TWindowHandle handle, const THintView& hint) {
  // A widget shows its own hint and needs only the text; the pointer position matters only for
  // top-level windows.
  if (gtk::TWidgetWindow* widget = Impl_->Widget(handle)) {
    Impl_->ShowWidgetHint(*widget, hint.Text);
    return;
  }
  gtk::TFormWindow* window = Impl_->Find(handle);
  const std::optional<gfx::TPoint> origin = window ? window->ClientOriginOnScreen() : std::nullopt;
  if (!origin) return;
  // Both are device pixels; GTK places the tooltip in logical ones.
  const gfx::TPoint pointer{origin->X + hint.Pointer.X, origin->Y + hint.Pointer.Y};
  Impl_->Tooltip().Show(GTK_WINDOW(window->Window()), hint.Text, gtk::LogicalPoint(pointer, window->Scale()));
}

void TGtkDisplay::HideHint() {
  // Hides both kinds, as the call does not say which one is showing.
  Impl_->HideWidgetHint();
  Impl_->Tooltip().Hide();
}

void TGtkDisplay::AccessibleChanged(TAccessibleId id, std::string_view, TAccessibleChange change) {
  // A widget with a handler of its own gets the change instead of the bridge, so it is not
  // reported twice.
  if (IDisplayClient* client = Client())
    if (gtk::TWidgetWindow* widget = Impl_->Widget(client->AccessibleWindow(id)); widget && widget->AccessibleChanged) {
      widget->AccessibleChanged(id, change);
      return;
    }
  Impl_->Accessibles().Changed(id, change);
}

int TGtkDisplay::PixelsPerInch(TWindowHandle handle) const {
  if (const gtk::TWidgetWindow* widget = Impl_->Widget(handle)) return widget->PixelsPerInch();
  if (const gtk::TFormWindow* window = Impl_->Find(handle)) return window->PixelsPerInch();
  GdkScreen* screen = gdk_screen_get_default();
  // Without a screen the usual 96 dots per inch is assumed.
  const double resolution = screen ? gdk_screen_get_resolution(screen) : 96.0;
  // A window no widget shows yet has the scale of none.
  if (!Impl_->TopLevels()) return gtk::ScreenPixelsPerInch(1, resolution);
  // Not open yet: the scale GTK gives a window before it is on a monitor (the first
  // monitor's); once it is, a different scale reaches the form as a change.
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = display ? gdk_display_get_monitor(display, 0) : nullptr;
  // Without a monitor the scale counts as 1, so the result follows from the resolution alone.
  const int scale = monitor ? gdk_monitor_get_scale_factor(monitor) : 1;
  return gtk::ScreenPixelsPerInch(scale, resolution);
}

void TGtkDisplay::WindowResized(TWindowHandle handle, const gfx::TPixelRows& screen) {
  // Only top-level windows follow the form's size; for a form in a widget nothing is found and
  // nothing happens.
  if (gtk::TFormWindow* window = Impl_->Find(handle)) window->FollowFormSize(screen);
}

std::optional<gfx::TSystemColorTable> TGtkDisplay::ThemeColors() const {
  // The introspection scanner loads the widgets without a display.
  if (gdk_display_get_default() == nullptr) return std::nullopt;
  // Read anew at each call, so the colours follow a theme change without any cache to clear.
  return gtk::SystemColorsFromRoles(gtk::ReadThemeRoles());
}

bool TGtkDisplay::AcceleratorsOnlyWithAlt() const {
  // The display is tested first, so without one the answer is false and the setting is not read.
  return gdk_display_get_default() != nullptr && gtk::AcceleratorsOnlyWithAlt();
}

bool TGtkDisplay::AnimationsEnabled() const { return gtk::AnimationsEnabled(); }

}  // namespace host
