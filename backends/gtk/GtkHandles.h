// Owners for the GLib, GTK and cairo objects the display holds, so that each is released on
// every path.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <utility>

namespace host::gtk {

struct TGObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using TGObjectPtr = std::unique_ptr<T, TGObjectUnref>;

struct TCairoSurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using TCairoSurfacePtr = std::unique_ptr<cairo_surface_t, TCairoSurfaceDestroy>;

struct TBytesUnref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
using TBytesPtr = std::unique_ptr<GBytes, TBytesUnref>;

struct TMainLoopUnref {
  void operator()(GMainLoop* loop) const { g_main_loop_unref(loop); }
};
using TMainLoopPtr = std::unique_ptr<GMainLoop, TMainLoopUnref>;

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
