// The enumerations and sets of the controls' published properties as GLib types; each nick
// is the name a form description stores (the control registries list the same names, which
// the widget tests compare).
#include "toolkits/gtk4/widgets/glass-gtk4.h"

namespace {

template <const GEnumValue* Values>
GType EnumType(const char* name) {
  static gsize type = 0;
  if (g_once_init_enter(&type)) g_once_init_leave(&type, g_enum_register_static(name, Values));
  return type;
}

constexpr GEnumValue GlyphPosValues[] = {
    {GLASS_GLYPH_POS_TOP, "GLASS_GLYPH_POS_TOP", "gpTop"},
    {GLASS_GLYPH_POS_BOTTOM, "GLASS_GLYPH_POS_BOTTOM", "gpBottom"},
    {GLASS_GLYPH_POS_LEFT, "GLASS_GLYPH_POS_LEFT", "gpLeft"},
    {GLASS_GLYPH_POS_RIGHT, "GLASS_GLYPH_POS_RIGHT", "gpRight"},
    {0, nullptr, nullptr}};
constexpr GEnumValue ShadowStyleValues[] = {
    {GLASS_SHADOW_STYLE_NONE, "GLASS_SHADOW_STYLE_NONE", "ssNone"},
    {GLASS_SHADOW_STYLE_GLOW, "GLASS_SHADOW_STYLE_GLOW", "ssGlow"},
    {GLASS_SHADOW_STYLE_DROP, "GLASS_SHADOW_STYLE_DROP", "ssDrop"},
    {0, nullptr, nullptr}};
constexpr GEnumValue TextAlignValues[] = {
    {GLASS_TEXT_ALIGN_LEFT, "GLASS_TEXT_ALIGN_LEFT", "taLeft"},
    {GLASS_TEXT_ALIGN_CENTER, "GLASS_TEXT_ALIGN_CENTER", "taCenter"},
    {GLASS_TEXT_ALIGN_RIGHT, "GLASS_TEXT_ALIGN_RIGHT", "taRight"},
    {0, nullptr, nullptr}};
constexpr GEnumValue PopupAlignmentValues[] = {
    {GLASS_POPUP_ALIGNMENT_LEFT, "GLASS_POPUP_ALIGNMENT_LEFT", "paLeft"},
    {GLASS_POPUP_ALIGNMENT_RIGHT, "GLASS_POPUP_ALIGNMENT_RIGHT", "paRight"},
    {GLASS_POPUP_ALIGNMENT_CENTER, "GLASS_POPUP_ALIGNMENT_CENTER", "paCenter"},
    {0, nullptr, nullptr}};
constexpr GEnumValue GradientStyleValues[] = {
    {GLASS_GRADIENT_STYLE_VISTA, "GLASS_GRADIENT_STYLE_VISTA", "vgVista"},
    {GLASS_GRADIENT_STYLE_GLASS, "GLASS_GRADIENT_STYLE_GLASS", "vgGlass"},
    {GLASS_GRADIENT_STYLE_SIMPLE, "GLASS_GRADIENT_STYLE_SIMPLE", "vgSimple"},
    {GLASS_GRADIENT_STYLE_IMAGE, "GLASS_GRADIENT_STYLE_IMAGE", "vgImage"},
    {GLASS_GRADIENT_STYLE_ALPHA, "GLASS_GRADIENT_STYLE_ALPHA", "vgAlpha"},
    {0, nullptr, nullptr}};
constexpr GEnumValue BorderStyleValues[] = {
    {GLASS_BORDER_STYLE_NONE, "GLASS_BORDER_STYLE_NONE", "bsNone"},
    {GLASS_BORDER_STYLE_SINGLE, "GLASS_BORDER_STYLE_SINGLE", "bsSingle"},
    {0, nullptr, nullptr}};
constexpr GFlagsValue FramesValues[] = {
    {GLASS_FRAMES_LEFT, "GLASS_FRAMES_LEFT", "frLeft"},
    {GLASS_FRAMES_TOP, "GLASS_FRAMES_TOP", "frTop"},
    {GLASS_FRAMES_RIGHT, "GLASS_FRAMES_RIGHT", "frRight"},
    {GLASS_FRAMES_BOTTOM, "GLASS_FRAMES_BOTTOM", "frBottom"},
    {0, nullptr, nullptr}};

}  // namespace

GType glass_glyph_pos_get_type() { return EnumType<GlyphPosValues>("GlassGlyphPos"); }
GType glass_shadow_style_get_type() { return EnumType<ShadowStyleValues>("GlassShadowStyle"); }
GType glass_text_align_get_type() { return EnumType<TextAlignValues>("GlassTextAlign"); }
GType glass_popup_alignment_get_type() { return EnumType<PopupAlignmentValues>("GlassPopupAlignment"); }
GType glass_gradient_style_get_type() { return EnumType<GradientStyleValues>("GlassGradientStyle"); }
GType glass_border_style_get_type() { return EnumType<BorderStyleValues>("GlassBorderStyle"); }

GType glass_frames_get_type() {
  static gsize type = 0;
  if (g_once_init_enter(&type)) g_once_init_leave(&type, g_flags_register_static("GlassFrames", FramesValues));
  return type;
}

GQuark glass_error_quark() { return g_quark_from_static_string("glass-error-quark"); }
