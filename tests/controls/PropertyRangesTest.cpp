// One range per integer property of the controls, declared in the registry: the reference
// table lists the same numbers, form descriptions refuse a value past either end at its line
// and column and take both ends, and the controls' own setters clamp to it without wrapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "DocumentedRanges.h"
#include "backends/headless/HeadlessDisplay.h"
#include "controls/glassbutton/GlassButtonRegistry.h"
#include "controls/glassbutton/luGlassButton.h"
#include "controls/vistapanel/VistaPanelRegistry.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "host/catalog/FrameworkClasses.h"
#include "host/streaming/FormReader.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"

namespace {

// Each name has to match a registered class exactly, because RegisteredRanges dereferences the
// result of Find without a null check.
constexpr const char* kControlClasses[] = {"TluGlassButton", "TluVistaPanel"};

// The registry is filled again for each test, and reading or writing a property goes through it,
// so the ranges under test are the registered ones.
class PropertyRanges : public ::testing::Test {
 protected:
  PropertyRanges() {
    host::RegisterFrameworkClasses(Registry);
    lu::RegisterGlassButton(Registry);
    lu::RegisterVistaPanel(Registry);
  }

  // Every integer property of both controls, as "TClass.Property" with its range.
  std::map<std::string, host::TIntegerRange> RegisteredRanges() const {
    // The map is sorted and keyed by the full name, so equal property names on two classes stay
    // apart. Range is dereferenced for each integer property, which means such a property has to
    // be registered with a range.
    std::map<std::string, host::TIntegerRange> ranges;
    for (const char* className : kControlClasses)
      for (const host::TPropertyInfo* property : Registry.Find(className)->PublishedProperties())
        if (property->Kind() == host::TPropertyKind::Integer)
          ranges[std::string(className) + "." + property->Name()] = *property->Range();
    return ranges;
  }

  // Reads a form holding one control of the class with the property set to value.
  void Load(const std::string& className, const std::string& property, std::int64_t value) {
    // The value lands on the third line behind four spaces, the name and " = ". The refusal test
    // derives its expected line and column from this layout, so change both together.
    const std::string text = "object F: TForm\n  object C: " + className + "\n    " + property + " = " +
                             std::to_string(value) + "\n  end\nend\n";
    // When the reader refuses the text it throws, no form comes back and the Free below is not
    // reached.
    host::TComponent* form = host::CreateFormFromText(Registry, text, App, "r.form");
    host::TComponent::Free(form);
  }

  host::TClassRegistry Registry;
  host::THeadlessDisplay Display;
  host::TApplication App{Display};
};

TEST_F(PropertyRanges, TheReferenceTableListsEachRange) {
  const auto registered = RegisteredRanges();
  const auto documented = lu::testing::DocumentedRanges(GLASS_SOURCE_DIR);
  for (const auto& [name, range] : registered) {
    const auto found = documented.find(name);
    // An ASSERT, since the next line dereferences the iterator and must not run on end().
    ASSERT_NE(found, documented.end()) << name << " is missing from docs/reference.md";
    EXPECT_EQ(found->second, std::make_pair(range.Min, range.Max)) << name;
  }
  // The opposite direction: a row left in the table for a property that is gone would pass the
  // loop above.
  for (const auto& [name, range] : documented) EXPECT_TRUE(registered.contains(name)) << name << " is not registered";
}

TEST_F(PropertyRanges, DescriptionsTakeBothEndsAndRefuseWhatLiesBeyondAtTheValue) {
  for (const auto& [name, range] : RegisteredRanges()) {
    const std::string className = name.substr(0, name.find('.'));
    const std::string property = name.substr(name.find('.') + 1);
    EXPECT_NO_THROW(Load(className, property, range.Min)) << name;
    EXPECT_NO_THROW(Load(className, property, range.Max)) << name;
    // The loop variable and Load's parameter are 64 bits wide, so a value one past an int limit
    // can still be written into the text.
    for (const std::int64_t beyond : {range.Min - 1, range.Max + 1}) {
      try {
        Load(className, property, beyond);
        // Reached only if Load returned normally; without this line a value that was wrongly taken
        // would pass unnoticed.
        ADD_FAILURE() << name << " = " << beyond << " was taken";
      } catch (const host::EFormError& error) {
        EXPECT_EQ(error.Line(), 3) << name;
        // Columns count from 1. For Opacity that is 4 spaces + 7 letters + 3 for " = " + 1, so the
        // value starts in column 15.
        EXPECT_EQ(error.Column(), static_cast<int>(4 + property.size() + 3 + 1)) << name;
        EXPECT_EQ(error.Message(), "expected an integer from " + std::to_string(range.Min) + " to " +
                                       std::to_string(range.Max) + " for '" + property + "', found " +
                                       std::to_string(beyond))
            << name;
      }
    }
  }
}

// The controls' own setters hold any int to the registered range: far below, just past each
// end and far above.
TEST_F(PropertyRanges, SettersClampWithoutWrapping) {
  auto* form = host::TComponent::Create<host::TForm>(&App);
  auto* button = host::TComponent::Create<lu::TluGlassButton>(form);
  auto* panel = host::TComponent::Create<lu::TluVistaPanel>(form);
  using TSetter = std::function<void(int)>;
  // Written by hand, so a new integer property needs a row here to be covered. The names must be
  // registered ones, because ranges.at throws for an unknown key.
  const std::vector<std::tuple<std::string, host::TComponent*, TSetter>> setters = {
      {"TluGlassButton.FadeTime", button, [&](int v) { button->SetFadeTime(v); }},
      {"TluGlassButton.GlossyLevel", button, [&](int v) { button->SetGlossyLevel(v); }},
      {"TluGlassButton.ImageIndex", button, [&](int v) { button->SetImageIndex(v); }},
      {"TluGlassButton.ImageOffset", button, [&](int v) { button->SetImageOffset(v); }},
      {"TluGlassButton.ImageSpacing", button, [&](int v) { button->SetImageSpacing(v); }},
      {"TluGlassButton.LightHeight", button, [&](int v) { button->SetLightHeight(v); }},
      {"TluGlassButton.PopupOffset", button, [&](int v) { button->SetPopupOffset(v); }},
      {"TluVistaPanel.Opacity", panel, [&](int v) { panel->SetOpacity(v); }},
  };
  const auto ranges = RegisteredRanges();
  for (const auto& [name, control, set] : setters) {
    const host::TIntegerRange range = ranges.at(name);
    const std::string property = name.substr(name.find('.') + 1);
    // The value is read back through the registered property, so the check covers its reader along
    // with the setter.
    const host::TPropertyInfo& info = *Registry.FindFor(*control)->FindProperty(property);
    // The setters take an int, so a neighbour of a range end that lies outside int is held to the
    // nearest int instead of being cut down to another number.
    auto clampToInt = [](std::int64_t v) {
      return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    // For a range of 0 to 255 this sets the lowest int, -1000, -1, 0, 255, 256 and the highest
    // int, and expects 0 four times, then 255 three times.
    for (const int value : {std::numeric_limits<int>::min(), -1000, clampToInt(range.Min - 1), clampToInt(range.Min),
                            clampToInt(range.Max), clampToInt(range.Max + 1), std::numeric_limits<int>::max()}) {
      set(value);
      EXPECT_EQ(info.Read(*control, property)->Int, std::clamp<std::int64_t>(value, range.Min, range.Max))
          << name << " set to " << value;
    }
  }
  host::TComponent::Free(form);
}

}  // namespace
