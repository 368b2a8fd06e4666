// The process-wide font cache of the text engine: a fontconfig configuration with our
// substitution rules, the Pango font map built on it and one Pango context with fixed
// rendering options. Created on first use, released at exit.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "host/gdi/PangoHandles.h"
#include "host/gdi/TextCache.h"
#include "host/gdi/TextEngine.h"

namespace host {

class TFontSystem {
 public:
  static constexpr double Resolution = 96.0;

  // Throws std::runtime_error when fontconfig or Pango cannot be set up.
  static TFontSystem& Instance();

  TFontSystem(const TFontSystem&) = delete;
  TFontSystem& operator=(const TFontSystem&) = delete;

  PangoContext* Context() const { return Context_.get(); }
  TTextCache& TextCache() { return TextCache_; }

  // Installed fonts or the configuration changed: Pango's and our own font and text caches
  // are dropped.
  void FontsChanged();
  std::uint64_t Generation() const { return Generation_; }

  // The Pango description of a font, its height turned into an absolute em size.
  TFontDescriptionPtr Describe(const TFontDesc& font);

  // The family of the font Pango loads for this name.
  std::string ResolvedFamily(std::string_view requestedName);

 private:
  TFontSystem();

  TFontDescriptionPtr DescribeFace(const TFontDesc& font) const;
  // Em size per pixel of cell height (ascent + descent) of the face the font selects.
  double EmPerCellPixel(const TFontDesc& font);

  TFcConfigPtr Config_;
  TGObjectPtr<PangoFontMap> FontMap_;
  TGObjectPtr<PangoContext> Context_;
  std::map<std::string, double> EmPerCellPixel_;  // by face description
  TTextCache TextCache_;
  std::uint64_t Generation_ = 0;
};

}  // namespace host
