/*
 * Looks up a one-line description of a control's published property in a table fixed at compile
 * time. PropertySummary scans the table from the top for a row whose class and property names both
 * match, and hands back that row's text, or an empty view when there is none. Nothing is allocated
 * or changed, so calls can come at any time and in any order.
 */
#include "toolkits/hosting/PropertySummaries.h"

#include <algorithm>
#include <iterator>

namespace glass::hosting {
namespace {

// One row: the two names that together form the key, and the text they lead to. The views refer to
// string literals and own nothing.
struct TSummary {
  std::string_view ClassName, Property, Text;
};

// The property name alone is no key: ColorFrame stands under both classes, each with its own text.
// The search takes its bounds from the array itself, so a new row needs no count or order kept up.
// The names must be spelled exactly as callers pass them, and of two rows with the same key only
// the upper one would be found.
constexpr TSummary Summaries[] = {
    {"TluGlassButton", "Action", "The action whose caption, state and execution the button takes"},
    {"TluGlassButton", "AltFocus", "Show the focus as a translucent fill in the focus colour instead of a light rising from the bottom"},
    {"TluGlassButton", "AltRender", "Use the alternative translucent fill"},
    {"TluGlassButton", "Arrow", "Show a drop-down arrow at the right; the down arrow key then opens the menu"},
    {"TluGlassButton", "Caption", "The text on the button; '&' marks the mnemonic letter, '&&' shows '&'"},
    {"TluGlassButton", "Color", "The face colour"},
    {"TluGlassButton", "ColorDown", "The face colour of the pressed part"},
    {"TluGlassButton", "ColorFocused", "The colour of the focus look"},
    {"TluGlassButton", "ColorFrame", "The frame colour"},
    {"TluGlassButton", "ColorShadow", "The colour of the glow or shadow behind glyph, caption and arrow"},
    {"TluGlassButton", "ColorDisabled", "The caption colour while the button is disabled"},
    {"TluGlassButton", "Down", "Show the pressed look all the time (not with an arrow)"},
    {"TluGlassButton", "DropDownAlignment", "Where the drop-down menu opens: under the button's left edge, centre or right edge"},
    {"TluGlassButton", "DropDownMenu", "The menu the drop-down part shows"},
    {"TluGlassButton", "DuoStyle", "A two-part button: the main part and a drop-down part at the right edge"},
    {"TluGlassButton", "FadeTime", "Milliseconds a change of look fades over; 0 changes at once"},
    {"TluGlassButton", "Flat", "At rest and without the focus draw no face and no frame, only glyph, caption and arrow"},
    {"TluGlassButton", "FlatDown", "Pressed, show a light outline instead of a sunken edge"},
    {"TluGlassButton", "Font", "The caption's font"},
    {"TluGlassButton", "Glossy", "Fills carry a glossy band in their upper half"},
    {"TluGlassButton", "GlossyLevel", "The strength of the translucent fill, 0 to 100"},
    {"TluGlassButton", "GlyphPos", "Where the glyph sits: above, below, left or right of the caption"},
    {"TluGlassButton", "ImageIndex", "The glyph's index in the images; -1 shows none"},
    {"TluGlassButton", "ImageOffset", "The glyph's distance from the button's edge, in pixels"},
    {"TluGlassButton", "Images", "The image list the glyph comes from"},
    {"TluGlassButton", "ImageSpacing", "The gap between glyph and caption, in pixels"},
    {"TluGlassButton", "LightHeight", "The height of the focus light, in pixels; never negative"},
    {"TluGlassButton", "PopupOffset", "Pixels added to the drop-down menu's horizontal place"},
    {"TluGlassButton", "ShadowStyle", "A glow, a drop shadow or nothing behind glyph, caption and arrow"},
    {"TluGlassButton", "TextAlign", "The caption's alignment: left, centre or right"},
    {"TluGlassButton", "SingleBorder", "Draw no inner ring inside the frame"},
    {"TluVistaPanel", "BorderStyle", "No border, or a single one (a sunken edge)"},
    {"TluVistaPanel", "Center", "Gradient style vgVista: mirror the horizontal gradient about the centre line"},
    {"TluVistaPanel", "Color1", "The first colour: the top of the vertical gradients, the tint of vgAlpha"},
    {"TluVistaPanel", "Color2", "The second colour: the bottom of the vertical gradients"},
    {"TluVistaPanel", "Color3", "Gradient style vgVista: the colour at the left edge (both edges when centred)"},
    {"TluVistaPanel", "Color4", "Gradient style vgVista: the colour towards the right edge (the centre when centred)"},
    {"TluVistaPanel", "ColorFrame", "The colour of the frame lines"},
    {"TluVistaPanel", "Frames", "The edges that get a frame line"},
    {"TluVistaPanel", "Opacity", "255 is opaque; below it the background is blended over what lies beneath (vgAlpha: the tint's strength)"},
    {"TluVistaPanel", "Picture", "The picture the vgImage style tiles"},
    {"TluVistaPanel", "Style", "The background: the vista or glass gradient, one vertical gradient, a tiled picture or a tint"},
};

}  // namespace

// The view returned refers to a literal, so it stays valid for the whole run and the caller need
// not copy it.
std::string_view PropertySummary(std::string_view className, std::string_view property) {
  // Both names are compared whole and with case. For "TluVistaPanel" and "ColorFrame" the button's
  // row of that property is passed over because its class differs, and the panel's "The colour of
  // the frame lines" is found.
  const auto found = std::find_if(std::begin(Summaries), std::end(Summaries), [&](const TSummary& summary) {
    return summary.ClassName == className && summary.Property == property;
  });
  // A text that was found is a whole literal, so its data ends in a null character and can serve
  // as a C string. The empty view has a null data pointer instead, so a caller that wants a C
  // string has to test for empty first.
  return found == std::end(Summaries) ? std::string_view{} : found->Text;
}

}  // namespace glass::hosting
