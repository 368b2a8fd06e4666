// Files compiled into the program at build time (see cmake/EmbedResources.cmake): the
// program reads no files at run time.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace glassapp::resources {

// app/Unit1.form, the description of the main window.
std::span<const std::uint8_t> Unit1Form();
// app/artwork/icon.png, the 32 x 32 program icon.
std::span<const std::uint8_t> ProgramIcon();
// app/artwork/glyphs.png, the image list's 16 x 16 glyphs as the description stores them, and
// app/artwork/glyphs@2x.png, the same glyphs drawn at 32 x 32 for screens of scale 2.
std::span<const std::uint8_t> Glyphs();
std::span<const std::uint8_t> Glyphs2x();

inline std::string_view Unit1FormText() {
  const std::span<const std::uint8_t> bytes = Unit1Form();
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace glassapp::resources
