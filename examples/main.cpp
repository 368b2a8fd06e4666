// A program of one's own on the Glass controls: one window built in code (a vista panel with a
// glass button on it) and one read from a form description (examples/second.form), with
// their buttons' clicks handled by lambdas.
//
//   glass_example                 shows both windows on the desktop (needs the GTK display)
//   glass_example --headless DIR  clicks both buttons on the in-memory display, writes the
//                                 windows' pictures into DIR, exits 0 if all went as it should
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "GlassVersion.h"
#include "backends/headless/HeadlessDisplay.h"
#include "controls/glassbutton/GlassButtonRegistry.h"
#include "controls/glassbutton/luGlassButton.h"
#include "controls/vistapanel/VistaPanelRegistry.h"
#include "controls/vistapanel/luVistaPanel.h"
#include "host/catalog/FrameworkClasses.h"
#include "host/codecs/ImageCodecs.h"
#include "host/streaming/FormReader.h"
#include "host/window/Application.h"
#include "host/window/Forms.h"
#ifdef GLASS_EXAMPLE_WITH_GTK
#include "toolkits/gtk3/display/GtkDisplay.h"
#endif

namespace {

// The first window, made in code: the application owns the form, the form owns the panel and
// the button; the panel is the form's child and the button the panel's.
host::TForm& BuildFirstForm(host::TApplication& application, int& clicks) {
  auto* form = application.CreateForm<host::TForm>();  // the first form is the main form
  form->SetName("FirstForm");
  form->SetCaption("Built in code");
  form->SetBounds(100, 120, 300, 160);

  auto* panel = host::TComponent::Create<lu::TluVistaPanel>(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 300, 160);
  panel->SetStyle(lu::TvgStyle::vgSimple);
  panel->SetColor1(gfx::clWhite);
  panel->SetColor2(0x00C08040);

  auto* button = host::TComponent::Create<lu::TluGlassButton>(form);
  button->SetName("PressButton");
  button->SetParent(panel);
  button->SetBounds(90, 60, 120, 36);
  button->SetCaption("&Press me");
  button->SetFlat(false);  // a frame always, not only with the focus (flat is the default)
  button->SetGlossy(true);
  button->SetTabStop(true);
  button->OnClick = [&clicks, button](host::TObject*) {
    ++clicks;
    button->SetCaption("Pressed " + std::to_string(clicks) + "x");
  };
  return *form;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The second window, read from its description; the classes it names are registered first.
host::TCustomForm& LoadSecondForm(host::TApplication& application, const host::TClassRegistry& registry) {
  auto& form = host::CreateFormFromText<host::TCustomForm>(registry, ReadFile(GLASS_EXAMPLE_FORM), application,
                                                           "second.form", "a form");
  application.RegisterForm(&form);
  auto& close = dynamic_cast<lu::TluGlassButton&>(*form.FindComponent("CloseButton"));
  close.OnClick = [&form](host::TObject*) { form.Close(); };
  return form;
}

void RegisterClasses(host::TClassRegistry& registry) {
  host::RegisterFrameworkClasses(registry);
  lu::RegisterGlassButton(registry);
  lu::RegisterVistaPanel(registry);
}

void WritePicture(host::TCustomForm& form, const std::filesystem::path& path) {
  host::WriteFile(path.string(), host::EncodePngRgb(form.Screen().Rows()));
}

int RunHeadless(const std::filesystem::path& directory) {
  host::THeadlessDisplay display;
  host::TApplication application(display);
  host::TClassRegistry registry;
  RegisterClasses(registry);
  int clicks = 0;
  host::TForm& first = BuildFirstForm(application, clicks);
  host::TCustomForm& second = LoadSecondForm(application, registry);

  for (host::TCustomForm* form : {static_cast<host::TCustomForm*>(&first), &second}) {
    form->Show();
    application.ProcessMessages();
  }
  display.Activate(first.Handle());
  display.Click(first.Handle(), 150, 78);  // on the button, in the form's client coordinates
  display.Activate(second.Handle());
  std::filesystem::create_directories(directory);
  WritePicture(first, directory / "first.png");
  WritePicture(second, directory / "second.png");
  display.Click(second.Handle(), 120, 59);

  const auto& button = dynamic_cast<const lu::TluGlassButton&>(*first.FindComponent("PressButton"));
  std::cout << "clicks: " << clicks << ", caption: " << button.Caption()
            << ", second window shown: " << (second.Showing() ? "yes" : "no") << "\n";
  return clicks == 1 && button.Caption() == "Pressed 1x" && !second.Showing() ? 0 : 1;
}

int RunOnTheDesktop() {
#ifdef GLASS_EXAMPLE_WITH_GTK
  host::TGtkDisplay display;
  host::TApplication application(display);
  host::TClassRegistry registry;
  RegisterClasses(registry);
  int clicks = 0;
  BuildFirstForm(application, clicks);
  LoadSecondForm(application, registry).Show();
  application.Run();  // until the main form closes
  return 0;
#else
  std::cerr << "glass_example: built without the GTK display; try --headless DIR\n";
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--version") {
      std::cout << "glass_example on Glass controls " << GLASS_CONTROLS_VERSION << "\n";
      return 0;
    }
    if (first == "--headless" && argc == 3) return RunHeadless(argv[2]);
    if (argc == 1) return RunOnTheDesktop();
    std::cerr << "usage: glass_example [--headless DIR]\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "glass_example: " << e.what() << "\n";
    return 1;
  }
}
