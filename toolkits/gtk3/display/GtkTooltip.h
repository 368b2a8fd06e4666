// The tooltip: a small pop-up window in the theme's tooltip style, shown under the pointer,
// titled and named for readers by its text.
#pragma once

#include <gtk/gtk.h>

#include <string_view>

#include "toolkits/gtk3/display/GtkHandles.h"
#include "graphics/Geometry.h"

namespace host::gtk {

class TTooltip {
 public:
  TTooltip() = default;
  TTooltip(const TTooltip&) = delete;
  TTooltip& operator=(const TTooltip&) = delete;

  // Shows text below the pointer (a screen point), kept on the pointer's monitor.
  void Show(GtkWindow* owner, std::string_view text, gfx::TPoint pointer);
  void Hide();
  bool Visible() const;

 private:
  void Create();

  TOwnedWidget Window_;
  GtkWidget* Label_ = nullptr;  // owned by the window
};

}  // namespace host::gtk
