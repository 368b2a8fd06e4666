// A control that only the tests know adds an enumeration and a ranged integer property: the
// generated C header and GLib types carry them, and a GObject class installing the control's
// published properties as the widgets do has them, with the stored names as nicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scratch-gtk-enums.h"
#include "scratch/ScratchLamp.h"
#include "toolkits/gobject/GlassProperties.h"

namespace scratch {
void RegisterScratchTypes();
}

namespace {

// The registry is built on the first call and lives until exit, so the class reference stays valid
// for the property table that class initialisation fills.
const host::TClassInfo& LampClass() {
  static const scratch::TScratchRegistry registry;
  return *registry.Registry.Find("TScratchLamp");
}

// A GObject holding a lamp, its properties installed and served as the widgets do theirs.
struct ScratchObject {
  // GObject needs the parent instance first: the casts between GObject and ScratchObject below
  // rely on both starting at the same address.
  GObject Parent;
  // Owned, but held as a raw pointer because GObject allocates the instance as zeroed memory and
  // runs no C++ constructor or destructor; init creates the lamp and finalize deletes it.
  scratch::TScratchLamp* Lamp;
};
struct ScratchObjectClass {
  GObjectClass Parent;
};

G_DEFINE_TYPE(ScratchObject, scratch_object, G_TYPE_OBJECT)

glass::gobject::TPublishedProperties Published;

void scratch_object_get_property(GObject* object, guint id, GValue* value, GParamSpec*) {
  glass::gobject::ReadPublished(*Published.Find(id), *reinterpret_cast<ScratchObject*>(object)->Lamp, value);
}

void scratch_object_set_property(GObject* object, guint id, const GValue* value, GParamSpec* pspec) {
  glass::gobject::SetPublishedProperty(object, pspec, *Published.Find(id), *reinterpret_cast<ScratchObject*>(object)->Lamp,
                                   value);
}

void scratch_object_finalize(GObject* object) {
  // Takes the lamp back into a unique_ptr to delete it. This comes before chaining up, which must
  // be last because the parent's finalize ends the object.
  std::unique_ptr<scratch::TScratchLamp>(reinterpret_cast<ScratchObject*>(object)->Lamp).reset();
  G_OBJECT_CLASS(scratch_object_parent_class)->finalize(object);
}

void scratch_object_class_init(ScratchObjectClass* klass) {
  GObjectClass* objectClass = G_OBJECT_CLASS(klass);
  // GObject wants the accessors in place before a readable or writable property is installed.
  objectClass->get_property = scratch_object_get_property;
  objectClass->set_property = scratch_object_set_property;
  objectClass->finalize = scratch_object_finalize;
  // The GLib enumeration types have to exist before the properties are installed, or "mood" would
  // have no type to be published under.
  scratch::RegisterScratchTypes();
  const scratch::TScratchLamp defaults(nullptr);
  // Must equal the first id passed to the install call below, since the accessors look properties
  // up by id. It starts at 1 because GObject reserves 0.
  Published.FirstId = 1;
  Published.Properties = glass::gobject::InstallPublishedProperties(objectClass, LampClass(), 1, defaults, {});
}

void scratch_object_init(ScratchObject* self) { self->Lamp = std::make_unique<scratch::TScratchLamp>(nullptr).release(); }

TEST(ScratchEnumProperty, ReachesTheCHeaderAndTheGLibTypeWithTheStoredNamesAsNicks) {
  // Taking the class reference runs class initialisation, so the properties can be inspected
  // without creating an object.
  auto* objectClass = static_cast<GObjectClass*>(g_type_class_ref(scratch_object_get_type()));
  GParamSpec* mood = g_object_class_find_property(objectClass, "mood");
  ASSERT_NE(mood, nullptr);
  ASSERT_TRUE(G_IS_PARAM_SPEC_ENUM(mood));
  EXPECT_EQ(G_PARAM_SPEC_VALUE_TYPE(mood), GLASS_TYPE_MOOD);
  EXPECT_EQ(G_PARAM_SPEC_ENUM(mood)->default_value, GLASS_MOOD_BRIGHT);
  std::vector<std::string> nicks;
  GEnumClass* values = G_PARAM_SPEC_ENUM(mood)->enum_class;
  for (guint i = 0; i < values->n_values; ++i) nicks.emplace_back(values->values[i].value_nick);
  EXPECT_EQ(nicks, (std::vector<std::string>{"lmCalm", "lmBright", "lmDim"}));

  GParamSpec* glow = g_object_class_find_property(objectClass, "glow");
  ASSERT_NE(glow, nullptr);
  ASSERT_TRUE(G_IS_PARAM_SPEC_INT(glow));
  EXPECT_EQ(G_PARAM_SPEC_INT(glow)->minimum, 0);
  EXPECT_EQ(G_PARAM_SPEC_INT(glow)->maximum, 9);
  EXPECT_EQ(G_PARAM_SPEC_INT(glow)->default_value, 3);
  g_type_class_unref(objectClass);
}

TEST(ScratchEnumProperty, ValuesOfItsGLibTypeReachTheControl) {
  auto* object = static_cast<ScratchObject*>(g_object_new(scratch_object_get_type(), nullptr));
  // Sets 9, the top of glow's range of 0 to 9, and a mood other than the default lmBright, so
  // neither check can pass on an untouched lamp.
  g_object_set(object, "mood", GLASS_MOOD_DIM, "glow", 9, nullptr);
  EXPECT_EQ(object->Lamp->Mood(), scratch::TLampMood::lmDim);
  EXPECT_EQ(object->Lamp->Glow(), 9);
  // Starts at a value other than the expected one, so the check fails if the getter writes
  // nothing.
  GlassMood mood = GLASS_MOOD_CALM;
  g_object_get(object, "mood", &mood, nullptr);
  EXPECT_EQ(mood, GLASS_MOOD_DIM);
  g_object_unref(object);
}

}  // namespace
