// The controls' published properties as GObject properties and GValues, without a display:
// names, the registered enumerations against the registries' names, round trips, errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "controls/glassbutton/luGlassButton.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "toolkits/gobject/GlassProperties.h"
#include "toolkits/gtk3/widgets/WidgetHost.h"
#include "toolkits/gtk3/widgets/glass-gtk.h"
#include "host/streaming/PropertyValues.h"
#include "host/window/Forms.h"

namespace {

using glass::gtk::TWidgetRuntime;

// A form of the widgets' application with one control of the class on it, freed afterwards.
class TControlOnForm {
 public:
  // The class name must be a registered one, since the result of Find is used at once. The form is
  // created first because it becomes the owner of the control.
  explicit TControlOnForm(std::string_view className) {
    TWidgetRuntime& runtime = TWidgetRuntime::Get();
    Form_ = host::TComponent::Create<host::TForm>(&runtime.Application());
    Info_ = runtime.Registry().Find(className);
    Control_ = Info_->Create(Form_);
  }
  // Frees the form alone; the control was created with the form as its owner and is not freed
  // separately.
  ~TControlOnForm() { host::TComponent::Free(Form_); }
  host::TComponent& Control() { return *Control_; }
  // The name must be one the class has, because the lookup's result is dereferenced without a
  // test.
  const host::TPropertyInfo& Property(std::string_view name) const { return *Info_->FindProperty(name); }
  const host::TClassInfo& Info() const { return *Info_; }

 private:
  host::TForm* Form_ = nullptr;
  const host::TClassInfo* Info_ = nullptr;
  host::TComponent* Control_ = nullptr;
};

TEST(GlassProperties, KebabNames) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Caption", "caption"}, {"GlossyLevel", "glossy-level"}, {"DropDownAlignment", "drop-down-alignment"},
      {"Color1", "color1"},   {"ColorFrame", "color-frame"},   {"AltFocus", "alt-focus"},
  };
  for (const auto& [name, kebab] : cases) EXPECT_EQ(glass::gobject::KebabName(name), kebab) << name;
}

// Every value of each registered enumeration, set through its GLib type, reads back as that
// value and is stored under its nick: the nicks are the registry's names in its order.
TEST(GlassProperties, EnumerationNicksAreTheStoredNames) {
  struct TCase {
    std::string_view ClassName, Property;
    GType Type;
  };
  const TCase cases[] = {
      {"TluGlassButton", "GlyphPos", GLASS_TYPE_GLYPH_POS},
      {"TluGlassButton", "ShadowStyle", GLASS_TYPE_SHADOW_STYLE},
      {"TluGlassButton", "TextAlign", GLASS_TYPE_TEXT_ALIGN},
      {"TluGlassButton", "DropDownAlignment", GLASS_TYPE_POPUP_ALIGNMENT},
      {"TluVistaPanel", "Style", GLASS_TYPE_GRADIENT_STYLE},
      {"TluVistaPanel", "BorderStyle", GLASS_TYPE_BORDER_STYLE},
  };
  for (const TCase& c : cases) {
    TControlOnForm subject(c.ClassName);
    const host::TPropertyInfo& property = subject.Property(c.Property);
    EXPECT_EQ(glass::gobject::ValueTypeOf(property), c.Type) << c.Property;
    auto* enums = static_cast<GEnumClass*>(g_type_class_ref(c.Type));
    for (guint i = 0; i < enums->n_values; ++i) {
      const GEnumValue& value = enums->values[i];
      GValue in = G_VALUE_INIT;
      g_value_init(&in, c.Type);
      g_value_set_enum(&in, value.value);
      glass::gobject::WritePublished(property, subject.Control(), &in);
      GValue out = G_VALUE_INIT;
      glass::gobject::ReadPublished(property, subject.Control(), &out);
      EXPECT_EQ(g_value_get_enum(&out), value.value) << c.Property << " " << value.value_nick;
      EXPECT_EQ(property.Read(subject.Control(), c.Property)->Str, value.value_nick) << c.Property;
      g_value_unset(&in);
      g_value_unset(&out);
    }
    g_type_class_unref(enums);
  }
}

TEST(GlassProperties, FramesFlagsAreTheStoredSet) {
  TControlOnForm subject("TluVistaPanel");
  const host::TPropertyInfo& property = subject.Property("Frames");
  GValue in = G_VALUE_INIT;
  g_value_init(&in, GLASS_TYPE_FRAMES);
  g_value_set_flags(&in, GLASS_FRAMES_TOP | GLASS_FRAMES_RIGHT);
  glass::gobject::WritePublished(property, subject.Control(), &in);
  EXPECT_EQ(property.Read(subject.Control(), "Frames")->Set, (std::vector<std::string>{"frTop", "frRight"}));
  GValue out = G_VALUE_INIT;
  glass::gobject::ReadPublished(property, subject.Control(), &out);
  EXPECT_EQ(g_value_get_flags(&out), static_cast<guint>(GLASS_FRAMES_TOP | GLASS_FRAMES_RIGHT));
  g_value_unset(&in);
  g_value_unset(&out);
}

