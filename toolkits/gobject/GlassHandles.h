// Owning references to GLib objects and variants held by the widgets.
#pragma once

#include <glib-object.h>

#include "host/core/ReleaseWith.h"

namespace glass::gobject {

// A strong reference that sinks a floating one when it takes it, released with the library's
// own unref on every path.
template <class T, auto Sink, auto Release>
class TSunkRef {
 public:
  T* Get() const { return Held_.get(); }
  explicit operator bool() const { return Held_ != nullptr; }
  void Reset(T* object) {
    if (object != nullptr) Sink(object);
    Held_.reset(object);
  }

 private:
  host::TReleasedBy<T, Release> Held_;
};

template <class T>
using TGObjectRef = TSunkRef<T, &g_object_ref_sink, &g_object_unref>;
using TVariantRef = TSunkRef<GVariant, &g_variant_ref_sink, &g_variant_unref>;

}  // namespace glass::gobject
