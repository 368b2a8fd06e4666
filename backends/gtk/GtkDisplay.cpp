/*
 * Connects the framework's forms to GTK windows and runs GTK's main loop for the application. The
 * public methods mostly look up a form's window in the hidden implementation and pass the request
 * on, converting device pixels to logical ones where GTK places something. In the other direction,
 * input, timers, idle wake-ups and settings changes enter through one guard, which runs the
 * application's work and drains its messages. That guard holds back exceptions and ends the outer
 * loop on failure or termination, so an error surfaces from the message loop call and not inside a
 * GTK callback.
 */
#include "backends/gtk/GtkDisplay.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/gtk/GtkAccessible.h"
#include "backends/gtk/GtkFormWindow.h"
#include "backends/gtk/GtkHandles.h"
#include "backends/gtk/GtkMessageBox.h"
#include "backends/gtk/GtkPopupMenu.h"
#include "backends/gtk/GtkTooltip.h"
#include "backends/gtk/GtkScale.h"
#include "backends/gtk/GtkTheme.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace host {

// Holds one window per registered form, plus the timers, the icon and the loop state they share.
// It is also the sink its windows and the accessibility bridge are given to report to.
class TGtkDisplay::TImpl final : public gtk::TInputSink, public gtk::TAccessibleHost {
 public:
  // The callback captures this and uses the windows, so Settings_ is declared last: it is built
  // after the other members and destroyed before them.
  TImpl() : Settings_([this](const gtk::TDesktopSettingsWatch::TChanges& changes) { SettingsChanged(changes); }) {}

  gtk::TFormWindow* Find(const TCustomForm& form) const {
    // Forms are matched by address, so two forms with equal contents stay distinct.
    for (const auto& window : Windows_)
      if (&window->Form() == &form) return window.get();
    return nullptr;
  }

  void Add(TCustomForm& form) {
    if (Find(form)) return;
    Windows_.push_back(std::make_unique<gtk::TFormWindow>(form, *this, Icon_.get()));
    Accessibles_.AttachForm(Windows_.back()->Area(), form);
  }

  void Remove(const TCustomForm& form) {
    auto it = std::find_if(Windows_.begin(), Windows_.end(), [&](const auto& w) { return &w->Form() == &form; });
    if (it == Windows_.end()) return;
    // Out of the list before the window goes, in case its destruction reports back.
    std::unique_ptr<gtk::TFormWindow> doomed = std::move(*it);
    // The move left a null pointer in this slot, which Find would dereference, so nothing may
    // search the list before this erase. The window itself is destroyed when doomed leaves scope.
    Windows_.erase(it);
  }

  // The window a menu or message box belongs to: the active form's, else the main form's.
  gtk::TFormWindow* OwnerWindow() const {
    for (const auto& window : Windows_)
      if (window->Form().Active()) return window.get();
    if (TApplication* app = TApplication::Current())
      if (TCustomForm* main = app->MainForm())
        if (gtk::TFormWindow* window = Find(*main)) return window;
    // With no active form and no window for the main form, the oldest window in the list serves;
    // null means that no window exists.
    return Windows_.empty() ? nullptr : Windows_.front().get();
  }

  void SetIcon(gtk::TGObjectPtr<GdkPixbuf> icon) {
    // Kept as well as handed out, because Add gives the same icon to windows created later.
    Icon_ = std::move(icon);
    for (const auto& window : Windows_) window->SetIcon(Icon_.get());
  }

  void Deliver(const TInputEvent& event) override {
    Guarded([&](TApplication& app) {
      app.PostInput(event);
      app.ProcessMessages();
    });
  }

  void Drain() {
    Guarded([](TApplication& app) { app.ProcessMessages(); });
  }

  void RunGuarded(const std::function<void(TApplication&)>& work) override { Guarded(work); }

  gtk::TAccessibleBridge& Accessibles() { return Accessibles_; }
  gtk::TTooltip& Tooltip() { return Tooltip_; }

