// The system colour table of a desktop theme, made from the few colours a theme gives its
// stock widgets (window, button, text view, selection, insensitive label, tooltip, menu).
// Colours the theme has no widget for (3-D edges, captions, scroll bars) are derived.
#pragma once

#include "graphics/Color.h"

namespace host::gtk {

// Opaque RGB colours (0x00BBGGRR), translucent ones already laid over what lies beneath.
struct TThemeRoles {
  gfx::TColor WindowBackground = gfx::clWhite;  // a window's background: button faces
  gfx::TColor ButtonText = gfx::clBlack;        // a button's label
  gfx::TColor ButtonBorder = gfx::clGray;       // a button's frame
  gfx::TColor ViewBackground = gfx::clWhite;    // a text view or entry
  gfx::TColor ViewText = gfx::clBlack;
  gfx::TColor SelectedBackground = gfx::clNavy;  // a selected row
  gfx::TColor SelectedText = gfx::clWhite;
  gfx::TColor InsensitiveText = gfx::clGray;  // a disabled label
  gfx::TColor TooltipBackground = gfx::clWhite;
  gfx::TColor TooltipText = gfx::clBlack;
  gfx::TColor MenuBackground = gfx::clWhite;
  gfx::TColor MenuText = gfx::clBlack;
  gfx::TColor MenuSelectedBackground = gfx::clNavy;  // the item under the pointer
};

gfx::TSystemColorTable SystemColorsFromRoles(const TThemeRoles& roles);

}  // namespace host::gtk
