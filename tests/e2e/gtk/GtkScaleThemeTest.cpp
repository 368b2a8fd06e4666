// The GTK display's arithmetic that needs no display: device and logical pixels, the
// screen's pixels per inch, and the system colour table made from a theme's colours.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "toolkits/gdk/GdkScale.h"
#include "toolkits/gtk3/display/GtkThemeColors.h"

namespace host::gtk {
namespace {

TEST(GtkScale, ScreenPixelsPerInchJoinsDeviceAndTextScale) {
  struct Case {
    int DeviceScale;
    double Resolution;
    int Expected;
  };
  const Case cases[] = {
      {1, 96, 96},   {2, 96, 192},  {1, 120, 120}, {2, 120, 240},  // GDK_SCALE=2 GDK_DPI_SCALE=1.25
      {3, 96, 288},  {1, 144, 144}, {1, -1, 96},   {2, 0, 192},    // no resolution known
      {0, 96, 96},   {-4, 96, 96},  {1, 100000, 960}, {1, 1, 24},
      {1, std::numeric_limits<double>::quiet_NaN(), 96},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScreenPixelsPerInch(c.DeviceScale, c.Resolution), c.Expected) << c.DeviceScale << " " << c.Resolution;
}

TEST(GtkScale, LogicalAndDevicePixels) {
  EXPECT_EQ(DeviceCoordinate(10.0, 2), 20);
  EXPECT_EQ(DeviceCoordinate(10.75, 2), 21);  // the device pixel under the pointer
  EXPECT_EQ(DeviceCoordinate(-0.25, 2), -1);
  EXPECT_EQ(DeviceCoordinate(3.5, 1), 3);
  EXPECT_EQ(DeviceCoordinate(std::numeric_limits<double>::infinity(), 2), 0);
  EXPECT_EQ(LogicalLength(850, 2), 425);
  EXPECT_EQ(LogicalLength(851, 2), 426);  // covers the last device column
  EXPECT_EQ(LogicalLength(-3, 2), 0);
  EXPECT_EQ(LogicalPoint({206, 154}, 2), (gfx::TPoint{103, 77}));
  EXPECT_EQ(LogicalPoint({-3, 5}, 2), (gfx::TPoint{-2, 2}));
  EXPECT_EQ(LogicalArea(gfx::Rect(3, 4, 9, 10), 2), gfx::Rect(1, 2, 5, 5));
  EXPECT_EQ(LogicalArea(gfx::Rect(3, 4, 9, 10), 1), gfx::Rect(3, 4, 9, 10));
}

TThemeRoles LightRoles() {
  TThemeRoles roles;
  roles.WindowBackground = gfx::RGB(0xF6, 0xF5, 0xF4);
  roles.ButtonText = gfx::RGB(0x2E, 0x34, 0x36);
  roles.ButtonBorder = gfx::RGB(0xCD, 0xC7, 0xC2);
  roles.ViewBackground = gfx::clWhite;
  roles.ViewText = gfx::clBlack;
  roles.SelectedBackground = gfx::RGB(0x35, 0x84, 0xE4);
  roles.SelectedText = gfx::clWhite;
  roles.InsensitiveText = gfx::RGB(0x92, 0x95, 0x95);
  roles.TooltipBackground = gfx::RGB(0x31, 0x31, 0x31);
  roles.TooltipText = gfx::clWhite;
  roles.MenuBackground = gfx::clWhite;
  roles.MenuText = gfx::RGB(0x2E, 0x34, 0x36);
  roles.MenuSelectedBackground = gfx::RGB(0x35, 0x84, 0xE4);
  return roles;
}

TEST(GtkThemeColors, EachRoleReachesItsSystemColours) {
  const TThemeRoles roles = LightRoles();
  const gfx::TSystemColorTable table = SystemColorsFromRoles(roles);
  const struct {
    gfx::TSystemColorIndex Index;
    gfx::TColor Expected;
  } cases[] = {
      {gfx::COLOR_BTNFACE, roles.WindowBackground},  {gfx::COLOR_BTNTEXT, roles.ButtonText},
      {gfx::COLOR_BTNSHADOW, roles.ButtonBorder},    {gfx::COLOR_WINDOW, roles.ViewBackground},
      {gfx::COLOR_WINDOWTEXT, roles.ViewText},       {gfx::COLOR_HIGHLIGHT, roles.SelectedBackground},
      {gfx::COLOR_HIGHLIGHTTEXT, roles.SelectedText}, {gfx::COLOR_GRAYTEXT, roles.InsensitiveText},
      {gfx::COLOR_INFOBK, roles.TooltipBackground},  {gfx::COLOR_INFOTEXT, roles.TooltipText},
      {gfx::COLOR_MENU, roles.MenuBackground},       {gfx::COLOR_MENUTEXT, roles.MenuText},
      {gfx::COLOR_MENUHILIGHT, roles.MenuSelectedBackground}, {gfx::COLOR_MENUBAR, roles.WindowBackground},
  };
  for (const auto& c : cases) EXPECT_EQ(table[c.Index], c.Expected) << int{c.Index};
}

// The 3-D edges lie on either side of the face: the highlight as far above it as the shadow
// is below (held to white), the dark shadow half as far again below the shadow.
TEST(GtkThemeColors, EdgesAreDerivedAroundTheFace) {
  TThemeRoles roles = LightRoles();
  roles.WindowBackground = gfx::RGB(0x35, 0x35, 0x35);
  roles.ButtonBorder = gfx::RGB(0x1B, 0x1B, 0x1B);
  const gfx::TSystemColorTable dark = SystemColorsFromRoles(roles);
  EXPECT_EQ(dark[gfx::COLOR_BTNHIGHLIGHT], gfx::RGB(0x4F, 0x4F, 0x4F));
  EXPECT_EQ(dark[gfx::COLOR_3DLIGHT], gfx::RGB(0x42, 0x42, 0x42));
  EXPECT_EQ(dark[gfx::COLOR_3DDKSHADOW], gfx::RGB(0x0E, 0x0E, 0x0E));
  EXPECT_EQ(SystemColorsFromRoles(LightRoles())[gfx::COLOR_BTNHIGHLIGHT], gfx::clWhite);
}

// The fixed dark table is what the stock dark theme's colours make, so a headless dark
// screenshot shows what the dark desktop does.
TEST(GtkThemeColors, TheStockDarkThemeMakesTheFixedDarkTable) {
  TThemeRoles roles;
  roles.WindowBackground = gfx::RGB(0x35, 0x35, 0x35);
  roles.ButtonText = gfx::RGB(0xEE, 0xEE, 0xEC);
  roles.ButtonBorder = gfx::RGB(0x1B, 0x1B, 0x1B);
  roles.ViewBackground = gfx::RGB(0x2D, 0x2D, 0x2D);
  roles.ViewText = gfx::clWhite;
  roles.SelectedBackground = gfx::RGB(0x15, 0x53, 0x9E);
  roles.SelectedText = gfx::clWhite;
  roles.InsensitiveText = gfx::RGB(0x91, 0x91, 0x90);
  roles.TooltipBackground = gfx::RGB(0x0B, 0x0B, 0x0B);
  roles.TooltipText = gfx::clWhite;
  roles.MenuBackground = gfx::RGB(0x2F, 0x2F, 0x2F);
  roles.MenuText = gfx::RGB(0xEE, 0xEE, 0xEC);
  roles.MenuSelectedBackground = gfx::RGB(0x15, 0x53, 0x9E);
  EXPECT_EQ(SystemColorsFromRoles(roles), gfx::DarkSystemColors());
}

}  // namespace
}  // namespace host::gtk
