// Owners for the GLib, GTK and cairo objects the display holds, so that each is released on
// every path.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <utility>

#include "host/core/ReleaseWith.h"

namespace host::gtk {

template <class T>
using TGObjectPtr = TReleasedBy<T, &g_object_unref>;
using TCairoSurfacePtr = TReleasedBy<cairo_surface_t, &cairo_surface_destroy>;
using TCairoPtr = TReleasedBy<cairo_t, &cairo_destroy>;
using TBytesPtr = TReleasedBy<GBytes, &g_bytes_unref>;
using TMainLoopPtr = TReleasedBy<GMainLoop, &g_main_loop_unref>;

// A widget we created and must destroy: holds a strong reference (the floating one sunk) and
// destroys the widget when it goes, which also takes a top-level window off the screen.
class TOwnedWidget {
 public:
  TOwnedWidget() = default;
  explicit TOwnedWidget(GtkWidget* widget) : Widget_(widget) {
    if (Widget_) g_object_ref_sink(Widget_);
  }
  ~TOwnedWidget() { Reset(); }
  TOwnedWidget(TOwnedWidget&& other) noexcept : Widget_(std::exchange(other.Widget_, nullptr)) {}
  TOwnedWidget& operator=(TOwnedWidget&& other) noexcept {
    if (this != &other) {
      Reset();
      Widget_ = std::exchange(other.Widget_, nullptr);
    }
    return *this;
  }
  TOwnedWidget(const TOwnedWidget&) = delete;
  TOwnedWidget& operator=(const TOwnedWidget&) = delete;

  GtkWidget* Get() const { return Widget_; }

 private:
  void Reset() {
    if (GtkWidget* widget = std::exchange(Widget_, nullptr)) {
      gtk_widget_destroy(widget);
      g_object_unref(widget);
    }
  }
  GtkWidget* Widget_ = nullptr;
};

// A GLib source that is removed when its owner goes, unless it has already run out.
class TSourceId {
 public:
  TSourceId() = default;
  ~TSourceId() { Remove(); }
  TSourceId(const TSourceId&) = delete;
  TSourceId& operator=(const TSourceId&) = delete;

  bool Pending() const { return Id_ != 0; }
  void Set(guint id) {
    Remove();
    Id_ = id;
  }
  // The source's callback is returning G_SOURCE_REMOVE: GLib drops it, we forget it.
  void Forget() { Id_ = 0; }
  void Remove() {
    if (Id_ != 0) g_source_remove(std::exchange(Id_, 0));
  }

 private:
  guint Id_ = 0;
};

}  // namespace host::gtk
