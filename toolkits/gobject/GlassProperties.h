// Published properties of the framework's classes as GObject properties and GValues: names
// in kebab case, integers, booleans, strings, colours as the toolkit's GdkRGBA, enumerations
// and sets as the GLib types registered for them. The property registry reads and writes the
// values. Written on GLib and GObject alone, so that both GTK versions' widgets share it.
#pragma once

#include <glib-object.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/streaming/PropertyRegistry.h"

namespace glass::gobject {

// Defined by each widget library, for its own GDK's colour: GdkRGBA holds doubles in GDK 3 and
// floats in GDK 4, and its boxed type lives in the toolkit's library.
GType ColorValueType();
void SetColorValue(GValue* value, gfx::TColor color);
// The colour a value of ColorValueType() holds, or nothing for a null one.
std::optional<gfx::TColor> ColorOfValue(const GValue* value);
// The colour of red, green and blue channels from 0 to 1 (held to that range), as a GdkRGBA
// gives them in either GDK.
gfx::TColor ColorOfChannels(double red, double green, double blue);

// Defined by each widget library's generated enumeration source: registers every enumeration
// and set type.
void RegisterGlassTypes();

// "GlossyLevel" becomes "glossy-level", "Color1" "color1".
std::string KebabName(std::string_view name);

// The GLib type a published property's values take, or G_TYPE_INVALID when it has none here
// (references, events, bytes, sub-objects, enumerations without a registered type).
GType ValueTypeOf(const host::TPropertyInfo& property);

// Installs a GObject property for every published property of info that has a value type and
// is not among skipped, with ids from firstId on; defaults come from the instance given.
// Returns the properties in id order.
std::vector<const host::TPropertyInfo*> InstallPublishedProperties(GObjectClass* objectClass,
                                                                   const host::TClassInfo& info, guint firstId,
                                                                   const host::TObject& defaults,
                                                                   std::span<const std::string_view> skipped);

// Stores the property's current value in value, initialising it when it is not yet (with
// ValueTypeOf, or a string of the stored name when there is none).
void ReadPublished(const host::TPropertyInfo& property, const host::TObject& instance, GValue* value);
// Applies value through the property's write accessor: a value of ValueTypeOf, or a string as
// a form description writes the value. Throws with a message for a value that does not fit.
void WritePublished(const host::TPropertyInfo& property, host::TObject& instance, const GValue* value);

// A widget's GObject property set: writes value through WritePublished and notifies object
// when the value changed. A value that does not fit is reported as a GLib warning and changes
// nothing.
void SetPublishedProperty(GObject* object, GParamSpec* pspec, const host::TPropertyInfo& property,
                          host::TObject& instance, const GValue* value);

// The published properties a widget class installed, by property id.
struct TPublishedProperties {
  guint FirstId = 0;
  std::vector<const host::TPropertyInfo*> Properties;
  const host::TPropertyInfo* Find(guint id) const {
    return id >= FirstId && id - FirstId < Properties.size() ? Properties[id - FirstId] : nullptr;
  }
};

}  // namespace glass::gobject
