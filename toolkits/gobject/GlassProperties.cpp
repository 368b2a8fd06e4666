/*
 * Carries published properties of the framework's classes over to GObject and back. Each property
 * is first sorted into a bridged kind, and that kind decides the GLib type its param spec and
 * values use. Installing reads the defaults through the same reader that later serves property
 * gets, so specs and values agree on the type. Writing throws on a misfit; the GObject setter
 * wraps it between two reads, turns the exception into a warning and notifies from the difference.
 * Enumerations and sets depend on the library's types being registered before they are looked up
 * by name.
 */
#include "toolkits/gobject/GlassProperties.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "toolkits/hosting/PropertyBridge.h"
#include "toolkits/hosting/PropertySummaries.h"

namespace glass::gobject {

namespace {

using glass::hosting::TBridgedKind;
using glass::hosting::TBridgedProperty;

// Interned text stays valid for the life of the process, so a name built from a temporary string
// can be handed to a param spec.
const char* Interned(const std::string& text) { return g_intern_string(text.c_str()); }

// The result points at property rather than copying it, so it must not outlive the property.
std::optional<TBridgedProperty> Bridged(const host::TPropertyInfo& property) {
  TBridgedKind kind{};
  if (!glass::hosting::BridgedKindOf(property, kind)) return std::nullopt;
  return TBridgedProperty{&property, kind};
}

// Whether type is an enumeration or flags type whose nicks are names, in order: a type of
// the same name over other values (a framework property's) is not the property's.
bool NicksAre(GType type, std::span<const std::string> names) {
  // g_type_from_name gives G_TYPE_INVALID for an unregistered name, and such a type has no class
  // to reference.
  if (type == G_TYPE_INVALID) return false;
  std::vector<std::string_view> nicks;
  auto* typeClass = g_type_class_ref(type);
  if (G_TYPE_IS_ENUM(type)) {
    const auto* enums = static_cast<GEnumClass*>(typeClass);
    for (guint i = 0; i < enums->n_values; ++i) nicks.emplace_back(enums->values[i].value_nick);
  } else if (G_TYPE_IS_FLAGS(type)) {
    const auto* flags = static_cast<GFlagsClass*>(typeClass);
    for (guint i = 0; i < flags->n_values; ++i) nicks.emplace_back(flags->values[i].value_nick);
  }
  g_type_class_unref(typeClass);
  // Given both ends, std::equal compares lengths too: nicks a, b do not match names a, b, c. A
  // type that is neither an enumeration nor flags leaves nicks empty and so matches only an empty
  // list.
  return std::equal(nicks.begin(), nicks.end(), names.begin(), names.end());
}

// The range as GLib's integer properties hold it.
std::pair<gint, gint> IntRange(const TBridgedProperty& property) {
  const host::TIntegerRange range = property.Range();
  // The clamp comes before the narrowing cast: a maximum of 4294967295 becomes 2147483647, where
  // the bare cast would give -1.
  return {static_cast<gint>(std::clamp<std::int64_t>(range.Min, G_MININT, G_MAXINT)),
          static_cast<gint>(std::clamp<std::int64_t>(range.Max, G_MININT, G_MAXINT))};
}

}  // namespace

// Red goes in the lowest byte, then green, then blue. Channels 1.0, 0.5 and 0.0 become 255, 128
// (127.5 rounded up) and 0, together 0x0080FF. Clamping first keeps a channel from spilling into
// its neighbour's byte.
gfx::TColor ColorOfChannels(double red, double green, double blue) {
  auto channel = [](double value) { return static_cast<gfx::TColor>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
  return channel(red) | (channel(green) << 8) | (channel(blue) << 16);
}

std::string KebabName(std::string_view name) { return glass::hosting::SeparatedLowerCase(name, '-'); }

GType ValueTypeOf(const host::TPropertyInfo& property) {
  const std::optional<TBridgedProperty> bridged = Bridged(property);
  if (!bridged) return G_TYPE_INVALID;
  switch (bridged->Kind) {
    case TBridgedKind::Integer: return G_TYPE_INT;
    case TBridgedKind::Boolean: return G_TYPE_BOOLEAN;
    case TBridgedKind::String: return G_TYPE_STRING;
    case TBridgedKind::Color: return ColorValueType();
    case TBridgedKind::Enumeration:
    case TBridgedKind::Set: {
      // Has to come before the lookup below, which finds only types already registered.
      RegisterGlassTypes();
      const GType type = g_type_from_name(("Glass" + bridged->TypeName()).c_str());
      return NicksAre(type, bridged->ValueNames()) ? type : G_TYPE_INVALID;
    }
  }
  return G_TYPE_INVALID;
}

std::vector<const host::TPropertyInfo*> InstallPublishedProperties(GObjectClass* objectClass,
                                                                   const host::TClassInfo& info, guint firstId,
                                                                   const host::TObject& defaults,
                                                                   std::span<const std::string_view> skipped) {
  std::vector<const host::TPropertyInfo*> installed;
  for (const TBridgedProperty& property : glass::hosting::BridgedProperties(info, skipped)) {
    const GType type = ValueTypeOf(*property.Info);
    // g_error ends the process, so a bridged property without a GLib type has to be among skipped.
    // No property is passed over in this loop, which keeps the ids free of gaps.
    if (type == G_TYPE_INVALID)
      g_error("%s: no GLib type Glass%s for '%s'", info.ClassName().c_str(), property.TypeName().c_str(),
              property.Name().c_str());
    const char* name = Interned(KebabName(property.Name()));
    const char* nick = Interned(property.Name());
    const std::string_view summary = glass::hosting::PropertySummary(info.ClassName(), property.Name());
    const char* blurb = Interned(summary.empty() ? "The control's " + property.Name() : std::string(summary));
    // With explicit notify GObject does not announce a set by itself; SetPublishedProperty does so
    // when the value really changed.
    constexpr auto flags = static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_EXPLICIT_NOTIFY);
    GValue current = G_VALUE_INIT;
    // current is still uninitialised here, so ReadPublished gives it the property's own type and
    // the getter in the matching branch below fits.
    ReadPublished(*property.Info, defaults, &current);
    GParamSpec* pspec = nullptr;
    if (type == G_TYPE_INT) {
      const auto [min, max] = IntRange(property);
      // The default must lie between min and max, or g_param_spec_int refuses to make the spec.
      pspec = g_param_spec_int(name, nick, blurb, min, max, g_value_get_int(&current), flags);
    } else if (type == G_TYPE_BOOLEAN) {
      pspec = g_param_spec_boolean(name, nick, blurb, g_value_get_boolean(&current), flags);
    } else if (type == G_TYPE_STRING) {
      pspec = g_param_spec_string(name, nick, blurb, g_value_get_string(&current), flags);
    } else if (type == ColorValueType()) {
      // A boxed spec takes no default, so the colour read into current goes unused.
      pspec = g_param_spec_boxed(name, nick, blurb, ColorValueType(), flags);
    } else if (G_TYPE_IS_ENUM(type)) {
      pspec = g_param_spec_enum(name, nick, blurb, type, g_value_get_enum(&current), flags);
    } else {
      pspec = g_param_spec_flags(name, nick, blurb, type, g_value_get_flags(&current), flags);
    }
    // Only now, since the string default is borrowed from current until its spec has copied it.
    g_value_unset(&current);
    // The id is taken before the push below: with firstId 1 the third property gets id 3 and sits
    // at index 2, as TPublishedProperties::Find expects.
    g_object_class_install_property(objectClass, firstId + static_cast<guint>(installed.size()), pspec);
    installed.push_back(property.Info);
  }
  return installed;
}

void ReadPublished(const host::TPropertyInfo& property, const host::TObject& instance, GValue* value) {
  GType type = ValueTypeOf(property);
  if (type == G_TYPE_INVALID) type = G_TYPE_STRING;
  // A value the caller has initialised keeps its type, and that type, not the property's, picks
  // the branch below. A string value thus receives text even for an integer property.
  if (G_VALUE_TYPE(value) == G_TYPE_INVALID) g_value_init(value, type);
  const std::optional<TBridgedProperty> bridged = Bridged(property);
  if (G_VALUE_HOLDS_STRING(value)) {
    // Any value in the description's syntax; a string as itself.
    const std::optional<host::TFormValue> stored = property.Read(instance, property.Name());
    // A freshly initialised string value stays null here.
    if (!stored) return;
    if (stored->Kind == host::TFormValueKind::Set) {
      std::string text = "[";
      // The opening bracket alone has size 1, so the separator is left out before the first
      // member: a and b give "[a, b]", an empty set "[]".
      for (const std::string& member : stored->Set) text += (text.size() > 1 ? ", " : "") + member;
      g_value_set_string(value, (text + "]").c_str());
    } else if (stored->Kind == host::TFormValueKind::Integer) {
      g_value_set_string(value, std::to_string(stored->Int).c_str());
    } else {
      g_value_set_string(value, stored->Str.c_str());
    }
    return;
  }
  if (!bridged) return;
  if (G_VALUE_HOLDS_INT(value)) {
    g_value_set_int(value, static_cast<gint>(std::clamp<std::int64_t>(ReadInteger(*bridged, instance), G_MININT, G_MAXINT)));
  } else if (G_VALUE_HOLDS_BOOLEAN(value)) {
    g_value_set_boolean(value, ReadBoolean(*bridged, instance));
  } else if (G_VALUE_HOLDS(value, ColorValueType())) {
    SetColorValue(value, ReadShownColor(*bridged, instance));
  } else if (G_VALUE_HOLDS_ENUM(value)) {
    g_value_set_enum(value, ReadEnumeration(*bridged, instance));
  } else if (G_VALUE_HOLDS_FLAGS(value)) {
    g_value_set_flags(value, ReadSet(*bridged, instance));
  }
}

void WritePublished(const host::TPropertyInfo& property, host::TObject& instance, const GValue* value) {
  if (G_VALUE_HOLDS_STRING(value)) {
    const gchar* text = g_value_get_string(value);
    // A null string is written as an empty one.
    glass::hosting::WriteText(property, instance, text ? text : "");
    return;
  }
  const std::optional<TBridgedProperty> bridged = Bridged(property);
  // Only builds the exception, leaving the throw to the branches that need it.
  const auto misfit = [&] {
    return host::EPropertyValueError(std::string("a value of type ") + G_VALUE_TYPE_NAME(value) + " does not fit '" +
                                     property.Name() + "'");
  };
  if (!bridged) throw misfit();
  // Value type and property kind must both match; nothing is converted, so a boolean for an
  // integer property ends in the misfit below.
  if (G_VALUE_HOLDS_INT(value) && bridged->Kind == TBridgedKind::Integer) {
    WriteInteger(*bridged, instance, g_value_get_int(value));
  } else if (G_VALUE_HOLDS_UINT(value) && bridged->Kind == TBridgedKind::Integer) {
    WriteInteger(*bridged, instance, g_value_get_uint(value));
  } else if (G_VALUE_HOLDS_BOOLEAN(value) && bridged->Kind == TBridgedKind::Boolean) {
    WriteBoolean(*bridged, instance, g_value_get_boolean(value));
  } else if (G_VALUE_HOLDS(value, ColorValueType()) && bridged->Kind == TBridgedKind::Color) {
    const std::optional<gfx::TColor> color = ColorOfValue(value);
    if (!color) throw host::EPropertyValueError("a colour is needed for '" + property.Name() + "'");
    WriteColor(*bridged, instance, *color);
  } else if (G_VALUE_HOLDS_ENUM(value) && G_VALUE_TYPE(value) == ValueTypeOf(property)) {
    // The type must be exactly the property's own, so a value of another enumeration is refused
    // even if its number would be valid here.
    WriteEnumeration(*bridged, instance, g_value_get_enum(value));
  } else if (G_VALUE_HOLDS_FLAGS(value) && G_VALUE_TYPE(value) == ValueTypeOf(property)) {
    WriteSet(*bridged, instance, g_value_get_flags(value));
  } else {
    throw misfit();
  }
}

void SetPublishedProperty(GObject* object, GParamSpec* pspec, const host::TPropertyInfo& property,
                          host::TObject& instance, const GValue* value) {
  // Both start zeroed so that ReadPublished initialises them alike, which the comparison needs.
  GValue before = G_VALUE_INIT, after = G_VALUE_INIT;
  ReadPublished(property, instance, &before);
  try {
    WritePublished(property, instance, value);
  } catch (const std::exception& error) {
    // The exception stops here because the callers above are GObject's C frames.
    g_warning("%s: %s", G_OBJECT_TYPE_NAME(object), error.what());
  }
  // Read back rather than taken from value, so the comparison sees what the instance actually
  // holds after the write, including after a failed one. Setting 5 over 5 notifies nobody.
  ReadPublished(property, instance, &after);
  if (g_param_values_cmp(pspec, &before, &after) != 0) g_object_notify_by_pspec(object, pspec);
  g_value_unset(&before);
  g_value_unset(&after);
}

}  // namespace glass::gobject
