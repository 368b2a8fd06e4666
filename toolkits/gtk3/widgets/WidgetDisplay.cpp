/*
 * Connects the framework's application to GTK's main loop and to the widgets that show its
 * windows. Idle, timeout and settings callbacks enter framework code through Run, which stops
 * exceptions, notes the host being served and counts nesting; forms given to FreeWhenIdle wait for
 * the outermost Run to end. Calls from the framework go the other way: the window handle is looked
 * up in Hosts_, and a window without a host gets a neutral answer or none. Run does nothing until
 * SetApplication has been called, which the runtime's constructor does.
 */
#include "toolkits/gtk3/widgets/WidgetDisplay.h"

#include <exception>
#include <string>
#include <utility>

#include "toolkits/gtk3/display/GtkScale.h"
#include "toolkits/gtk3/display/GtkTheme.h"
#include "controls/glassbutton/GlassButtonRegistry.h"
#include "controls/vistapanel/VistaPanelRegistry.h"
#include "toolkits/gtk3/widgets/WidgetHost.h"
#include "host/catalog/FrameworkClasses.h"
#include "host/window/Forms.h"

namespace glass::gtk {

TWidgetDisplay::TWidgetDisplay() {
  // Without a GDK display there are no desktop settings to watch, and Settings_ stays null.
  if (gdk_display_get_default() != nullptr)
    Settings_ = std::make_unique<host::gtk::TDesktopSettingsWatch>(
        [this](const host::gtk::TDesktopSettingsWatch::TChanges& changes) { SettingsChanged(changes); });
}

TWidgetDisplay::~TWidgetDisplay() = default;

// Only the pointer is kept, so the host has to be detached before it goes. Attaching a second host
// to the same window replaces the first.
void TWidgetDisplay::Attach(host::TWindowHandle window, TWidgetHost& host) { Hosts_[window] = &host; }

void TWidgetDisplay::Detach(host::TWindowHandle window) {
  auto it = Hosts_.find(window);
  if (it == Hosts_.end()) return;
  // Running_ and HintHost_ are plain pointers too; clearing them keeps a later menu or hint call
  // from reaching the detached host.
  if (Running_ == it->second) Running_ = nullptr;
  if (HintHost_ == it->second) HintHost_ = nullptr;
  Hosts_.erase(it);
}

TWidgetHost* TWidgetDisplay::HostOf(host::TWindowHandle window) const {
  auto it = Hosts_.find(window);
  return it == Hosts_.end() ? nullptr : it->second;
}

void TWidgetDisplay::Run(TWidgetHost* host, const std::function<void(host::TApplication&)>& work) {
  if (Application_ == nullptr) return;
  // Calls nest: if a timer fires in a dialog opened by host A's click, Running_ goes from A to
  // null and back to A, while RunDepth_ goes 1, 2, 1.
  TWidgetHost* outer = std::exchange(Running_, host);
  ++RunDepth_;
  try {
    work(*Application_);
  } catch (const std::exception& error) {
    g_warning("glass widgets: %s", error.what());
  } catch (...) {
    g_warning("glass widgets: an unknown error");
  }
  // Reached after an exception as well, since both handlers fall through to here.
  --RunDepth_;
  Running_ = outer;
  if (RunDepth_ == 0)
    while (!Doomed_.empty()) {
      // The form leaves the list before it is freed: freeing may enter Run again, and that inner
      // call empties the same list when it ends.
      host::TCustomForm* form = Doomed_.back();
      Doomed_.pop_back();
      host::TComponent::Free(form);
    }
}

// The caller gives the form up here. With no Run active it is freed at once, so it must not be
// used after this call either way.
void TWidgetDisplay::FreeWhenIdle(host::TCustomForm* form) {
  if (RunDepth_ > 0) {
    Doomed_.push_back(form);
    return;
  }
  host::TComponent::Free(form);
}

void TWidgetDisplay::Present(host::TWindowHandle window, const gfx::TRegion& area, const gfx::TPixelRows&) {
  // The pixels are not passed on; the host learns only which area changed.
  if (TWidgetHost* host = HostOf(window)) host->Present(area);
}

gfx::TPoint TWidgetDisplay::ClientOriginOnScreen(host::TWindowHandle window) const {
  const TWidgetHost* host = HostOf(window);
  return host ? host->ClientOriginOnScreen() : gfx::TPoint{};
}

int TWidgetDisplay::PixelsPerInch(host::TWindowHandle window) const {
  const TWidgetHost* host = HostOf(window);
  GdkScreen* screen = gdk_screen_get_default();
  // With no screen 96 is assumed. GDK answers -1 when no resolution has been set, and that value
  // is handed on unchanged.
  const double resolution = screen ? gdk_screen_get_resolution(screen) : 96.0;
  return host::gtk::ScreenPixelsPerInch(host ? host->Scale() : 1, resolution);
}

int TWidgetDisplay::PopupMenu(const host::TPopupMenuRequest& request) {
  // Timers, idle work and settings changes run with a null host, so a menu opened from them gets
  // -1.
  return Running_ ? Running_->PopupMenu(request) : -1;
}

void TWidgetDisplay::MessageBox(std::string_view title, std::string_view text) {
  GtkWindow* parent = nullptr;
  // For a widget in no window gtk_widget_get_toplevel returns the topmost ancestor, which need not
  // be a window, hence the check before the cast.
  if (Running_ != nullptr)
    if (GtkWidget* toplevel = gtk_widget_get_toplevel(Running_->Widget()); gtk_widget_is_toplevel(toplevel))
      parent = GTK_WINDOW(toplevel);
  // The text goes in through "%s" so that a percent sign in it is not read as a format, and is
  // copied because a string_view need not end in a null character.
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO, GTK_BUTTONS_OK, "%s",
                                             std::string(text).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), std::string(title).c_str());
  // Runs a nested main loop until the user answers, so timers and drawing go on, and framework
  // code can be entered again, before this returns.
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

