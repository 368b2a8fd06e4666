/*
 * Copies the standard system colours and overwrites entries with theme roles, so an index not set
 * here keeps its standard value. The 3-D edges rest on two roles alone, the window background as
 * face and the button border as shadow; the other edge shades are mirrored or blended from them.
 * Nothing is kept between calls, so a changed theme needs a new call with fresh roles.
 */
#include "toolkits/gtk3/display/GtkThemeColors.h"

#include <algorithm>

namespace host::gtk {
namespace {

// Each channel of base moved by the difference from other, held to 0..255: the edge on the
// far side of base from other (a highlight opposite a shadow).
gfx::TColor Mirror(gfx::TColor base, gfx::TColor other) {
  // The clamp matters for light themes: base 240 and other 180 give 300, held to 255.
  const auto channel = [](int b, int o) { return std::clamp(b + (b - o), 0, 255); };
  return gfx::RGB(channel(gfx::GetRValue(base), gfx::GetRValue(other)),
                  channel(gfx::GetGValue(base), gfx::GetGValue(other)),
                  channel(gfx::GetBValue(base), gfx::GetBValue(other)));
}

gfx::TColor Halfway(gfx::TColor a, gfx::TColor b) {
  // Summed as ints, so two bytes cannot overflow; the half is rounded down (240 and 255 give 247).
  const auto channel = [](int x, int y) { return (x + y) / 2; };
  return gfx::RGB(channel(gfx::GetRValue(a), gfx::GetRValue(b)), channel(gfx::GetGValue(a), gfx::GetGValue(b)),
                  channel(gfx::GetBValue(a), gfx::GetBValue(b)));
}

}  // namespace

gfx::TSystemColorTable SystemColorsFromRoles(const TThemeRoles& roles) {
  const gfx::TColor face = roles.WindowBackground;
  const gfx::TColor shadow = roles.ButtonBorder;
  // A border lighter than the face turns this round: face 50 and shadow 90 give a highlight of 10,
  // darker than the face. A pure white face stays 255, the same as its highlight.
  const gfx::TColor highlight = Mirror(face, shadow);
  // Half a face-to-shadow step beyond the shadow: face 240 and shadow 180 mirror to 120, and
  // halfway back is 150.
  const gfx::TColor darkShadow = Halfway(shadow, Mirror(shadow, face));

  gfx::TSystemColorTable table = gfx::StandardSystemColors();
  const auto set = [&table](gfx::TSystemColorIndex index, gfx::TColor color) { table[index] = color; };
  set(gfx::COLOR_SCROLLBAR, Halfway(face, shadow));
  set(gfx::COLOR_ACTIVECAPTION, roles.SelectedBackground);
  set(gfx::COLOR_INACTIVECAPTION, face);
  set(gfx::COLOR_MENU, roles.MenuBackground);
  set(gfx::COLOR_WINDOW, roles.ViewBackground);
  set(gfx::COLOR_WINDOWFRAME, darkShadow);
  set(gfx::COLOR_MENUTEXT, roles.MenuText);
  set(gfx::COLOR_WINDOWTEXT, roles.ViewText);
  set(gfx::COLOR_CAPTIONTEXT, roles.SelectedText);
  set(gfx::COLOR_ACTIVEBORDER, face);
  set(gfx::COLOR_INACTIVEBORDER, face);
  set(gfx::COLOR_APPWORKSPACE, shadow);
  set(gfx::COLOR_HIGHLIGHT, roles.SelectedBackground);
  set(gfx::COLOR_HIGHLIGHTTEXT, roles.SelectedText);
  set(gfx::COLOR_BTNFACE, face);
  set(gfx::COLOR_BTNSHADOW, shadow);
  set(gfx::COLOR_GRAYTEXT, roles.InsensitiveText);
  set(gfx::COLOR_BTNTEXT, roles.ButtonText);
  set(gfx::COLOR_INACTIVECAPTIONTEXT, roles.InsensitiveText);
  set(gfx::COLOR_BTNHIGHLIGHT, highlight);
  set(gfx::COLOR_3DDKSHADOW, darkShadow);
  set(gfx::COLOR_3DLIGHT, Halfway(face, highlight));
  set(gfx::COLOR_INFOTEXT, roles.TooltipText);
  set(gfx::COLOR_INFOBK, roles.TooltipBackground);
  set(gfx::COLOR_HOTLIGHT, roles.SelectedBackground);
  set(gfx::COLOR_GRADIENTACTIVECAPTION, roles.SelectedBackground);
  set(gfx::COLOR_GRADIENTINACTIVECAPTION, face);
  set(gfx::COLOR_MENUHILIGHT, roles.MenuSelectedBackground);
  set(gfx::COLOR_MENUBAR, face);
  return table;
}

}  // namespace host::gtk