  void StartTimer(unsigned id, unsigned ms) {
    // Starting an id that is already running replaces its timer, so an id has at most one record.
    StopTimer(id);
    auto timer = std::make_unique<TTimer>();
    timer->Impl = this;
    timer->Id = id;
    // GTK's callback gets the record's raw address. The records live on the heap, so that address
    // holds while the vector grows or shrinks around them.
    timer->Source.Set(g_timeout_add(ms, &TImpl::OnTimer, timer.get()));
    Timers_.push_back(std::move(timer));
  }

  void StopTimer(unsigned id) {
    std::erase_if(Timers_, [id](const auto& timer) { return timer->Id == id; });
  }

  void WakeUp() {
    // Several calls before the loop is idle share one source: the first adds it, the rest find it
    // pending, and a single drain handles what they posted.
    if (!Idle_.Pending()) Idle_.Set(g_idle_add(&TImpl::OnIdle, this));
  }

  void Run(TApplication& application) {
    gtk::TMainLoopPtr loop{g_main_loop_new(nullptr, FALSE)};
    Loop_ = loop.get();
    Drain();
    // Draining may already have terminated the application or failed. A quit issued before
    // g_main_loop_run is lost, as running marks the loop active again, so both conditions are
    // tested here first.
    if (!application.Terminated() && !Failure_) g_main_loop_run(loop.get());
    Loop_ = nullptr;
    // The exchange empties Failure_ before raising, so a later Run does not start with an old
    // error.
    if (Failure_) std::rethrow_exception(std::exchange(Failure_, nullptr));
  }

 private:
  struct TTimer {
    TImpl* Impl = nullptr;
    unsigned Id = 0;
    gtk::TSourceId Source;
  };

  static gboolean OnTimer(gpointer data) {
    auto* timer = static_cast<TTimer*>(data);
    TImpl* impl = timer->Impl;
    // Copied out because StopTimer below destroys the record that timer points to.
    const unsigned id = timer->Id;
    // The source ends here; its record goes before the application may start it again.
    timer->Source.Forget();
    impl->StopTimer(id);
    impl->Guarded([id](TApplication& app) {
      app.TimerElapsed(id);
      app.ProcessMessages();
    });
    // Timers are one-shot: a repeat needs a new StartTimer, which TimerElapsed may already have
    // caused for the same id.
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
    Guarded([&](TApplication& app) {
      if (changes.Theme) app.SetSystemColors(gtk::SystemColorsFromRoles(gtk::ReadThemeRoles()));
      if (changes.Accelerators)
        for (const auto& window : Windows_) window->Form().InvalidateControls();
      if (changes.Resolution) {
        // Each delivery may close forms; walk what is left.
        std::vector<TCustomForm*> forms;
        for (const auto& window : Windows_) forms.push_back(&window->Form());
        // Each form is looked up again, so one whose window went during an earlier delivery is
        // skipped.
        for (TCustomForm* form : forms)
          if (gtk::TFormWindow* window = Find(*form)) window->ResolutionChanged();
      }
      app.ProcessMessages();
    });
  }

  // Runs work on the application; exceptions must not cross GTK's C frames, so the first
  // one is kept, the loop is ended, and Run raises it again.
  template <class Work>
  void Guarded(Work work) {
    TApplication* app = TApplication::Current();
    // Without a current application the work is dropped, not kept for later.
    if (app == nullptr) return;
    try {
      work(*app);
    } catch (...) {
      if (!Failure_) Failure_ = std::current_exception();
    }
    // Loop_ is the outer loop, even when this runs inside a menu's or message box's own loop; the
    // outer one then ends once the inner has returned. Before Run sets Loop_, a failure just stays
    // in Failure_ until Run checks it.
    if ((Failure_ || app->Terminated()) && Loop_) g_main_loop_quit(Loop_);
  }

