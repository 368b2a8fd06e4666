/*
 * Carries the published properties of form controls over to GObject properties and back, with
 * TFormValue as the step between a control and a GValue. InstallPublishedProperties describes a
 * control class to GObject at class setup, taking each type from ValueTypeOf and the defaults from
 * a live instance. At run time ReadPublished turns a stored value into a GValue and WritePublished
 * turns a GValue into a stored one and applies it. SetPublishedProperty wraps both, so that a
 * refused value ends as a warning and a change is announced.
 */
#include "toolkits/gtk4/widgets/GlassProperties.h"

#include <gdk/gdk.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include "toolkits/gtk4/widgets/glass-gtk4.h"
#include "toolkits/hosting/StoredValues.h"

namespace glass::gtk4 {
namespace {

using host::TFormValue;
using host::TPropertyKind;

// The registered types of the enumerations and sets the controls publish, by property name.
GType NamedValueType(std::string_view name, TPropertyKind kind) {
  // The match is by property name alone, so two controls that publish the same name share one
  // registered type. A name not listed here gets G_TYPE_INVALID, which keeps it from being
  // installed and makes ReadPublished give it as a string.
  if (kind == TPropertyKind::Enumeration) {
    if (name == "GlyphPos") return GLASS_TYPE_GLYPH_POS;
    if (name == "ShadowStyle") return GLASS_TYPE_SHADOW_STYLE;
    if (name == "TextAlign") return GLASS_TYPE_TEXT_ALIGN;
    if (name == "DropDownAlignment") return GLASS_TYPE_POPUP_ALIGNMENT;
    if (name == "Style") return GLASS_TYPE_GRADIENT_STYLE;
    if (name == "BorderStyle") return GLASS_TYPE_BORDER_STYLE;
  } else if (kind == TPropertyKind::Set && name == "Frames") {
    return GLASS_TYPE_FRAMES;
  }
  return G_TYPE_INVALID;
}

// Interned strings live as long as the process, so the pointer stays good after the temporary
// std::string behind it is gone.
const char* Interned(const std::string& text) { return g_intern_string(text.c_str()); }

// A name that is no known colour counts as 0, which is black. System colours are looked up in the
// running application's palette, or in the standard one when no application exists.
gfx::TColor ResolvedColor(const TFormValue& stored) {
  gfx::TColor color = 0;
  if (stored.Kind == host::TFormValueKind::Identifier)
    color = host::ColorFromIdent(stored.Str).value_or(0);
  else
    color = static_cast<gfx::TColor>(stored.Int);
  const host::TApplication* app = host::TApplication::Current();
  return gfx::ColorToRGB(color, app ? app->SystemColors() : gfx::StandardSystemColors());
}

GdkRGBA RgbaOf(gfx::TColor rgb) {
  // GDK 4's channels are floats.
  return GdkRGBA{static_cast<float>(gfx::GetRValue(rgb)) / 255.0f, static_cast<float>(gfx::GetGValue(rgb)) / 255.0f,
                 static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, 1.0f};
}

// Red goes into the lowest byte and blue into the third: pure red gives 255, pure blue 0xFF0000.
// Channels outside 0 to 1 are clamped first so that none spills into its neighbour, and 0.5 rounds
// up to 128. Alpha is dropped.
std::int64_t ColorOf(const GdkRGBA& rgba) {
  auto channel = [](double value) { return static_cast<std::int64_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
  return channel(rgba.red) | (channel(rgba.green) << 8) | (channel(rgba.blue) << 16);
}

// A value written as a form description writes it: a number, a quoted or plain string, an
// identifier, or a set in brackets.
TFormValue ParsedValue(std::string_view text, TPropertyKind kind) {
  // Strings leave before the trimming, because blanks at their ends belong to the value.
  if (kind == TPropertyKind::String) return TFormValue::String(std::string(text));
  std::string trimmed(text);
  // For text of blanks alone the first erase gets npos and removes everything; in the second, npos
  // + 1 wraps to 0, which is harmless on an empty string.
  trimmed.erase(0, trimmed.find_first_not_of(" \t"));
  trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
  if (kind == TPropertyKind::Set) {
    std::vector<std::string> members;
    std::string member;
    // Brackets, commas and spaces all just end a name, so "[a, b]" and "a b" both give a and b.
    // Empty names are passed over, which is why a comma followed by a space adds nothing.
    for (char c : trimmed) {
      if (c == '[' || c == ']' || c == ',' || c == ' ') {
        if (!member.empty()) members.push_back(std::exchange(member, {}));
      } else {
        member += c;
      }
    }
    // Without a closing bracket the last name is still pending here.
    if (!member.empty()) members.push_back(member);
    return TFormValue::SetOf(std::move(members));
  }
  // "$FF" is read in base 16 as 255 and stays marked as hexadecimal. The whole text has to be used
  // up: "12ab" stops at the a, and a lone "$" or "-" has no digits, so these fall through to an
  // identifier.
  if (!trimmed.empty() && (std::isdigit(static_cast<unsigned char>(trimmed[0])) || trimmed[0] == '-' || trimmed[0] == '$')) {
    const bool hex = trimmed[0] == '$';
    const std::string digits = hex ? trimmed.substr(1) : trimmed;
    char* end = nullptr;
    const long long number = g_ascii_strtoll(digits.c_str(), &end, hex ? 16 : 10);
    if (end != nullptr && *end == '\0' && !digits.empty()) return TFormValue::Integer(number, hex);
  }
  return TFormValue::Identifier(trimmed);
}

}  // namespace

// A hyphen goes in only where a capital follows a small letter or a digit: "GlyphPos" becomes
// "glyph-pos", while a run of capitals stays together, as "URLText" becomes "urltext".
std::string KebabName(std::string_view name) {
  std::string kebab;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (std::isupper(c) && i > 0) {
      const auto before = static_cast<unsigned char>(name[i - 1]);
      if (std::islower(before) || std::isdigit(before)) kebab += '-';
    }
    kebab += static_cast<char>(std::tolower(c));
  }
  return kebab;
}

GType ValueTypeOf(const host::TPropertyInfo& property) {
  switch (property.Kind()) {
    case TPropertyKind::Integer: return G_TYPE_INT;
    case TPropertyKind::Boolean: return G_TYPE_BOOLEAN;
    case TPropertyKind::String: return G_TYPE_STRING;
    case TPropertyKind::Color: return GDK_TYPE_RGBA;
    case TPropertyKind::Enumeration:
    case TPropertyKind::Set: return NamedValueType(property.Name(), property.Kind());
    default: return G_TYPE_INVALID;
  }
}

// The names in skipped are compared with the published spelling, not the hyphenated one. The
// returned list is in id order: entry i belongs to id firstId + i.
std::vector<const host::TPropertyInfo*> InstallPublishedProperties(GObjectClass* objectClass,
                                                                   const host::TClassInfo& info, guint firstId,
                                                                   const host::TObject& defaults,
                                                                   std::span<const std::string_view> skipped) {
  std::vector<const host::TPropertyInfo*> installed;
  for (const host::TPropertyInfo* property : info.PublishedProperties()) {
    if (std::find(skipped.begin(), skipped.end(), property->Name()) != skipped.end()) continue;
    const GType type = ValueTypeOf(*property);
    if (type == G_TYPE_INVALID) continue;
    const char* name = Interned(KebabName(property->Name()));
    const char* nick = Interned(property->Name());
    const char* blurb = Interned("The control's " + property->Name());
    // With explicit notify GObject sends no notification of its own on a set; SetPublishedProperty
    // sends it.
    constexpr auto flags = static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_EXPLICIT_NOTIFY);
    GValue current = G_VALUE_INIT;
    // The empty GValue is given the property's type by ReadPublished, so the getters below match
    // the branch chosen by type. A colour is the one kind whose default is not passed on, as boxed
    // specs take none.
    ReadPublished(*property, defaults, &current);
    GParamSpec* pspec = nullptr;
    if (type == G_TYPE_INT)
      pspec = g_param_spec_int(name, nick, blurb, std::numeric_limits<gint>::min(), std::numeric_limits<gint>::max(),
                              g_value_get_int(&current), flags);
    else if (type == G_TYPE_BOOLEAN)
      pspec = g_param_spec_boolean(name, nick, blurb, g_value_get_boolean(&current), flags);
    else if (type == G_TYPE_STRING)
      pspec = g_param_spec_string(name, nick, blurb, g_value_get_string(&current), flags);
    else if (type == GDK_TYPE_RGBA)
      pspec = g_param_spec_boxed(name, nick, blurb, GDK_TYPE_RGBA, flags);
    else if (G_TYPE_IS_ENUM(type))
      pspec = g_param_spec_enum(name, nick, blurb, type, g_value_get_enum(&current), flags);
    else
      pspec = g_param_spec_flags(name, nick, blurb, type, g_value_get_flags(&current), flags);
    g_value_unset(&current);
    // The id comes from the count installed so far, so a property passed over above leaves no gap.
    // The list must grow only after this call, or ids and entries would be off by one.
    g_object_class_install_property(objectClass, firstId + static_cast<guint>(installed.size()), pspec);
    installed.push_back(property);
  }
  return installed;
}