// gtk_main_iteration blocks until there is something to do, so Terminated is checked again only
// after an event has been handled.
void TWidgetDisplay::RunMessageLoop() {
  // The program runs GTK's loop itself; this serves a framework caller that asks anyway.
  while (Client() != nullptr && !Client()->Terminated()) gtk_main_iteration();
}

void TWidgetDisplay::WakeUp() {
  // One idle source serves any number of wake-ups that come before it runs.
  if (!Idle_.Pending()) Idle_.Set(g_idle_add(&TWidgetDisplay::OnIdle, this));
}

gboolean TWidgetDisplay::OnIdle(gpointer self) {
  auto* display = static_cast<TWidgetDisplay*>(self);
  // Forgotten before the messages run, so that a WakeUp from one of them adds a new source; this
  // one ends with the return value.
  display->Idle_.Forget();
  display->Run(nullptr, [display](host::TApplication&) {
    if (host::IDisplayClient* client = display->Client()) client->ProcessMessages();
  });
  return G_SOURCE_REMOVE;
}

void TWidgetDisplay::StartTimer(unsigned id, unsigned ms) {
  auto timer = std::make_unique<TTimer>();
  timer->Display = this;
  timer->Id = id;
  // GLib keeps the record's address, which stays the same while the map changes because the map
  // holds it by unique_ptr.
  timer->Source.Set(g_timeout_add(ms, &TWidgetDisplay::OnTimer, timer.get()));
  Timers_[id] = std::move(timer);
}

void TWidgetDisplay::StopTimer(unsigned id) { Timers_.erase(id); }

gboolean TWidgetDisplay::OnTimer(gpointer data) {
  auto* timer = static_cast<TTimer*>(data);
  TWidgetDisplay* display = timer->Display;
  // Copied out because StopTimer below destroys the record that timer points to.
  const unsigned id = timer->Id;
  // The source ends here; its record goes before the application may start it again.
  timer->Source.Forget();
  display->StopTimer(id);
  display->Run(nullptr, [display, id](host::TApplication&) {
    if (host::IDisplayClient* client = display->Client()) client->DeliverTimer(id);
  });
  return G_SOURCE_REMOVE;
}

void TWidgetDisplay::SettingsChanged(const host::gtk::TDesktopSettingsWatch::TChanges& changes) {
  Run(nullptr, [&](host::TApplication&) {
    if (host::IDisplayClient* client = Client())
      client->DeliverSettings({changes.Theme, changes.Accelerators, changes.Animations});
  });
  // Walks a copy, since a host's reaction may attach or detach others; the lookup then skips a
  // host that has gone from Hosts_ meanwhile.
  if (changes.Resolution)
    for (const auto& [window, host] : std::map<host::TWindowHandle, TWidgetHost*>(Hosts_))
      if (HostOf(window) == host) host->ScaleChanged(true);
}

void TWidgetDisplay::ShowHint(host::TWindowHandle window, const host::THintView& hint) {
  // GTK shows the widget's tooltip in its own style and time; the hint becomes it.
  HideHint();
  TWidgetHost* host = HostOf(window);
  // The previous hint is already gone at this point, even if the new window has no host to show
  // one.
  if (host == nullptr) return;
  HintHost_ = host;
  gtk_widget_set_tooltip_text(host->Widget(), hint.Text.c_str());
  gtk_widget_trigger_tooltip_query(host->Widget());
}

void TWidgetDisplay::HideHint() {
  // HintHost_ is emptied first, so a second call does nothing.
  if (TWidgetHost* host = std::exchange(HintHost_, nullptr)) gtk_widget_set_tooltip_text(host->Widget(), nullptr);
}

void TWidgetDisplay::AccessibleChanged(host::TAccessibleId id, std::string_view, host::TAccessibleChange change) {
  // The client is needed to find which window the id belongs to; the host is told only if it has
  // set its callback.
  if (Client() == nullptr) return;
  if (TWidgetHost* host = HostOf(Client()->AccessibleWindow(id)); host && host->AccessibleChanged)
    host->AccessibleChanged(id, change);
}

std::optional<gfx::TSystemColorTable> TWidgetDisplay::ThemeColors() const {
  // The introspection scanner loads the library without a display.
  if (gdk_display_get_default() == nullptr) return std::nullopt;
  return host::gtk::SystemColorsFromRoles(host::gtk::ReadThemeRoles());
}

bool TWidgetDisplay::AcceleratorsOnlyWithAlt() const {
  // Without a display the answer is false here and true for animations, and the desktop settings
  // are not read.
  return gdk_display_get_default() != nullptr && host::gtk::AcceleratorsOnlyWithAlt();
}

bool TWidgetDisplay::AnimationsEnabled() const {
  return gdk_display_get_default() == nullptr || host::gtk::AnimationsEnabled();
}

// Application_ takes a reference to Display_, which is therefore declared before it and destroyed
// after it.
TWidgetRuntime::TWidgetRuntime() : Application_(Display_) {
  Display_.SetApplication(&Application_);
  host::RegisterFrameworkClasses(Registry_);
  lu::RegisterGlassButton(Registry_);
  lu::RegisterVistaPanel(Registry_);
}

TWidgetRuntime& TWidgetRuntime::Get() {
  // Made on first use and kept until the process ends.
  static TWidgetRuntime runtime;
  return runtime;
}

}  // namespace glass::gtk
