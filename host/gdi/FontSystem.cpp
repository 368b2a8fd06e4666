/*
 * Turns a font request into a Pango description with an absolute em size, using one fontconfig
 * configuration, font map and context that are set up once, in that order. Negative heights are em
 * sizes already, while positive ones go through a ratio measured from the loaded face and
 * remembered per face. That ratio map, the text cache and Pango's own caches all depend on the
 * installed fonts, so FontsChanged drops them together.
 */
#include "host/gdi/FontSystem.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "host/gdi/FontsConf.h"

namespace host {
namespace {

// Em sizes outside this range are clamped; they keep Pango's fixed-point sizes in range.
constexpr int MinEmPixels = 1;
constexpr int MaxEmPixels = 2048;
constexpr int DefaultEmPixels = 11;
// Size at which a face's cell height is measured to map cell heights to em sizes.
constexpr int ReferenceEmPixels = 1000;

// Throws at the first step that fails; the owning handle then releases the partly built
// configuration.
TFcConfigPtr LoadFontConfig() {
  // The system configuration (with the user's, if it includes it), then our rules on top.
  TFcConfigPtr config{FcInitLoadConfig()};
  if (!config) throw std::runtime_error("text: cannot load the fontconfig configuration");
  // The parser needs a terminated string, which a string_view does not promise, hence the copy.
  const std::string text{FontsConf};
  if (!FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue))
    throw std::runtime_error("text: the built-in fontconfig rules do not parse");
  // The font list is built only after our rules are in, because their directory and accept/reject
  // entries decide which fonts it holds.
  if (!FcConfigBuildFonts(config.get())) throw std::runtime_error("text: fontconfig cannot build its font list");
  if (!FcConfigSetCurrent(config.get())) throw std::runtime_error("text: cannot make our fontconfig configuration current");
  return config;
}

TCairoFontOptionsPtr FixedFontOptions() {
  TCairoFontOptionsPtr options{cairo_font_options_create()};
  if (cairo_font_options_status(options.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("text: cannot create cairo font options");
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
  // Without metric hinting, advances are not rounded to whole pixels.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_subpixel_order(options.get(), CAIRO_SUBPIXEL_ORDER_DEFAULT);
  return options;
}

std::string FaceKey(const PangoFontDescription* face) {
  std::unique_ptr<char, TReleaseWith<&g_free>> text{pango_font_description_to_string(face)};
  return text ? std::string{text.get()} : std::string{};
}

}  // namespace

// If the constructor throws, the static stays uninitialised and the next call tries the whole
// setup again.
TFontSystem& TFontSystem::Instance() {
  static TFontSystem fonts;
  return fonts;
}

TFontSystem::TFontSystem() : Config_(LoadFontConfig()) {
  FontMap_.reset(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
  if (!FontMap_) throw std::runtime_error("text: Pango has no FreeType font map");
  // The map gets our configuration before the context is created or a font loaded, so that lookups
  // follow our substitution rules.
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(FontMap_.get()), Config_.get());
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(FontMap_.get()), Resolution);

  Context_.reset(pango_font_map_create_context(FontMap_.get()));
  if (!Context_) throw std::runtime_error("text: cannot create a Pango context");
  pango_cairo_context_set_resolution(Context_.get(), Resolution);
  pango_cairo_context_set_font_options(Context_.get(), FixedFontOptions().get());
  // A fixed language, so that font choice does not follow the locale.
  pango_context_set_language(Context_.get(), pango_language_from_string("en-us"));
  pango_context_set_base_dir(Context_.get(), PANGO_DIRECTION_LTR);
}

// A face description may select another font afterwards, so measured ratios are as stale as
// laid-out text. The raised generation lets a holder of older results notice the change.
void TFontSystem::FontsChanged() {
  pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(FontMap_.get()));
  pango_context_changed(Context_.get());
  EmPerCellPixel_.clear();
  TextCache_.Clear();
  ++Generation_;
}

// Leaves the size unset and carries only family, weight and slant; underline and strike-out play
// no part in choosing a face.
TFontDescriptionPtr TFontSystem::DescribeFace(const TFontDesc& font) const {
  TFontDescriptionPtr face{pango_font_description_new()};
  pango_font_description_set_family(face.get(), font.Name.c_str());
  pango_font_description_set_weight(face.get(),
                                    font.Style.Contains(TFontStyle::fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(face.get(),
                                   font.Style.Contains(TFontStyle::fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return face;
}

// Loads the face at the reference size and divides that em size by its ascent plus descent. With a
// cell of 1200 pixels at 1000 em pixels the ratio is 0.8333, so a height of 18 gives an em size of
// 15.
double TFontSystem::EmPerCellPixel(const TFontDesc& font) {
  TFontDescriptionPtr face = DescribeFace(font);
  // The key is taken before a size is set, so one measurement serves all heights of a face.
  const std::string key = FaceKey(face.get());
  if (auto known = EmPerCellPixel_.find(key); known != EmPerCellPixel_.end()) return known->second;

  pango_font_description_set_absolute_size(face.get(), ReferenceEmPixels * PANGO_SCALE);
  TGObjectPtr<PangoFont> loaded{pango_font_map_load_font(FontMap_.get(), Context_.get(), face.get())};
  double ratio = 1.0;
  if (loaded) {
    TFontMetricsPtr metrics{pango_font_get_metrics(loaded.get(), pango_context_get_language(Context_.get()))};
    const int cell = pango_font_metrics_get_ascent(metrics.get()) + pango_font_metrics_get_descent(metrics.get());
    // Metrics come in Pango units, so the em size is scaled by PANGO_SCALE too. If no font loads
    // or the cell is empty, the ratio stays 1.0 and is remembered as well.
    if (cell > 0) ratio = static_cast<double>(ReferenceEmPixels) * PANGO_SCALE / cell;
  }
  EmPerCellPixel_.emplace(key, ratio);
  return ratio;
}

TFontDescriptionPtr TFontSystem::Describe(const TFontDesc& font) {
  double emPixels = DefaultEmPixels;
  // Converting to double before negating keeps the lowest int from overflowing.
  if (font.Height < 0)
    emPixels = -static_cast<double>(font.Height);
  else if (font.Height > 0)
    emPixels = font.Height * EmPerCellPixel(font);
  emPixels = std::clamp(emPixels, double{MinEmPixels}, double{MaxEmPixels});

  TFontDescriptionPtr face = DescribeFace(font);
  // Rounds to whole Pango units, not whole pixels, so fractional em sizes survive.
  pango_font_description_set_absolute_size(face.get(), std::round(emPixels * PANGO_SCALE));
  return face;
}

// Asks at the default height of TFontDesc and returns an empty string when no font loads or the
// loaded one reports no family.
std::string TFontSystem::ResolvedFamily(std::string_view requestedName) {
  TFontDesc font;
  font.Name = std::string{requestedName};
  TFontDescriptionPtr face = Describe(font);
  TGObjectPtr<PangoFont> loaded{pango_font_map_load_font(FontMap_.get(), Context_.get(), face.get())};
  if (!loaded) return {};
  TFontDescriptionPtr actual{pango_font_describe(loaded.get())};
  const char* family = actual ? pango_font_description_get_family(actual.get()) : nullptr;
  return family ? std::string{family} : std::string{};
}

}  // namespace host