// An uninitialised GValue is given the property's own type; one that has a type keeps it, and the
// conversion follows that type. When the control has nothing stored, the GValue keeps what it
// held.
void ReadPublished(const host::TPropertyInfo& property, const host::TObject& instance, GValue* value) {
  const std::optional<TFormValue> stored = property.Read(instance, property.Name());
  GType type = ValueTypeOf(property);
  if (type == G_TYPE_INVALID) type = G_TYPE_STRING;
  if (G_VALUE_TYPE(value) == G_TYPE_INVALID) g_value_init(value, type);
  if (!stored) return;
  if (G_VALUE_HOLDS_INT(value)) {
    // Stored numbers are 64 bits wide: 3000000000 comes out as 2147483647 instead of wrapping to a
    // negative number.
    g_value_set_int(value, static_cast<gint>(std::clamp<std::int64_t>(stored->Int, G_MININT, G_MAXINT)));
  } else if (G_VALUE_HOLDS_BOOLEAN(value)) {
    g_value_set_boolean(value, g_ascii_strcasecmp(stored->Str.c_str(), "True") == 0);
  } else if (G_VALUE_HOLDS(value, GDK_TYPE_RGBA)) {
    const GdkRGBA rgba = RgbaOf(ResolvedColor(*stored));
    g_value_set_boxed(value, &rgba);
  } else if (G_VALUE_HOLDS_ENUM(value)) {
    // The class has to be referenced while its names are searched, since nothing else here keeps
    // it loaded. An unknown name leaves the GValue unchanged.
    GEnumClass* enums = static_cast<GEnumClass*>(g_type_class_ref(G_VALUE_TYPE(value)));
    if (const GEnumValue* found = g_enum_get_value_by_nick(enums, stored->Str.c_str()))
      g_value_set_enum(value, found->value);
    g_type_class_unref(enums);
  } else if (G_VALUE_HOLDS_FLAGS(value)) {
    GFlagsClass* flags = static_cast<GFlagsClass*>(g_type_class_ref(G_VALUE_TYPE(value)));
    guint bits = 0;
    for (const std::string& member : stored->Set)
      if (const GFlagsValue* found = g_flags_get_value_by_nick(flags, member.c_str())) bits |= found->value;
    g_value_set_flags(value, bits);
    g_type_class_unref(flags);
  } else if (G_VALUE_HOLDS_STRING(value)) {
    if (stored->Kind == host::TFormValueKind::Set) {
      std::string text = "[";
      // A length above 1 means that something follows the opening bracket, so the comma goes
      // between members only: "[]", "[a]", "[a, b]". ParsedValue reads this form back.
      for (const std::string& member : stored->Set) text += (text.size() > 1 ? ", " : "") + member;
      g_value_set_string(value, (text + "]").c_str());
    } else if (stored->Kind == host::TFormValueKind::Integer) {
      g_value_set_string(value, std::to_string(stored->Int).c_str());
    } else {
      g_value_set_string(value, stored->Str.c_str());
    }
  }
}

