/*
 * Builds the framework's system colour table out of a Qt palette, and converts single colours both
 * ways. The table begins as the standard one and chosen entries are then overwritten, so an index
 * without a line here keeps its standard colour. Several entries share one palette role, so they
 * change together when the palette does.
 */
#include "toolkits/qt6/display/QtPalette.h"

namespace host::qt {

gfx::TColor ColorFromQt(const QColor& color) {
  // Converts a colour held in another model, such as HSV, once before the three channels are read.
  // Alpha is not carried over.
  const QColor rgb = color.toRgb();
  return gfx::RGB(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                  static_cast<std::uint8_t>(rgb.blue()));
}

QColor ColorToQt(gfx::TColor rgb) { return QColor(gfx::GetRValue(rgb), gfx::GetGValue(rgb), gfx::GetBValue(rgb)); }

gfx::TSystemColorTable SystemColorsFromPalette(const QPalette& palette) {
  gfx::TSystemColorTable table = gfx::StandardSystemColors();
  // The colour group picks the state the colour is read for: greyed text is the Text role of
  // disabled widgets, while window text is the same role of active ones.
  const auto set = [&](gfx::TSystemColorIndex index, QPalette::ColorGroup group, QPalette::ColorRole role) {
    table[index] = ColorFromQt(palette.color(group, role));
  };
  constexpr auto active = QPalette::Active;
  constexpr auto inactive = QPalette::Inactive;
  constexpr auto disabled = QPalette::Disabled;
  set(gfx::COLOR_SCROLLBAR, active, QPalette::Mid);
  set(gfx::COLOR_ACTIVECAPTION, active, QPalette::Highlight);
  set(gfx::COLOR_INACTIVECAPTION, inactive, QPalette::Window);
  set(gfx::COLOR_MENU, active, QPalette::Window);
  set(gfx::COLOR_WINDOW, active, QPalette::Base);
  set(gfx::COLOR_WINDOWFRAME, active, QPalette::Shadow);
  set(gfx::COLOR_MENUTEXT, active, QPalette::WindowText);
  set(gfx::COLOR_WINDOWTEXT, active, QPalette::Text);
  set(gfx::COLOR_CAPTIONTEXT, active, QPalette::HighlightedText);
  set(gfx::COLOR_ACTIVEBORDER, active, QPalette::Window);
  set(gfx::COLOR_INACTIVEBORDER, inactive, QPalette::Window);
  set(gfx::COLOR_APPWORKSPACE, active, QPalette::Dark);
  set(gfx::COLOR_HIGHLIGHT, active, QPalette::Highlight);
  set(gfx::COLOR_HIGHLIGHTTEXT, active, QPalette::HighlightedText);
  set(gfx::COLOR_BTNFACE, active, QPalette::Button);
  set(gfx::COLOR_BTNSHADOW, active, QPalette::Dark);
  set(gfx::COLOR_GRAYTEXT, disabled, QPalette::Text);
  set(gfx::COLOR_BTNTEXT, active, QPalette::ButtonText);
  set(gfx::COLOR_INACTIVECAPTIONTEXT, disabled, QPalette::WindowText);
  set(gfx::COLOR_BTNHIGHLIGHT, active, QPalette::Light);
  set(gfx::COLOR_3DDKSHADOW, active, QPalette::Shadow);
  set(gfx::COLOR_3DLIGHT, active, QPalette::Midlight);
  set(gfx::COLOR_INFOTEXT, active, QPalette::ToolTipText);
  set(gfx::COLOR_INFOBK, active, QPalette::ToolTipBase);
  set(gfx::COLOR_HOTLIGHT, active, QPalette::Link);
  set(gfx::COLOR_GRADIENTACTIVECAPTION, active, QPalette::Highlight);
  set(gfx::COLOR_GRADIENTINACTIVECAPTION, inactive, QPalette::Window);
  set(gfx::COLOR_MENUHILIGHT, active, QPalette::Highlight);
  set(gfx::COLOR_MENUBAR, active, QPalette::Window);
  return table;
}

}  // namespace host::qt
