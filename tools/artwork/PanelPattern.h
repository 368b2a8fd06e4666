// The panel's background picture: a calm abstract pattern in blues and teals that tiles
// seamlessly, so a panel larger than the picture shows no seams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/codecs/ImageCodecs.h"

namespace artwork {

inline constexpr int PanelWidth = 200;
inline constexpr int PanelHeight = 132;

host::TRgbImage DrawPanelPattern();

struct TSizedJpeg {
  std::vector<std::uint8_t> Bytes;
  int Quality = 0;
};
// The baseline colour JPEG of the image whose size comes closest to targetBytes.
TSizedJpeg EncodeJpegNearSize(const host::TRgbImage& image, std::size_t targetBytes);

}  // namespace artwork
