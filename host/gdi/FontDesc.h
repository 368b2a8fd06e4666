// What a device context needs to know of a font to draw text.
#pragma once

#include <string>

#include "host/core/Sets.h"

namespace host {

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

struct TFontDesc {
  std::string Name = "Tahoma";
  // Negative: em size in pixels; positive: cell height in pixels; 0: the default size.
  int Height = -11;
  TFontStyles Style;
  int Charset = 1;
  friend bool operator==(const TFontDesc&, const TFontDesc&) = default;
};

}  // namespace host
