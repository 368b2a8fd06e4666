// Writes the demo's artwork into a directory: glyphs.png, panel.jpg and icon.png.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "GlyphStrip.h"
#include "PanelPattern.h"
#include "ProgramIcon.h"

namespace {

constexpr std::size_t PanelJpegTargetBytes = 20 * 1024;

void WriteArtwork(const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  host::WriteFile((directory / "glyphs.png").string(), host::EncodePngRgba(artwork::DrawGlyphStrip()));
  host::WriteFile((directory / "icon.png").string(), host::EncodePngRgba(artwork::DrawProgramIcon()));
  const artwork::TSizedJpeg panel =
      artwork::EncodeJpegNearSize(artwork::DrawPanelPattern(), PanelJpegTargetBytes);
  host::WriteFile((directory / "panel.jpg").string(), panel.Bytes);
  std::printf("panel.jpg: %zu bytes at quality %d\n", panel.Bytes.size(), panel.Quality);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
    return 2;
  }
  try {
    WriteArtwork(argv[1]);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "artworkgen: %s\n", error.what());
    return 1;
  }
}
