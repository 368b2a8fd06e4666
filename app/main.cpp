// glassdemo: the demo's main window on the desktop. Takes no arguments and reads no files;
// the form's description and the icon are compiled in.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/MainForm.h"
#include "app/Resources.h"
#include "backends/gtk/GtkDisplay.h"
#include "host/codecs/ImageCodecs.h"
#include "host/streaming/PropertyRegistry.h"
#include "host/window/Application.h"

namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

void SetProgramIcon(host::TGtkDisplay& display) {
  const host::TRgbaImage icon = host::DecodePng(glassapp::resources::ProgramIcon());
  display.SetIconRgba(icon.Width, icon.Height, icon.Pixels);
}

int RunDemo() {
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    std::cerr << "glassdemo: no display available (DISPLAY is not set)\n";
    return EXIT_FAILURE;
  }
  std::unique_ptr<host::TGtkDisplay> display;
  try {
    display = std::make_unique<host::TGtkDisplay>();
  } catch (const host::EDisplayUnavailable& e) {
    std::cerr << "glassdemo: no display available (" << e.what() << ")\n";
    return EXIT_FAILURE;
  }
  SetProgramIcon(*display);

  host::TApplication application(*display);
  application.Initialize();
  // On Linux the window backend gives every top-level window its own taskbar entry, and
  // there is no manifest to carry.
  application.SetMainFormOnTaskBar(true);
  application.SetTitle("glassdemo");
  host::TClassRegistry registry;
  glassapp::BuildMainForm(application, registry);
  application.Run();
  return EXIT_SUCCESS;
}

}  // namespace

int main() {
  try {
    return RunDemo();
  } catch (const std::exception& e) {
    std::cerr << "glassdemo: " << e.what() << '\n';
    return EXIT_FAILURE;
  }
}