TEST(GlassProperties, ColoursAreRgbaAndSystemColoursResolve) {
  TControlOnForm subject("TluGlassButton");
  const host::TPropertyInfo& frame = subject.Property("ColorFrame");
  GValue text = G_VALUE_INIT;
  g_value_init(&text, G_TYPE_STRING);
  g_value_set_string(&text, "$00336699");
  glass::gobject::WritePublished(frame, subject.Control(), &text);
  GValue out = G_VALUE_INIT;
  glass::gobject::ReadPublished(frame, subject.Control(), &out);
  const auto* rgba = static_cast<const GdkRGBA*>(g_value_get_boxed(&out));
  EXPECT_DOUBLE_EQ(rgba->red, 0x99 / 255.0);
  EXPECT_DOUBLE_EQ(rgba->green, 0x66 / 255.0);
  EXPECT_DOUBLE_EQ(rgba->blue, 0x33 / 255.0);
  g_value_unset(&out);
  // A system colour given by name reads back as the application's table has it.
  g_value_set_string(&text, "clWindowText");
  glass::gobject::WritePublished(frame, subject.Control(), &text);
  glass::gobject::ReadPublished(frame, subject.Control(), &out);
  const gfx::TColor expected =
      gfx::ColorToRGB(gfx::clWindowText, TWidgetRuntime::Get().Application().SystemColors());
  rgba = static_cast<const GdkRGBA*>(g_value_get_boxed(&out));
  EXPECT_DOUBLE_EQ(rgba->red, gfx::GetRValue(expected) / 255.0);
  EXPECT_DOUBLE_EQ(rgba->green, gfx::GetGValue(expected) / 255.0);
  EXPECT_DOUBLE_EQ(rgba->blue, ((expected >> 16) & 0xFF) / 255.0);
  g_value_unset(&out);
  g_value_unset(&text);
}

// Values that do not fit raise with the property's name and leave the old value.
TEST(GlassProperties, ValuesThatDoNotFitAreRefused) {
  TControlOnForm subject("TluGlassButton");
  const host::TPropertyInfo& level = subject.Property("GlossyLevel");
  const host::TPropertyInfo& glossy = subject.Property("Glossy");
  const auto before = level.Read(subject.Control(), "GlossyLevel")->Int;
  GValue number = G_VALUE_INIT;
  g_value_init(&number, G_TYPE_INT);
  g_value_set_int(&number, 100000);
  EXPECT_THROW(glass::gobject::WritePublished(level, subject.Control(), &number), host::EPropertyValueError);
  EXPECT_EQ(level.Read(subject.Control(), "GlossyLevel")->Int, before);
  GValue text = G_VALUE_INIT;
  g_value_init(&text, G_TYPE_STRING);
  g_value_set_string(&text, "perhaps");
  EXPECT_THROW(glass::gobject::WritePublished(glossy, subject.Control(), &text), host::EPropertyValueError);
  GValue object = G_VALUE_INIT;
  g_value_init(&object, G_TYPE_OBJECT);
  EXPECT_THROW(glass::gobject::WritePublished(glossy, subject.Control(), &object), host::EPropertyValueError);
  g_value_unset(&number);
  g_value_unset(&text);
  g_value_unset(&object);
}

// Every published value property of both controls is a widget property, but for the ones
// GTK has itself; an enumeration without a registered type would be missing.
TEST(GlassProperties, WidgetsPublishEveryValueProperty) {
  const std::vector<std::string_view> gtkOwn = {"Align", "Anchors", "AutoSize", "Enabled", "ExplicitLeft",
                                                "ExplicitTop", "Height", "HelpContext", "Hint", "Left",
                                                "ParentBackground", "ParentFont", "ShowHint", "TabOrder",
                                                "TabStop", "Tag", "Top", "Visible", "Width"};
  const std::pair<std::string_view, GType> classes[] = {{"TluGlassButton", GLASS_TYPE_BUTTON},
                                                        {"TluVistaPanel", GLASS_TYPE_VISTA_PANEL}};
  for (const auto& [className, type] : classes) {
    auto* objectClass = static_cast<GObjectClass*>(g_type_class_ref(type));
    TControlOnForm subject(className);
    for (const host::TPropertyInfo* property : subject.Info().PublishedProperties()) {
      const host::TPropertyKind kind = property->Kind();
      const bool value = kind == host::TPropertyKind::Integer || kind == host::TPropertyKind::Boolean ||
                         kind == host::TPropertyKind::String || kind == host::TPropertyKind::Color ||
                         kind == host::TPropertyKind::Enumeration || kind == host::TPropertyKind::Set;
      if (!value || std::find(gtkOwn.begin(), gtkOwn.end(), property->Name()) != gtkOwn.end()) continue;
      const std::string kebab = glass::gobject::KebabName(property->Name());
      EXPECT_NE(g_object_class_find_property(objectClass, kebab.c_str()), nullptr) << className << "." << kebab;
    }
    g_type_class_unref(objectClass);
  }
}

}  // namespace

