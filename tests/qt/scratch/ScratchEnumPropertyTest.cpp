// A control that only the tests know adds an enumeration and a ranged integer property: the
// widget declared over it has them as Qt properties, the enumeration's keys the stored names,
// and an integer outside its range is refused.
#include <QMetaEnum>
#include <QMetaProperty>

#include <gtest/gtest.h>

#include "ScratchLampWidget.h"
#include "toolkits/qt6/widgets/PublishedControl.h"

namespace GlassQt {
detail::TPublishedControl ScratchLamp::published() const {
  return {Registry_, *Lamp_, 96, gfx::StandardSystemColors()};
}
}  // namespace GlassQt

namespace {

TEST(ScratchEnumProperty, IsAQtPropertyWithTheStoredNamesAsKeys) {
  const QMetaObject& meta = GlassQt::ScratchLamp::staticMetaObject;
  const int index = meta.indexOfProperty("mood");
  ASSERT_GE(index, meta.propertyOffset());
  const QMetaProperty mood = meta.property(index);
  ASSERT_TRUE(mood.isEnumType());
  const QMetaEnum keys = mood.enumerator();
  EXPECT_STREQ(keys.name(), "Mood");
  ASSERT_EQ(keys.keyCount(), 3);
  EXPECT_STREQ(keys.key(0), "lmCalm");
  EXPECT_STREQ(keys.key(1), "lmBright");
  EXPECT_STREQ(keys.key(2), "lmDim");
  EXPECT_GE(meta.indexOfProperty("glow"), meta.propertyOffset());
}

TEST(ScratchEnumProperty, ValuesReachTheControlAndIntegersOutsideTheRangeAreRefused) {
  const scratch::TScratchRegistry registry;
  GlassQt::ScratchLamp lamp(registry.Registry);
  EXPECT_EQ(lamp.mood(), GlassQt::ScratchLamp::lmBright);
  EXPECT_TRUE(lamp.setProperty("mood", "lmDim"));
  EXPECT_EQ(lamp.Control().Mood(), scratch::TLampMood::lmDim);
  lamp.setGlow(9);
  EXPECT_EQ(lamp.Control().Glow(), 9);
  lamp.setGlow(10);
  lamp.setGlow(-1);
  EXPECT_EQ(lamp.property("glow").toInt(), 9);
}

}  // namespace
