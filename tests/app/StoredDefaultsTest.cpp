// What the writer leaves out reads back as it was: every declared default of every class the
// demo registers is the value a new instance of that class has, so a value equal to it is
// exactly one that loading gives back by leaving it alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainForm.h"
#include "backends/headless/HeadlessDisplay.h"
#include "controls/glassbutton/luGlassButton.h"
#include "host/streaming/FormReader.h"
#include "host/streaming/FormStore.h"
#include "host/window/Application.h"

namespace {

// Value properties of a new instance that the writer would store although they have a
// declared default: their default is not the new instance's value.
void CollectMismatches(const host::TClassRegistry& registry, const host::TReferenceScope& scope,
                       const host::TObject& fresh, const host::TClassInfo& info, const std::string& prefix,
                       std::vector<std::string>& mismatches) {
  for (const host::TPropertyInfo* property : info.PublishedProperties()) {
    if (property->Kind() == host::TPropertyKind::Object) {
      if (const host::TObject* sub = property->SubObject(fresh))
        if (const host::TClassInfo* subInfo = registry.FindFor(*sub))
          CollectMismatches(registry, scope, *sub, *subInfo, prefix + property->Name() + ".", mismatches);
      continue;
    }
    if (property->HasDeclaredDefault() && property->Store(fresh, property->Name(), scope))
      mismatches.push_back(prefix + property->Name());
  }
}

TEST(StoredDefaults, EveryDeclaredDefaultIsTheValueOfANewInstance) {
  host::THeadlessDisplay display;
  host::TApplication app(display);
  host::TClassRegistry registry;
  glassapp::RegisterDemoClasses(registry);
  host::TComponent owner(nullptr);
  const host::TReferenceScope scope{owner, *registry.Find("TComponent")};
  std::vector<std::string> mismatches;
  int checked = 0;
  for (const host::TClassInfo* info : registry.Classes()) {
    if (!info->CanCreate()) continue;
    host::TComponent* fresh = info->Create(&owner);
    CollectMismatches(registry, scope, *fresh, *info, info->ClassName() + ".", mismatches);
    host::TComponent::Free(fresh);
    ++checked;
  }
  EXPECT_GE(checked, 8);  // the form classes, both controls, lists, menus and actions
  EXPECT_EQ(mismatches, std::vector<std::string>{});
}

// The cases: values that used to be left out, and came back as something else.
struct TRoundTrip {
  const char* Name;
  const char* Properties;  // of a glass button or a panel on a form
  const char* Stored;      // a line the stored text must hold
};

class StoredValueRoundTrip : public ::testing::TestWithParam<TRoundTrip> {};

TEST_P(StoredValueRoundTrip, ComesBackAsItWas) {
  host::THeadlessDisplay display;
  host::TApplication app(display);
  host::TClassRegistry registry;
  glassapp::RegisterDemoClasses(registry);
  const std::string text = std::string("object F: TForm\n  ClientWidth = 80\n  ClientHeight = 40\n") +
                           GetParam().Properties + "end\n";
  auto& form = host::CreateFormFromText<host::TCustomForm>(registry, text, app, "f.form", "a form");
  const std::string stored = host::StoreFormText(registry, form);
  EXPECT_NE(stored.find(GetParam().Stored), std::string::npos) << stored;
  host::TComponent::Free(&form);  // so that the copy gets the same name
  auto& again = host::CreateFormFromText<host::TCustomForm>(registry, stored, app, "stored.form", "a form");
  EXPECT_EQ(host::StoreFormText(registry, again), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredValueRoundTrip,
    ::testing::Values(
        TRoundTrip{"AssignedDefaultGlossLevel", "  object B: TluGlassButton\n    GlossyLevel = 20\n  end\n",
                   "GlossyLevel = 20"},
        TRoundTrip{"AssignedNewButtonsGlossLevel", "  object B: TluGlassButton\n    GlossyLevel = 37\n  end\n",
                   "GlossyLevel = 37"},
        TRoundTrip{"GlowShadow", "  object B: TluGlassButton\n    ShadowStyle = ssGlow\n  end\n",
                   "ShadowStyle = ssGlow"},
        TRoundTrip{"OldDeclaredFaceColour", "  object B: TluGlassButton\n    Color = $00F4F4F4\n  end\n",
                   "Color = $00F4F4F4"},
        TRoundTrip{"BlackPanel", "  object P: TluVistaPanel\n    Width = 20\n    Height = 20\n    Color1 = 0\n  end\n",
                   "Color1 = clBlack"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(StoredDefaults, ANewButtonsUnassignedGlossLevelIsLeftOut) {
  host::THeadlessDisplay display;
  host::TApplication app(display);
  host::TClassRegistry registry;
  glassapp::RegisterDemoClasses(registry);
  auto& form = host::CreateFormFromText<host::TCustomForm>(
      registry, "object F: TForm\n  object B: TluGlassButton\n  end\nend\n", app, "f.form", "a form");
  const auto& button = dynamic_cast<const lu::TluGlassButton&>(*form.FindComponent("B"));
  EXPECT_EQ(button.GlossyLevel(), 37);
  EXPECT_FALSE(button.GlossyLevelAssigned());
  EXPECT_EQ(host::StoreFormText(registry, form).find("GlossyLevel"), std::string::npos);
}

}  // namespace
