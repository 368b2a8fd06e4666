// artworkgen: draws the demo's artwork into a directory (glyphs.png and glyphs@2x.png, panel.jpg
// and icon.png),
// or the program icon at every size of an icon theme.
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "GlyphStrip.h"
#include "PanelPattern.h"
#include "ProgramIcon.h"
#include "cli/CommandLine.h"
#include "cli/InputFile.h"

namespace {

// A size to aim for, 20480 bytes, and not a limit: the nearest encoding may be larger.
constexpr std::size_t PanelJpegTargetBytes = 20 * 1024;
constexpr const char* DefaultIconName = "io.github.glasscontrols.GlassDemo";

void WriteArtwork(const std::filesystem::path& directory) {
  // An existing directory is accepted; a failure throws and ends up in main's handler. Files are
  // written one after another, so a later failure leaves the earlier ones in place.
  std::filesystem::create_directories(directory);
  host::WriteFile((directory / "glyphs.png").string(), host::EncodePngRgba(artwork::DrawGlyphStrip()));
  for (const int scale : artwork::GlyphScales)
    host::WriteFile((directory / ("glyphs@" + std::to_string(scale) + "x.png")).string(),
                    host::EncodePngRgba(artwork::DrawGlyphStrip(scale)));
  host::WriteFile((directory / "icon.png").string(), host::EncodePngRgba(artwork::DrawProgramIcon()));
  // The encoder tries each quality from 40 to 100 and keeps the size nearest the target, the lower
  // quality winning a tie. The quality it settled on is printed below.
  const artwork::TSizedJpeg panel =
      artwork::EncodeJpegNearSize(artwork::DrawPanelPattern(), PanelJpegTargetBytes);
  host::WriteFile((directory / "panel.jpg").string(), panel.Bytes);
  std::cout << "panel.jpg: " << panel.Bytes.size() << " bytes at quality " << panel.Quality << "\n";
}

// The layout of an icon theme: SIZExSIZE/apps/NAME.png and scalable/apps/NAME.svg.
void WriteIconTheme(const std::filesystem::path& directory, const std::string& name) {
  for (const int size : artwork::IconThemeSizes) {
    // Size 48 with the name Demo gives 48x48/apps/Demo.png. Each size has its own folder, which
    // must exist before the file is written.
    const std::filesystem::path folder = directory / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(folder);
    host::WriteFile((folder / (name + ".png")).string(), host::EncodePngRgba(artwork::DrawProgramIcon(size)));
  }
  const std::filesystem::path scalable = directory / "scalable" / "apps";
  std::filesystem::create_directories(scalable);
  const std::string svg = artwork::DrawProgramIconSvg();
  // WriteFile is given bytes here, so the SVG text is copied unchanged into a byte vector.
  host::WriteFile((scalable / (name + ".svg")).string(), std::vector<std::uint8_t>(svg.begin(), svg.end()));
}

}  // namespace

int main(int argc, char** argv) {
  cli::ReportWritesBeyondTheFileSizeLimit();
  bool icons = false;
  // Being optional, it tells a name that was not given from an empty one; the checks after parsing
  // depend on that difference.
  std::optional<std::string> iconName;
  std::vector<std::string> directories;
  cli::TCommandLine commandLine("artworkgen", "", "Draw the demo's artwork into DIRECTORY.");
  commandLine.SetDescription(
      "Without --icons it writes glyphs.png (the image list's glyphs), glyphs@2x.png (the same\n"
      "glyphs drawn for screens of scale 2), panel.jpg (the panel's picture) and icon.png (the\n"
      "32 px program icon), the files under app/artwork/. With\n"
      "--icons it writes the program icon as an icon theme: DIRECTORY/NxN/apps/NAME.png for\n"
      "N = 16, 24, 32, 48, 64, 128 and 256, and DIRECTORY/scalable/apps/NAME.svg.\n"
      "DIRECTORY is made when it does not exist.");
  commandLine.AddFlag("icons", 'i', icons, "Write the program icon at every size of an icon theme");
  // The text is kept in a named variable so that the pointer from c_str() stays valid through
  // parsing; a temporary would be gone after the AddValue call.
  const std::string iconNameHelp = std::string("The icons' file name without extension (default ") + DefaultIconName + ")";
  commandLine.AddValue("icon-name", 0, iconName, iconNameHelp.c_str(), "NAME");
  commandLine.AddArguments(directories, "DIRECTORY");
  try {
    // A value from Parse ends the run with that exit status, before the arguments are checked or
    // any artwork is written.
    if (const std::optional<int> exit = commandLine.Parse(argc, argv, std::cout, std::cerr)) return *exit;
    if (directories.empty()) throw cli::EUsage("give the directory to write the artwork into");
    // All positional arguments are collected so that the first surplus one can be named: with a b
    // c the message quotes b.
    if (directories.size() > 1) throw cli::EUsage("unexpected argument '" + directories[1] + "'");
    if (iconName && !icons) throw cli::EUsage("--icon-name needs --icons");
    // The name becomes part of a path: a slash would point into a folder that WriteIconTheme does
    // not create, and an empty name would leave just .png.
    if (iconName && (iconName->empty() || iconName->find('/') != std::string::npos))
      throw cli::EUsage("--icon-name is a file name without '/'");
    if (icons)
      WriteIconTheme(directories[0], iconName.value_or(DefaultIconName));
    else
      WriteArtwork(directories[0]);
    return 0;
  } catch (const cli::EUsage& e) {
    // Usage errors have their own handler ahead of the general one, so the command line object
    // reports them and chooses the exit status. Other standard exceptions, such as a directory
    // that cannot be made, print their message and return 1.
    return commandLine.ReportUsageError(e.what(), std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "artworkgen: " << error.what() << "\n";
    return 1;
  }
}
