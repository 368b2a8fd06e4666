// Owning references to GLib objects and variants held by the widgets.
#pragma once

#include <glib-object.h>

#include <utility>

namespace glass::gtk {

// A strong reference to a GObject (a floating one is sunk).
template <class T>
class TGObjectRef {
 public:
  TGObjectRef() = default;
  ~TGObjectRef() { Reset(nullptr); }
  TGObjectRef(const TGObjectRef&) = delete;
  TGObjectRef& operator=(const TGObjectRef&) = delete;

  T* Get() const { return Object_; }
  explicit operator bool() const { return Object_ != nullptr; }
  void Reset(T* object) {
    if (object != nullptr) g_object_ref_sink(object);
    if (T* old = std::exchange(Object_, object)) g_object_unref(old);
  }

 private:
  T* Object_ = nullptr;
};

// A strong reference to a GVariant (a floating one is sunk).
class TVariantRef {
 public:
  TVariantRef() = default;
  ~TVariantRef() { Reset(nullptr); }
  TVariantRef(const TVariantRef&) = delete;
  TVariantRef& operator=(const TVariantRef&) = delete;

  GVariant* Get() const { return Variant_; }
  void Reset(GVariant* variant) {
    if (variant != nullptr) g_variant_ref_sink(variant);
    if (GVariant* old = std::exchange(Variant_, variant)) g_variant_unref(old);
  }

 private:
  GVariant* Variant_ = nullptr;
};

}  // namespace glass::gtk