  // Before the windows: their drawing areas report to it as they go.
  gtk::TAccessibleBridge Accessibles_{*this};
  gtk::TTooltip Tooltip_;
  std::vector<std::unique_ptr<TTimer>> Timers_;
  std::vector<std::unique_ptr<gtk::TFormWindow>> Windows_;
  gtk::TGObjectPtr<GdkPixbuf> Icon_;
  gtk::TSourceId Idle_;
  GMainLoop* Loop_ = nullptr;  // the running outer loop, owned by Run
  std::exception_ptr Failure_;
  gtk::TDesktopSettingsWatch Settings_;
};

bool TGtkDisplay::DisplayAvailable() { return gtk_init_check(nullptr, nullptr); }

TGtkDisplay::TGtkDisplay() {
  // Unlike gtk_init, the check returns on failure instead of ending the process, so the caller
  // gets an exception. TImpl comes after it because its members rely on an initialized GTK.
  if (!gtk_init_check(nullptr, nullptr))
    throw EDisplayUnavailable("cannot open the graphical display (is DISPLAY set?)");
  Impl_ = std::make_unique<TImpl>();
}

TGtkDisplay::~TGtkDisplay() = default;

void TGtkDisplay::SetIconRgba(int width, int height, std::span<const std::uint8_t> rgba) {
  constexpr int MaxIconSide = 4096;
  // The limit also keeps the arithmetic below small: at 4096 a side a row takes 16384 bytes and
  // the whole icon 67108864.
  if (width <= 0 || height <= 0 || width > MaxIconSide || height > MaxIconSide)
    throw std::invalid_argument("icon size must be between 1 and 4096 pixels a side");
  // Four bytes a pixel with no row padding: a 32 x 32 icon must hold exactly 4096 bytes, with rows
  // 128 bytes apart.
  const std::size_t expected = std::size_t{4} * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (rgba.size() != expected)
    throw std::invalid_argument("icon data holds " + std::to_string(rgba.size()) + " bytes, " + std::to_string(width) +
                                " x " + std::to_string(height) + " RGBA needs " + std::to_string(expected));
  // g_bytes_new copies the pixels, so the caller's buffer may go after this call.
  const gtk::TBytesPtr bytes{g_bytes_new(rgba.data(), rgba.size())};
  gtk::TGObjectPtr<GdkPixbuf> icon{
      gdk_pixbuf_new_from_bytes(bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8, width, height, 4 * width)};
  Impl_->SetIcon(std::move(icon));
}

void TGtkDisplay::Raise(TCustomForm& form) {
  // gtk_window_present would also make a hidden window visible, hence the test that the form is
  // showing.
  if (gtk::TFormWindow* window = Impl_->Find(form); window != nullptr && form.Showing())
    gtk_window_present(GTK_WINDOW(window->Window()));
}

void TGtkDisplay::FormCreated(TCustomForm& form) { Impl_->Add(form); }

void TGtkDisplay::FormDestroyed(TCustomForm& form) { Impl_->Remove(form); }

// The window is looked up anew for each notification; before FormCreated or after FormDestroyed
// there is none and the call does nothing.
void TGtkDisplay::FormShown(TCustomForm& form, bool visible) {
  if (gtk::TFormWindow* window = Impl_->Find(form)) window->SetVisible(visible);
}

void TGtkDisplay::FormCaptionChanged(TCustomForm& form) {
  if (gtk::TFormWindow* window = Impl_->Find(form)) window->SetTitle(form.Caption());
}

void TGtkDisplay::Present(TCustomForm& form, const gfx::TRegion& area) {
  if (gtk::TFormWindow* window = Impl_->Find(form)) window->Present(area);
}

gfx::TPoint TGtkDisplay::ClientOriginOnScreen(const TCustomForm& form) const {
  if (const gtk::TFormWindow* window = Impl_->Find(form))
    if (const std::optional<gfx::TPoint> origin = window->ClientOriginOnScreen()) return *origin;
  // Without a window, or while its origin is unknown, the form's own stored position stands in.
  return gfx::TPoint{form.Left(), form.Top()};
}