namespace {

// Each integer property the widgets install from the registry carries the registered range as
// its minimum and maximum, so GLib refuses a value outside it before the control sees it.
// (The widgets' own width and height are the size asked for in logical pixels.)
TEST(GlassProperties, IntegerPropertiesCarryTheRegisteredRange) {
  const std::pair<std::string_view, GType> classes[] = {{"TluGlassButton", GLASS_TYPE_BUTTON},
                                                        {"TluVistaPanel", GLASS_TYPE_VISTA_PANEL}};
  for (const auto& [className, type] : classes) {
    auto* objectClass = static_cast<GObjectClass*>(g_type_class_ref(type));
    TControlOnForm subject(className);
    int checked = 0;
    for (const host::TPropertyInfo* property : subject.Info().PublishedProperties()) {
      if (property->Kind() != host::TPropertyKind::Integer) continue;
      // The widgets' own width and height stand for the control's.
      if (property->Name() == "Width" || property->Name() == "Height") continue;
      GParamSpec* pspec = g_object_class_find_property(objectClass, glass::gobject::KebabName(property->Name()).c_str());
      if (pspec == nullptr) continue;
      ASSERT_TRUE(G_IS_PARAM_SPEC_INT(pspec)) << property->Name();
      EXPECT_EQ(G_PARAM_SPEC_INT(pspec)->minimum, property->Range()->Min) << className << "." << property->Name();
      EXPECT_EQ(G_PARAM_SPEC_INT(pspec)->maximum, property->Range()->Max) << className << "." << property->Name();
      ++checked;
    }
    EXPECT_GT(checked, 0) << className;
    g_type_class_unref(objectClass);
  }
}

// The size a widget asks for is one a form can hold: GLib refuses a larger one, as the form
// view refuses a larger form, with a warning and no change.
TEST(GlassProperties, SizesAskedForStayWithinAControlsLimits) {
  for (const GType type : {GLASS_TYPE_BUTTON, GLASS_TYPE_VISTA_PANEL})
    for (const char* side : {"width", "height"}) {
      auto* objectClass = static_cast<GObjectClass*>(g_type_class_ref(type));
      GParamSpec* pspec = g_object_class_find_property(objectClass, side);
      ASSERT_TRUE(pspec != nullptr && G_IS_PARAM_SPEC_INT(pspec)) << g_type_name(type) << "." << side;
      EXPECT_EQ(G_PARAM_SPEC_INT(pspec)->maximum, host::MaxControlSide) << g_type_name(type) << "." << side;
      g_type_class_unref(objectClass);
    }
}

}  // namespace

namespace {

// Every property of the widgets says what it does in its blurb (what GtkBuilder tools and
// introspection show a developer), none the generic line a class without summaries gets.
TEST(GlassProperties, EveryPropertySaysWhatItDoes) {
  for (const GType type : {GLASS_TYPE_BUTTON, GLASS_TYPE_VISTA_PANEL, GLASS_TYPE_FORM_VIEW}) {
    auto* objectClass = static_cast<GObjectClass*>(g_type_class_ref(type));
    guint count = 0;
    GParamSpec** pspecs = g_object_class_list_properties(objectClass, &count);
    for (guint i = 0; i < count; ++i) {
      if (pspecs[i]->owner_type != type) continue;
      const std::string blurb = g_param_spec_get_blurb(pspecs[i]) ? g_param_spec_get_blurb(pspecs[i]) : "";
      EXPECT_GE(blurb.size(), 12u) << g_type_name(type) << "." << pspecs[i]->name;
      EXPECT_EQ(blurb.rfind("The control's ", 0), std::string::npos) << g_type_name(type) << "." << pspecs[i]->name;
    }
    g_free(pspecs);
    g_type_class_unref(objectClass);
  }
}

}  // namespace
