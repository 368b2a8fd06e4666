// The desktop theme as the GTK display sees it: the colours of stock widgets read through
// their style contexts, the accelerator-underline setting, and a watch on the settings that
// change them.
#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "toolkits/gtk3/display/GtkThemeColors.h"

namespace host::gtk {

// The current theme's colours of stock widgets (GTK must be initialised).
TThemeRoles ReadThemeRoles();

// Whether the desktop shows accelerator underlines only while Alt is held
// (gtk-auto-mnemonics).
bool AcceleratorsOnlyWithAlt();

// Whether the desktop lets animations run (gtk-enable-animations; true without settings).
bool AnimationsEnabled();

// Calls back once GTK has taken in a new theme (a new theme name or dark preference), a new
// accelerator or animation setting, or a new font resolution (text scale), each time with
// what changed.
class TDesktopSettingsWatch {
 public:
  struct TChanges {
    bool Theme = false;
    bool Accelerators = false;
    bool Resolution = false;
    bool Animations = false;
  };
  explicit TDesktopSettingsWatch(std::function<void(const TChanges&)> changed);
  ~TDesktopSettingsWatch();
  TDesktopSettingsWatch(const TDesktopSettingsWatch&) = delete;
  TDesktopSettingsWatch& operator=(const TDesktopSettingsWatch&) = delete;

 private:
  static void OnSettingNotify(GObject* object, GParamSpec* property, gpointer self);
  static gboolean OnIdle(gpointer self);

  std::function<void(const TChanges&)> Changed_;
  TChanges Pending_;
  guint Idle_ = 0;
  GtkSettings* Settings_ = nullptr;
  GdkScreen* Screen_ = nullptr;
};

}  // namespace host::gtk