int TGtkDisplay::PopupMenu(const TPopupMenuRequest& deviceRequest) {
  gtk::TFormWindow* owner = Impl_->OwnerWindow();
  // No menu opens without a realized window to attach it to; the caller gets -1 at once.
  if (owner == nullptr || !gtk_widget_get_realized(owner->Window())) return -1;
  // The framework's screen points are device pixels; GTK places the menu in logical ones.
  TPopupMenuRequest request = deviceRequest;
  request.ScreenPoint = gtk::LogicalPoint(request.ScreenPoint, owner->Scale());
  // A scope object, so that the window's menu flag is cleared even if running the menu throws.
  struct TMenuOpenScope {
    gtk::TFormWindow& Window;
    explicit TMenuOpenScope(gtk::TFormWindow& window) : Window(window) { Window.SetMenuOpen(true); }
    ~TMenuOpenScope() { Window.SetMenuOpen(false); }
  } scope{*owner};
  return gtk::RunPopupMenu(owner->Window(), request);
}

void TGtkDisplay::MessageBox(std::string_view title, std::string_view text) {
  gtk::TFormWindow* owner = Impl_->OwnerWindow();
  gtk::RunMessageBox(owner ? GTK_WINDOW(owner->Window()) : nullptr, title, text);
}

void TGtkDisplay::RunMessageLoop(TApplication& application) { Impl_->Run(application); }

void TGtkDisplay::WakeUp() { Impl_->WakeUp(); }

void TGtkDisplay::StartTimer(unsigned id, unsigned ms) { Impl_->StartTimer(id, ms); }

void TGtkDisplay::StopTimer(unsigned id) { Impl_->StopTimer(id); }

void TGtkDisplay::ShowHint(TCustomForm& form, const THintView& hint) {
  gtk::TFormWindow* window = Impl_->Find(form);
  const std::optional<gfx::TPoint> origin = window ? window->ClientOriginOnScreen() : std::nullopt;
  // Without a known origin the pointer cannot be placed on the screen, so the hint is dropped.
  // Otherwise an origin of (100, 50) and a pointer at (12, 8) in the form give (112, 58).
  if (!origin) return;
  // Both are device pixels; GTK places the tooltip in logical ones.
  const gfx::TPoint pointer{origin->X + hint.Pointer.X, origin->Y + hint.Pointer.Y};
  Impl_->Tooltip().Show(GTK_WINDOW(window->Window()), hint.Text, gtk::LogicalPoint(pointer, window->Scale()));
}

void TGtkDisplay::HideHint() { Impl_->Tooltip().Hide(); }

void TGtkDisplay::AccessibleChanged(TControl& control, TAccessibleChange change) {
  Impl_->Accessibles().Changed(control, change);
}

int TGtkDisplay::PixelsPerInch(const TCustomForm& form) const {
  if (const gtk::TFormWindow* window = Impl_->Find(form)) return window->PixelsPerInch();
  // Not open yet: the scale GTK gives a window before it is on a monitor (the first
  // monitor's); once it is, a different scale reaches the form as a change.
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = display ? gdk_display_get_monitor(display, 0) : nullptr;
  // With no display or monitor to ask, scale 1 is assumed.
  const int scale = monitor ? gdk_monitor_get_scale_factor(monitor) : 1;
  return gtk::ScreenPixelsPerInch(scale, gdk_screen_get_resolution(gdk_screen_get_default()));
}

void TGtkDisplay::FormResized(TCustomForm& form) {
  if (gtk::TFormWindow* window = Impl_->Find(form)) window->FollowFormSize();
}

std::optional<gfx::TSystemColorTable> TGtkDisplay::ThemeColors() const {
  // Read afresh on each call and mapped just as SettingsChanged does, so initial colors and later
  // theme changes agree.
  return gtk::SystemColorsFromRoles(gtk::ReadThemeRoles());
}

bool TGtkDisplay::AcceleratorsOnlyWithAlt() const { return gtk::AcceleratorsOnlyWithAlt(); }

}  // namespace host