// The GValue's type picks the conversion, and the property's kind matters only for strings. Throws
// EPropertyValueError for a type with no conversion, and lets through whatever Apply throws.
void WritePublished(const host::TPropertyInfo& property, host::TObject& instance, const GValue* value) {
  const TPropertyKind kind = property.Kind();
  TFormValue stored;
  if (G_VALUE_HOLDS_STRING(value)) {
    const gchar* text = g_value_get_string(value);
    stored = ParsedValue(text ? text : "", kind);
  } else if (G_VALUE_HOLDS_INT(value)) {
    stored = TFormValue::Integer(g_value_get_int(value));
  } else if (G_VALUE_HOLDS_UINT(value)) {
    stored = TFormValue::Integer(g_value_get_uint(value));
  } else if (G_VALUE_HOLDS_BOOLEAN(value)) {
    stored = host::BooleanToForm(g_value_get_boolean(value));
  } else if (G_VALUE_HOLDS(value, GDK_TYPE_RGBA)) {
    const auto* rgba = static_cast<const GdkRGBA*>(g_value_get_boxed(value));
    if (rgba == nullptr) throw host::EPropertyValueError("a colour is needed for '" + property.Name() + "'");
    stored = TFormValue::Integer(ColorOf(*rgba), true);
  } else if (G_VALUE_HOLDS_ENUM(value)) {
    GEnumClass* enums = static_cast<GEnumClass*>(g_type_class_ref(G_VALUE_TYPE(value)));
    // A number without a registered name becomes an empty identifier, and Apply decides what to do
    // with it.
    const GEnumValue* found = g_enum_get_value(enums, g_value_get_enum(value));
    stored = TFormValue::Identifier(found ? found->value_nick : "");
    g_type_class_unref(enums);
  } else if (G_VALUE_HOLDS_FLAGS(value)) {
    GFlagsClass* flags = static_cast<GFlagsClass*>(g_type_class_ref(G_VALUE_TYPE(value)));
    std::vector<std::string> members;
    const guint bits = g_value_get_flags(value);
    for (guint i = 0; i < flags->n_values; ++i)
      if (bits & flags->values[i].value) members.emplace_back(flags->values[i].value_nick);
    stored = TFormValue::SetOf(std::move(members));
    g_type_class_unref(flags);
  } else {
    throw host::EPropertyValueError(std::string("a value of type ") + G_VALUE_TYPE_NAME(value) + " does not fit '" +
                                    property.Name() + "'");
  }
  property.Apply(instance, stored, property.Name());
}

// GObject's setter has no way to return an error, and an exception must not unwind through GLib's
// C frames, so a failure is logged here. The value is read again even then, because the control
// may have kept part of the change or adjusted it; comparing both readings, not the value asked
// for, decides about the notification.
void SetPublishedProperty(GObject* object, GParamSpec* pspec, const host::TPropertyInfo& property,
                          host::TObject& instance, const GValue* value) {
  GValue before = G_VALUE_INIT, after = G_VALUE_INIT;
  ReadPublished(property, instance, &before);
  try {
    WritePublished(property, instance, value);
  } catch (const std::exception& error) {
    g_warning("%s: %s", G_OBJECT_TYPE_NAME(object), error.what());
  }
  ReadPublished(property, instance, &after);
  if (g_param_values_cmp(pspec, &before, &after) != 0) g_object_notify_by_pspec(object, pspec);
  g_value_unset(&before);
  g_value_unset(&after);
}

}  // namespace glass::gtk4
